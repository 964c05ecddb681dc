/*
 * Answers the Tools dialogs partly from the managers and partly through replaceable hooks. Ask and
 * Tell stand between each hook and its caller, so a hook nobody has filled gives an empty value or
 * does nothing instead of throwing. Whoever fills a hook must keep alive what it captures for as
 * long as it can be called.
 */
#include "program/CProgramToolsHost.h"

#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "instrument/CSensor_Mgr.h"

namespace {

template <class R>
R Ask(const std::function<R()>& slot)
{
    // Calling an empty std::function throws std::bad_function_call; R{} stands in for the answer,
    // "" for a string and false for a bool.
    return slot ? slot() : R{};
}

template <class... A>
void Tell(const std::function<void(A...)>& slot, A... args)
{
    if (slot)
        slot(args...);
}

} // namespace

// Returns a reference and so has no way to report a missing session: call it only while one
// exists.
CWS_Mgr& CProgramToolsHost::GetWSMgr()
{
    // The dialogs run only while the session exists.
    return *CSession_Mgr::GetSession_Mgr()->GetWS_Mgr();
}

CWellData* CProgramToolsHost::GetCurrentWellData()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // Null means there is no session; callers have to allow for it.
    return session ? session->GetWellData() : nullptr;
}

void CProgramToolsHost::SetSensorPath(const std::string& folder)
{
    // Without a sensor manager the folder is dropped, not kept for later.
    if (CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr())
        sensors->SetPath(folder);
}

std::string CProgramToolsHost::GetDatabasePath() { return Ask(hooks.getDatabasePath); }
// The argument type is spelled out because deduction would find const std::string& from the hook
// but std::string from the argument, and the conflict would not compile.
void CProgramToolsHost::SetDatabasePath(const std::string& folder) { Tell<const std::string&>(hooks.setDatabasePath, folder); }
std::string CProgramToolsHost::GetDOSPath() { return Ask(hooks.getDOSPath); }
void CProgramToolsHost::SetDOSPath(const std::string& folder) { Tell<const std::string&>(hooks.setDOSPath, folder); }
std::string CProgramToolsHost::GetExportPath() { return Ask(hooks.getExportPath); }
void CProgramToolsHost::SetExportPath(const std::string& folder) { Tell<const std::string&>(hooks.setExportPath, folder); }
std::string CProgramToolsHost::GetUserLibraryPath() { return Ask(hooks.getUserLibraryPath); }
bool CProgramToolsHost::IsLibraryInUse() { return Ask(hooks.isLibraryInUse); }
std::string CProgramToolsHost::GetLibraryInUseBy() { return Ask(hooks.getLibraryInUseBy); }
void CProgramToolsHost::SetLibraryInUse(bool inUse, const std::string& holder)
{
    Tell<bool, const std::string&>(hooks.setLibraryInUse, inUse, holder);
}
void CProgramToolsHost::SaveLibraries() { Tell(hooks.saveLibraries); }
void CProgramToolsHost::RunPumpLibDlg() { Tell(hooks.runPumpLibDlg); }
void CProgramToolsHost::RunDatabaseMgmtDlg() { Tell(hooks.runDatabaseMgmtDlg); }
void CProgramToolsHost::RunAcousticThreshSelectDlg() { Tell(hooks.runAcousticThreshSelectDlg); }
void CProgramToolsHost::RunDynAnalAdvancedDlg() { Tell(hooks.runDynAnalAdvancedDlg); }
