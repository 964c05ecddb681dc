#pragma once
// One page of a property sheet or wizard: a dialog built from its template inside the sheet
// when the sheet first shows it. The sheet asks the page before it is left (OnKillActive,
// FALSE keeps it in front) and tells it when it comes to the front (OnSetActive), when the
// changes are to be applied (OnApply) and when the sheet is cancelled (OnCancel). A wizard
// also asks it on Back, Next and Finish.
#include "platform/ui/dialogs/CDialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    // captionId: a string-table text that replaces the template's caption on the tab.
    explicit CPropertyPage(DialogTemplate dialogTemplate, UINT captionId = 0);
    // Leaves the sheet it is still in.
    ~CPropertyPage() override;

    // The tab text: the caption string when there is one, else the template's caption.
    std::string GetCaption() const;
    CPropertySheet* GetParentSheet() const { return m_sheet; }
    // Marks the page changed: the sheet's Apply button becomes available.
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_modified; }

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    // Runs OnOK and returns TRUE; FALSE keeps the sheet open on this page.
    virtual BOOL OnApply();
    // Cancel was asked for: TRUE lets the sheet close.
    virtual BOOL OnQueryCancel();
    // 0 goes to the neighbouring page, -1 stays, another value is the template id of the page
    // to go to.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // TRUE lets the wizard end with ID_WIZFINISH.
    virtual BOOL OnWizardFinish();

protected:
    // Notifications of apply and cancel; a page never ends the sheet itself.
    void OnOK() override {}
    void OnCancel() override {}
    // Enter and Escape inside the page are the sheet's OK and Cancel.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    friend class CPropertySheet;

    UINT m_captionId;
    CPropertySheet* m_sheet = nullptr;
    BOOL m_modified = FALSE;
};
