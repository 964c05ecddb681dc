#pragma once
// "Output Specifications" of the batch file export: a folder or a zip archive, each chosen
// through its "&Browse..."; Finish is offered once the folder, or the archive's folder,
// exists, and runs the export.
#include "platform/ui/dialogs/CPropertyPage.h"

class CBatchExportFilePage : public CPropertyPage {
public:
    enum {
        IDD = 3709, IDC_STEP = 3302, IDC_FOLDER_RADIO = 4137, IDC_ZIP_RADIO = 4138, IDC_FOLDER = 3292,
        IDC_ZIP = 4135, IDC_FOLDER_BROWSE = 2492, IDC_ZIP_BROWSE = 4136,
    };
    static constexpr const char* kFolderTitle = "Select Folder to export files";

    CBatchExportFilePage();
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ChooseFolder();
    void ChooseZip();
    void CheckFinish();
    void Enable(int id, bool on);
};
