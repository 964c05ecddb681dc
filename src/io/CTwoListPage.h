#pragma once
// The body of the wizard pages of two lists: what is available on the left, what is chosen on
// the right, entries moved between them by four buttons or a double click, and Next offered
// while the right-hand list holds an entry. The report wizard's group and well pages and the
// batch file export's group and data-set pages are built on it; each says what a moved entry
// means.
#include "platform/ui/CListBox.h"
#include "io/WizardPage.h"
#include "platform/ui/CPropertyPage.h"

#include <array>
#include <string>

class CTwoListPage : public CPropertyPage {
public:
    // The two lists and the buttons that move the selected entries, or all of them.
    struct Ids {
        int available, chosen, add, remove, addAll, removeAll;
    };
    // The ids a page names IDC_AVAILABLE, IDC_CHOSEN, IDC_ADD, IDC_REMOVE, IDC_ADD_ALL and
    // IDC_REMOVE_ALL.
    template <class Page>
    static constexpr Ids IdsOf()
    {
        return {Page::IDC_AVAILABLE, Page::IDC_CHOSEN, Page::IDC_ADD, Page::IDC_REMOVE, Page::IDC_ADD_ALL,
                Page::IDC_REMOVE_ALL};
    }
    // Where the lists stand: their captions at captionY, the lists below them listHeight
    // high, the buttons between them from buttonY down, labelled add, remove, add all and
    // remove all.
    struct Layout {
        std::string availableCaption, chosenCaption;
        int captionY, listHeight, buttonY;
        std::array<const char*, 4> labels;
    };
    static void AddLists(DialogTemplate& t, const Ids& ids, const Layout& layout);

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
