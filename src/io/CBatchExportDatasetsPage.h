#pragma once
// "Select Data Sets" of the batch file export: for the group shown in "Group:", its data-set
// files in the date range, those chosen on the right; "Export Base Well Files" adds each
// well's base well file to the export.
#include "platform/ui/CListBox.h"
#include "platform/ui/CPropertyPage.h"

#include <string>

class CBatchExportDatasetsPage : public CPropertyPage {
public:
    enum {
        IDD = 3710, IDC_STEP = 3304, IDC_GROUP = 3334, IDC_AVAILABLE = 3287, IDC_CHOSEN = 3289,
        IDC_ADD = 3275, IDC_REMOVE = 3279, IDC_ADD_ALL = 3277, IDC_REMOVE_ALL = 3281, IDC_WELL_FILES = 4129,
    };
    // A list entry: "file ; date".
    static constexpr const char* kEntrySeparator = " ; ";

    CBatchExportDatasetsPage();
    static DialogTemplate MakeTemplate();
    CListBox& GetAvailableList() { return m_Available; }
    CListBox& GetChosenList() { return m_Chosen; }
    // Lists the data sets of the group "Group:" shows.
    void FillLists();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Move(CListBox& from, CListBox& to, bool all);
    void UpdateButtons();
    std::string ShownGroup() const;

    CListBox m_Available;
    CListBox m_Chosen;
};
