// Plunger-lift recordings through the running program on the simulated instrument: two hours
// recorded, stopped, saved and read back, each stored sample the simulator's at its index; and
// one cycle found where the simulated well made it, marked by clicks on the analysis pages in
// recall mode, given a gravity, stepped through, saved by leaving the sheet and read back the
// same (pictures of each page under test-output/program/).
#include "ProgramTestUtil.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CMode_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "app/sheets/CBasePropertySheet.h"
#include "app/shell/CkovView.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/plungerlift/acquisition/CPLiftAcqBasePage.h"
#include "modules/plungerlift/acquisition/CPLiftAllChannelsPage.h"
#include "modules/plungerlift/acquisition/CPLiftChannelPage.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/acquisition/CPLiftModuleAcqSheet.h"
#include "modules/plungerlift/dialogs/CPLiftCalcAcuVelDlg.h"
#include "modules/plungerlift/sheet/CPLiftCycleAnalPage.h"
#include "modules/plungerlift/sheet/CPLiftCycleLimitsPage.h"
#include "modules/plungerlift/sheet/CPLiftGasGravityPage.h"
#include "modules/plungerlift/graphs/CPLiftGraph.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/sheet/CPLiftSelectCyclePage.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/selecttest/CRM_PLIFTTests_Page.h"
#include "modules/plungerlift/graphs/CSelectCycleGraph.h"
#include "modules/plungerlift/dialogs/CUnitChange.h"
#include "platform/sys/CTimeScale.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"
#include "simulator/CSimulatedInstrument.h"
#include "app/graphs/CExQCGraph.h"
#include "platform/chart/QCAxis.h"
#include "support/SheetPages.h"
#include "support/UiTestUtil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <utility>

using namespace programtest;

namespace {

const QDate kDay(2026, 7, 1);
// The recording's simulated seconds per real second. The manager's rings hold 2000 samples a
// channel (over a minute at 30 Hz): at this speed the program's thread may fall half a second
// behind on a busy machine before a sample is lost.
constexpr double kSpeed = 120.0;
constexpr int kTwoHours = 2 * 3600 * 30;
// Volts at the converter for a bridge, back to mV/V at the simulated 2.5 V excitation.
constexpr double kMvPerVPerVolt = 1000.0 / 2.5;
constexpr double kPsiPerMvPerV = 1.0 / CSimScenarioBuilder::kPressureMvPerVPerPsi;

// The scenario's index at which the stored samples begin (60 in a row match), or -1.
int64_t FirstIndex(const CSimScenario& scenario, const float* v, int channel, double tolerance)
{
    for (int64_t first = 0; first < 200000; ++first) {
        bool same = true;
        for (int k = 0; k < 60 && same; ++k)
            same = std::fabs(v[k] - scenario.Sample(channel, first + k, 30.0) * kMvPerVPerVolt * kPsiPerMvPerV) <= tolerance;
        if (same)
            return first;
    }
    return -1;
}

// Acquire Data on a new well with its two transducers (2 mV/V at 1000 psi, as the simulated
// bridges read), the live preview running, then Start and the recording run at the speed
// until it holds n samples (the speed stays set). The channel page, or null on a failure.
CPLiftChannelPage* RecordOnSimulator(StartedProgram& run, const std::string& well, int n, double speed)
{
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    EXPECT_TRUE(OpenNewWell(well));
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    for (const char* serial : {"PT-1001", "PT-1002"}) {
        CSensor* s = sensors->CreateSensor(serial, "PLIFT");
        s->SetCoefficient(0, 0.0);
        s->SetCoefficient(1, kPsiPerMvPerV);
        s->SetCoefficient(2, 0.0);
    }
    sensors->SelectSensor("PLIFTTUB", "PT-1001");
    sensors->SelectSensor("PLIFTCAS", "PT-1002");

    Command(frame, CMainFrame::ID_KEY_F2 + 2);  // F4 Select Test
    EXPECT_EQ(Shown(), 2);
    session->SetModule(CPLiftMgr::kModuleKey);
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    if (!manager || !manager->CreateTest()) {
        ADD_FAILURE() << "no plunger-lift test";
        return nullptr;
    }
    Command(frame, CMainFrame::ID_KEY_F2 + 3);  // F5 Acquire Data: the live preview
    EXPECT_EQ(Shown(), 3);
    auto* sheet = dynamic_cast<CPLiftModuleAcqSheet*>(frame->GetView()->GetSheet());
    CPLiftChannelPage* page = sheet ? sheet->GetChannelPage(0) : nullptr;
    if (!page || !manager->IsDeviceRunning() || !uitest::WaitFor([&] { return manager->GetSampleCount() > 30; }, 20000)) {
        ADD_FAILURE() << "no live preview " << (run.script.BoxTexts().empty() ? "" : run.script.BoxTexts().back());
        return nullptr;
    }
    // Start: the recording begins afresh.
    CTimeScale::SetSpeed(speed);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPLiftAcqBasePage::IDC_START, BN_CLICKED), 0);
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_ACQUIRING);
    const auto began = std::chrono::steady_clock::now();
    if (!uitest::WaitFor([&] { return manager->GetSampleCount() >= n; }, static_cast<int>(4 * n / 30 / speed * 1000))) {
        ADD_FAILURE() << manager->GetSampleCount() << " samples";
        return nullptr;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%.0f simulated minutes in %.1f s\n", n / 30.0 / 60.0, seconds);
    return page;
}

