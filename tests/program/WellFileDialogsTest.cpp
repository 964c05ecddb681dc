// The well-data dialogs opened in the running program on a base well file it wrote and the
// session loaded: what each changes is in the file the session saves next.
#include "ProgramTestUtil.h"

#include "../welleditor/DialogDriver.h"

#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "model/well/CDeviatedWellbore.h"
#include "model/well/CGasComposition.h"
#include "model/well/CWellData.h"
#include "welleditor/dialogs/CDeviatedWellboreDlg.h"
#include "welleditor/dialogs/CGasAnalysisDlg.h"
#include "welleditor/dialogs/CPipeSelectionDlg.h"
#include "welleditor/dialogs/CProdIntervalDlg.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogdriver;

// Runs four dialogs one after another against the open well record, then saves the file, opens it
// again and checks the values that come back. A callback for each dialog is queued before its
// DoModal, since the modal call does not return until the callback has pressed a button. The first
// three dialogs change the record without further help from the test. The pipe dialog only fills
// its own members, which the test copies into the record before the save.
TEST(ProgramWellFileDialogs, ChangesReachTheSavedBaseWellFile)
{
    programtest::StartedProgram run("wellfile_dialogs", {}, QDate(2026, 6, 1));
    ASSERT_EQ(run.started, 1);
    CWnd* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    ASSERT_TRUE(files::CreateFolder(files::WorkspaceFolder() + "MyWells"));
    ASSERT_EQ(session->NewWellFile("Dialogs 1"), 1);
    ASSERT_EQ(session->OpenWellFile(), 1);
    UiScript& script = run.script;

    script.QueueDialog([&](CDialog& d) {
        Type(d, CDeviatedWellboreDlg::kMDEdits[0], "1000");
        Type(d, CDeviatedWellboreDlg::kMDEdits[1], "2000");
        Type(d, CDeviatedWellboreDlg::kTVDEdits[1], "1900");
        // The survey is left with IDCANCEL, yet MD 2000 and TVD 1900 are expected in the file at
        // index 1, so typed rows must reach the record without an OK.
        Press(d, IDCANCEL);
    });
    CDeviatedWellboreDlg survey(frame);
    survey.DoModal();

    script.QueueDialog([&](CDialog& d) {
        Type(d, CProdIntervalDlg::IDC_TOP, "5000");
        Press(d, IDOK);
    });
    CProdIntervalDlg interval(frame);
    interval.DoModal();

    script.QueueDialog([&](CDialog& d) {
        Click(d, CGasAnalysisDlg::IDC_COMPOSITION);
        Type(d, CGasAnalysisDlg::kComponentEdits[0], "100");
        Press(d, IDOK);
    });
    CGasAnalysisDlg gas(frame);
    gas.DoModal();

    // The tubing button: the record's tubing in, and back after OK.
    CWellData* wd = session->GetWellData();
    CPipeSelectionDlg pipe(frame);
    pipe.m_nSelIDMode = CPipeSelectionDlg::kModeTable;
    // No inside diameter is given: in table mode, OD 2.375 with weight 4.7 must make the dialog
    // supply the 1.995 checked after reopening.
    pipe.m_dOD = 2.375, pipe.m_dWeight = 4.7;
    script.QueueDialog([&](CDialog& d) { Press(d, IDOK); });
    ASSERT_EQ(pipe.DoModal(), IDOK);
    wd->m_pdoTbgOD = pipe.m_dOD, wd->m_pdTbgWeight = pipe.m_dWeight, wd->m_pdoTbgID = pipe.m_dID;
    wd->m_nTubingIdMode = pipe.m_nSelIDMode;

    ASSERT_EQ(session->SaveWellFile(), 1);
    ASSERT_EQ(session->OpenWellFile(), 1);
    // The record is fetched again after reopening, so the checks read what came from the file and
    // not the earlier wd pointer.
    CWellData* saved = session->GetWellData();
    EXPECT_EQ(saved->GetDeviatedWellbore().GetMD(1), 2000);
    EXPECT_EQ(saved->GetDeviatedWellbore().GetTVD(1), 1900);
    EXPECT_EQ(saved->m_pdoProducingIntervalTop, 5000);
    EXPECT_EQ(saved->GetGasComposition().GetComponent(CGasComposition::C1), 100);
    EXPECT_DOUBLE_EQ(saved->m_pdoTbgID, 1.995);
    EXPECT_EQ(saved->m_nTubingIdMode, CPipeSelectionDlg::kModeTable);
}

}  // namespace
