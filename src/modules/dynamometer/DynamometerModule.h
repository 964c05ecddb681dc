#pragma once
// The dynamometer module's entry points for the program: its analyses in the analysis
// registry, and the dialogs the tools host opens for it.
#include <functional>
#include <string>

class CProfileMgr;
class CSession_Mgr;
class CToolsHost;
class CWnd;

namespace dynamometer {

// Enters the power analysis for "POWER" tests and, for "DYNAMOMETER" tests, the dynamometer
// analysis ("DYNA"), the valve check ("VALVE") and the counterbalance-effect analysis (any
// other sub-type); more than once does no harm.
void RegisterAnalyses();
// Enters the dynamometer acquisition sheets and the analysis sheet in the view's sheet registry.
void RegisterSheets();
// The advanced stroke-processing dialog, modal (CToolsHost::RunDynAnalAdvancedDlg), on the
// program's preferences and session unless others are given.
void RunDynAnalAdvancedDlg(CWnd* parent = nullptr, CProfileMgr* profile = nullptr, CSession_Mgr* session = nullptr);

// "Export..." of the analysis-plots page: the export dialog on the tools host's export
// folder, then the writer (the program's export manager) with the chosen folder, file name
// and spacing (true for tabs).
using AnalysisPlotsWriter = std::function<bool(const std::string& folder, const std::string& file, bool tabs)>;
void InstallAnalysisPlotsExport(CToolsHost& tools, AnalysisPlotsWriter writer);

} // namespace dynamometer
