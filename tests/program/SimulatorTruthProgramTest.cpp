// What a newcomer gets from the simulated instrument: the program started on an empty home with
// /simulate and no [Simulator] key, the transducers typed and the general channels chosen on the
// Setup pages as the README names them, the well made through its dialog (for the dynamometer
// card and the power test also the pumping unit made in the library editor, the well's rods typed
// and the unit picked on its pages, for the power test its motor typed), a test recorded on the
// simulator through the real screens, and the analysis held against what the simulator played
// (the well's unit, the pumping well's rod load, the motor's power and current, the general
// channels).
#include "ProgramPages.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CGDACfg.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/dialogs/CDatabaseDlg.h"
#include "app/sheets/CBasePropertySheet.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "instrument/CSensor_Mgr.h"
#include "library/CLibMgr.h"
#include "library/CUnit.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CBeamPump.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/dialogs/CStrokeToleranceDlg.h"
#include "modules/dynamometer/power/acquisition/CPwrAcqPage.h"
#include "modules/dynamometer/power/acquisition/CPwrModuleAcqSheet.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/dynamometer/power/sheet/CPwrModuleAnalSheet.h"
#include "modules/dynamometer/power/sheet/CPwrTorquePage.h"
#include "modules/dynamometer/power/sheet/CPwrTwoStrokePage.h"
#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"
#include "modules/gda/acquisition/CGdaAcqQCPage.h"
#include "modules/gda/acquisition/CGdaModuleAcqSheet.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/sys/files/CProfileFile.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "selection/filemgmt/CWellFileMgmtPage.h"
#include "selection/wellfile/CNewWellFileDlg.h"
#include "setup/sheet/CDynSensorPage.h"
#include "setup/sheet/CGdaSensorPage.h"
#include "setup/sheet/CNewSensorDlg.h"
#include "simulator/CDynaCardGenerator.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"
#include "support/UiTestUtil.h"
#include "welleditor/pages/CSurfaceEqpPumpUnitPage.h"
#include "welleditor/pages/CWellborePage.h"
#include "welleditor/pumplib/CNewMfgDlg.h"
#include "welleditor/pumplib/CNewUnitDlg.h"
#include "welleditor/pumplib/CPumpLibDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <numeric>
#include <vector>

using namespace programtest;

namespace {

const QDate kDay(2026, 6, 1);

double FieldValue(QWidget* field)
{
    auto* edit = qobject_cast<QLineEdit*>(field);
    return edit && !edit->text().isEmpty() ? std::atof(edit->text().toStdString().c_str()) : double(NAN);
}

// The loads of a surface card's upstroke and downstroke at 51 places over the middle 90 % of
// its stroke (NaN where a branch does not pass).
struct CardBranches {
    std::vector<double> up, down;
};

CardBranches Branches(const std::vector<double>& position, const std::vector<double>& load)
{
    CardBranches b;
    const int n = static_cast<int>(std::min(position.size(), load.size()));
    if (n < 10)
        return b;
    const int low = static_cast<int>(std::min_element(position.begin(), position.begin() + n) - position.begin());
    const int high = static_cast<int>(std::max_element(position.begin(), position.begin() + n) - position.begin());
    // The load of the branch from `from` to `to` (cyclic) at a position: the first pass of it.
    auto branchLoad = [&](int from, int to, double x) -> double {
        for (int k = from; k != to; k = (k + 1) % n) {
            const int j = (k + 1) % n;
            const double a = position[static_cast<size_t>(k)], c = position[static_cast<size_t>(j)];
            if ((a - x) * (c - x) <= 0.0 && a != c) {
                const double w = (x - a) / (c - a);
                return load[static_cast<size_t>(k)] + w * (load[static_cast<size_t>(j)] - load[static_cast<size_t>(k)]);
            }
        }
        return NAN;
    };
    const double bottom = position[static_cast<size_t>(low)], top = position[static_cast<size_t>(high)];
    for (int g = 0; g <= 50; ++g) {
        const double x = bottom + (top - bottom) * (0.05 + 0.9 * g / 50.0);
        b.up.push_back(branchLoad(low, high, x));
        b.down.push_back(branchLoad(high, low, x));
    }
    return b;
}

// The largest difference of two cards' loads at one place of either stroke.
double Gap(const CardBranches& a, const CardBranches& b)
{
    double gap = 0.0;
    for (size_t g = 0; g < a.up.size() && g < b.up.size(); ++g)
        gap = std::max({gap, std::fabs(a.up[g] - b.up[g]), std::fabs(a.down[g] - b.down[g])});
    return gap;
}

// The entry of the combo box whose text is the text (else the first that starts with it),
// reached with the arrow keys as an operator picks it from the keyboard; false when there is
// none or the keys do not get there.
bool Choose(QWidget* field, const std::string& text)
{
    auto* combo = qobject_cast<QComboBox*>(field);
    if (!combo)
        return false;
    const QString wanted = QString::fromStdString(text);
    auto target = [&] {
        const int exact = combo->findText(wanted, Qt::MatchExactly);
        return exact >= 0 ? exact : combo->findText(wanted, Qt::MatchStartsWith);
    };
    if (QApplication::activeWindow() != combo->window())
        uitest::ShowActive(combo->window());
    uitest::Focus(combo);
    for (int at = target(); at >= 0 && combo->currentIndex() != at; at = target()) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, at > before ? Qt::Key_Down : Qt::Key_Up);
        ProgramDriver::Settle();
        if (combo->currentIndex() == before)
            return false;
    }
    return target() >= 0;
}

