#pragma once
// "Select Data Sets" of the batch file export: for the group shown in "Group:", its data-set
// files in the date range, those chosen on the right; "Export Base Well Files" adds each
// well's base well file to the export.
#include "io/wizard/CTwoListPage.h"

#include <string>

class CBatchExportDatasetsPage : public CTwoListPage {
public:
    enum {
        IDD = 3710, IDC_STEP = 3304, IDC_GROUP = 3334, IDC_AVAILABLE = 3287, IDC_CHOSEN = 3289,
        IDC_ADD = 3275, IDC_REMOVE = 3279, IDC_ADD_ALL = 3277, IDC_REMOVE_ALL = 3281, IDC_WELL_FILES = 4129,
    };
    // A list entry: "file ; date".
    static constexpr const char* kEntrySeparator = " ; ";

    CBatchExportDatasetsPage();
    static DialogTemplate MakeTemplate();
    // Lists the data sets of the group "Group:" shows.
    void FillLists();

protected:
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Each entry moved changes whether its data set is chosen.
    void Move(CListBox& from, CListBox& to, bool all) override;

private:
    std::string ShownGroup() const;
};
