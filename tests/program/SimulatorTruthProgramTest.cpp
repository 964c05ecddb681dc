// What a newcomer gets from the simulated instrument: the program started on an empty home with
// /simulate and no [Simulator] key, the transducers typed and the general channels chosen on the
// Setup pages as the README names them, a test recorded on the simulator through the real
// screens, and the analysis held against what the simulator played (the well's unit, the
// pumping well's rod load, the motor's power and current, the general channels).
#include "ProgramPages.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CGDACfg.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CBeamPump.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/DynoFixture.h"
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"
#include "modules/dynamometer/dialogs/CStrokeToleranceDlg.h"
#include "modules/dynamometer/power/acquisition/CPwrAcqPage.h"
#include "modules/dynamometer/power/acquisition/CPwrModuleAcqSheet.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "modules/dynamometer/power/sheet/CPwrModuleAnalSheet.h"
#include "modules/dynamometer/power/sheet/CPwrTwoStrokePage.h"
#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"
#include "modules/gda/acquisition/CGdaAcqQCPage.h"
#include "modules/gda/acquisition/CGdaModuleAcqSheet.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/sys/files/CProfileFile.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "selection/wellfile/CNewWellFileDlg.h"
#include "setup/sheet/CDynSensorPage.h"
#include "setup/sheet/CGdaSensorPage.h"
#include "setup/sheet/CNewSensorDlg.h"
#include "simulator/CDynaCardGenerator.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"
#include "support/UiTestUtil.h"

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

// The times the upstroke and the downstroke of a surface card cross, over the middle 90 % of
// the stroke: the loads of each branch at 50 positions, compared.
int Crossings(const std::vector<double>& position, const std::vector<double>& load)
{
    const int n = static_cast<int>(std::min(position.size(), load.size()));
    if (n < 10)
        return -1;
    const int low = static_cast<int>(std::min_element(position.begin(), position.begin() + n) - position.begin());
    const int high = static_cast<int>(std::max_element(position.begin(), position.begin() + n) - position.begin());
    // The load of the branch from `from` to `to` (cyclic) at a position: the first pass of it.
    auto branchLoad = [&](int from, int to, double x) -> double {
        for (int k = from; k != to; k = (k + 1) % n) {
            const int j = (k + 1) % n;
            const double a = position[static_cast<size_t>(k)], b = position[static_cast<size_t>(j)];
            if ((a - x) * (b - x) <= 0.0 && a != b) {
                const double w = (x - a) / (b - a);
                return load[static_cast<size_t>(k)] + w * (load[static_cast<size_t>(j)] - load[static_cast<size_t>(k)]);
            }
        }
        return NAN;
    };
    const double bottom = position[static_cast<size_t>(low)], top = position[static_cast<size_t>(high)];
    int crossings = 0, lastSign = 0;
    for (int g = 0; g <= 50; ++g) {
        const double x = bottom + (top - bottom) * (0.05 + 0.9 * g / 50.0);
        const double diff = branchLoad(low, high, x) - branchLoad(high, low, x);
        const int sign = diff > 0.0 ? 1 : -1;
        if (lastSign != 0 && sign != lastSign)
            ++crossings;
        lastSign = sign;
    }
    return crossings;
}