std::string Shows(QWidget* field)
{
    auto* combo = qobject_cast<QComboBox*>(field);
    return combo ? combo->currentText().toStdString() : std::string();
}

// The text typed over the field and taken with Enter.
void Enter(ProgramDriver& program, QWidget* field, const std::string& text)
{
    ProgramDriver::TypeOver(field, text);
    program.Key(Qt::Key_Return);
}

// Tools > "Library...", "Edit Library": the simulator's reference unit (the maker's conventional
// C-228D-173-74 with holes for 100 and 86 in) made as a new unit of a new maker, its numbers
// typed box after box, each taken by leaving it with Tab (Enter is the editor's Done), and
// kept on Done.
void MakeReferenceUnit(ProgramDriver& program)
{
    bool edited = false;
    program.OnNextDialog([&](CDialog& tools) {
        program.OnNextDialog([&](CDialog& editor) {
            program.OnNextDialog([&](CDialog& create) {
                program.OnNextDialog([](CDialog& maker) {
                    ProgramDriver::TypeOver(ProgramDriver::Item(maker, CNewMfgDlg::IDC_NAME), "MAKER");
                    ProgramDriver::Click(maker, IDOK);
                });
                ProgramDriver::Click(create, CNewUnitDlg::IDC_NEW_MFG);
                EXPECT_EQ(Shows(ProgramDriver::Item(create, CNewUnitDlg::IDC_MFG)), "MAKER");
                EXPECT_TRUE(Choose(ProgramDriver::Item(create, CNewUnitDlg::IDC_CLASS), "Conventional"));
                ProgramDriver::TypeOver(ProgramDriver::Item(create, CNewUnitDlg::IDC_API), "C-228D-173-74");
                ProgramDriver::Click(create, IDOK);
            });
            ProgramDriver::Click(editor, CPumpLibDlg::IDC_NEW);
            // R1 comes before the stroke length: the strokes of the other holes scale from them.
            const std::pair<int, const char*> fields[] = {
                {CPumpLibDlg::IDC_GEARBOX, "228000"}, {CPumpLibDlg::IDC_PRLOAD, "17300"},
                {CPumpLibDlg::IDC_A, "111"},          {CPumpLibDlg::IDC_C, "96"},
                {CPumpLibDlg::IDC_P, "114"},          {CPumpLibDlg::IDC_I, "96"},
                {CPumpLibDlg::IDC_K, "150"},          {CPumpLibDlg::IDC_TAU, "0"},
                {CPumpLibDlg::IDC_SU, "450"},         {CPumpLibDlg::kREdits[0], "43"},
                {CPumpLibDlg::IDC_STROKE, "100"},     {CPumpLibDlg::kREdits[1], "37"}};
            for (const auto& [id, text] : fields) {
                ProgramDriver::TypeOver(ProgramDriver::Item(editor, id), text);
                program.Key(Qt::Key_Tab);
            }
            EXPECT_TRUE(program.Script().BoxTexts().empty()) << program.Script().BoxTexts().front();
            program.Script().QueueAnswer(IDYES);  // the unit's information saved
            ProgramDriver::Click(editor, IDOK);
            edited = true;
        });
        ProgramDriver::Click(tools, CDatabaseDlg::IDC_EDIT);
        ProgramDriver::Click(tools, IDOK);
    });
    ASSERT_TRUE(program.Menu(CMainFrame::ID_LIBRARY));
    ASSERT_TRUE(edited);
    const CUnit* unit = CLibMgr::GetLibMgr()->FindUnit("MAKER", "Conventional", "C-228D-173-74");
    ASSERT_NE(unit, nullptr) << ::testing::PrintToString(program.Script().BoxTexts());
    EXPECT_EQ(unit->m_dGearboxRating, 228000.0);
    EXPECT_EQ(unit->m_dR[1], 37.0);
    EXPECT_NEAR(unit->GetStrokeLength(1), 86.0, 0.1);
}

// One taper as the Wellbore page takes it: its grade, length (ft) and diameter (in).
struct TypedTaper {
    const char* grade;
    const char* length;
    const char* diameter;
};

// Wellbore: each taper's grade, length and diameter, the plunger and the pump's depth typed,
// each taken with Enter or by leaving the box.
void TypeRods(ProgramDriver& program, std::initializer_list<TypedTaper> tapers, const char* plunger, const char* depth)
{
    auto* wellbore = ShowPage<CWellborePage>(program);
    ASSERT_NE(wellbore, nullptr);
    size_t i = 0;
    for (const TypedTaper& taper : tapers) {
        ASSERT_TRUE(Choose(ProgramDriver::Item(*wellbore, CWellborePage::kRodTypes[i]), taper.grade)) << "taper " << i;
        Enter(program, ProgramDriver::Item(*wellbore, CWellborePage::kRodLengths[i]), taper.length);
        ProgramDriver::TypeOver(ProgramDriver::Item(*wellbore, CWellborePage::kRodDias[i]), taper.diameter);
        program.Key(Qt::Key_Tab);
        ++i;
    }
    ProgramDriver::TypeOver(ProgramDriver::Item(*wellbore, CWellborePage::IDC_PLUNGER_DIA), plunger);
    program.Key(Qt::Key_Tab);
    Enter(program, ProgramDriver::Item(*wellbore, CWellborePage::IDC_PUMP_DEPTH), depth);
}

