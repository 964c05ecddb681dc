// An acoustic test printed from the running program's frame in recall mode: the data set is
// made, saved with the shot and opened again from its file, then Ctrl+P writes the report.
#include "ProgramTestUtil.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CkovView.h"
#include "io/batchprint/CBatchPrint_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/sys/files/FileUtil.h"
#include "modules/acoustic/dialogs/CAcousticThreshSelectDlg.h"
#include "program/CProgramToolsHost.h"
#include "simulator/CShotGenerator.h"

#include <gtest/gtest.h>

using namespace programtest;

namespace {

// Builds a test holding one generated shot trace on channel 15 of the "SHOT" set. The result is a
// raw pointer that the callers hand to AddTest. The spelling "ACCOUSTIC" is the key by which tests
// and modules are looked up here, so it must stay the same everywhere.
CTest* MakeShotTest()
{
    auto* test = new CTest("ACCOUSTIC", "SINGLESHOT");
    CShotGenerator::Params shot;
    shot.duration = 12.0;
    shot.liquidDepth = 3000.0;
    const std::vector<double> samples = CShotGenerator(shot).Generate();
    CChannel* trace = test->AddNewAcqSet("SHOT")->AddChannel(15, "ACOUSTIC", 1000.0, 1.0, 1.0, 1.0);
    // The channel calls take a 32-bit count, so the vector's size is narrowed once and used for
    // both creating and filling the data.
    const auto n = static_cast<int32_t>(samples.size());
    // The signal is created for exactly n values and filled from index 0, so the channel holds the
    // whole generated trace.
    trace->CreateSignalData(n, CXData::kDouble, CXData::kFixedMode)->SetDoubles(samples.data(), 0, n);
    test->FindAcqSet("SHOT")->SetSensor(std::make_unique<CSensor>());
    return test;
}

} // namespace

