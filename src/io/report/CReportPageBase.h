#pragma once
// The base of the report wizard's pages: each reaches the wizard's selection and the
// managers it works with through the sheet it is in.
#include "platform/ui/dialogs/CPropertyPage.h"

class CReportData;
class CReportSheet;
class CBatchPrint_Mgr;

class CReportPageBase : public CPropertyPage {
public:
    explicit CReportPageBase(DialogTemplate dialogTemplate) : CPropertyPage(std::move(dialogTemplate)) {}

    // The sheet and selection of any page of the report wizard (the list and date pages are
    // built on bases of their own).
    static CReportSheet* SheetOf(const CPropertyPage& page);
    static CReportData& DataOf(const CPropertyPage& page);

protected:
    CReportSheet* Sheet() const;
    CReportData& Data() const;
    CBatchPrint_Mgr* Batch() const;
    void SetButtons(DWORD flags) const;
    void Enable(int id, bool on) const;
};