// Surface Equip.: the unit picked from the library by its maker (its class and designation
// follow), the 86 in stroke among its holes' strokes, and its counterbalance (klb) typed.
void PickReferenceUnit(ProgramDriver& program, const char* counterbalance = "9")
{
    auto* surface = ShowPage<CSurfaceEqpPumpUnitPage>(program);
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(Choose(ProgramDriver::Item(*surface, CSurfaceEqpPumpUnitPage::IDC_MFG), "MAKER"));
    EXPECT_EQ(Shows(ProgramDriver::Item(*surface, CSurfaceEqpPumpUnitPage::IDC_CLASS)), "Conventional");
    EXPECT_EQ(Shows(ProgramDriver::Item(*surface, CSurfaceEqpPumpUnitPage::IDC_API)), "C-228D-173-74");
    ASSERT_TRUE(Choose(ProgramDriver::Item(*surface, CSurfaceEqpPumpUnitPage::IDC_STROKE), "86"));
    ProgramDriver::TypeOver(ProgramDriver::Item(*surface, CSurfaceEqpPumpUnitPage::IDC_CB_EFFECT), counterbalance);
    program.Key(Qt::Key_Tab);
}

// Surface Equip.: an electric motor on a three-phase 480 V, 60 Hz supply, its full-load
// current, run time and the power's costs typed, each taken by leaving the box with Tab.
void TypeElectricMotor(ProgramDriver& program)
{
    auto* surface = ShowPage<CSurfaceEqpPumpUnitPage>(program);
    ASSERT_NE(surface, nullptr);
    ProgramDriver::Click(*surface, CSurfaceEqpPumpUnitPage::IDC_ELECTRIC);
    ASSERT_TRUE(ProgramDriver::Item(*surface, CSurfaceEqpPumpUnitPage::IDC_FULL_LOAD)->isEnabled());
    ASSERT_TRUE(Choose(ProgramDriver::Item(*surface, CSurfaceEqpPumpUnitPage::IDC_PHASE), "3"));
    ASSERT_TRUE(Choose(ProgramDriver::Item(*surface, CSurfaceEqpPumpUnitPage::IDC_HZ), "60"));
    const std::pair<int, const char*> fields[] = {
        {CSurfaceEqpPumpUnitPage::IDC_FULL_LOAD, "40"},  {CSurfaceEqpPumpUnitPage::IDC_VOLTAGE, "480"},
        {CSurfaceEqpPumpUnitPage::IDC_RUN_TIME, "24"},   {CSurfaceEqpPumpUnitPage::IDC_CONSUMPTION, "5"},
        {CSurfaceEqpPumpUnitPage::IDC_DEMAND, "8"}};
    for (const auto& [id, text] : fields) {
        ProgramDriver::TypeOver(ProgramDriver::Item(*surface, id), text);
        program.Key(Qt::Key_Tab);
    }
}

// Base Wellfile (F3): a new well of the name through its dialog, opened.
void NewWell(ProgramDriver& program, const std::string& name)
{
    program.Key(Qt::Key_F3);
    auto* files = ShowPage<CWellFileMgmtPage>(program);
    ASSERT_NE(files, nullptr);
    program.OnNextDialog([&name](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CNewWellFileDlg::IDC_NAME), name);
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(*files, CWellFileMgmtPage::IDC_NEW);
    ASSERT_NE(CSession_Mgr::GetSession_Mgr()->GetWellData(), nullptr)
        << ::testing::PrintToString(program.Script().BoxTexts());
}

// The simulator's reference pumping well as a newcomer enters it: its unit made in the library
// editor, then a new well with the rods and pump typed on its Wellbore page and the unit picked
// on its Surface Equip. page, with no note on the rods and no question on the unit.
void TypeReferenceWell(ProgramDriver& program, const std::string& name)
{
    ASSERT_NO_FATAL_FAILURE(MakeReferenceUnit(program));
    const std::vector<std::string> asked = program.Script().BoxTexts();
    ASSERT_NO_FATAL_FAILURE(NewWell(program, name));
    ASSERT_NO_FATAL_FAILURE(TypeRods(program, {{"D", "5000", "1"}}, "1.5", "5000"));
    ASSERT_NO_FATAL_FAILURE(PickReferenceUnit(program));
    EXPECT_EQ(program.Script().BoxTexts(), asked) << "no note on the rods, no question on the unit";
}

// Setup (F2): a new load cell "HT1234" made on the Dynamometer Sensor page, C1 0, C2 10 and C6 1
// typed, each taken with Enter; the page stays in front.
void NewLoadCell(ProgramDriver& program, CDynSensorPage*& page)
{
    program.Key(Qt::Key_F2);
    page = ShowPage<CDynSensorPage>(program);
    ASSERT_NE(page, nullptr);
    program.OnNextDialog([](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CNewSensorDlg::IDC_SERIAL), "HT1234");
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(*page, CDynSensorPage::IDC_CREATE);
    ASSERT_NE(CSensor_Mgr::GetSensor_Mgr()->FindSensor("HT1234"), nullptr)
        << ::testing::PrintToString(program.Script().BoxTexts());
    for (const auto& [id, text] : {std::pair{CDynSensorPage::IDC_C1, "0"}, std::pair{CDynSensorPage::IDC_C2, "10"},
                                   std::pair{CDynSensorPage::IDC_C6, "1"}}) {
        ProgramDriver::TypeOver(ProgramDriver::Item(*page, id), text);
        program.Key(Qt::Key_Return);
    }
}

