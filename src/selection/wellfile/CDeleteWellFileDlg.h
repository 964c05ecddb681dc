#pragma once
// "Delete Base Well File": deletes base well files (their data sets stay) and whole groups;
// only "Done" closes it. The open well file, the current group and "MyWells" are never
// deleted.
#include "selection/wellfile/CBaseWellFileDlg.h"

#include <string>

class CDeleteWellFileDlg : public CBaseWellFileDlg {
public:
    enum : UINT {
        IDS_DELETE_WELL_QUESTION = 1053,
        IDS_DELETE_GROUP_QUESTION = 1057,
        IDS_GROUP_FILES_QUESTION = 1062,
        IDS_ACTIVE_WELL_FILE = 1079,
        IDS_ACTIVE_GROUP = 1083,
    };
    static constexpr const char* kDefaultGroup = "MyWells";

    explicit CDeleteWellFileDlg(CWnd* parent = nullptr);

    // The files (not folders) directly in the group's folder; with remove they are deleted.
    int ProcessGroupFiles(const std::string& group, bool remove) const;

protected:
    void OnOK() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSelectionChanged() override;
    void DoAction() override;

private:
    void OnDeleteGroup();
    void OnNewGroup();
};