// Stop: the save dialog, OK, then the Analyze Test step; false when it did not come.
bool StopAndSave(UiScript& script, CPLiftChannelPage* page)
{
    script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPLiftAcqBasePage::IDC_STOP, BN_CLICKED), 0);
    EXPECT_FALSE(CPLiftMgr::GetPLiftMgr()->IsDeviceRunning());
    return uitest::WaitFor([&] { return Shown() == 4; }, 20000);
}

// The sheet's Raw Data page in front, a click on its units label and the unit chosen from the
// menu that pops up: the analysis, the label and the typed range take the unit.
void ChooseRawDataUnit(CPropertySheet* sheet, UiScript& script, CPLiftTestAnalysis* analysis, int unit)
{
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(analysis, nullptr);
    auto* raw = uitest::ShowPage<CPLiftAllChannelsPage>(*sheet);
    ASSERT_NE(raw, nullptr);
    ASSERT_NE(raw->GetUnitPopup(), nullptr);
    QWidget* popup = raw->GetUnitPopup()->GetWidget();
    ASSERT_NE(popup, nullptr);
    const size_t menus = script.Menus().size();
    script.QueueMenuChoice(CUnitChange::kFirstCommand + static_cast<UINT>(unit));
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->rect().center());
    PumpPostedMessages();
    ASSERT_EQ(script.Menus().size(), menus + 1) << "the click pops the time units";
    EXPECT_EQ(script.Menus().back().items.back().second, "h:m:s clock");
    EXPECT_EQ(analysis->GetTimeUnit(), unit);
    EXPECT_EQ(raw->GetDlgItemText(CPLiftAllChannelsPage::IDC_UNITS), CUnitChange::LabelText(unit));
    EXPECT_EQ(raw->GetRangeText(), analysis->FormatTime(raw->GetWindowWidth(), false));
    EXPECT_EQ(raw->GetDlgItemText(CPLiftAllChannelsPage::IDC_RANGE), raw->GetRangeText());
}

} // namespace