// Select Test (F4) on the Dynamometer tab, Acquire Data (F5), a timed minute saved under the
// description as the data set's test `number`; Analyze Test (F6): the card's analysis.
void RecordCard(ProgramDriver& program, const std::string& description, int number, CDynTestAnalysis*& analysis)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    program.Key(Qt::Key_F4);
    ASSERT_TRUE(ProgramDriver::ClickTab(Sheet(program)->GetWidget(), "Dynamometer"));
    ASSERT_EQ(session->GetModule(), "DYNAMOMETER");
    program.Key(Qt::Key_F5);
    CBasePropertySheet* acquire = Sheet(program);
    ASSERT_NE(acquire, nullptr);
    program.OnNextDialog([description](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CSaveAcquiredDataSetDlg::IDC_TEST_DESCRIPTION), description);
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(ProgramDriver::Item(acquire->GetWidget(), CBaseDynAcqChannelPage::IDC_TIMED_RECORD));
    ASSERT_TRUE(ProgramDriver::WaitFor(
        [&] { return session->GetDataSet() && session->GetDataSet()->GetTestCount() == number; }, 60000))
        << ::testing::PrintToString(program.Script().BoxTexts());
    program.Key(Qt::Key_F6);
    auto* anal = dynamic_cast<CDynModuleAnalSheet*>(Sheet(program));
    ASSERT_NE(anal, nullptr);
    analysis = anal->GetDynAnalysis();
    ASSERT_NE(analysis, nullptr);
}

// Select Test (F4) on the Power/Current tab; Acquire Data (F5) through the high-voltage
// warning's pages; BEGIN, two turns of the cranks, END and Save as the data set's test
// `number`; the acquisition sheet stays.
void RecordPowerTest(ProgramDriver& program, const std::string& description, int number, CPwrModuleAcqSheet*& acquire)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    program.Key(Qt::Key_F4);
    ASSERT_TRUE(ProgramDriver::ClickTab(Sheet(program)->GetWidget(), "Power/Current"));
    ASSERT_EQ(session->GetModule(), "POWER");
    program.Script().QueueSheet([](CPropertySheet& wizard) {
        for (int i = 1; i < wizard.GetPageCount(); ++i)
            ProgramDriver::Click(ProgramDriver::Button(wizard.GetWidget(), "Next >"));
        ProgramDriver::Click(ProgramDriver::Button(wizard.GetWidget(), "Finish"));
    });
    program.Key(Qt::Key_F5);
    acquire = dynamic_cast<CPwrModuleAcqSheet*>(Sheet(program));
    ASSERT_NE(acquire, nullptr);
    ASSERT_TRUE(ProgramDriver::ClickTab(acquire->GetWidget(), acquire->GetPageAt(1)->GetCaption()));
    CWnd* page = acquire->GetPageAt(1);
    ProgramDriver::Click(*page, CPwrAcqPage::IDC_BEGIN);
    ASSERT_TRUE(ProgramDriver::WaitFor(
        [&] { return acquire->GetAcqSet() && acquire->GetAcqSet()->FindChannel("POWER")->GetSignalCount() >= 480; }, 30000));
    program.OnNextDialog([description](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CSaveAcquiredDataSetDlg::IDC_TEST_DESCRIPTION), description);
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(*page, CPwrAcqPage::IDC_END);
    ASSERT_TRUE(ProgramDriver::WaitFor(
        [&] { return session->GetDataSet() && session->GetDataSet()->GetTestCount() == number; }, 20000))
        << ::testing::PrintToString(program.Script().BoxTexts());
}

} // namespace

