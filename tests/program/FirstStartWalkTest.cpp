// A new operator's first day, driven through the running program's real events only: the
// first start on an empty home, a group and a well made through their dialogs, the tubing
// picked from the pipe table, a transducer added and its coefficients typed with Enter, an
// acoustic shot recorded on the simulated instrument and saved, the window closed with its
// title bar, the program started again where it was left, the test recalled and printed; and
// a newcomer's acoustic shot on the simulator as it plays by itself, the well typed in either
// order.
#include "ProgramPages.h"
#include "TransducerSteps.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/acoustic/acquisition/CBaseShotAcqPage.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/acoustic/sheet/CAcuModuleAnalSheet.h"
#include "modules/acoustic/sheet/CCollarsPage.h"
#include "app/sheets/CWFBasePropertyPage.h"
#include "model/MissingValue.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/lists/CListCtrl.h"
#include "selection/datasets/CBaseDataSetDlg.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "selection/filemgmt/CDataSetMgmtPage.h"
#include "selection/filemgmt/CWellFileMgmtPage.h"
#include "selection/selecttest/CBase_SelectTests_Page.h"
#include "selection/wellfile/CBaseWellFileDlg.h"
#include "selection/wellfile/CNewGroupDlg.h"
#include "selection/wellfile/CNewWellFileDlg.h"
#include "setup/sheet/CAcuSensorPage.h"
#include "welleditor/pages/CConditionsPage.h"
#include "welleditor/dialogs/CPipeSelectionDlg.h"
#include "welleditor/pages/CWellborePage.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace programtest;

namespace {

const QDate kDay(2026, 6, 1);

// Select Test (F4) on its acoustic page, Acquire Data (F5), and FIRE once the page reads the
// simulator's casing pressure (100 psig), as an operator waits for it; the save dialog that
// follows takes the description.
void FireShot(ProgramDriver& program, const std::string& description)
{
    program.Key(Qt::Key_F4);
    ASSERT_EQ(CSession_Mgr::GetSession_Mgr()->GetModule(), "ACCOUSTIC");
    program.Key(Qt::Key_F5);
    CBasePropertySheet* acquire = Sheet(program);
    ASSERT_NE(acquire, nullptr);
    QWidget* fire = ProgramDriver::Item(acquire->GetWidget(), CBaseShotAcqPage::IDC_FIRE);
    auto* pressure = qobject_cast<QLineEdit*>(ProgramDriver::Item(acquire->GetWidget(), CBaseShotAcqPage::IDC_PRESSURE));
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(pressure, nullptr);
    ASSERT_TRUE(ProgramDriver::WaitFor([&] { return fire->isEnabled() && !pressure->text().isEmpty(); }, 20000))
        << ::testing::PrintToString(program.Script().BoxTexts());
    EXPECT_NEAR(std::atof(pressure->text().toStdString().c_str()), 100.0, 3.0) << "the simulator's casing";
    program.OnNextDialog([description](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CSaveAcquiredDataSetDlg::IDC_TEST_DESCRIPTION), description);
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(fire);
}

// The formation depth typed on the well's Conditions page and taken with Enter.
void TypeFormationDepth(ProgramDriver& program, const std::string& feet)
{
    auto* conditions = ShowPage<CConditionsPage>(program);
    ASSERT_NE(conditions, nullptr);
    ProgramDriver::TypeOver(ProgramDriver::Item(*conditions, CConditionsPage::IDC_DATUM_DEPTH), feet);
    program.Key(Qt::Key_Return);
}

} // namespace