TEST(PlungerLiftProgram, TwoHoursRecordedStoppedSavedAndReadBack)
{
    StartedProgram run("plunger_program", {"/simulate"}, kDay, CMode_Mgr::kAcquireMode,
                       {{"Scenario", "plunger"}, {"NoiseVolts", "0"}});
    ASSERT_EQ(run.started, 1);
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    Speed realTimeAtTheEnd(1.0);
    CPLiftChannelPage* page = RecordOnSimulator(run, "Plunger 7", kTwoHours, kSpeed);
    ASSERT_NE(page, nullptr);
    CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    frame->GetWidget()->resize(1000, 760);
    frame->GetWidget()->show();
    // The live Raw Data page in seconds, then back to the channel page to stop.
    ChooseRawDataUnit(frame->GetView()->GetSheet(), run.script, manager->GetTestAnalysis(), CPLiftTestAnalysis::kSeconds);
    ASSERT_NE(uitest::ShowPage<CPLiftChannelPage>(*frame->GetView()->GetSheet()), nullptr);
    const int stored = manager->GetSampleCount();
    ASSERT_TRUE(StopAndSave(run.script, page));
    auto* analysisSheet = dynamic_cast<CPLiftModuleAnalSheet*>(frame->GetView()->GetSheet());
    ASSERT_NE(analysisSheet, nullptr);
    // The analysis sheet's Raw Data page in hours.
    ChooseRawDataUnit(analysisSheet, run.script, analysisSheet->GetAnalysis(), CPLiftTestAnalysis::kHours);
    CTest* recorded = manager->GetTest();
    ASSERT_NE(recorded, nullptr);

    // Read back: every stored pressure is the simulator's at its index, to a converter count.
    CDataSet_Mgr reader;
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    const std::unique_ptr<CDataSet> back = reader.LoadDataSet(session->GetWS_Mgr()->GetWorkSpace(), "MyWells", file);
    ASSERT_NE(back, nullptr);
    CTest* test = back->FindTest(CPLiftMgr::kModuleKey, "PLIFT");
    ASSERT_NE(test, nullptr);
    CProfileFile profile(CProfileFile::DefaultPath());
    const std::unique_ptr<CSimScenario> scenario = CSimScenarioBuilder::FromProfile(profile);
    const double count = run.app->GetSimulator()->GetK3Device()->VoltsPerCount() * kMvPerVPerVolt * kPsiPerMvPerV;
    const double tolerance = 1.5 * count + 1e-3;
    int64_t first = -1;
    for (int channel : {10, 12}) {
        CChannel* ch = test->FindChannelById("PLIFT", channel);
        ASSERT_NE(ch, nullptr) << channel;
        ASSERT_GE(ch->GetEngineeringCount(), stored) << channel;
        const float* v = static_cast<const float*>(ch->GetEngineeringBuffer());
        const int64_t at = FirstIndex(*scenario, v, channel, tolerance);
        ASSERT_GE(at, 0) << channel;
        if (first < 0)
            first = at;
        EXPECT_EQ(at, first) << "the channels start together";
        int wrong = 0;
        for (int i = 0; i < stored; ++i)
            wrong += std::fabs(v[i] - scenario->Sample(channel, first + i, 30.0) * kMvPerVPerVolt * kPsiPerMvPerV) >
                     tolerance;
        EXPECT_EQ(wrong, 0) << channel;
    }
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/plift_program.png")));
    run.app->ExitInstance();
}