TEST(SimulatorTruthProgram, ADynamometerCardFromTypedTransducersIsTheSimulatedWells)
{
    Speed speed(15.0);
    ProgramDriver program("truth_dyna", kDay);
    ASSERT_TRUE(program.Start({"/simulate"}));
    ASSERT_TRUE(AcquireMode(program));
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();

    // Setup (F2): a new load cell, C1 0, C2 10 and C6 1 typed, each taken with Enter.
    CDynSensorPage* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(NewLoadCell(program, page));
    CSensor* cell = CSensor_Mgr::GetSensor_Mgr()->FindSensor("HT1234");
    EXPECT_EQ(cell->GetCoefficient(0), 0.0);
    EXPECT_EQ(cell->GetCoefficient(1), 10.0);
    EXPECT_EQ(cell->GetCoefficient(5), 1.0);
    // The live reading: the load cell off the rod reads about nothing, the accelerometer at rest
    // well inside the +8 to -8 mV/V its note asks for; the zero offset is taken from it.
    ProgramDriver::Click(*page, CDynSensorPage::IDC_ZERO);
    QWidget* accel = ProgramDriver::Item(*page, CDynSensorPage::IDC_ACCEL);
    QWidget* reading = ProgramDriver::Item(*page, CDynSensorPage::IDC_READING);
    ASSERT_TRUE(ProgramDriver::WaitFor([&] { return !std::isnan(FieldValue(accel)) && !std::isnan(FieldValue(reading)); },
                                       20000))
        << ::testing::PrintToString(program.Script().BoxTexts());
    EXPECT_NEAR(FieldValue(accel), 0.0, 0.01) << "mV/V";
    EXPECT_NEAR(FieldValue(reading), 0.0, 0.05) << "Klbs";
    ProgramDriver::Click(*page, CDynSensorPage::IDC_ZERO);
    EXPECT_NEAR(cell->GetZeroOffset(), 0.0, 0.05);
    EXPECT_TRUE(program.Script().BoxTexts().empty()) << program.Script().BoxTexts().front();
    Picture(program, "truth_dyna_sensor.png");

    // Tools > "Library...": the simulator's reference unit made in the library editor; Base
    // Wellfile (F3): a new well through its dialog, its rods and pump typed and its unit picked
    // from the library on its pages.
    ASSERT_NO_FATAL_FAILURE(TypeReferenceWell(program, "Pump 86"));
    CWellData* well = session->GetWellData();
    EXPECT_DOUBLE_EQ(well->m_pdoPumpDepth, 5000.0);
    EXPECT_DOUBLE_EQ(well->m_pdoPlungerDia, 1.5);
    const CRodString& rods = well->GetRodString();
    EXPECT_EQ(rods.GetTaperGrade(0), "D");
    EXPECT_DOUBLE_EQ(rods.GetTaperLength(0), 5000.0);
    EXPECT_DOUBLE_EQ(rods.GetTaperDiameter(0), 1.0);
    const CBeamPump& unit = well->GetBeamPump();
    EXPECT_EQ(unit.GetManufacturer(), "MAKER");
    EXPECT_EQ(unit.GetApiDesignation(), "C-228D-173-74");
    EXPECT_TRUE(unit.CheckGeometry());
    EXPECT_NEAR(unit.GetStrokeLength(), 86.0, 0.1) << "the inner hole's stroke";
    EXPECT_DOUBLE_EQ(unit.GetCBE(), 9.0);

    // Select Test (F4) on the Dynamometer tab, Acquire Data (F5), a timed minute, Save;
    // Analyze Test (F6): no stroke-length question comes up.
    CDynTestAnalysis* analysis = nullptr;
    ASSERT_NO_FATAL_FAILURE(RecordCard(program, "Typed card", 1, analysis));
    auto* anal = dynamic_cast<CDynModuleAnalSheet*>(Sheet(program));
    const std::vector<int>& dialogs = program.Script().Dialogs();
    EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), int{CStrokeToleranceDlg::IDD}), 0) << "the C6 question";
    Picture(program, "truth_dyna_analysis.png");
    EXPECT_EQ(unit.GetSelectedHole(), 1) << "the analysis strokes the 86 in hole";
    EXPECT_GT(unit.GetKinematicsCount(), 300);
    ASSERT_GE(analysis->GetStrokeCount(), 5);
    EXPECT_NEAR(analysis->GetAverageSpm(), 8.0, 0.1);
    EXPECT_NEAR(well->GetBeamPump().GetAnalysisStrokeLength(), 86.0, 0.02 * 86.0) << "calculated stroke";

    // The simulator's rod load over the same unit: the extremes of its stroke, and its card,
    // on which the recorded one lies.
    CProfileFile none(OutputFolder() + "/truth_no_keys.ini");
    const auto truth = CSimScenarioBuilder::PumpingWell(none, well, 30.0);
    double peak = -1e30, least = 1e30;
    std::vector<double> truthPosition, truthLoad;
    for (int i = 0; i < truth->GetSamplesPerStroke(); ++i) {
        peak = std::max(peak, truth->Load(i));
        least = std::min(least, truth->Load(i));
        truthPosition.push_back(truth->Position(i));
        truthLoad.push_back(truth->Load(i));
    }
    const CardBranches played = Branches(truthPosition, truthLoad);
    for (int k = 1; k < analysis->GetStrokeCount() - 1; ++k) {
        CStrokeAnalysis* stroke = analysis->GetStroke(k);
        std::vector<double> load = stroke->GetLoad();
        for (double& v : load)
            v *= 1000.0;
        const CardBranches recorded = Branches(stroke->GetPosition(), load);
        // The accelerometer's position is a fraction of an inch off where the load changes
        // fastest; noise on the load cell would put the card far off the played one.
        EXPECT_LT(Gap(recorded, played), 0.08 * (peak - least)) << "stroke " << k;
        EXPECT_NEAR(stroke->GetPPRL() * 1000.0, peak, 0.03 * peak) << "stroke " << k;
        EXPECT_NEAR(stroke->GetMPRL() * 1000.0, least, 0.03 * least) << "stroke " << k;
    }
    // The surface card as the operator sees it on its page.
    EXPECT_TRUE(ProgramDriver::ClickTab(anal->GetWidget(), "Dyna Cards"));
    Picture(program, "truth_dyna_cards.png");
    program.Script().QueueAnswer(IDNO);
    EXPECT_TRUE(program.CloseWindow());
}

namespace {

// The page's edit box read as a number (NaN when it shows none).
double ShownValue(CWnd* page, int id)
{
    return FieldValue(ProgramDriver::Item(*page, id));
}

// The recorded channel's signal in engineering units, through its own calibration.
std::vector<double> Engineering(CChannel* channel)
{
    if (channel)
        channel->ConvertSignalToEngineering();
    std::vector<double> values(static_cast<size_t>(channel ? channel->GetEngineeringCount() : 0));
    if (!values.empty())
        channel->GetEngineeringSection(values.data(), 0, static_cast<int32_t>(values.size()), true);
    return values;
}

} // namespace

