// Plunger-lift recordings through the running program on the simulated instrument: two hours
// recorded, stopped, saved and read back, each stored sample the simulator's at its index; and
// one cycle found where the simulated well made it, marked by clicks on the analysis pages in
// recall mode, its collars added and auto-selected, given a gravity, stepped through (the fall
// and rise speeds, the gas rates and the liquid the page shows are the simulated well's),
// saved by leaving the sheet and read back the same (pictures of each page under
// test-output/program/).
#include "ProgramPages.h"
#include "TransducerSteps.h"

#include "app/dialogs/CHelpLevel_Dlg.h"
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
#include "modules/plungerlift/sheet/CPLiftAnalysisPage.h"
#include "modules/plungerlift/sheet/CPLiftCycleAnalPage.h"
#include "modules/plungerlift/sheet/CPLiftCycleLimitsPage.h"
#include "modules/plungerlift/sheet/CPLiftGasGravityPage.h"
#include "modules/plungerlift/graphs/CPLiftGraph.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/sheet/CPLiftPlungerFallPage.h"
#include "modules/plungerlift/sheet/CPLiftSelectCyclePage.h"
#include "modules/plungerlift/sheet/CPLiftPlotsPage.h"
#include "modules/plungerlift/graphs/CPlotsGraph.h"
#include "platform/chart/QCStaticData.h"
#include "calc/FlowingGas.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/selecttest/CRM_PLIFTTests_Page.h"
#include "modules/plungerlift/graphs/CSelectCycleGraph.h"
#include "modules/plungerlift/dialogs/CUnitChange.h"
#include "modules/plungerlift/dialogs/CPlotExportDlg.h"
#include "io/dos/CExport_Mgr.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/controls/CScrollBar.h"
#include "selection/filemgmt/CWellFileMgmtPage.h"
#include "selection/wellfile/CNewWellFileDlg.h"
#include "setup/sheet/CPlungerSensorPage.h"
#include "simulator/CPlungerLiftGenerator.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"
#include "simulator/CSimulatedInstrument.h"
#include "app/graphs/CExQCGraph.h"
#include "platform/chart/QCAxis.h"
#include "modules/plungerlift/PlungerWell.h"
#include "support/SheetPages.h"
#include "support/UiTestUtil.h"
#include "welleditor/pages/CGeneralPage.h"
#include "welleditor/pages/CPLiftConditionsPage.h"
#include "welleditor/pages/CPLiftWellborePage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <iterator>
#include <utility>
#include <vector>

using namespace programtest;

namespace {

const QDate kDay(2026, 7, 1);
// The recording's simulated seconds per real second at most. The manager's rings hold 2000
// samples a channel (over a minute at 30 Hz), which at this speed is a fraction of a second of
// real time: the simulated instrument is held to kAhead samples beyond what the manager has
// taken (the program's thread may be held up on a busy machine for as long as it likes), so the
// recording runs as fast as the program takes it and no sample is lost.
constexpr double kSpeed = 4000.0;
constexpr int kAhead = 1000;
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

// A new well, its record filled when asked, and its two transducers made in code (2 mV/V at
// 1000 psi, as the simulated bridges read) and chosen for the tubing and the casing.
void WellAndTransducersInCode(const std::string& well, const std::function<void(CWellData&)>& fillWell)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    EXPECT_TRUE(OpenNewWell(well));
    if (fillWell && session->GetWellData())
        fillWell(*session->GetWellData());
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    for (const char* serial : {"PT-1001", "PT-1002"}) {
        CSensor* s = sensors->CreateSensor(serial, "PLIFT");
        s->SetCoefficient(0, 0.0);
        s->SetCoefficient(1, kPsiPerMvPerV);
        s->SetCoefficient(2, 0.0);
    }
    sensors->SelectSensor("PLIFTTUB", "PT-1001");
    sensors->SelectSensor("PLIFTCAS", "PT-1002");
}

// Acquire Data on the session's well with its two transducers, the live preview running, then
// Start and the recording run at the speed until it holds n samples (the speed stays set). The
// channel page, or null on a failure.
CPLiftChannelPage* Record(StartedProgram& run, int n, double speed)
{
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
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
    // Start: the recording begins afresh, the instrument held to what the manager has taken
    // (until StopAndSave).
    CSimK3Device* device = run.app->GetSimulator()->GetK3Device();
    device->HoldStreamAt(kAhead);
    CTimeScale::SetSpeed(speed);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPLiftAcqBasePage::IDC_START, BN_CLICKED), 0);
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_ACQUIRING);
    const auto began = std::chrono::steady_clock::now();
    // Four times the recording's length at 120 times real time: a program that takes its
    // samples that slowly has something wrong.
    const int timeoutMs = static_cast<int>(4.0 * n / 30.0 / 120.0 * 1000.0);
    if (!uitest::WaitFor(
            [&] {
                device->HoldStreamAt(manager->GetSampleCount() + kAhead);
                return manager->GetSampleCount() >= n;
            },
            timeoutMs)) {
        ADD_FAILURE() << manager->GetSampleCount() << " samples";
        return nullptr;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%.0f simulated minutes in %.1f s (at most %.0f times real time)\n", n / 30.0 / 60.0, seconds, speed);
    return page;
}

// A new well with its two transducers made in code, then recorded as Record does.
CPLiftChannelPage* RecordOnSimulator(StartedProgram& run, const std::string& well, int n, double speed,
                                     const std::function<void(CWellData&)>& fillWell = {})
{
    WellAndTransducersInCode(well, fillWell);
    return Record(run, n, speed);
}

// Stop: the save dialog, OK, then the Analyze Test step; false when it did not come.
bool StopAndSave(StartedProgram& run, CPLiftChannelPage* page)
{
    run.script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CPLiftAcqBasePage::IDC_STOP, BN_CLICKED), 0);
    EXPECT_FALSE(CPLiftMgr::GetPLiftMgr()->IsDeviceRunning());
    run.app->GetSimulator()->GetK3Device()->HoldStreamAt(-1);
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
    ProgramDriver::ClickAt(popup, popup->rect().center());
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
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(
        QString::fromStdString(OutputFolder() + "/plift_program_live_rawdata.png")));
    ASSERT_NE(uitest::ShowPage<CPLiftChannelPage>(*frame->GetView()->GetSheet()), nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(
        QString::fromStdString(OutputFolder() + "/plift_program_live_tubing.png")));
    const int stored = manager->GetSampleCount();
    ASSERT_TRUE(StopAndSave(run, page));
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

// Cycles of 27.5 minutes on the plunger well of the cycle tests (the simulator follows the
// plunger-lift test and the session's well): the plunger drops a second, falls 5700 ft through
// the gas at 600 ft/min and the 300 ft of liquid at 100 ft/min, the well stays shut in 5 more minutes, the valve
// opens and the plunger rises in 5 (1200 ft/min), then 5 minutes of afterflow until the valve
// closes; the formation gives 250 Mscf/D of gas of gravity 0.7 throughout.
const SimulatorSettings kShortCycles = {{"NoiseVolts", "0"}, {"FallFtPerMin", "600"}, {"ShutInMinutes", "5"},
                                        {"RiseFtPerMin", "1200"}, {"AfterflowMinutes", "5"},
                                        {"FormationMscfPerDay", "250"}, {"GasGravity", "0.7"}};