TEST(FirstStartWalk, AWellATransducerAShotThenCloseRestartRecallAndPrint)
{
    Speed speed(15.0);
    // The simulated well: liquid at 2000 ft (the simulator plays the shot of the acoustic test
    // chosen, no scenario named); the pipe tables are shown.
    ProgramDriver program("first_start_walk", kDay,
                          {{"Simulator", "LiquidDepthFt", "2000"},
                           {"Simulator", "JointFt", "32.5"},
                           {"Simulator", "CasingPsig", "100"},
                           {"USERLEVEL", "AdvAnalysis", "1"}});
    ASSERT_TRUE(program.Start({"/simulate"}));
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CMode_Mgr* modes = session->GetMode_Mgr();
    CMainFrame* frame = program.Frame();

    // Acquire mode from its button on the mode bar.
    if (modes->GetMode() != CMode_Mgr::kAcquireMode)
        ProgramDriver::Click(ProgramDriver::Item(*frame, CMainFrame::IDC_ACQUIRE_MODE));
    ASSERT_EQ(modes->GetMode(), CMode_Mgr::kAcquireMode);

    // Base Wellfile (F3): a new well in a new group, both through their dialogs.
    program.Key(Qt::Key_F3);
    auto* files = ShowPage<CWellFileMgmtPage>(program);
    ASSERT_NE(files, nullptr);
    std::vector<std::string> offered;  // the groups the new well could go into, as first shown
    program.OnNextDialog([&](CDialog& well) {
        if (auto* combo = qobject_cast<QComboBox*>(static_cast<CNewWellFileDlg&>(well).GetGroupCombo().GetWidget()))
            for (int i = 0; i < combo->count(); ++i)
                offered.push_back(combo->itemText(i).toStdString());
        program.OnNextDialog([](CDialog& group) {
            ProgramDriver::TypeOver(ProgramDriver::Item(group, CNewGroupDlg::IDC_NAME), "South Lease");
            ProgramDriver::Click(group, IDOK);
        });
        ProgramDriver::Click(well, CNewWellFileDlg::IDC_NEW_GROUP);
        ProgramDriver::TypeOver(ProgramDriver::Item(well, CNewWellFileDlg::IDC_NAME), "Falcon 3");
        ProgramDriver::Click(well, IDOK);
    });
    ProgramDriver::Click(*files, CWellFileMgmtPage::IDC_NEW);
    EXPECT_EQ(offered, std::vector<std::string>{"MyWells"}) << "an empty home offers the default group";
    ASSERT_TRUE(files::Exists(files::WorkspaceFolder() + "South Lease/Falcon 3.bwf")) << ::testing::PrintToString(program.Script().BoxTexts());
    ASSERT_NE(session->GetWellData(), nullptr);

    // The tubing picked from the table: the row clicked is the tubing the well gets.
    auto* wellbore = ShowPage<CWellborePage>(program);
    ASSERT_NE(wellbore, nullptr);
    std::string pickedId;
    program.OnNextDialog([&](CDialog& d) {
        auto& dlg = static_cast<CPipeSelectionDlg&>(d);
        ProgramDriver::Click(d, CPipeSelectionDlg::IDC_TABLE);
        QTreeWidget* rows = dlg.GetList()->Tree();
        QTreeWidgetItem* row = nullptr;
        for (int r = 0; r < rows->topLevelItemCount() && !row; ++r)
            if (rows->topLevelItem(r)->text(0) == "2.875" && rows->topLevelItem(r)->text(2) == "6.50")
                row = rows->topLevelItem(r);
        ASSERT_NE(row, nullptr);
        pickedId = row->text(1).toStdString();
        ProgramDriver::ClickRow(rows, row);
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(*wellbore, CWellborePage::IDC_TUBING_TABLE);
    CWellData* well = session->GetWellData();
    EXPECT_EQ(well->m_nTubingIdMode, CPipeSelectionDlg::kModeTable);
    EXPECT_DOUBLE_EQ(well->m_pdoTbgOD, 2.875);
    EXPECT_DOUBLE_EQ(well->m_pdTbgWeight, 6.5);
    EXPECT_DOUBLE_EQ(well->m_pdoTbgID, std::atof(pickedId.c_str()));

    // The joints and the formation depth typed into the well's pages, each taken with Enter.
    ProgramDriver::TypeOver(ProgramDriver::Item(*wellbore, CWellborePage::IDC_JOINT_LENGTH), "32.5");
    program.Key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(well->m_pdoAvgJointLength, 32.5);
    auto* conditions = ShowPage<CConditionsPage>(program);
    ASSERT_NE(conditions, nullptr);
    ProgramDriver::TypeOver(ProgramDriver::Item(*conditions, CConditionsPage::IDC_DATUM_DEPTH), "3000");
    program.Key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(well->m_pdoDatumDepth, 3000.0);

    // Setup (F2): a new pressure transducer, its coefficients typed box after box with Enter.
    CSensor* sensor = NewPressureTransducer(program);
    ASSERT_NE(sensor, nullptr) << ::testing::PrintToString(program.Script().BoxTexts());
    EXPECT_EQ(sensor->GetCoefficient(0), 0.0);
    EXPECT_EQ(sensor->GetCoefficient(1), 500.0);
    EXPECT_EQ(sensor->GetCoefficient(2), 0.0);
    auto* transducer = ShowPage<CAcuSensorPage>(program);
    ASSERT_NE(transducer, nullptr);
    ProgramDriver::TypeOver(ProgramDriver::Item(*transducer, CAcuSensorPage::IDC_RATING), "2000");
    program.Key(Qt::Key_Return);
    EXPECT_EQ(sensor->GetPressureRating(), 2000);
    Picture(program, "walk_transducer.png");

    // Select Test (F4), Acquire Data (F5), FIRE: the shot is saved with its description.
    ASSERT_NO_FATAL_FAILURE(FireShot(program, "First shot"));
    // Saved; with the advanced analysis on the page stays, recording the build-up, and the
    // operator goes on with Analyze Data (F6).
    ASSERT_TRUE(ProgramDriver::WaitFor([&] { return session->GetTest("ACCOUSTIC") != nullptr; }, 60000))
        << ::testing::PrintToString(program.Script().BoxTexts());
    Picture(program, "walk_shot_saved.png");
    program.Key(Qt::Key_F6);
    ASSERT_EQ(Shown(), 4);
    ASSERT_NE(dynamic_cast<CAcuModuleAnalSheet*>(Sheet(program)), nullptr);
    CTest* shot = session->GetTest("ACCOUSTIC");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetDescription(), "First shot");
    Picture(program, "walk_shot_analysis.png");

    // The title bar's close: the well file's changes are offered for saving, the window goes
    // and the program ends.
    program.Script().QueueAnswer(IDYES);
    ASSERT_TRUE(program.CloseWindow()) << "the close was refused or the program kept running";

    // Started again: acquire mode, the group and the base well file as they were left; the
    // Open dialog offers that well, and Open loads the record saved at the close.
    ASSERT_TRUE(program.Start({"/simulate"}));
    session = CSession_Mgr::GetSession_Mgr();
    EXPECT_EQ(session->GetMode_Mgr()->GetMode(), CMode_Mgr::kAcquireMode);
    EXPECT_EQ(session->GetWS_Mgr()->GetGroup(), "South Lease");
    EXPECT_EQ(session->GetBWF_Mgr()->GetFileName(), "Falcon 3");
    program.Key(Qt::Key_F3);
    files = ShowPage<CWellFileMgmtPage>(program);
    ASSERT_NE(files, nullptr);
    program.OnNextDialog([](CDialog& d) { ProgramDriver::Click(d, CBaseWellFileDlg::IDC_ACTION); });
    ProgramDriver::Click(*files, CWellFileMgmtPage::IDC_OPEN);
    ASSERT_NE(session->GetWellData(), nullptr) << ::testing::PrintToString(program.Script().BoxTexts());
    EXPECT_DOUBLE_EQ(session->GetWellData()->m_pdoTbgOD, 2.875);

    // Recall: the data set opened from its list, the shot double-clicked, Ctrl+P prints it.
    frame = program.Frame();
    ProgramDriver::Click(ProgramDriver::Item(*frame, CMainFrame::IDC_RECALL_MODE));
    ASSERT_EQ(session->GetMode_Mgr()->GetMode(), CMode_Mgr::kRecallMode);
    auto* dataFiles = ShowPage<CDataSetMgmtPage>(program);
    ASSERT_NE(dataFiles, nullptr);
    program.OnNextDialog([](CDialog& d) {
        auto& dlg = static_cast<CBaseDataSetDlg&>(d);
        // The well in the tree, then its data set in the list the scan fills.
        QTreeWidget* tree = dlg.GetTree().Tree();
        const QList<QTreeWidgetItem*> wells = tree->findItems("Falcon 3", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(wells.size(), 1);
        ProgramDriver::ClickRow(tree, wells.front());
        ASSERT_TRUE(ProgramDriver::WaitFor([&] { return dlg.IsListReady() && dlg.GetList().GetItemCount() > 0; },
                                           15000));
        ProgramDriver::ClickRow(dlg.GetList().Tree(), dlg.GetList().Tree()->topLevelItem(0));
        ProgramDriver::Click(d, CBaseDataSetDlg::IDC_ACTION);
    });
    ProgramDriver::Click(*dataFiles, CDataSetMgmtPage::IDC_OPEN);
    ASSERT_NE(session->GetDataSet(), nullptr) << ::testing::PrintToString(program.Script().BoxTexts());
    program.Key(Qt::Key_F3);
    auto* tests = ShowPage<CBase_SelectTests_Page>(program);
    ASSERT_NE(tests, nullptr);
    QTreeWidget* list = tests->GetTestList().Tree();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    ProgramDriver::ClickRow(list, list->topLevelItem(0), true);
    auto* analysis = dynamic_cast<CAcuModuleAnalSheet*>(Sheet(program));
    ASSERT_NE(analysis, nullptr);
    ASSERT_NE(analysis->GetTest(), nullptr);
    EXPECT_EQ(analysis->GetTest()->GetDescription(), "First shot");
    ASSERT_NE(analysis->GetAnalysis(), nullptr);
    EXPECT_NEAR(analysis->GetAnalysis()->m_Depth.md, 2000.0, 20.0) << "the simulated liquid level";
    const std::string pdf = OutputFolder() + "/walk_recalled_shot.pdf";
    program.Frame()->GetView()->SetPrintFile(pdf);
    program.Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_GE(program.Frame()->GetView()->GetLastPagesPrinted(), 1);
    EXPECT_GE(PdfPageCount(pdf), 1);
    const std::string text = pdf + ".txt";
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + text + "'").c_str()), 0);
    std::string printed;
    ASSERT_TRUE(files::ReadFile(text, printed));
    EXPECT_NE(printed.find("Well: Falcon 3"), std::string::npos);
    EXPECT_NE(printed.find("PT2000"), std::string::npos) << "the transducer added on the first day";
    EXPECT_NE(printed.find("0 - 2000"), std::string::npos) << "its range, from the rating typed";
    EXPECT_EQ(printed.find("0 - ?"), std::string::npos);
    EXPECT_TRUE(program.CloseWindow());
}