// The rod string, pump and unit of the simulator's reference pumping well in the open well
// file: 5,000 ft of 1 in rods, the pump at 5,000 ft and a conventional unit on its 86 in hole.
void PumpingWell(CWellData& well)
{
    dynofixture::FillWell(well);
    well.m_RodString.SetTaper(1, kMissingValue, kMissingValue, "");
    well.m_RodString.SetTaper(0, 5000, 1.0, "D");
    well.m_pdoMotorType = 0;
    CBeamPump& unit = well.GetBeamPump();
    dynofixture::IdentifiedUnit(unit);
    const double holes[] = {43, 37};  // 100 and 86 in
    unit.SetCrankHoles(holes, 2);
    unit.SetStrokeLength(86.0);
    unit.CalcKinematics();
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
    program.Key(Qt::Key_F2);
    auto* page = ShowPage<CDynSensorPage>(program);
    ASSERT_NE(page, nullptr);
    program.OnNextDialog([](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CNewSensorDlg::IDC_SERIAL), "HT1234");
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(*page, CDynSensorPage::IDC_CREATE);
    CSensor* cell = CSensor_Mgr::GetSensor_Mgr()->FindSensor("HT1234");
    ASSERT_NE(cell, nullptr) << ::testing::PrintToString(program.Script().BoxTexts());
    for (const auto& [id, text] : {std::pair{CDynSensorPage::IDC_C1, "0"}, std::pair{CDynSensorPage::IDC_C2, "10"},
                                   std::pair{CDynSensorPage::IDC_C6, "1"}}) {
        ProgramDriver::TypeOver(ProgramDriver::Item(*page, id), text);
        program.Key(Qt::Key_Return);
    }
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

    // Base Wellfile (F3): a new well through its dialog; its rods and unit are the reference
    // pumping well's (an empty home's library holds no unit to pick).
    program.Key(Qt::Key_F3);
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    ASSERT_TRUE(OpenNewWell("Pump 86"));
    CWellData* well = session->GetWellData();
    ASSERT_NE(well, nullptr);
    PumpingWell(*well);
    ASSERT_GT(well->GetBeamPump().GetKinematicsCount(), 300) << "the simulator strokes the unit's own motion";

    // Select Test (F4) on the Dynamometer tab, Acquire Data (F5), a timed minute, Save.
    program.Key(Qt::Key_F4);
    ASSERT_TRUE(ProgramDriver::ClickTab(Sheet(program)->GetWidget(), "Dynamometer"));
    ASSERT_EQ(session->GetModule(), "DYNAMOMETER");
    program.Key(Qt::Key_F5);
    CBasePropertySheet* acquire = Sheet(program);
    ASSERT_NE(acquire, nullptr);
    program.OnNextDialog([](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CSaveAcquiredDataSetDlg::IDC_TEST_DESCRIPTION), "Typed card");
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(ProgramDriver::Item(acquire->GetWidget(), CBaseDynAcqChannelPage::IDC_TIMED_RECORD));
    ASSERT_TRUE(ProgramDriver::WaitFor([&] { return session->GetDataSet() && session->GetDataSet()->GetTestCount() == 1; },
                                       60000))
        << ::testing::PrintToString(program.Script().BoxTexts());

    // Analyze Test (F6): no stroke-length question comes up.
    program.OnNextDialog([](CDialog& d) { ProgramDriver::Click(d, IDOK); });
    program.Key(Qt::Key_F6);
    auto* anal = dynamic_cast<CDynModuleAnalSheet*>(Sheet(program));
    ASSERT_NE(anal, nullptr);
    const std::vector<int>& dialogs = program.Script().Dialogs();
    EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), int{CStrokeToleranceDlg::IDD}), 0) << "the C6 question";
    Picture(program, "truth_dyna_analysis.png");
    CDynTestAnalysis* analysis = anal->GetDynAnalysis();
    ASSERT_NE(analysis, nullptr);
    ASSERT_GE(analysis->GetStrokeCount(), 5);
    EXPECT_NEAR(analysis->GetAverageSpm(), 8.0, 0.1);
    EXPECT_NEAR(well->GetBeamPump().GetAnalysisStrokeLength(), 86.0, 0.02 * 86.0) << "calculated stroke";

    // The simulator's rod load over the same unit: the extremes of its stroke.
    CProfileFile none(OutputFolder() + "/truth_no_keys.ini");
    const auto truth = CSimScenarioBuilder::PumpingWell(none, well, 30.0);
    double peak = -1e30, least = 1e30;
    for (int i = 0; i < truth->GetSamplesPerStroke(); ++i) {
        peak = std::max(peak, truth->Load(i));
        least = std::min(least, truth->Load(i));
    }
    for (int k = 1; k < analysis->GetStrokeCount() - 1; ++k) {
        CStrokeAnalysis* stroke = analysis->GetStroke(k);
        EXPECT_EQ(Crossings(stroke->GetPosition(), stroke->GetLoad()), 0) << "stroke " << k;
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
    program.Key(Qt::Key_F3);
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    ASSERT_TRUE(OpenNewWell("Motor 86"));
    CWellData* well = session->GetWellData();
    PumpingWell(*well);
    dynofixture::ElectricMotorAndCosts(*well);

    // Select Test (F4) on the Power/Current tab; Acquire Data (F5) through the high-voltage
    // warning's pages; BEGIN, two turns of the cranks, END and Save.
    program.Key(Qt::Key_F4);
    ASSERT_TRUE(ProgramDriver::ClickTab(Sheet(program)->GetWidget(), "Power/Current"));
    ASSERT_EQ(session->GetModule(), "POWER");
    program.Script().QueueSheet([](CPropertySheet& wizard) {
        for (int i = 1; i < wizard.GetPageCount(); ++i)
            ProgramDriver::Click(ProgramDriver::Button(wizard.GetWidget(), "Next >"));
        ProgramDriver::Click(ProgramDriver::Button(wizard.GetWidget(), "Finish"));
    });
    program.Key(Qt::Key_F5);
    auto* acquire = dynamic_cast<CPwrModuleAcqSheet*>(Sheet(program));
    ASSERT_NE(acquire, nullptr);
    ASSERT_TRUE(ProgramDriver::ClickTab(acquire->GetWidget(), acquire->GetPageAt(1)->GetCaption()));
    CWnd* page = acquire->GetPageAt(1);
    ProgramDriver::Click(*page, CPwrAcqPage::IDC_BEGIN);
    ASSERT_TRUE(ProgramDriver::WaitFor(
        [&] { return acquire->GetAcqSet() && acquire->GetAcqSet()->FindChannel("POWER")->GetSignalCount() >= 480; }, 30000));
    program.OnNextDialog([](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CSaveAcquiredDataSetDlg::IDC_TEST_DESCRIPTION), "Two turns");
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(*page, CPwrAcqPage::IDC_END);
    ASSERT_TRUE(ProgramDriver::WaitFor([&] { return session->GetDataSet() && session->GetDataSet()->GetTestCount() == 1; },
                                       20000))
        << ::testing::PrintToString(program.Script().BoxTexts());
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
    files::CreateFolder(files::WorkspaceFolder() + "MyWells");
    ASSERT_TRUE(OpenNewWell("Gauge 86"));
    PumpingWell(*session->GetWellData());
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