constexpr int kCycleRecord = 47 * 60 * 30;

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

void ClickButton(CWnd* page, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(page->GetDlgItem(id)->GetWidget());
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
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

// The simulated well's events as stored sample indexes, the recording's first sample being the
// scenario's sample `first`: the opening after the first fall, the arrival, the closing, the
// plunger hitting the liquid and reaching the bottom, the next opening, and the knocks of the
// fall (the top of the tubing, then a collar every joint down to the liquid).
struct RecordedCycle {
    int opens = -1, arrives = -1, closes = -1, hitsLiquid = -1, onBottom = -1, opensAgain = -1;
    std::vector<int> knocks;
};

RecordedCycle CycleOf(const CPlungerLiftGenerator& gen, int64_t first)
{
    const CPlungerLiftGenerator::Params& p = gen.GetParams();
    auto at = [first](double seconds) { return static_cast<int>(std::lround(seconds * 30.0) - first); };
    const double fall = gen.HitsLiquidOffset() + p.liquidFt / p.liquidFallFtPerMin * 60.0;
    const double cycle = gen.CycleSeconds(), opens = fall + p.shutInMinutes * 60.0;
    RecordedCycle c{at(opens), at(gen.ArrivalOffset()), at(cycle), at(cycle + gen.HitsLiquidOffset()),
                    at(cycle + fall), at(cycle + opens), {}};
    for (int k = 0; gen.CollarStrikeOffset(k) >= 0.0; ++k)
        c.knocks.push_back(at(cycle + gen.CollarStrikeOffset(k)));
    return c;
}

// The sound's rising edges between two stored samples.
std::vector<int> Knocks(const CPLiftTestAnalysis& a, int from, int to)
{
    const float* sound = a.GetAcousticData();
    float loudest = 0.0f;
    for (int i = from; i < to; ++i)
        loudest = std::max(loudest, sound[i]);
    std::vector<int> knocks;
    for (int i = std::max(from, 1); i < to; ++i)
        if (sound[i] > 0.3f * loudest && sound[i - 1] < 0.15f * loudest)
            knocks.push_back(i);
    return knocks;
}

// The page's selected marker stepped onto a sample as the operator does: the step slider set
// with the arrow keys to steps of 100, then 10, then 1 sample, and the page's step buttons
// clicked; false when it would not get there.
template <class Index>
bool Nudge(CPLiftAnalysisPage* page, Index index, int target)
{
    QWidget* slider = page->GetSlider().GetWidget();
    if (!slider)
        return false;
    for (const int choice : {2, 1, 0}) {
        const int size = CPLiftTestAnalysis::GetStepSize(choice);
        uitest::Focus(slider);
        for (int n = 0; n < 8 && page->GetSlider().GetPos() != choice; ++n) {
            QTest::keyClick(slider, page->GetSlider().GetPos() < choice ? Qt::Key_Right : Qt::Key_Left);
            ProgramDriver::Settle();
        }
        if (page->GetSlider().GetPos() != choice)
            return false;
        for (int n = 0; n < 20 && std::abs(target - index()) >= size; ++n) {
            const int before = index();
            ProgramDriver::Click(*page, target > before ? CPLiftAnalysisPage::IDC_STEP_FORWARD
                                                        : CPLiftAnalysisPage::IDC_STEP_BACK);
            if (index() == before)
                return false;
        }
    }
    return index() == target;
}

// A number a page shows.
double PageNumber(CDialog* page, int id)
{
    const std::string text = page->GetDlgItemText(id);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    EXPECT_NE(end, text.c_str()) << id << " shows \"" << text << "\"";
    return v;
}

// Base Wellfile (F3): the tubing intake on the plunger-lift Wellbore page and the formation
// depth on Conditions typed and taken with Enter.
void TypeTheDepths(CMainFrame* frame, const char* intake, const char* formation);
// A click on the scroll bar's right arrow, as the operator steps a page on.
void ClickRightArrow(CScrollBar& bar);

// The recorded cycle marked as the operator does: [A], [B] and [C] clicked onto the opening,
// the closing and the next opening on Select Cycle, [1] to [4] on Cycle Limits, each stepped
// onto its event; on Plunger Fall the knocks on the top of the tubing and the first collar
// added at the cursor and the rest auto-selected; the simulator's gravity given on Gas
// Properties. Pictures prefix_*.png.
void MarkTheCycle(UiScript& script, CMainFrame* frame, CPLiftModuleAnalSheet* sheet, CPLiftTestAnalysis* a,
                  const RecordedCycle& cycle, const CPlungerLiftGenerator::Params& p, const std::string& prefix)
{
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
    // Each stepped onto its event, as the operator does with the markers in a close view.
    const std::function<int()> primary[] = {[&] { return a->GetMarkerAIndex(); }, [&] { return a->GetMarkerBIndex(); },
                                            [&] { return a->GetMarkerCIndex(); }};
    for (size_t k = 0; k < std::size(primaries); ++k) {
        ChooseRadio(select, primaries[k].first);
        EXPECT_TRUE(Nudge(select, primary[k], primaries[k].second)) << k;
    }
    // The marker times only show where the markers stand.
    for (int id : {CPLiftSelectCyclePage::IDC_TIME_A, CPLiftSelectCyclePage::IDC_TIME_B, CPLiftSelectCyclePage::IDC_TIME_C}) {
        auto* edit = qobject_cast<QLineEdit*>(select->GetDlgItem(id)->GetWidget());
        ASSERT_NE(edit, nullptr) << id;
        EXPECT_TRUE(edit->isReadOnly()) << id;
    }
    Picture(frame, prefix + "_select_cycle.png");

    // Cycle Limits: [1] the liquid ten seconds before the plunger, [2] the arrival, [3] the
    // knock on the liquid, [4] the bottom.
    sheet->SetActivePage(2);
    auto* limits = dynamic_cast<CPLiftCycleLimitsPage*>(sheet->GetPageAt(2));
    ASSERT_NE(limits, nullptr);
    limits->OnFullTrace();
    const std::pair<int, int> secondaries[] = {{CPLiftCycleLimitsPage::IDC_MARKER_1, cycle.arrives - 300},
                                               {CPLiftCycleLimitsPage::IDC_MARKER_2, cycle.arrives},
                                                 {CPLiftCycleLimitsPage::IDC_MARKER_3, cycle.hitsLiquid},
                                               {CPLiftCycleLimitsPage::IDC_MARKER_4, cycle.onBottom}};
    for (const auto& [radio, at] : secondaries) {
        ChooseRadio(limits, radio);
        ClickAt(limits->GetGraph(), at);
    }
    EXPECT_NEAR(a->GetMarker1Index(), cycle.arrives - 300, slack);
    EXPECT_NEAR(a->GetMarker2Index(), cycle.arrives, slack);
    EXPECT_NEAR(a->GetMarker3Index(), cycle.hitsLiquid, slack);
    EXPECT_NEAR(a->GetMarker4Index(), cycle.onBottom, slack);
    const std::function<int()> secondary[] = {[&] { return a->GetMarker1Index(); }, [&] { return a->GetMarker2Index(); },
                                              [&] { return a->GetMarker3Index(); }, [&] { return a->GetMarker4Index(); }};
    for (size_t k = 0; k < std::size(secondaries); ++k) {
        ChooseRadio(limits, secondaries[k].first);
        EXPECT_TRUE(Nudge(limits, secondary[k], secondaries[k].second)) << k;
    }
    Picture(frame, prefix + "_cycle_limits.png");
    // Plunger Fall: the knocks on the top of the tubing and the first collar added at the
    // cursor, the rest of the fall auto-selected, one collar a knock down to the liquid.
    sheet->SetActivePage(3);
    auto* fallPage = dynamic_cast<CPLiftPlungerFallPage*>(sheet->GetPageAt(3));
    ASSERT_NE(fallPage, nullptr);
    for (size_t k = 0; k < 2; ++k) {
        a->m_CollarCursor.SetIndex(cycle.knocks[k]);
        ClickButton(fallPage, CPLiftPlungerFallPage::IDC_ADD);
    }
    ASSERT_EQ(a->GetCollarCount(), 2);
    ClickButton(fallPage, CPLiftPlungerFallPage::IDC_AUTO_SELECT);
    ASSERT_EQ(a->GetCollarCount(), static_cast<int>(cycle.knocks.size()));
    for (size_t k = 0; k < cycle.knocks.size(); ++k)
        EXPECT_NEAR(a->GetCollars()[k]->GetIndex(), cycle.knocks[k], 2) << k;
    ASSERT_TRUE(a->IsCycleDefined());
    Picture(frame, prefix + "_plunger_fall.png");
    // The fall through the gas at the speed the simulator was given (600 ft/min), to the
    // liquid where the simulator put it; the fall through the liquid needs the well's depths.
    a->CalcCollarVelocities();
    EXPECT_NEAR(a->m_dGasAvgPlungerVel, -p.fallFtPerMin, 0.005 * p.fallFtPerMin);
    EXPECT_NEAR(a->m_dDepthAtLiquid, p.depthFt - p.liquidFt, 1.0);
    if (a->HasInputs()) {
        EXPECT_NEAR(a->m_dLiqAvgPlungerVel, -p.liquidFallFtPerMin, 0.01 * p.liquidFallFtPerMin);
        EXPECT_NEAR(a->GetAvgRiseVelocity(), p.riseFtPerMin, 0.005 * p.riseFtPerMin);
    } else {
        EXPECT_EQ(fallPage->GetDlgItemText(CPLiftPlungerFallPage::IDC_LIQ_VELOCITY), "");
        EXPECT_EQ(fallPage->GetDlgItemText(CPLiftPlungerFallPage::IDC_INPUTS_NOTE), a->GetInputsNote());
    }

    // Gas Properties: the entered gas, its gravity typed in the gas dialog and calculated.
    auto* gas = ShowPage<CPLiftGasGravityPage>(frame);
    ASSERT_NE(gas, nullptr);
    ProgramDriver::Click(*gas, CPLiftGasGravityPage::IDC_METHOD_ENTER);
    ProgramDriver::OnNextDialog(script, [&](CDialog& d) {
        ProgramDriver::Click(d, CPLiftCalcAcuVelDlg::IDC_BY_GRAVITY);
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CPLiftCalcAcuVelDlg::IDC_GRAVITY), "0.7");
        ProgramDriver::Key(d.GetWidget(), Qt::Key_Return);
        ProgramDriver::Click(d, CPLiftCalcAcuVelDlg::IDC_CALCULATE);
        EXPECT_EQ(d.GetDlgItemText(CPLiftCalcAcuVelDlg::IDC_RESULT_GRAVITY), "0.7000");
        ProgramDriver::Click(d, CPLiftCalcAcuVelDlg::IDC_DONE);
    });
    ProgramDriver::Click(*gas, CPLiftGasGravityPage::IDC_GAS_DIALOG);
    EXPECT_EQ(script.Dialogs().back(), CPLiftCalcAcuVelDlg::IDD);
    EXPECT_DOUBLE_EQ(a->m_dInputAVGasGravity, 0.7);
    EXPECT_DOUBLE_EQ(a->m_dGasGravity, 0.7);
    EXPECT_EQ(gas->GetDlgItemText(CPLiftGasGravityPage::IDC_RESULT), "0.7000");
    Picture(frame, prefix + "_gas_properties.png");
}

} // namespace

