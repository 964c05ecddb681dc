/*
 * Lets code that needs a tools host run without the application: queries answer empty, null or
 * false, and setters, saves and dialog launchers return at once. The one piece with real behaviour
 * is the CWS_Mgr it owns, handed out by reference.
 */
#pragma once
// A tools host that does nothing: tests derive from it and override only what they watch.
#include "app/session/CWS_Mgr.h"
#include "app/shell/CToolsHost.h"

#include <string>

class StubToolsHost : public CToolsHost {
public:
    // Public, so a test can prepare or inspect the same object that GetWSMgr returns.
    CWS_Mgr ws;
    CWS_Mgr& GetWSMgr() override { return ws; }
    CWellData* GetCurrentWellData() override { return nullptr; }
    void SetSensorPath(const std::string&) override {}
    std::string GetDatabasePath() override { return {}; }
    void SetDatabasePath(const std::string&) override {}
    std::string GetDOSPath() override { return {}; }
    void SetDOSPath(const std::string&) override {}
    std::string GetExportPath() override { return {}; }
    void SetExportPath(const std::string&) override {}
    std::string GetUserLibraryPath() override { return {}; }
    bool IsLibraryInUse() override { return false; }
    std::string GetLibraryInUseBy() override { return {}; }
    void SetLibraryInUse(bool, const std::string&) override {}
    void SaveLibraries() override {}
    void RunPumpLibDlg() override {}
    void RunDatabaseMgmtDlg() override {}
    void RunAcousticThreshSelectDlg() override {}
    void RunDynAnalAdvancedDlg() override {}
};
