#pragma once
// The two-list pages of the data-export wizard (groups, data sets; io/TwoLists.h): entries
// move between the left and the right list with "-->", "<--", "---->>" and "<<----" or a
// double click, each keeping its item data, and Next is offered while the right list holds an
// entry.
#include "io/dataexport/CDataExportPageBase.h"
#include "io/wizard/TwoLists.h"
#include "platform/ui/lists/CListBox.h"

#include <string>
#include <vector>

class CDataExportListPage : public CDataExportPageBase {
public:
    enum : int { IDC_RIGHT = 3275, IDC_LEFT = 3279, IDC_ALL_RIGHT = 3277, IDC_ALL_LEFT = 3281 };

    CListBox& GetLeft() { return m_Left; }
    CListBox& GetRight() { return m_Right; }
    static std::vector<std::string> Texts(const CListBox& list);
    // The lists of the ids, their captions at captionY and the move buttons from buttonY down.
    static void AddLists(DialogTemplate& t, int leftId, int rightId, const char* leftCaption,
                         const char* rightCaption, int captionY, int listHeight, int buttonY);

protected:
    CDataExportListPage(DialogTemplate t, int leftId, int rightId);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Called for every entry moved, after it moved (its index in the target list).
    virtual void Moved(CListBox& to, int index) { (void)to, (void)index; }
    virtual void UpdateButtons() { OfferForward(m_Right.GetCount() > 0); }
    void Move(CListBox& from, CListBox& to, bool all);

    const twolists::Ids m_Ids;
    CListBox m_Left;
    CListBox m_Right;
};