TEST(SimulatorTruthProgram, APowerTestReadsTheSimulatedMotorAndACurrentThatNeverFallsBelowZero)
{
    Speed speed(15.0);
    ProgramDriver program("truth_power", kDay);
    ASSERT_TRUE(program.Start({"/simulate"}));
    ASSERT_TRUE(AcquireMode(program));
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();

    // The reference pumping well typed as for the dynamometer card, and its motor.
    ASSERT_NO_FATAL_FAILURE(TypeReferenceWell(program, "Motor 86"));
    const std::vector<std::string> asked = program.Script().BoxTexts();
    ASSERT_NO_FATAL_FAILURE(TypeElectricMotor(program));
    EXPECT_EQ(program.Script().BoxTexts(), asked) << "no note on the motor";
    CWellData* well = session->GetWellData();
    EXPECT_EQ(well->m_pdoMotorType, 0);
    EXPECT_EQ(well->m_pdoPhase, 3);
    EXPECT_EQ(well->m_pdoHerz, 60);
    EXPECT_DOUBLE_EQ(well->m_pdoFullLoadAmps, 40.0);
    EXPECT_DOUBLE_EQ(well->m_pdoVoltage, 480.0);
    EXPECT_DOUBLE_EQ(well->m_pdoRunTime, 24.0);
    EXPECT_DOUBLE_EQ(well->m_pdoPowerCostConsumption, 5.0);
    EXPECT_DOUBLE_EQ(well->m_pdoPowerCostDemand, 8.0);

    // Select Test (F4) on the Power/Current tab; Acquire Data (F5) through the high-voltage
    // warning's pages; BEGIN, two turns of the cranks, END and Save.
    CPwrModuleAcqSheet* acquire = nullptr;
    ASSERT_NO_FATAL_FAILURE(RecordPowerTest(program, "Two turns", 1, acquire));
    // The record as the saved file holds it.
    CDataSet_Mgr reader;
    const std::unique_ptr<CDataSet> file = reader.LoadDataSet(session->GetWS_Mgr()->GetWorkSpace(), "MyWells",
                                                              session->GetDataSet_Mgr()->GetFileName());
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetTestCount(), 1);
    CAcqSet* record = file->GetTest(0)->FindAcqSet("POWER");
    ASSERT_NE(record, nullptr);
    const std::vector<double> amps = Engineering(record->FindChannel("CURRENT"));
    ASSERT_GT(amps.size(), 400u);
    EXPECT_GE(*std::min_element(amps.begin(), amps.end()), 0.0) << "A";

    // Analyze Test (F6): the record's mean power is the simulated motor's over its strokes.
    program.Key(Qt::Key_F6);
    auto* anal = dynamic_cast<CPwrModuleAnalSheet*>(Sheet(program));
    ASSERT_NE(anal, nullptr);
    CPwrTestAnalysis* analysis = anal->GetAnalysis();
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->GetMessages(), "") << "the motor typed on the well's page reaches the analysis";
    std::ofstream(OutputFolder() + "/truth_quiet.ini") << "[Simulator]\nNoiseVolts=0\n";
    CProfileFile quiet(OutputFolder() + "/truth_quiet.ini");
    const auto truth = CSimScenarioBuilder::FromProfile(quiet, "Model K3", well, "dynamometer");
    double kw = 0.0;
    for (int i = 0; i < 225; ++i)  // one stroke at 8 a minute and 30 Hz
        kw += truth->Sample(0, i, 30.0) / CSimScenarioBuilder::kPowerVoltsPerKw / 225.0;
    ASSERT_GT(kw, 1.0);
    const int stroke = analysis->GetStrokeSampleCount();
    ASSERT_NEAR(stroke, 225, 3) << "one stroke between the power's peaks";
    const double* samples = analysis->GetPowerSamples();
    EXPECT_NEAR(std::accumulate(samples, samples + stroke, 0.0) / stroke, kw, 0.05 * kw) << "kW over a stroke";

    // Power/Current: the marker moved right shows the record's current and power at its sample.
    auto* two = ShowPage<CPwrTwoStrokePage>(program);
    ASSERT_NE(two, nullptr);
    ProgramDriver::Click(*two, CPwrTwoStrokePage::IDC_RIGHT);
    const int at = static_cast<int>(analysis->GetCursorPosition());
    const std::vector<double> power = Engineering(record->FindChannel("POWER"));
    ASSERT_LT(at, static_cast<int>(std::min(power.size(), amps.size())));
    EXPECT_NEAR(ShownValue(two, CPwrTwoStrokePage::IDC_CURRENT), amps[static_cast<size_t>(at)], 0.01);
    EXPECT_NEAR(ShownValue(two, CPwrTwoStrokePage::IDC_POWER), power[static_cast<size_t>(at)], 0.01);
    EXPECT_NEAR(ShownValue(two, CPwrTwoStrokePage::IDC_TIME), at / 30.0, 0.01);
    Picture(program, "truth_power_current.png");
    program.Script().QueueAnswer(IDNO);
    EXPECT_TRUE(program.CloseWindow());
}