TEST(PlungerLiftProgram, ACycleRecordedOnTheSimulatorIsMarkedAnalysedSavedAndReadBackTheSame)
{
    StartedProgram run("plunger_cycle_program", {"/simulate"}, kDay, CMode_Mgr::kAcquireMode, kShortCycles);
    ASSERT_EQ(run.started, 1);
    UiScript& script = run.script;
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    // The well's pipes, rates and temperatures, not yet its depths: the simulator plays the
    // well they make with its plunger's 6000 ft for the tubing intake and the formation.
    auto withoutDepths = [](CWellData& well) {
        plifttest::FillPlungerWell(well);
        well.m_pdoPumpDepth = kMissingValue;
        well.m_pdoDatumDepth = kMissingValue;
    };
    {
        Speed realTimeAfter(1.0);
        CPLiftChannelPage* page = RecordOnSimulator(run, "Plunger 8", kCycleRecord, kSpeed, withoutDepths);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(StopAndSave(run, page));
    }
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    ASSERT_FALSE(file.empty());
    frame->GetWidget()->resize(1100, 800);
    frame->GetWidget()->show();

    // Acquire mode's Analyze Test on the recording: marked, the pages say which depths to
    // enter and show no figure made from them.
    std::map<std::string, std::string> typedAfter;
    int shutInStep = 0;
    {
        auto* sheet = dynamic_cast<CPLiftModuleAnalSheet*>(frame->GetView()->GetSheet());
        ASSERT_NE(sheet, nullptr);
        CPLiftTestAnalysis* a = sheet->GetAnalysis();
        ASSERT_NE(a, nullptr);
        CProfileFile profile(CProfileFile::DefaultPath());
        const std::shared_ptr<CPlungerLiftGenerator> gen = CSimScenarioBuilder::PlungerWell(profile, a->GetWellData());
        const std::unique_ptr<CSimScenario> scenario =
            CSimScenarioBuilder::FromProfile(profile, "Model K3", a->GetWellData(), "plunger");
        const double count = run.app->GetSimulator()->GetK3Device()->VoltsPerCount() * kMvPerVPerVolt * kPsiPerMvPerV;
        const int64_t first = FirstIndex(*scenario, a->GetTubingData(), 10, 1.5 * count + 1e-3);
        ASSERT_GE(first, 0) << "the stored tubing is the simulator's";
        const RecordedCycle cycle = CycleOf(*gen, first);
        MarkTheCycle(script, frame, sheet, a, cycle, gen->GetParams(), "plunger_nodepths");
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        auto* results = ShowPage<CPLiftCycleAnalPage>(frame);
        ASSERT_NE(results, nullptr);
        shutInStep = (cycle.onBottom - a->GetMarkerAIndex()) / 1800 + 2;
        while (a->m_nCurrentStep < shutInStep)
            ASSERT_NO_FATAL_FAILURE(ClickRightArrow(results->GetScrollBar()));
        EXPECT_EQ(a->m_strOperationCycle, "Shut-In");
        EXPECT_EQ(results->GetDlgItemText(CPLiftCycleAnalPage::IDC_INPUTS_NOTE),
                  "Need to enter the Formation Depth\nNeed to enter the Tubing Intake Depth");
        EXPECT_TRUE(results->GetDlgItem(CPLiftCycleAnalPage::IDC_INPUTS_NOTE)->IsWindowVisible());
        for (int id : std::initializer_list<int>{CPLiftCycleAnalPage::IDC_FORMATION_RATE, CPLiftCycleAnalPage::IDC_CASING_RATE,
                                                 CPLiftCycleAnalPage::IDC_FLOW_LINE_RATE, 2895, 2911, 2940})
            EXPECT_EQ(results->GetDlgItemText(id), "") << id;
        Picture(frame, "plunger_nodepths_cycle_analysis.png");

        // Base Wellfile (F3): the depths typed on the well's pages; back to Analyze Test
        // (F6): the open analysis works its figures out again from the well as it is now.
        ASSERT_NO_FATAL_FAILURE(TypeTheDepths(frame, "6000", "6000"));
        Command(frame, CMainFrame::ID_KEY_F2 + 4);  // F6 Analyze Test
        ASSERT_EQ(Shown(), 4);
        results = ShowPage<CPLiftCycleAnalPage>(frame);
        ASSERT_NE(results, nullptr);
        a = dynamic_cast<CPLiftModuleAnalSheet*>(frame->GetView()->GetSheet())->GetAnalysis();
        EXPECT_EQ(a->m_nCurrentStep, shutInStep);
        EXPECT_FALSE(results->GetDlgItem(CPLiftCycleAnalPage::IDC_INPUTS_NOTE)->IsWindowVisible());
        for (int id : std::initializer_list<int>{CPLiftCycleAnalPage::IDC_FORMATION_RATE, CPLiftCycleAnalPage::IDC_CASING_RATE,
                                                 CPLiftCycleAnalPage::IDC_TUBING_RATE,
                                                 CPLiftCycleAnalPage::IDC_FLOW_LINE_RATE, 2895, 2911, 2974})
            typedAfter[std::to_string(id)] = results->GetDlgItemText(id);
        const double q = gen->GetParams().formationMscfPerDay;
        EXPECT_NEAR(PageNumber(results, CPLiftCycleAnalPage::IDC_FORMATION_RATE), q, 0.01 * q);
        Picture(frame, "plunger_depths_typed_cycle_analysis.png");
    }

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

    // The simulated well the program played: the profile's cycle on the test's well record.
    CProfileFile profile(CProfileFile::DefaultPath());
    ASSERT_NE(a->GetWellData(), nullptr);
    const std::shared_ptr<CPlungerLiftGenerator> gen = CSimScenarioBuilder::PlungerWell(profile, a->GetWellData());
    const CPlungerLiftGenerator::Params& p = gen->GetParams();
    ASSERT_EQ(p.depthFt, 6000.0);
    const std::unique_ptr<CSimScenario> scenario = CSimScenarioBuilder::FromProfile(profile, "Model K3", a->GetWellData(), "plunger");
    ASSERT_NE(a->GetAcousticData(), nullptr);
    const double count = run.app->GetSimulator()->GetK3Device()->VoltsPerCount() * kMvPerVPerVolt * kPsiPerMvPerV;
    const int64_t first = FirstIndex(*scenario, a->GetTubingData(), 10, 1.5 * count + 1e-3);
    ASSERT_GE(first, 0) << "the stored tubing is the simulator's";
    EXPECT_NEAR(static_cast<double>(first), 0.0, 300.0) << "the recording starts with the instrument's first sample";
    // Its events arrive in the record as the generator makes them: the arrival the loudest
    // sound, a knock on the top of the tubing and every joint of the fall down to the liquid.
    const RecordedCycle cycle = CycleOf(*gen, first);
    const float* sound = a->GetAcousticData();
    EXPECT_NEAR(std::max_element(sound, sound + a->GetNumPoints(), [](float x, float y) { return std::fabs(x) < std::fabs(y); }) - sound,
                cycle.arrives, 2);
    ASSERT_EQ(cycle.knocks.size(), 180u);  // 0 to 5674 ft, 31.7 ft apart
    const std::vector<int> heard = Knocks(*a, cycle.closes, cycle.onBottom);
    ASSERT_EQ(heard.size(), 181u) << "the collars and the liquid";
    for (size_t k = 0; k < cycle.knocks.size(); ++k)
        EXPECT_NEAR(heard[k], cycle.knocks[k], 1) << k;
    EXPECT_NEAR(heard.back(), cycle.hitsLiquid, 1);

    // The cycle as it was marked in acquire mode, kept with the data set; the fall through the
    // liquid at the simulator's speed now that the well has its depths.
    ASSERT_TRUE(a->IsCycleDefined());
    EXPECT_EQ(a->GetCollarCount(), static_cast<int>(cycle.knocks.size()));
    EXPECT_DOUBLE_EQ(a->m_dGasGravity, 0.7);
    auto* fall = ShowPage<CPLiftPlungerFallPage>(frame);
    ASSERT_NE(fall, nullptr);
    EXPECT_NEAR(a->m_dGasAvgPlungerVel, -p.fallFtPerMin, 0.005 * p.fallFtPerMin);
    EXPECT_NEAR(a->m_dLiqAvgPlungerVel, -p.liquidFallFtPerMin, 0.01 * p.liquidFallFtPerMin);
    EXPECT_NEAR(PageNumber(fall, CPLiftPlungerFallPage::IDC_LIQ_VELOCITY), -p.liquidFallFtPerMin, 0.01 * p.liquidFallFtPerMin);
    EXPECT_FALSE(fall->GetDlgItem(CPLiftPlungerFallPage::IDC_INPUTS_NOTE)->IsWindowVisible());
    EXPECT_NEAR(a->GetAvgRiseVelocity(), p.riseFtPerMin, 0.005 * p.riseFtPerMin);
    Picture(frame, "plunger_e2e_plunger_fall.png");

    // Cycle Analysis: the phases last what the well did, and the current time steps through them.
    sheet->SetActivePage(5);
    auto* results = dynamic_cast<CPLiftCycleAnalPage*>(sheet->GetPageAt(5));
    ASSERT_NE(results, nullptr);
    auto seconds = [](int samples) { return samples / 30.0; };
    EXPECT_NEAR(static_cast<double>(a->GetUnloadingSpan().GetTotalSeconds()), seconds(cycle.arrives - cycle.opens), 1.0);
    EXPECT_NEAR(static_cast<double>(a->GetValveOpenSpan().GetTotalSeconds()), seconds(cycle.closes - cycle.opens), 1.0);
    EXPECT_NEAR(static_cast<double>(a->GetShutInSpan().GetTotalSeconds()), seconds(cycle.opensAgain - cycle.closes), 1.0);
    EXPECT_EQ(results->GetDlgItemText(CPLiftCycleAnalPage::IDC_PHASE1), a->GetPhase1DurationText());
    EXPECT_EQ(a->GetPhaseText(60 * 30), "Unloading");
    const int steps = a->GetCycleSteps();
    ASSERT_EQ(steps, 27);
    // The page stepped with its scroll bar to a minute; what it shows there.
    auto stepTo = [&](int step) {
        while (a->m_nCurrentStep < step)
            results->OnHScroll(SB_LINERIGHT, 0);
        while (a->m_nCurrentStep > step)
            results->OnHScroll(SB_LINELEFT, 0);
        EXPECT_EQ(a->m_nCurrentStep, step);
    };
    const int minute = 1800;
    auto stepOf = [&](int index) { return (index - cycle.opens + minute - 1) / minute; };
    const double q = p.formationMscfPerDay;
    // Rising: the simulator's rise speed; the opening blows the tubing's gas into the line.
    stepTo(2);
    EXPECT_EQ(a->m_strOperationCycle, "Unloading");
    EXPECT_NEAR(PageNumber(results, 2858), p.riseFtPerMin, 0.005 * p.riseFtPerMin);  // plunger velocity
    stepTo(1);
    EXPECT_LT(PageNumber(results, CPLiftCycleAnalPage::IDC_TUBING_RATE), -200.0);
    EXPECT_GT(PageNumber(results, CPLiftCycleAnalPage::IDC_FLOW_LINE_RATE), 200.0);
    // The afterflow's last minute: the line carries the formation's gas.
    stepTo(stepOf(cycle.closes) - 1);
    EXPECT_EQ(a->m_strOperationCycle, "After-Flow");
    EXPECT_NEAR(PageNumber(results, CPLiftCycleAnalPage::IDC_FLOW_LINE_RATE), q, 0.03 * q);
    EXPECT_NEAR(PageNumber(results, CPLiftCycleAnalPage::IDC_FORMATION_RATE), q, 0.03 * q);
    // Falling through the gas, then through the liquid: the simulator's speeds.
    stepTo(stepOf(cycle.closes) + 2);
    EXPECT_NEAR(PageNumber(results, 2858), -p.fallFtPerMin, 0.01 * p.fallFtPerMin);
    stepTo(stepOf(cycle.hitsLiquid));
    ASSERT_LT(a->GetMarkerAIndex() + a->m_nCurrentStep * minute, cycle.onBottom);
    EXPECT_NEAR(PageNumber(results, 2858), -p.liquidFallFtPerMin, 0.01 * p.liquidFallFtPerMin);
    // Shut in on bottom: the formation's gas held by the annulus and the tubing, none to the
    // line; the slug's liquid a cycle and a day.
    stepTo(stepOf(cycle.onBottom) + 1);
    EXPECT_EQ(a->m_strOperationCycle, "Shut-In");
    const double formation = PageNumber(results, CPLiftCycleAnalPage::IDC_FORMATION_RATE);
    const double casing = PageNumber(results, CPLiftCycleAnalPage::IDC_CASING_RATE);
    const double tubing = PageNumber(results, CPLiftCycleAnalPage::IDC_TUBING_RATE);
    EXPECT_NEAR(formation, q, 0.01 * q);
    EXPECT_NEAR(casing + tubing, formation, 0.002);
    EXPECT_GT(tubing, 0.0);
    EXPECT_GT(casing, tubing);
    EXPECT_NEAR(PageNumber(results, CPLiftCycleAnalPage::IDC_FLOW_LINE_RATE), 0.0, 0.001);
    EXPECT_NEAR(PageNumber(results, 2906), 100.0 * gen->SlugLiquidFraction(), 1.0);  // % liquid
    EXPECT_NEAR(PageNumber(results, 2895), gen->SlugBarrels(), 0.03 * gen->SlugBarrels() + 0.005);  // shown to 0.01
    EXPECT_NEAR(PageNumber(results, 2911), gen->SlugBarrels() * 86400.0 / gen->CycleSeconds(),
                0.03 * gen->SlugBarrels() * 86400.0 / gen->CycleSeconds());
    std::printf("page: formation %s casing %s tubing %s line %s, %s %% liquid, %s STB a cycle, %s STB/D "
                "(simulator %.0f Mscf/D, %.3f STB a cycle, %.1f STB/D)\n",
                results->GetDlgItemText(CPLiftCycleAnalPage::IDC_FORMATION_RATE).c_str(),
                results->GetDlgItemText(CPLiftCycleAnalPage::IDC_CASING_RATE).c_str(),
                results->GetDlgItemText(CPLiftCycleAnalPage::IDC_TUBING_RATE).c_str(),
                results->GetDlgItemText(CPLiftCycleAnalPage::IDC_FLOW_LINE_RATE).c_str(),
                results->GetDlgItemText(2906).c_str(), results->GetDlgItemText(2895).c_str(),
                results->GetDlgItemText(2911).c_str(), q, gen->SlugBarrels(), gen->SlugBarrels() * 86400.0 / gen->CycleSeconds());
    Picture(frame, "plunger_e2e_cycle_analysis.png");
    // The open analysis, its depths typed after it had worked without them, gave the figures
    // this fresh one of the saved file gives.
    stepTo(shutInStep);
    for (const auto& [id, text] : typedAfter)
        EXPECT_EQ(results->GetDlgItemText(std::stoi(id)), text) << id;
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
    EXPECT_EQ(again->GetCollarCount(), 180);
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
    EXPECT_EQ(r->GetCollarCount(), 180);
    EXPECT_DOUBLE_EQ(r->m_dGasGravity, 0.7);
    EXPECT_EQ(r->GetMarkerBIndex(), marks[3]);
    run.app->ExitInstance();
}

