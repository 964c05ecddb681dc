#pragma once
// The base of the report wizard's pages: each reaches the wizard's selection and the
// managers it works with through the sheet it is in.
#include "platform/ui/CPropertyPage.h"

class CReportData;
class CReportSheet;
class CBatchPrint_Mgr;

class CReportPageBase : public CPropertyPage {
public:
    explicit CReportPageBase(DialogTemplate dialogTemplate) : CPropertyPage(std::move(dialogTemplate)) {}

protected:
    CReportSheet* Sheet() const;
    CReportData& Data() const;
    CBatchPrint_Mgr* Batch() const;
    void SetButtons(DWORD flags) const;
    void Enable(int id, bool on) const;
};