namespace {

// Cycles of 25 minutes: the plunger falls 10 minutes (600 ft/min over 6000 ft), the well stays
// shut in 5 more, the valve opens and the plunger rises in 5 (1200 ft/min), then 5 minutes of
// afterflow until the valve closes. The recording holds the first cycle's opening at 15
// minutes, the arrival at 20, the closing at 25, the fall to 35 and the next opening at 40.
const SimulatorSettings kShortCycles = {{"Scenario", "plunger"}, {"NoiseVolts", "0"}, {"FallFtPerMin", "600"},
                                        {"ShutInMinutes", "5"}, {"RiseFtPerMin", "1200"}, {"AfterflowMinutes", "5"}};
constexpr int kCycleRecord = 47 * 60 * 30;
// The first cycle's events, in seconds: 5700 ft through the gas at 600 ft/min, the 300 ft of
// liquid at 100 ft/min, 5 minutes shut in, 6000 ft up at 1200 ft/min, 5 minutes of afterflow.
constexpr double kOpens = 1050.0, kArrives = 1350.0, kCloses = 1650.0, kHitsLiquid = 2220.0, kOnBottom = 2400.0,
                 kOpensAgain = 2700.0;

// Recall's Select Test with its Plunger Lift tab in front (the data set's test handed to the
// manager), then F4 Analyze Test: the plunger-lift analysis sheet, or null.
CPLiftModuleAnalSheet* AnalysePlungerTest(CMainFrame* frame)
{
    Command(frame, CMainFrame::ID_KEY_F2 + 1);  // F3 Select Test
    CBasePropertySheet* select = frame->GetView()->GetSheet();
    // Another tab first: the plunger-lift tab takes the open data set's test when it comes
    // to the front.
    for (int i = 0; select && i < select->GetPageCount(); ++i)
        if (dynamic_cast<CRM_PLIFTTests_Page*>(select->GetPageAt(i))) {
            select->SetActivePage(i == 0 ? 1 : 0);
            select->SetActivePage(i);
        }
    if (!select || !dynamic_cast<CRM_PLIFTTests_Page*>(select->GetActivePage())) {
        ADD_FAILURE() << "no Plunger Lift tab";
        return nullptr;
    }
    Command(frame, CMainFrame::ID_KEY_F2 + 2);  // F4 Analyze Test
    EXPECT_EQ(Shown(), 2);
    return dynamic_cast<CPLiftModuleAnalSheet*>(frame->GetView()->GetSheet());
}

// A left click on the page's graph at the sample.
void ClickAt(CPLiftGraph* graph, int sample)
{
    QApplication::processEvents();
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->GetChart(), nullptr);
    CExQCGraph* chart = graph->GetChart();
    ASSERT_NE(chart->GetWidget(), nullptr);
    const QPointF at = chart->WorldToPixel(graph->GetValueAxis()->scale, sample, graph->GetValueMin() + 1.0);
    // Pressed and released where the sample lies (the chart reads the press position only).
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(chart->GetWidget(), &event);
    }
    QApplication::processEvents();
}

void ChooseRadio(CWnd* page, int id)
{
    auto* radio = qobject_cast<QAbstractButton*>(page->GetDlgItem(id)->GetWidget());
    ASSERT_NE(radio, nullptr) << id;
    radio->click();
}

void Picture(CMainFrame* frame, const std::string& name)
{
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/" + name)));
}

// The cycle as the recording shows it (stored sample indexes).
struct RecordedCycle {
    int opens = -1, arrives = -1, closes = -1, opensAgain = -1;
    std::vector<int> knocks;  // the collars the falling plunger rang
};

RecordedCycle FindCycle(const CPLiftTestAnalysis& a)
{
    RecordedCycle c;
    const int n = a.GetNumPoints();
    const float* sound = a.GetAcousticData();
    // The arrival: the loudest sample. The valve opening: the tubing 1.5 psi down within a
    // second. The closing: the tubing up 5 psi from one sample to the next.
    for (int i = 1; i < n; ++i)
        if (std::fabs(sound[i]) > std::fabs(sound[std::max(c.arrives, 0)]))
            c.arrives = i;
    auto opening = [&](int from) {
        for (int i = std::max(from, 0); i + 30 < n; ++i)
            if (a.GetTubingValue(i) - a.GetTubingValue(i + 30) > 1.5)
                return i;
        return -1;
    };
    c.opens = opening(0);
    for (int i = c.arrives + 60 * 30; i < n && c.closes < 0; ++i)
        if (a.GetTubingValue(i) - a.GetTubingValue(i - 1) > 5.0)
            c.closes = i;
    c.opensAgain = opening(c.closes);
    float loudest = 0.0f;
    for (int i = c.closes; i < c.opensAgain; ++i)
        loudest = std::max(loudest, sound[i]);
    for (int i = c.closes + 1; i < c.opensAgain; ++i)
        if (sound[i] > 0.3f * loudest && sound[i - 1] < 0.15f * loudest)
            c.knocks.push_back(i);
    return c;
}

} // namespace