namespace {

// Mscf/D of a change of standard cubic feet over so many seconds.
double Mscfd(double scf, double seconds) { return scf / seconds * 86400.0 / 1000.0; }

// The combo's entry chosen with the arrow keys, as the operator steps through it.
void StepComboTo(CComboBox& combo, int at)
{
    QWidget* box = combo.GetWidget();
    ASSERT_NE(box, nullptr);
    ASSERT_GE(at, 0);
    if (QApplication::activeWindow() != box->window())
        uitest::ShowActive(box->window());
    uitest::Focus(box);
    for (int n = 0; n < 40 && combo.GetCurSel() != at; ++n) {
        QTest::keyClick(box, combo.GetCurSel() < at ? Qt::Key_Down : Qt::Key_Up);
        ProgramDriver::Settle();
    }
    ASSERT_EQ(combo.GetCurSel(), at);
}

// The Plots page's combo set to a plot type by the keyboard.
void ChooseByKeys(CComboBox& combo, int type)
{
    int at = -1;
    for (int k = 0; k < combo.GetCount(); ++k)
        if (static_cast<int>(combo.GetItemData(k)) == type)
            at = k;
    ASSERT_GE(at, 0) << type;
    StepComboTo(combo, at);
}

// Options > User Help Level: "Plunger Lift" checked, OK: Setup gets its plunger-lift page and
// Select Test its tab.
void ShowPlungerModule(CMainFrame* frame, UiScript& script)
{
    ProgramDriver::OnNextDialog(script, [](CDialog& d) {
        ASSERT_EQ(d.IsDlgButtonChecked(CHelpLevel_Dlg::IDC_PLIFT), BST_UNCHECKED);
        ProgramDriver::Click(d, CHelpLevel_Dlg::IDC_PLIFT);
        ProgramDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(ProgramDriver::Menu(frame, CMainFrame::ID_USER_HELP_LEVEL));
    ASSERT_EQ(CProfileMgr::GetProfileMgr()->GetShowPlungerLiftModule(), 1);
}

// A value typed into a field of a well page and taken with the key; the record's member holds
// the value afterwards.
struct Typed {
    int field;
    const char* text;
    Qt::Key take;
    double CWellData::*member;
    double value;
};

template <class Page>
void TypeInto(CMainFrame* frame, const std::vector<Typed>& values)
{
    auto* page = ShowPage<Page>(frame);
    ASSERT_NE(page, nullptr);
    for (const Typed& t : values) {
        QWidget* field = ProgramDriver::Item(*page, t.field);
        ASSERT_NE(field, nullptr) << t.field;
        ProgramDriver::TypeOver(field, t.text);
        ProgramDriver::Key(frame->GetWidget(), t.take);
    }
}

// Base Wellfile (F3): the plunger well made with its dialog, "Plunger Lift" chosen as its
// production method on General, then its tubing and casing, the tubing's intake, the datum,
// the rates, temperatures and oil gravity typed on the plunger-lift Wellbore and Conditions
// pages. What was typed is in `typed`.
void TypePlungerWell(CMainFrame* frame, UiScript& script, const std::string& name, std::vector<Typed>& typed)
{
    ProgramDriver::Key(frame->GetWidget(), Qt::Key_F3);
    auto* files = ShowPage<CWellFileMgmtPage>(frame);
    ASSERT_NE(files, nullptr);
    ProgramDriver::OnNextDialog(script, [name](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CNewWellFileDlg::IDC_NAME), name);
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(*files, CWellFileMgmtPage::IDC_NEW);
    ASSERT_NE(CSession_Mgr::GetSession_Mgr()->GetWellData(), nullptr) << ::testing::PrintToString(script.BoxTexts());

    auto* general = ShowPage<CGeneralPage>(frame);
    ASSERT_NE(general, nullptr);
    auto* method = dynamic_cast<CComboBox*>(general->GetDlgItem(CGeneralPage::IDC_METHOD));
    ASSERT_NE(method, nullptr);
    ASSERT_NO_FATAL_FAILURE(StepComboTo(*method, method->FindStringExact(-1, "Plunger Lift")));

    const std::vector<Typed> wellbore = {
        {CPLiftWellborePage::IDC_TUBING_OD, "2.375", Qt::Key_Return, &CWellData::m_pdoTbgOD, 2.375},
        {CPLiftWellborePage::IDC_CASING_OD, "5.5", Qt::Key_Return, &CWellData::m_pdoCsgOD, 5.5},
        {CPLiftWellborePage::IDC_INTAKE, "6000", Qt::Key_Tab, &CWellData::m_pdoPumpDepth, 6000.0},
    };
    ASSERT_NO_FATAL_FAILURE(TypeInto<CPLiftWellborePage>(frame, wellbore));
    // The first rate asks for the production date: the date offered is taken.
    ProgramDriver::OnNextDialog(script, [](CDialog& d) { ProgramDriver::Click(d, IDOK); });
    const std::vector<Typed> conditions = {
        {CPLiftConditionsPage::IDC_DATUM_DEPTH, "6500", Qt::Key_Return, &CWellData::m_pdoDatumDepth, 6500.0},
        {CPLiftConditionsPage::IDC_OIL, "10", Qt::Key_Return, &CWellData::m_pdoBOPD, 10.0},
        {CPLiftConditionsPage::IDC_WATER, "10", Qt::Key_Return, &CWellData::m_pdoBWPD, 10.0},
        {CPLiftConditionsPage::IDC_GAS, "100", Qt::Key_Return, &CWellData::m_pdoMCF, 100.0},
        {CPLiftConditionsPage::IDC_SURFACE_TEMP, "80", Qt::Key_Return, &CWellData::m_pdoSurfaceTemp, 80.0},
        {CPLiftConditionsPage::IDC_BH_TEMP, "160", Qt::Key_Return, &CWellData::m_pdoBHTemp, 160.0},
        {CPLiftConditionsPage::IDC_OIL_API, "35", Qt::Key_Tab, &CWellData::m_pdoOilAPI, 35.0},
    };
    ASSERT_NO_FATAL_FAILURE(TypeInto<CPLiftConditionsPage>(frame, conditions));
    typed = wellbore;
    typed.insert(typed.end(), conditions.begin(), conditions.end());
}

void TypeTheDepths(CMainFrame* frame, const char* intake, const char* formation)
{
    ProgramDriver::Key(frame->GetWidget(), Qt::Key_F3);
    ASSERT_EQ(Shown(), 1);
    ASSERT_NO_FATAL_FAILURE(TypeInto<CPLiftWellborePage>(
        frame, {{CPLiftWellborePage::IDC_INTAKE, intake, Qt::Key_Return, &CWellData::m_pdoPumpDepth, 0.0}}));
    ASSERT_NO_FATAL_FAILURE(TypeInto<CPLiftConditionsPage>(
        frame, {{CPLiftConditionsPage::IDC_DATUM_DEPTH, formation, Qt::Key_Return, &CWellData::m_pdoDatumDepth, 0.0}}));
    CWellData* well = CSession_Mgr::GetSession_Mgr()->GetWellData();
    ASSERT_NE(well, nullptr);
    EXPECT_DOUBLE_EQ(well->m_pdoPumpDepth, std::atof(intake));
    EXPECT_DOUBLE_EQ(well->m_pdoDatumDepth, std::atof(formation));
}

// Setup (F2), its Plunger Lift page: the tubing's and the casing's transducers made and typed,
// 2 mV/V at 1000 psi as the README has them; the page chooses each for its role.
void TypePlungerTransducers(CMainFrame* frame, UiScript& script)
{
    ProgramDriver::Key(frame->GetWidget(), Qt::Key_F2);
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    const std::pair<const CPlungerSensorPage::GroupIds*, const char*> roles[] = {
        {&CPlungerSensorPage::kTubingIds, "PLIFTTUB"}, {&CPlungerSensorPage::kCasingIds, "PLIFTCAS"}};
    const char* serials[] = {"PT1001", "PT1002"};
    for (size_t k = 0; k < std::size(roles); ++k) {
        CSensor* sensor = NewPlungerTransducer(frame, script, *roles[k].first, serials[k]);
        ASSERT_NE(sensor, nullptr) << serials[k] << " " << ::testing::PrintToString(script.BoxTexts());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sensor->GetCoefficient(i), i == 1 ? 500.0 : 0.0) << serials[k] << " C" << i + 1;
        EXPECT_EQ(sensors->GetSelectedSensorName(roles[k].second), serials[k]);
    }
    EXPECT_EQ(sensors->GetPLiftCableType(), CPlungerSensorPage::kYCable) << "tubing on 10, casing on 12";
}

// A click on the scroll bar's right arrow, as the operator steps a page on.
void ClickRightArrow(CScrollBar& bar)
{
    auto* widget = qobject_cast<QScrollBar*>(bar.GetWidget());
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible() && widget->isEnabled());
    QStyleOptionSlider option;
    option.initFrom(widget);
    option.orientation = widget->orientation();
    option.minimum = widget->minimum();
    option.maximum = widget->maximum();
    option.sliderPosition = widget->sliderPosition();
    option.sliderValue = widget->value();
    option.singleStep = widget->singleStep();
    option.pageStep = widget->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        widget->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, widget);
    ASSERT_FALSE(arrow.isEmpty());
    ProgramDriver::ClickAt(widget, arrow.center());
    ProgramDriver::Settle();
}

} // namespace

