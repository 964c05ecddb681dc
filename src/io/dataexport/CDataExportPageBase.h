#pragma once
// The base of every page of the data-export wizard: the sheet it works for, and a refresh
// mark that the page's next activation honours.
#include "platform/ui/dialogs/CPropertyPage.h"

class CDataExportSheet;

class CDataExportPageBase : public CPropertyPage {
public:
    explicit CDataExportPageBase(DialogTemplate dialogTemplate) : CPropertyPage(std::move(dialogTemplate)) {}

    void SetPageIndex(int index) { m_nIndex = index; }
    int GetPageIndex() const { return m_nIndex; }
    virtual void MarkForRefresh() { m_bRefresh = true; }
    virtual void Refresh() {}

protected:
    CDataExportSheet* Sheet() const;
    BOOL OnSetActive() override;
    // Back and the forward button when ready, else Back only.
    void OfferForward(bool ready, DWORD forward = PSWIZB_NEXT);
    void Enable(int id, bool on);

private:
    int m_nIndex = -1;
    bool m_bRefresh = false;
};
