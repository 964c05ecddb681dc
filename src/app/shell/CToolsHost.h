#pragma once
// What the tools dialogs need from managers that live above the application shell (sensor,
// library, import and export managers, the module dialogs) or are owned by the session. The
// main frame implements it over the program's managers; the dialogs never reach past it.
#include <string>

class CWS_Mgr;
class CWellData;

class CToolsHost {
public:
    virtual ~CToolsHost() = default;

    // The session's workspace manager.
    virtual CWS_Mgr& GetWSMgr() = 0;
    // The session's current well record; null when there is none.
    virtual CWellData* GetCurrentWellData() = 0;

    // Folders. Every setter appends a missing final separator; the library folder's setter
    // writes its profile key at once.
    virtual void SetSensorPath(const std::string& folder) = 0;
    virtual std::string GetDatabasePath() = 0;
    virtual void SetDatabasePath(const std::string& folder) = 0;
    virtual std::string GetDOSPath() = 0;
    virtual void SetDOSPath(const std::string& folder) = 0;
    virtual std::string GetExportPath() = 0;
    virtual void SetExportPath(const std::string& folder) = 0;

    // The pump-unit library: its file, who holds it, and its two modal editors.
    virtual std::string GetUserLibraryPath() = 0;
    virtual bool IsLibraryInUse() = 0;
    virtual std::string GetLibraryInUseBy() = 0;
    virtual void SetLibraryInUse(bool inUse, const std::string& holder) = 0;
    virtual void SaveLibraries() = 0;
    virtual void RunPumpLibDlg() = 0;
    virtual void RunDatabaseMgmtDlg() = 0;

    // The modules' advanced settings dialogs; each stores its own values in the profile.
    virtual void RunAcousticThreshSelectDlg() = 0;
    virtual void RunDynAnalAdvancedDlg() = 0;
};