TEST(PlungerLiftProgram, ACycleRecordedOnTheSimulatorIsMarkedAnalysedSavedAndReadBackTheSame)
{
    StartedProgram run("plunger_cycle_program", {"/simulate"}, kDay, CMode_Mgr::kAcquireMode, kShortCycles);
    ASSERT_EQ(run.started, 1);
    UiScript& script = run.script;
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    {
        Speed realTimeAfter(1.0);
        CPLiftChannelPage* page = RecordOnSimulator(run, "Plunger 8", kCycleRecord, kSpeed);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(StopAndSave(script, page));
    }
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    ASSERT_FALSE(file.empty());

    // Recall: the data set opened and its test analysed (the Plunger Lift tab shown).
    CProfileMgr::GetProfileMgr()->SetShowPlungerLiftModule(1);
    Command(frame, CMainFrame::ID_RECALL_MODE);
    ASSERT_EQ(session->GetMode_Mgr()->GetMode(), CMode_Mgr::kRecallMode);
    session->GetDataSet_Mgr()->SetFileName(file);
    ASSERT_EQ(session->OpenDataSet(), 1);
    frame->GetWidget()->resize(1100, 800);
    frame->GetWidget()->show();
    CPLiftModuleAnalSheet* sheet = AnalysePlungerTest(frame);
    ASSERT_NE(sheet, nullptr);
    CPLiftTestAnalysis* a = sheet->GetAnalysis();
    ASSERT_NE(a, nullptr);
    ASSERT_GE(a->GetNumPoints(), kCycleRecord);

    // The simulated well's events arrive in the record as its generator makes them, counted
    // from the valve's closing (the tubing's one sharp rise): the opening the rise and the
    // afterflow before it, the arrival the afterflow before it, a collar rung every joint of
    // the fall down to the bottom, and the next opening after the shut-in.
    ASSERT_NE(a->GetAcousticData(), nullptr);
    const RecordedCycle cycle = FindCycle(*a);
    auto after = [&](double seconds) { return cycle.closes + static_cast<int>(std::lround((seconds - kCloses) * 30.0)); };
    EXPECT_NEAR(cycle.closes, kCloses * 30.0, 300.0) << "the recording starts with the instrument's first sample";
    EXPECT_NEAR(cycle.opens, after(kOpens), 30);
    EXPECT_NEAR(cycle.arrives, after(kArrives), 2);
    EXPECT_NEAR(cycle.opensAgain, after(kOpensAgain), 30);
    ASSERT_EQ(cycle.knocks.size(), 180u);  // 5700 ft of 31.7 ft joints, then the liquid
    EXPECT_NEAR(cycle.knocks.front(), after(kCloses + 31.7 / 600.0 * 60.0), 1);
    EXPECT_NEAR(cycle.knocks.back(), after(kHitsLiquid), 1);

    // Select Cycle: [A], [B] and [C] clicked onto the opening, the closing and the next
    // opening over the whole trace.
    sheet->SetActivePage(1);
    auto* select = dynamic_cast<CPLiftSelectCyclePage*>(sheet->GetPageAt(1));
    ASSERT_NE(select, nullptr);
    select->OnFullTrace();
    const int slack = a->GetNumPoints() / 400;  // about two pixels of the whole trace
    const std::pair<int, int> primaries[] = {{CPLiftSelectCyclePage::IDC_MARKER_A, cycle.opens},
                                             {CPLiftSelectCyclePage::IDC_MARKER_B, cycle.closes},
                                             {CPLiftSelectCyclePage::IDC_MARKER_C, cycle.opensAgain}};
    for (const auto& [radio, at] : primaries) {
        ChooseRadio(select, radio);
        ClickAt(select->GetGraph(), at);
    }
    EXPECT_NEAR(a->GetMarkerAIndex(), cycle.opens, slack);
    EXPECT_NEAR(a->GetMarkerBIndex(), cycle.closes, slack);
    EXPECT_NEAR(a->GetMarkerCIndex(), cycle.opensAgain, slack);
    Picture(frame, "plunger_e2e_select_cycle.png");

    // Cycle Limits: [1] the liquid ten seconds before the plunger, [2] the arrival, [3] the
    // knock on the liquid, [4] the bottom.
    sheet->SetActivePage(2);
    auto* limits = dynamic_cast<CPLiftCycleLimitsPage*>(sheet->GetPageAt(2));
    ASSERT_NE(limits, nullptr);
    limits->OnFullTrace();
    const std::pair<int, int> secondaries[] = {{CPLiftCycleLimitsPage::IDC_MARKER_1, cycle.arrives - 300},
                                               {CPLiftCycleLimitsPage::IDC_MARKER_2, cycle.arrives},
                                               {CPLiftCycleLimitsPage::IDC_MARKER_3, cycle.knocks.back()},
                                               {CPLiftCycleLimitsPage::IDC_MARKER_4, after(kOnBottom)}};
    for (const auto& [radio, at] : secondaries) {
        ChooseRadio(limits, radio);
        ClickAt(limits->GetGraph(), at);
    }
    EXPECT_NEAR(a->GetMarker1Index(), cycle.arrives - 300, slack);
    EXPECT_NEAR(a->GetMarker2Index(), cycle.arrives, slack);
    EXPECT_NEAR(a->GetMarker3Index(), cycle.knocks.back(), slack);
    EXPECT_NEAR(a->GetMarker4Index(), after(kOnBottom), slack);
    Picture(frame, "plunger_e2e_cycle_limits.png");
    // The first dozen collars of the fall, as the Plunger Fall page adds them.
    a->InitCollarView();
    for (size_t k = 0; k < 12; ++k) {
        a->m_CollarCursor.SetIndex(cycle.knocks[k]);
        a->AddCollar();
    }
    ASSERT_EQ(a->GetCollarCount(), 12);
    ASSERT_TRUE(a->IsCycleDefined());
    // The fall speeds the simulator was given: 600 ft/min through the gas; through the liquid
    // 100 ft/min, from a level one joint higher than the simulator's (depths count from the
    // first collar) and clicked markers a couple of pixels off.
    a->GetWellData()->m_pdoPumpDepth = 6000.0;
    a->CalcCollarVelocities();
    EXPECT_NEAR(a->m_dGasAvgPlungerVel, -600.0, 6.0);
    EXPECT_NEAR(a->m_dDepthAtLiquid, 5700.0 - 31.7, 31.7);
    EXPECT_NEAR(a->m_dLiqAvgPlungerVel, -100.0 * 331.7 / 300.0, 6.0);

    // Gas Properties: the entered gas, its gravity given in the gas dialog.
    sheet->SetActivePage(4);
    auto* gas = dynamic_cast<CPLiftGasGravityPage*>(sheet->GetPageAt(4));
    ASSERT_NE(gas, nullptr);
    ChooseRadio(gas, CPLiftGasGravityPage::IDC_METHOD_ENTER);
    script.QueueDialog([&](CDialog& d) {
        ChooseRadio(&d, CPLiftCalcAcuVelDlg::IDC_BY_GRAVITY);
        a->m_dInputAVGasGravity = 0.7;
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CPLiftCalcAcuVelDlg::IDC_CALCULATE, BN_CLICKED), 0);
        EXPECT_EQ(d.GetDlgItemText(CPLiftCalcAcuVelDlg::IDC_RESULT_GRAVITY), "0.7000");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CPLiftCalcAcuVelDlg::IDC_DONE, BN_CLICKED), 0);
    });
    gas->SendMessage(WM_COMMAND, MAKEWPARAM(CPLiftGasGravityPage::IDC_GAS_DIALOG, BN_CLICKED), 0);
    EXPECT_EQ(script.Dialogs().back(), CPLiftCalcAcuVelDlg::IDD);
    EXPECT_DOUBLE_EQ(a->m_dGasGravity, 0.7);
    EXPECT_EQ(gas->GetDlgItemText(CPLiftGasGravityPage::IDC_RESULT), "0.7000");
    Picture(frame, "plunger_e2e_gas_properties.png");

    // Cycle Analysis: the phases last what the well did, and the current time steps through them.
    sheet->SetActivePage(5);
    auto* results = dynamic_cast<CPLiftCycleAnalPage*>(sheet->GetPageAt(5));
    ASSERT_NE(results, nullptr);
    const double slackSeconds = 2.0 * slack / 30.0 + 1.0;
    EXPECT_NEAR(static_cast<double>(a->GetUnloadingSpan().GetTotalSeconds()), kArrives - kOpens, slackSeconds);
    EXPECT_NEAR(static_cast<double>(a->GetValveOpenSpan().GetTotalSeconds()), kCloses - kOpens, slackSeconds);
    EXPECT_NEAR(static_cast<double>(a->GetShutInSpan().GetTotalSeconds()), kOpensAgain - kCloses, slackSeconds);
    EXPECT_EQ(results->GetDlgItemText(CPLiftCycleAnalPage::IDC_PHASE1), a->GetPhase1DurationText());
    EXPECT_EQ(a->GetPhaseText(60 * 30), "Unloading");
    const int steps = a->GetCycleSteps();
    ASSERT_GT(steps, 10);
    for (int k = 0; k < steps / 2; ++k)
        results->OnHScroll(SB_LINERIGHT, 0);
    EXPECT_EQ(a->m_nCurrentStep, steps / 2);
    EXPECT_EQ(a->m_strOperationCycle, "Shut-In");
    Picture(frame, "plunger_e2e_cycle_analysis.png");
    const std::string durations = a->GetPhase1DurationText() + a->GetPhase2DurationText() + a->GetPhase3DurationText();
    const int marks[] = {a->GetMarkerAIndex(), a->GetMarker1Index(), a->GetMarker2Index(), a->GetMarkerBIndex(),
                         a->GetMarker3Index(), a->GetMarker4Index(), a->GetMarkerCIndex()};

    // Leaving the sheet saves: the file read back holds the same cycle, collars, gravity and
    // phase durations.
    Command(frame, CMainFrame::ID_KEY_F2 + 1);  // F3 Select Test
    ASSERT_EQ(Shown(), 1);
    CDataSet_Mgr reader;
    const std::unique_ptr<CDataSet> back = reader.LoadDataSet(session->GetWS_Mgr()->GetWorkSpace(), "MyWells", file);
    ASSERT_NE(back, nullptr);
    CTest* stored = back->FindTest(CPLiftMgr::kModuleKey, "PLIFT");
    ASSERT_NE(stored, nullptr);
    auto* again = dynamic_cast<CPLiftTestAnalysis*>(stored->GetTestAnalysis());
    ASSERT_NE(again, nullptr);
    again->BuildResults();
    again->PrepareData(1);
    const int read[] = {again->GetMarkerAIndex(), again->GetMarker1Index(), again->GetMarker2Index(),
                        again->GetMarkerBIndex(), again->GetMarker3Index(), again->GetMarker4Index(),
                        again->GetMarkerCIndex()};
    EXPECT_TRUE(std::equal(std::begin(marks), std::end(marks), std::begin(read)));
    EXPECT_EQ(again->GetCollarCount(), 12);
    EXPECT_DOUBLE_EQ(again->m_dGasGravity, 0.7);
    EXPECT_EQ(again->GetPhase1DurationText() + again->GetPhase2DurationText() + again->GetPhase3DurationText(),
              durations);

    // Closed and opened again in the frame: the analysis reads the reopened test, not the one
    // that went with the closed data set.
    ASSERT_EQ(session->CloseDataSet(), 1);
    session->GetDataSet_Mgr()->SetFileName(file);
    ASSERT_EQ(session->OpenDataSet(), 1);
    CPLiftModuleAnalSheet* reopened = AnalysePlungerTest(frame);
    ASSERT_NE(reopened, nullptr);
    CPLiftTestAnalysis* r = reopened->GetAnalysis();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetCollarCount(), 12);
    EXPECT_DOUBLE_EQ(r->m_dGasGravity, 0.7);
    EXPECT_EQ(r->GetMarkerBIndex(), marks[3]);
    run.app->ExitInstance();
}