// The acoustic shot as a newcomer tries it: an empty home, the simulated instrument with no
// section of its own, the pressure transducer typed as its setup page asks (a PT2000 takes
// three coefficients: C2 500 psi per mV/V for the simulator's bridge) and a well typed into
// its pages. The simulator plays
// the liquid at the well's pump depth; the liquid level found must lie within a joint of it,
// and the same whether the formation depth was typed before the shot or only after a first
// analysis had asked for it.
TEST(FirstStartWalk, AnAcousticShotFindsTheSimulatedLevelWhicheverOrderTheWellIsTyped)
{
    Speed speed(15.0);
    ProgramDriver program("acoustic_newcomer", kDay);
    ASSERT_TRUE(program.Start({"/simulate"}));
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CMainFrame* frame = program.Frame();
    if (session->GetMode_Mgr()->GetMode() != CMode_Mgr::kAcquireMode)
        ProgramDriver::Click(ProgramDriver::Item(*frame, CMainFrame::IDC_ACQUIRE_MODE));
    ASSERT_EQ(session->GetMode_Mgr()->GetMode(), CMode_Mgr::kAcquireMode);

    // Setup (F2): the pressure transducer, C1 0, C2 500, C3 0 typed with Enter.
    CSensor* sensor = NewPressureTransducer(program);
    ASSERT_NE(sensor, nullptr) << ::testing::PrintToString(program.Script().BoxTexts());
    EXPECT_EQ(sensor->GetCoefficient(1), 500.0);

    // A new well (F3) with its pump depth typed, and its formation depth when asked for.
    const double pumpFt = 4950.0, jointFt = 31.7;  // the joints of a well that names none
    auto newWell = [&](const std::string& name, bool formationDepth) {
        program.Key(Qt::Key_F3);
        auto* files = ShowPage<CWellFileMgmtPage>(program);
        ASSERT_NE(files, nullptr);
        program.OnNextDialog([&](CDialog& well) {
            ProgramDriver::TypeOver(ProgramDriver::Item(well, CNewWellFileDlg::IDC_NAME), name);
            ProgramDriver::Click(well, IDOK);
        });
        ProgramDriver::Click(*files, CWellFileMgmtPage::IDC_NEW);
        ASSERT_NE(session->GetWellData(), nullptr) << ::testing::PrintToString(program.Script().BoxTexts());
        auto* wellbore = ShowPage<CWellborePage>(program);
        ASSERT_NE(wellbore, nullptr);
        ProgramDriver::TypeOver(ProgramDriver::Item(*wellbore, CWellborePage::IDC_PUMP_DEPTH), "4950");
        program.Key(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(session->GetWellData()->m_pdoPumpDepth, pumpFt);
        if (formationDepth)
            TypeFormationDepth(program, "5200");
    };
    // A shot recorded (F4, F5, FIRE) and saved; without the advanced analysis the program goes
    // on to Analyze Test by itself.
    auto shoot = [&](const std::string& description) {
        ASSERT_NO_FATAL_FAILURE(FireShot(program, description));
        ASSERT_TRUE(ProgramDriver::WaitFor([&] { return Shown() == 4; }, 60000))
            << ::testing::PrintToString(program.Script().BoxTexts());
        ProgramDriver::Settle();
    };
    struct Result {
        double md = kMissingValue;
        int method = -1;
        bool collarsTab = false;
    };
    auto analysed = [&]() {
        Result r;
        auto* sheet = dynamic_cast<CAcuModuleAnalSheet*>(Sheet(program));
        if (!sheet || !sheet->GetAnalysis())
            return r;
        r.md = sheet->GetAnalysis()->m_Depth.md;
        r.method = sheet->GetAnalysis()->m_Depth.method;
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            r.collarsTab = r.collarsTab || dynamic_cast<CCollarsPage*>(sheet->GetPage(i)) != nullptr;
        return r;
    };

    // The formation depth typed first.
    ASSERT_NO_FATAL_FAILURE(newWell("Depth First", true));
    ASSERT_NO_FATAL_FAILURE(shoot("Depth first"));
    const Result first = analysed();
    Picture(program, "acoustic_newcomer_depth_first.png");
    EXPECT_NEAR(first.md, pumpFt, jointFt) << "the liquid the simulator plays at the pump";
    EXPECT_EQ(first.method, CQFTestAnalysis::kAutomatic);
    EXPECT_TRUE(first.collarsTab);

    // The formation depth typed only after the first analysis asked for it.
    ASSERT_NO_FATAL_FAILURE(newWell("Depth Later", false));
    ASSERT_NO_FATAL_FAILURE(shoot("Depth later"));
    auto* asked = dynamic_cast<CAcuModuleAnalSheet*>(Sheet(program));
    ASSERT_NE(asked, nullptr);
    ASSERT_NE(asked->GetAnalysis(), nullptr);
    EXPECT_NE(asked->GetAnalysis()->GetMessages().find("Need to enter the Formation Depth"), std::string::npos);
    Picture(program, "acoustic_newcomer_depth_asked.png");
    program.Key(Qt::Key_F3);
    ASSERT_EQ(Shown(), 1) << "back to the well file";
    ASSERT_NO_FATAL_FAILURE(TypeFormationDepth(program, "5200"));
    ProgramDriver::Click(*ShowPage<CConditionsPage>(program), CWFBasePropertyPage::IDC_SAVE);
    program.Key(Qt::Key_F6);
    ASSERT_EQ(Shown(), 4);
    const Result later = analysed();
    Picture(program, "acoustic_newcomer_depth_later.png");
    EXPECT_NEAR(later.md, pumpFt, jointFt) << "the liquid the simulator plays at the pump";
    EXPECT_NEAR(later.md, first.md, jointFt);
    EXPECT_EQ(later.method, CQFTestAnalysis::kAutomatic);
    EXPECT_TRUE(later.collarsTab) << "the collar count, as with the depth typed first";
    program.Script().QueueAnswer(IDYES);
    EXPECT_TRUE(program.CloseWindow());
}
