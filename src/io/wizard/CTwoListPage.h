#pragma once
// The body of the wizard pages of two lists (io/TwoLists.h): what is available on the left,
// what is chosen on the right, entries moved between them by four buttons or a double click,
// and Next offered while the right-hand list holds an entry. The report wizard's group and well pages and the
// batch file export's group and data-set pages are built on it; each says what a moved entry
// means.
#include "io/wizard/TwoLists.h"
#include "io/wizard/WizardPage.h"
#include "platform/ui/lists/CListBox.h"
#include "platform/ui/dialogs/CPropertyPage.h"

class CTwoListPage : public CPropertyPage {
public:
    using Ids = twolists::Ids;

    CListBox& GetAvailableList() { return m_Available; }
    CListBox& GetChosenList() { return m_Chosen; }

protected:
    CTwoListPage(DialogTemplate t, const Ids& ids);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Moves the selected entries (every entry with all) to the other list, each text once.
    virtual void Move(CListBox& from, CListBox& to, bool all);
    // The wizard's buttons: Back, and Next while an entry is chosen.
    virtual void UpdateButtons();
    void SetButtons(DWORD flags) const;
    void Enable(int id, bool on) const;

    const Ids m_Ids;
    CListBox m_Available;
    CListBox m_Chosen;
};