// A well that is not the simulator's own, typed as a newcomer types it on an empty home with
// no [Simulator] key: two tapers of D rods, a 1.75 in pump at 4950 ft, the library's unit and a
// counterbalance effect of the operator's. Its pump card is the fluid load its own pump lifts,
// from zero to the load; the card's torque with the typed counterbalance is the torque its
// motor's power gives, and neither asks for a counterweight move longer than the crank. With
// the README's key for a pounding pump the card shows the simulated fillage, and a plunger
// changed on the well's page is the next card's.
TEST(SimulatorTruthProgram, TheSimulatedWellIsTheTypedWellsRodsPumpAndCounterbalance)
{
    Speed speed(15.0);
    ProgramDriver program("truth_typed", kDay);
    ASSERT_TRUE(program.Start({"/simulate"}));
    ASSERT_TRUE(AcquireMode(program));
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CDynSensorPage* sensor = nullptr;
    ASSERT_NO_FATAL_FAILURE(NewLoadCell(program, sensor));
    ASSERT_NO_FATAL_FAILURE(MakeReferenceUnit(program));
    ASSERT_NO_FATAL_FAILURE(NewWell(program, "Walker 5-1"));
    ASSERT_NO_FATAL_FAILURE(TypeRods(program, {{"D", "2000", "0.875"}, {"D", "2950", "0.75"}}, "1.75", "4950"));
    ASSERT_NO_FATAL_FAILURE(PickReferenceUnit(program, "10.5"));
    ASSERT_NO_FATAL_FAILURE(TypeElectricMotor(program));
    CWellData* well = session->GetWellData();
    const CRodString& rods = well->GetRodString();
    ASSERT_EQ(rods.GetTaperCount(), 2);
    EXPECT_DOUBLE_EQ(rods.GetTaperLength(1), 2950.0);
    EXPECT_DOUBLE_EQ(rods.GetTaperDiameter(1), 0.75);
    EXPECT_DOUBLE_EQ(well->m_pdoPumpDepth, 4950.0);
    EXPECT_DOUBLE_EQ(well->m_pdoPlungerDia, 1.75);
    EXPECT_DOUBLE_EQ(well->GetBeamPump().GetCBE(), 10.5);
    const double crank = well->GetBeamPump().GetCrankHole(0);  // the outer hole, in
    ASSERT_NEAR(crank, 43.0, 1e-9);

    // The pumping well the simulator plays for this record: its two tapers and the load its
    // plunger lifts, the fluid load of a pumped-off well (no pressures typed).
    CProfileFile none(OutputFolder() + "/truth_typed_no_keys.ini");
    const auto truth = CSimScenarioBuilder::PumpingWell(none, well, 30.0);
    ASSERT_EQ(truth->GetTapers().size(), 2u);
    const double fo = truth->GetParams().fluidLoadLbf;

    // A card on the full pump: its pump card from about zero to about the fluid load, the
    // fluid load the analysis works out for the record, and a counterweight move on the crank.
    CDynTestAnalysis* analysis = nullptr;
    ASSERT_NO_FATAL_FAILURE(RecordCard(program, "Full pump", 1, analysis));
    EXPECT_NEAR(analysis->GetFoMax(), fo, 0.01 * fo) << "\"Calculated Fluid Load Max\"";
    ASSERT_GE(analysis->GetStrokeCount(), 5);
    double cardTorque = 0.0;
    int strokes = 0;
    for (int k = 1; k < analysis->GetStrokeCount() - 1; ++k, ++strokes) {
        CStrokeAnalysis* stroke = analysis->GetStroke(k);
        EXPECT_LT(std::fabs(stroke->GetMinPumpLoad() * 1000.0), 0.05 * fo) << "MPUMPL, stroke " << k;
        EXPECT_NEAR(stroke->GetPeakPumpLoad() * 1000.0, fo, 0.05 * fo) << "PPUMPL, stroke " << k;
        EXPECT_LE(stroke->GetCounterweightDistance(), crank) << "stroke " << k;
        cardTorque += stroke->GetPeakExistingTorque() / 1000.0;
    }
    cardTorque /= strokes;
    auto* cards = dynamic_cast<CDynModuleAnalSheet*>(Sheet(program));
    EXPECT_TRUE(ProgramDriver::ClickTab(cards->GetWidget(), "Dyna Cards"));
    Picture(program, "truth_typed_card.png");
    EXPECT_TRUE(ProgramDriver::ClickTab(cards->GetWidget(), "Torque"));
    Picture(program, "truth_typed_torque.png");

    // A power test of the same well: its peak torque is the card's within a tenth.
    CPwrModuleAcqSheet* acquire = nullptr;
    ASSERT_NO_FATAL_FAILURE(RecordPowerTest(program, "Power", 2, acquire));
    program.Key(Qt::Key_F6);
    auto* powerSheet = dynamic_cast<CPwrModuleAnalSheet*>(Sheet(program));
    ASSERT_NE(powerSheet, nullptr);
    CPwrTestAnalysis* power = powerSheet->GetAnalysis();
    ASSERT_NE(power, nullptr);
    const double powerTorque = std::max(power->GetMeaUpPeak(), power->GetMeaDownPeak());  // kin-lb
    EXPECT_NEAR(powerTorque, cardTorque, 0.1 * cardTorque) << "kin-lb";
    EXPECT_LE(power->GetDistanceToMove(), crank);
    ASSERT_NE(ShowPage<CPwrTorquePage>(program), nullptr);
    Picture(program, "truth_typed_power_torque.png");

    // The README's key for a pounding pump: Acquire Data again plays the well with it.
    CProfileFile(CProfileFile::DefaultPath()).WriteProfileString("Simulator", "PumpCard", "pound");
    CProfileFile pound(CProfileFile::DefaultPath());
    const double fillage = CSimScenarioBuilder::PumpingWell(pound, well, 30.0)->GetParams().fillage;
    ASSERT_NO_FATAL_FAILURE(RecordCard(program, "Pounding", 3, analysis));
    ASSERT_GE(analysis->GetStrokeCount(), 5);
    for (int k = 1; k < analysis->GetStrokeCount() - 1; ++k)
        EXPECT_NEAR(analysis->GetStroke(k)->GetPumpFillage(), fillage, 0.05) << "stroke " << k;
    cards = dynamic_cast<CDynModuleAnalSheet*>(Sheet(program));
    EXPECT_TRUE(ProgramDriver::ClickTab(cards->GetWidget(), "Dyna Cards"));
    Picture(program, "truth_typed_pound.png");

    // The plunger changed on the Wellbore page (1.5 in): the next card is that pump's.
    program.Key(Qt::Key_F3);
    auto* wellbore = ShowPage<CWellborePage>(program);
    ASSERT_NE(wellbore, nullptr);
    ProgramDriver::TypeOver(ProgramDriver::Item(*wellbore, CWellborePage::IDC_PLUNGER_DIA), "1.5");
    program.Key(Qt::Key_Tab);
    ASSERT_DOUBLE_EQ(well->m_pdoPlungerDia, 1.5);
    const double smaller = CSimScenarioBuilder::PumpingWell(pound, well, 30.0)->GetParams().fluidLoadLbf;
    ASSERT_LT(smaller, 0.8 * fo);
    ASSERT_NO_FATAL_FAILURE(RecordCard(program, "Smaller plunger", 4, analysis));
    ASSERT_GE(analysis->GetStrokeCount(), 5);
    for (int k = 1; k < analysis->GetStrokeCount() - 1; ++k)
        EXPECT_NEAR(analysis->GetStroke(k)->GetPeakPumpLoad() * 1000.0, smaller, 0.05 * smaller) << "stroke " << k;
    program.Script().QueueAnswer(IDNO);
    EXPECT_TRUE(program.CloseWindow());
}

