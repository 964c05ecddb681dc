#pragma once
// What the Tools dialogs reach through the main frame, answered from the program's managers.
// The library, import and export managers and the modules' advanced dialogs come with their
// own layers: each fills its hook below from its registration at start-up; until then its
// folder reads empty, its setter keeps nothing and its dialog does not open.
#include "app/shell/CToolsHost.h"

#include <functional>
#include <string>


class CProgramToolsHost : public CToolsHost {
public:
    // The hooks of the managers above the shell.
    struct Hooks {
        std::function<std::string()> getDatabasePath;
        std::function<void(const std::string&)> setDatabasePath;
        std::function<std::string()> getUserLibraryPath;
        std::function<bool()> isLibraryInUse;
        std::function<std::string()> getLibraryInUseBy;
        std::function<void(bool, const std::string&)> setLibraryInUse;
        std::function<void()> saveLibraries;
        std::function<void()> runPumpLibDlg;
        std::function<void()> runDatabaseMgmtDlg;
        std::function<std::string()> getDOSPath;
        std::function<void(const std::string&)> setDOSPath;
        std::function<std::string()> getExportPath;
        std::function<void(const std::string&)> setExportPath;
        std::function<void()> runAcousticThreshSelectDlg;
        std::function<void()> runDynAnalAdvancedDlg;
    };
    Hooks hooks;

    CWS_Mgr& GetWSMgr() override;
    CWellData* GetCurrentWellData() override;
    void SetSensorPath(const std::string& folder) override;
    std::string GetDatabasePath() override;
    void SetDatabasePath(const std::string& folder) override;
    std::string GetDOSPath() override;
    void SetDOSPath(const std::string& folder) override;
    std::string GetExportPath() override;
    void SetExportPath(const std::string& folder) override;
    std::string GetUserLibraryPath() override;
    bool IsLibraryInUse() override;
    std::string GetLibraryInUseBy() override;
    void SetLibraryInUse(bool inUse, const std::string& holder) override;
    void SaveLibraries() override;
    void RunPumpLibDlg() override;
    void RunDatabaseMgmtDlg() override;
    void RunAcousticThreshSelectDlg() override;
    void RunDynAnalAdvancedDlg() override;
};