TEST(AcousticPrint, CtrlPInRecallPrintsTheAcousticReport)
{
    // A fixed date keeps the run independent of the day on which it is made.
    StartedProgram run("acuprint", {}, QDate(2026, 6, 1), CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    ASSERT_EQ(session->NewWellFile("Acoustic 1"), 1);
    ASSERT_EQ(session->OpenWellFile(), 1);
    session->NewDataSet(false);
    ASSERT_NE(session->GetDataSet(), nullptr);
    CWellData* well = session->GetWellData();
    ASSERT_NE(well, nullptr);
    well->m_pdoDatumDepth = 5000;
    well->m_pdoAvgJointLength = 31.0;
    well->m_pdoTbgOD = 2.875;
    well->m_pdoCsgOD = 5.5;
    // A pumped well gives the one-page report expected first; the lift type is changed further
    // down to get the second page.
    well->m_strArtLiftType = "Rod Pump";
    ASSERT_EQ(session->AddTest("ACCOUSTIC", MakeShotTest()), 1);
    ASSERT_EQ(session->SaveDataSet(), 1);
    ASSERT_EQ(session->ReloadDataSet(), 1); // from the file
    session->SetModule("ACCOUSTIC");
    // Looked up again after the reload, so that the report is made from the test read from the
    // file and not from the object built in memory.
    CTest* test = session->GetTest("ACCOUSTIC");
    ASSERT_NE(test, nullptr);
    ASSERT_NE(test->GetAnalysisHolder().GetTestAnalysis(), nullptr);
    // Goes to the step directly, without passing through the selection pages, before asking
    // whether there is a test to print.
    session->GetMode_Mgr()->SetStep(CMode_Mgr::kRecallMode, 2);
    ASSERT_TRUE(session->HasPrintableTest());

    CkovView* view = frame->GetView();
    const std::string pdf = OutputFolder() + "/acureport_from_frame.pdf";
    // The output file must be set before the print request, which then writes there.
    view->SetPrintFile(pdf);
    // Sent rather than posted, so printing is over when the call returns and the page count can be
    // read on the next line.
    frame->SendMessage(CMainFrame::kPrintRequestMessage, 0, 0);
    EXPECT_EQ(view->GetLastPagesPrinted(), 1);
    EXPECT_EQ(PdfPageCount(pdf), 1);

    // a flowing well shot down the tubing: the second page on the removal of liquids
    session->GetWellData()->m_strArtLiftType = "Flowing Well (Gas)";
    // The tubing-shot flag belongs to the acoustic analysis type, hence the cast; null would mean
    // that the current analysis is of another kind.
    auto* analysis = dynamic_cast<CQFTestAnalysis*>(session->GetTest("ACCOUSTIC")->GetCurrentAnalysis());
    ASSERT_NE(analysis, nullptr);
    // Together with the flowing-well lift type set above, this takes the report from one page to
    // two.
    analysis->m_bTubingShot = 1;
    // A second file name keeps the first report, so each page count is taken from its own file.
    const std::string two = OutputFolder() + "/acureport_from_frame_flowing.pdf";
    view->SetPrintFile(two);
    frame->SendMessage(CMainFrame::kPrintRequestMessage, 0, 0);
    EXPECT_EQ(view->GetLastPagesPrinted(), 2);
    EXPECT_EQ(PdfPageCount(two), 2);
    run.app->ExitInstance();
}

// The tools host of the running program opens the shot threshold dialog.
TEST(AcousticPrint, ToolsHostOpensTheThresholdDialog)
{
    StartedProgram run("acuthresh", {}, QDate(2026, 6, 1), CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    std::string caption;
    // Queued before the dialog is opened, because the call below returns only once the dialog has
    // ended. Cancelling ends it without accepting a threshold.
    run.script.QueueDialog([&](CDialog& d) {
        caption = d.GetWindowText();
        d.EndDialog(IDCANCEL);
    });
    run.app->GetToolsHost().RunAcousticThreshSelectDlg();
    EXPECT_EQ(caption, "Threshold Voltage Used to Detect Shot In Trace");
    run.app->ExitInstance();
}

// The same shot printed by the batch printer: the acoustic analysis itself fills the
// squares it is given, one part a square, after the batch printer calculated it.
TEST(AcousticPrint, TheBatchPrinterPrintsTheShotsPartsIntoSquares)
{
    StartedProgram run("acubatch", {}, QDate(2026, 6, 1), CMode_Mgr::kRecallMode);
    ASSERT_EQ(run.started, 1);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    ASSERT_EQ(session->NewWellFile("Acoustic 2"), 1);
    ASSERT_EQ(session->OpenWellFile(), 1);
    session->NewDataSet(false);
    CWellData* well = session->GetWellData();
    ASSERT_NE(well, nullptr);
    well->m_pdoDatumDepth = 5000;
    well->m_pdoAvgJointLength = 31.0;
    well->m_pdoTbgOD = 2.875;
    well->m_pdoCsgOD = 5.5;
    well->m_strArtLiftType = "Rod Pump";
    CTest* test = MakeShotTest();
    ASSERT_EQ(session->AddTest("ACCOUSTIC", test), 1);
    // The test pointer is still good here because this test does not reload the data set. Asking
    // for the analysis has to come before the save for it to be in the file.
    ASSERT_NE(test->GetTestAnalysis(), nullptr); // analysed: the analysis is stored
    ASSERT_EQ(session->SaveDataSet(), 1);
    // Both names are copied out while the data set is open, since CloseAll follows and the batch
    // printer needs them to find the file.
    const std::string group = session->GetWS_Mgr()->GetGroup();
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    ASSERT_NE(session->CloseAll(), 0);

    CBatchPrint_Mgr* batch = CBatchPrint_Mgr::GetBatchPrint_Mgr();
    // The batch manager is reached through a static accessor, so entries from earlier use are
    // cleared before this one is added.
    batch->GetList().RemoveAll();
    batch->GetList().Add(group, file, 0);
    // Three parts are chosen and, at one square each, they fit on the single page expected below.
    batch->SetPrintOptions(CBatchPrint_Mgr::kAcuDepth | CBatchPrint_Mgr::kAcuCasingPressure | CBatchPrint_Mgr::kAcuBHP);
    const std::string pdf = OutputFolder() + "/batch_acoustic_squares.pdf";
    batch->BeginBatch();
    EXPECT_EQ(CPrintJob::PrintToPdf(*batch, pdf, true), 1);
    batch->EndBatch();
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const std::string txt = pdf + ".txt";
    // The page text is extracted with the external pdftotext tool, which must be on the path. The
    // single quotes keep spaces in the output folder from splitting the arguments.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
    std::string text;
    ASSERT_TRUE(files::ReadFile(txt, text));
    EXPECT_NE(text.find("Analysis Method:"), std::string::npos) << "depth determination";
    EXPECT_NE(text.find("Group: " + group), std::string::npos) << "title lines name the file's group";
    // Also renders the page as an image beside the PDF. Only the tool's exit status is checked,
    // not the picture.
    EXPECT_EQ(std::system(("pdftoppm -r 60 -png '" + pdf + "' '" + OutputFolder() + "/batch_acoustic_squares'").c_str()), 0);
    run.app->ExitInstance();
}
