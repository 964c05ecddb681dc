#pragma once
// "Library Management": the pumping-unit library's three text utilities. Import takes the
// units of a DOS pump-library file (".dbs") that the library lacks, never replacing one;
// Create rebuilds the library in a chosen file from a DOS file; Export writes the library as
// a "|"-separated text table (".txt" by default: the import reads only DOS files).
#include "platform/ui/dialogs/CDialog.h"

class CLibMgr;

class CDatabaseMgmtDlg : public CDialog {
public:
    enum : int {
        IDD = 221,
        IDC_FILE_LABEL = 2521,
        IDC_FILE = 2523,
        IDC_UTILITIES = 1376,
        IDC_IMPORT = 1384,
        IDC_IMPORT_TEXT = 1416,
        IDC_CREATE = 1396,
        IDC_CREATE_TEXT = 1430,
        IDC_EXPORT = 1389,
        IDC_EXPORT_TEXT = 1990,
    };
    static constexpr const char* kDOSFilter = "DOS Pump Library (*.dbs)|*.dbs|All Files (*.*)|*.*||";
    static constexpr const char* kLibraryFilter = "OST Pump Library (*.opl)|*.opl|All Files (*.)|*.*||";
    static constexpr const char* kTableFilter = "Text Table (*.txt)|*.txt|All Files (*.*)|*.*||";

    CDatabaseMgmtDlg(CLibMgr& library, CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowLibraryFile();
    void OnImport();
    void OnCreate();
    void OnExport();

    CLibMgr& m_library;
};