TEST(SimulatorTruthProgram, GeneralChannelsConfiguredOnTheSetupPageEachMove)
{
    Speed speed(15.0);
    // The general acquisition's module shown, as its licence allows.
    ProgramDriver program("truth_gda", kDay, {{"LICENSE", "GDA", "1"}});
    ASSERT_TRUE(program.Start({"/simulate"}));
    ASSERT_TRUE(AcquireMode(program));
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();

    // Setup (F2): three rows switched on and given their A/D channels: the load, the motor's
    // power and an auxiliary pressure.
    program.Key(Qt::Key_F2);
    auto* setup = ShowPage<CGdaSensorPage>(program);
    ASSERT_NE(setup, nullptr);
    const std::pair<int, const char*> rows[] = {{10, "[10] Pres./Load"}, {0, "[0]  Power"}, {4, "[4]  AUX 1 (?)"}};
    for (int row = 0; row < 3; ++row) {
        ProgramDriver::Click(*setup, CGdaSensorPage::kStreamIds[row]);
        auto* combo = qobject_cast<QComboBox*>(ProgramDriver::Item(*setup, CGdaSensorPage::kChannelIds[row]));
        ASSERT_NE(combo, nullptr);
        uitest::Focus(combo);
        for (int k = 0; k < combo->count() && combo->currentText() != rows[row].second; ++k)
            QTest::keyClick(combo, combo->findText(rows[row].second) > combo->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(combo->currentText().toStdString(), rows[row].second);
    }
    Picture(program, "truth_gda_setup.png");

    // Leaving the page keeps the rows; a well, Select Test (F4) on the GDA tab, Acquire Data
    // (F5), START, a minute, STOP.
    program.Key(Qt::Key_F3);
    CGDACfg& cfg = *session->GetGDACfg();
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(cfg.IsSlotEnabled(row), 1) << row;
        EXPECT_EQ(cfg.GetSlotChannelId(row), rows[row].first) << row;
    }
    ASSERT_NO_FATAL_FAILURE(NewWell(program, "Gauge 86"));
    program.Key(Qt::Key_F4);
    ASSERT_TRUE(ProgramDriver::ClickTab(Sheet(program)->GetWidget(), "GDA"));
    ASSERT_EQ(session->GetModule(), CGdaModuleAcqSheet::kModuleKey);
    program.Key(Qt::Key_F5);
    auto* acquire = dynamic_cast<CGdaModuleAcqSheet*>(Sheet(program));
    ASSERT_NE(acquire, nullptr);
    ASSERT_EQ(acquire->GetChannelPages().size(), 3u) << ::testing::PrintToString(program.Script().BoxTexts());
    CGdaAcqQCPage* live = acquire->GetChannelPages()[0];
    ASSERT_TRUE(ProgramDriver::WaitFor([&] { return acquire->GetAcqSet()->FindChannelById(10)->GetSignalCount() > 30; },
                                       20000));
    ProgramDriver::Click(*live, CGdaAcqQCPage::IDC_START);
    CTest* test = acquire->GetTest();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(ProgramDriver::WaitFor(
        [&] { return test->GetAcqSet(0)->FindChannelById(4)->GetSignalCount() >= 60 * 30; }, 30000));
    Picture(program, "truth_gda_live.png");
    program.OnNextDialog([](CDialog& d) { ProgramDriver::Click(d, IDOK); });
    ProgramDriver::Click(*live, CGdaAcqQCPage::IDC_STOP);
    ASSERT_TRUE(ProgramDriver::WaitFor([&] { return Shown() == 4; }, 20000));

    // Each channel moves far beyond its noise: the load over the strokes (0.2 to 0.45 mV), the
    // power through both signs, the pressure on its slow swing (over 10 microvolts in a minute).
    struct Swing {
        int channel;
        double atLeast;  // V
    };
    for (const Swing s : {Swing{10, 1e-4}, Swing{0, 0.1}, Swing{4, 1e-5}}) {
        CChannel* channel = test->GetAcqSet(0)->FindChannelById(s.channel);
        ASSERT_NE(channel, nullptr) << s.channel;
        std::vector<double> v(static_cast<size_t>(channel->GetSignalCount()));
        ASSERT_GE(v.size(), 1800u);
        channel->GetSignalSection(v.data(), 0, static_cast<int32_t>(v.size()), true);
        const auto [low, high] = std::minmax_element(v.begin(), v.end());
        EXPECT_GT(*high - *low, s.atLeast) << "channel " << s.channel;
    }
    program.Script().QueueAnswer(IDNO);
    EXPECT_TRUE(program.CloseWindow());
}