// The simulator as it comes: an empty home, `/simulate` and no simulator keys; the plunger well
// of the cycle tests made as a newcomer makes it, through the real events: the module shown in
// the help level, the well's dialog and pages typed (6000 ft of 2 3/8 in tubing in 5 1/2 in
// casing), the two transducers made and typed on Setup; two cycles recorded and the second
// marked as the operator does, the gravity typed on Gas Properties and the time on Cycle
// Analysis stepped with the scroll bar's arrow. The Cycle Analysis page gives
// the formation's gas within 3 %, and the Plots page's casing, tubing and flow-line rates follow
// the simulated well's flows minute by minute: the casing's is the change of the gas its annulus
// holds, the tubing's that of the gas over its liquid while the valve is shut and after the
// plunger arrived, the flow line's nothing while shut in and the formation's gas less the
// annulus' and the tubing's changes in the afterflow.
TEST(PlungerLiftProgram, TheSimulatorsOwnCycleGivesItsFlowsOnThePlots)
{
    StartedProgram run("plunger_default_program", {"/simulate"}, kDay, CMode_Mgr::kAcquireMode);
    ASSERT_EQ(run.started, 1);
    UiScript& script = run.script;
    CMainFrame* frame = run.app->GetMainFrame();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CProfileFile profile(CProfileFile::DefaultPath());
    for (const char* key : {"Scenario", "NoiseVolts", "FallFtPerMin", "FormationMscfPerDay", "GasGravity"})
        ASSERT_EQ(profile.GetProfileString("Simulator", key, "unset"), "unset") << "the simulator as it comes";
    frame->GetWidget()->resize(1100, 800);
    uitest::ShowActive(frame->GetWidget());
    ASSERT_NO_FATAL_FAILURE(ShowPlungerModule(frame, script));
    std::vector<Typed> typed;
    ASSERT_NO_FATAL_FAILURE(TypePlungerWell(frame, script, "Plunger 9", typed));
    ASSERT_NO_FATAL_FAILURE(TypePlungerTransducers(frame, script));
    // The well record, its pages gone, holds what was typed and the pipes' nominal IDs.
    CWellData* typedWell = session->GetWellData();
    ASSERT_NE(typedWell, nullptr);
    for (const Typed& t : typed)
        EXPECT_DOUBLE_EQ(typedWell->*t.member, t.value) << "typed " << t.text << " into " << t.field;
    EXPECT_EQ(typedWell->m_strArtLiftType, "Plunger Lift");
    EXPECT_DOUBLE_EQ(typedWell->GetTubingID(), 1.995);
    EXPECT_GT(typedWell->GetCasingID(), 4.0);
    EXPECT_LT(typedWell->GetCasingID(), 5.5);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{});
    {
        Speed realTimeAfter(1.0);
        // The first fall and shut-in, a cycle, the next opening and a minute more.
        const std::shared_ptr<CPlungerLiftGenerator> planned = CSimScenarioBuilder::PlungerWell(profile, typedWell);
        const CPlungerLiftGenerator::Params& plan = planned->GetParams();
        ASSERT_EQ(plan.depthFt, 6000.0);
        const double rise = plan.depthFt / plan.riseFtPerMin * 60.0;
        const int samples = static_cast<int>((planned->CycleSeconds() + planned->ArrivalOffset() - rise + 180.0) * 30.0);
        CPLiftChannelPage* page = Record(run, samples, kSpeed);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(StopAndSave(run, page));
    }
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    Command(frame, CMainFrame::ID_RECALL_MODE);
    session->GetDataSet_Mgr()->SetFileName(file);
    ASSERT_EQ(session->OpenDataSet(), 1);
    CPLiftModuleAnalSheet* sheet = AnalysePlungerTest(frame);
    ASSERT_NE(sheet, nullptr);
    CPLiftTestAnalysis* a = sheet->GetAnalysis();
    ASSERT_NE(a, nullptr);
    CWellData* well = a->GetWellData();
    ASSERT_NE(well, nullptr);
    const std::shared_ptr<CPlungerLiftGenerator> gen = CSimScenarioBuilder::PlungerWell(profile, well);
    const CPlungerLiftGenerator::Params& p = gen->GetParams();
    const std::unique_ptr<CSimScenario> scenario = CSimScenarioBuilder::FromProfile(profile, "Model K3", well, "plunger");
    const double count = run.app->GetSimulator()->GetK3Device()->VoltsPerCount() * kMvPerVPerVolt * kPsiPerMvPerV;
    // The simulator's own noise on its bridges: a stored sample within a few tenths of a psi.
    const int64_t first = FirstIndex(*scenario, a->GetTubingData(), 10, 1.5 * count + 1.0);
    ASSERT_GE(first, 0) << "the stored tubing is the simulator's";
    const RecordedCycle cycle = CycleOf(*gen, first);
    ASSERT_LT(cycle.opensAgain, a->GetNumPoints());
    MarkTheCycle(script, frame, sheet, a, cycle, p, "plunger_default");
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // Cycle Analysis: the formation's gas, a minute into the shut-in on bottom and as the mean
    // of the shut-in's fit.
    auto* results = ShowPage<CPLiftCycleAnalPage>(frame);
    ASSERT_NE(results, nullptr);
    const int minute = 1800;
    const double q = p.formationMscfPerDay;
    // Stepped on with clicks on the scroll bar's right arrow to a minute into the shut-in.
    for (int n = 0; n < 200 && a->GetMarkerAIndex() + a->m_nCurrentStep * minute < cycle.onBottom + minute; ++n) {
        const int before = a->m_nCurrentStep;
        ASSERT_NO_FATAL_FAILURE(ClickRightArrow(results->GetScrollBar()));
        ASSERT_GT(a->m_nCurrentStep, before) << "a click steps the time on";
        EXPECT_EQ(results->GetScrollBar().GetScrollPos(), a->m_nCurrentStep);
    }
    EXPECT_EQ(a->m_strOperationCycle, "Shut-In");
    EXPECT_NEAR(PageNumber(results, CPLiftCycleAnalPage::IDC_FORMATION_RATE), q, 0.03 * q);
    EXPECT_NEAR(a->m_dAvgFormationRate, q, 0.03 * q);
    Picture(frame, "plunger_default_cycle_analysis.png");

    // Plots: casing and tubing rates, then the flow line's, chosen in the combos.
    auto* plots = ShowPage<CPLiftPlotsPage>(frame);
    ASSERT_NE(plots, nullptr);
    ChooseByKeys(plots->GetRightCombo(), 4);
    ChooseByKeys(plots->GetLeftCombo(), 2);
    ASSERT_NE(plots->GetGraph(), nullptr);
    // A curve as its points by sample index (a point without a value has none).
    auto points = [](const QCStaticData* set) {
        std::map<double, double> at;
        for (int32_t k = 0; set && k < set->GetCount(); ++k)
            at[set->GetX()[k]] = set->GetY()[k];
        return at;
    };
    const std::map<double, double> casingRate = points(plots->GetGraph()->GetLeftSet());
    const std::map<double, double> tubingRate = points(plots->GetGraph()->GetRightSet());
    Picture(frame, "plunger_default_plots_casing_tubing.png");
    ChooseByKeys(plots->GetLeftCombo(), 9);
    const std::map<double, double> lineRate = points(plots->GetGraph()->GetLeftSet());
    ASSERT_GT(casingRate.size(), 80u);
    ASSERT_EQ(tubingRate.size(), casingRate.size());
    ASSERT_EQ(lineRate.size(), casingRate.size());
    std::vector<double> x;
    for (const auto& [index, rate] : casingRate)
        x.push_back(index);
    Picture(frame, "plunger_default_plots_flow_line.png");

    // The simulated well's gas at a stored sample: the annulus at its casing pressure, the
    // tubing over its liquid at its tubing pressure, by the well record's traverses.
    const double atmosphere = well->GetAtmosphericPressure();
    auto seconds = [&](double index) { return (index + static_cast<double>(first)) / 30.0; };
    auto annulus = [&](double index) {
        double scf = 0.0;
        CalcAnnulusGasContent(well, nullptr, gen->CasingPressure(seconds(index)) + atmosphere, p.gasGravity, &scf,
                              AnnulusLiquid::None);
        return scf;
    };
    auto tubingGas = [&](double index) {
        double scf = 0.0;
        CalcTubingGasContent(well, nullptr, gen->TubingPressure(seconds(index)) + atmosphere, p.gasGravity,
                             p.depthFt - gen->SlugGasFreeFt(), &scf, 0.0, 0.0);
        return scf;
    };
    int shutIn = 0, afterflow = 0;
    double worstCasing = 0.0, worstTubing = 0.0, worstLine = 0.0;
    for (size_t k = 1; k < x.size(); ++k) {
        const double at = x[k], before = at - minute;
        if (at + minute / 2 >= cycle.opensAgain)
            break;  // the step's pressures reach into the next opening
        const double casingFlow = Mscfd(annulus(at) - annulus(before), 60.0);
        const double tubingFlow = Mscfd(tubingGas(at) - tubingGas(before), 60.0);
        const std::string where = a->FormatTime(static_cast<int>(at), true) + " " + a->GetPhaseText(static_cast<int>(at) - a->GetMarkerAIndex());
        // The casing: its annulus' gas through the whole cycle, but the steps that reach over
        // the opening or the closing (the step's mean pressure against the point values).
        const bool overAnEvent = std::abs(at - cycle.closes) < minute || std::abs(at - cycle.opens) < 1.5 * minute;
        if (!overAnEvent) {
            EXPECT_NEAR(casingRate.at(at), casingFlow, 0.03 * std::fabs(casingFlow) + 2.0) << where;
            worstCasing = std::max(worstCasing, std::fabs(casingRate.at(at) - casingFlow));
        }
        // Shut in, the tubing filled up to the casing less the slug (from a step after the
        // plunger reached the bottom): the annulus and the tubing hold the formation's gas.
        if (before > cycle.onBottom && at + minute < cycle.opensAgain) {
            ++shutIn;
            EXPECT_NEAR(tubingRate.at(at), tubingFlow, 0.1 * tubingFlow + 1.0) << where;
            EXPECT_NEAR(casingRate.at(at) + tubingRate.at(at), q, 0.03 * q) << where;
            EXPECT_NEAR(lineRate.at(at), 0.0, 0.5) << where;
            worstTubing = std::max(worstTubing, std::fabs(tubingRate.at(at) - tubingFlow));
        }
        // The afterflow, from a step after the arrival to the closing: the tubing at the line's
        // pressure, the line takes the formation's gas and what the annulus gives up.
        if (before > cycle.arrives + minute && at < cycle.closes) {
            ++afterflow;
            EXPECT_NEAR(tubingRate.at(at), 0.0, 1.0) << where;
            EXPECT_NEAR(lineRate.at(at), q - casingFlow - tubingFlow, 0.03 * q) << where;
            worstLine = std::max(worstLine, std::fabs(lineRate.at(at) - (q - casingFlow - tubingFlow)));
        }
    }
    EXPECT_GE(shutIn, 20);
    EXPECT_GE(afterflow, 15);
    std::printf("plots against the simulated flows: casing within %.2f Mscf/D, shut-in tubing within %.2f, "
                "afterflow line within %.2f (%d shut-in and %d afterflow minutes)\n",
                worstCasing, worstTubing, worstLine, shutIn, afterflow);

    // Export, every plot ticked: the file chooser opens in the export folder (a newcomer's
    // is his home), looked at and cancelled.
    ProgramDriver::OnNextDialog(script, [&](CDialog& d) {
        ProgramDriver::Click(d, CPlotExportDlg::IDC_SELECT_ALL);
        script.QueueFile(std::nullopt);
        ProgramDriver::Click(d, IDOK);
        ProgramDriver::Click(d, IDCANCEL);
    });
    ProgramDriver::Click(*plots, CPLiftPlotsPage::IDC_EXPORT);
    ASSERT_EQ(script.FileChooserStarts().size(), 1u);
    EXPECT_EQ(script.FileChooserStarts().back(), CExport_Mgr::GetExport_Mgr()->GetExportPath() + "data.csv");
    EXPECT_EQ(CExport_Mgr::GetExport_Mgr()->GetExportPath(), path::WithSeparator(std::getenv("HOME")));
    run.app->ExitInstance();
}
