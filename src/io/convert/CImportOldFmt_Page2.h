#pragma once
// "Convert DOS Format", page 2: the DOS well file (".wf") that names the well and locates its
// test files, the name of the new base well file, and the switch to import one
// pressure-transient file (".dae") only.
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/dialogs/CPropertyPage.h"

#include <string>

class CConvert_Mgr;

class CImportOldFmt_Page2 : public CPropertyPage {
public:
    enum : int {
        IDD = 106,
        IDC_LOCATE = 1821,
        IDC_DOS_NAME = 1832,
        IDC_NEW_NAME = 1823,
        IDC_DRAV_ONLY = 3351,
        IDC_PATH_LABEL = 3352,
        IDC_PATH = 1827,
        IDC_BROWSE = 2491,
    };
    static constexpr const char* kExtensionNote =
        "NOTE:\nIt is not necessary to include an extension.\n'.bwf' is automatically appended.";

    CImportOldFmt_Page2(CConvert_Mgr& converter, int& dravOnly);
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // A file dialog on the DOS folder; the chosen file names the well.
    void Locate(const char* extension, bool showPath);
    void OnNameChanged();
    void ShowDravChoice();
    void UpdateButtons();

    CConvert_Mgr& m_converter;
    int& m_dravOnly;
    CEdit m_NewName;
    bool m_bSettingName = false;
};
