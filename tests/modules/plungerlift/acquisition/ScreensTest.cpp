// The plunger-lift acquisition sheet, its pages and graphs on the simulator's plunger-lift well,
// with pictures of every page mid-recording, of Raw Data and of the hookup cases under
// test-output/plift/ (plift_acq_*.png).
#include "../PLiftFixture.h"
#include "../PlungerRecord.h"

#include "framework/controls/CControlManager.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/units/CUnitsManager.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/plungerlift/selecttest/CRM_PLIFTTests_Page.h"
#include "platform/sys/CProgramClock.h"
#include "modules/plungerlift/acquisition/CAllChannelsGraph.h"
#include "modules/plungerlift/acquisition/CPLiftAllChannelsPage.h"
#include "modules/plungerlift/acquisition/CPLiftChannelPage.h"
#include "modules/plungerlift/acquisition/CPLiftContinuousGraph.h"
#include "modules/plungerlift/acquisition/CPLiftModuleAcqSheet.h"
#include "modules/plungerlift/acquisition/CPLiftRTChannelGraph.h"
#include "modules/plungerlift/acquisition/CPLiftSnapShotGraph.h"
#include "modules/plungerlift/selecttest/CWellHeadHookupDgm.h"
#include "modules/plungerlift/graphs/PLiftGraphs.h"
#include "modules/plungerlift/acquisition/PLiftTemplates.h"
#include "app/graphs/CExQCGraph.h"
#include "platform/chart/QCAxis.h"
#include "platform/chart/QCAxisLabels.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"
#include "platform/ui/windows/CWnd.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cmath>

using namespace plifttest;

namespace {

// Runs the acquisition sheet on a recording fed by hand and checks its pages, graphs, buttons,
// clock texts and the messages it posts to its main window. Samples go in through Feed(),
// ProcessData() moves them on to the test's channels, and the pages are then read. The order
// matters: the test and its sets are made and the recording begun before the sheet opens. Some
// tests leave the sheet out and build a graph or the hookup picture directly, comparing it with
// known positions or with a second graph built in one go.
std::string Pictures()
{
    const std::string folder = testsupport::SharedDir("plift");
    return folder + "/";
}

// The ASSERTs leave this helper and not the calling test, so a picture that cannot be written
// marks the test failed while its later checks still run.
void Save(QWidget* widget, const std::string& name)
{
    ASSERT_NE(widget, nullptr);
    const QImage image = widget->grab().toImage();
    ASSERT_TRUE(image.save(QString::fromStdString(Pictures() + name)));
}

// The main window of the sheet: it keeps what was posted to it.
class Frame : public CWnd {
public:
    // Owning a plain widget gives the window the handle that Open() passes to the sheet's host.
    Frame() { Own(new QWidget); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Message and lParam are kept in order of arrival, the newest at the back; wParam is not
        // kept. The message still goes on to the base class.
        posted.push_back({message, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<UINT, LPARAM>> posted;
};

// What SheetHost::For() asks of the main window's mode handling, with fixed answers. The step is 3
// for any argument, and the stop test expects 4, the next one, to be posted.
struct Modes {
    int GetMode() const { return 0; }
    int GetStep(int) const { return 3; }
    int SetActivePage(int, int, int) { return 1; }
};

class PLiftScreens : public PLiftFixture {
protected:
    void SetUp() override
    {
        PLiftFixture::SetUp();
        plifttemplates::Register();
    }
    void TearDown() override
    {
        // The sheet works on the fixture's manager, so its window and then the object go before
        // the fixture is torn down. A test that never opened a sheet passes the check with a null
        // pointer.
        if (sheet)
            sheet->DestroyWindow();
        sheet.reset();
        PLiftFixture::TearDown();
    }
    // A recording already running (the device side fed by Feed), the sheet opened on it.
    void OpenOnRecording()
    {
        // The sets must be prepared before the sheet opens: with a test alone the sheet reports a
        // failed start, as the test without an instrument shows.
        manager->CreateTest();
        manager->PrepareAcqSets();
        manager->BeginAcquisition();
        Open();
    }
    // Can be called again to reopen, after the earlier sheet's window has been destroyed. The host
    // is set before Create(), so the sheet has it while its pages are made.
    void Open()
    {
        sheet = std::make_unique<CPLiftModuleAcqSheet>(nullptr, 0);
        sheet->SetHost(SheetHost::For(frame.GetSafeHwnd(), modes));
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(900, 640);
        sheet->GetWidget()->show();
    }
    // n samples in steps of three, each followed by the data step.
    void Record(int n)
    {
        // Feeds whole steps, so a count that is no multiple of three is rounded up: 10 would feed
        // 12. Calls continue where the last one ended, because fed carries the position.
        for (int i = 0; i < n; i += 3) {
            Feed(fed, 3);
            fed += 3;
            manager->ProcessData();
        }
    }

    Frame frame;
    Modes modes;
    std::unique_ptr<CPLiftModuleAcqSheet> sheet;
    // Position of the next sample to feed. A test may move it to get other values from the same
    // source.
    int64_t fed = 0;
};

} // namespace

TEST_F(PLiftScreens, EveryPageMidRecordingWithItsButtonsAndTimes)
{
    OpenOnRecording();
    ASSERT_EQ(sheet->GetPageCount(), 4);
    EXPECT_TRUE(sheet->IsRegistered());
    // 135015 samples at 30 Hz are 4500.5 s. They contain 75 whole snapshots of 1800 samples and 15
    // samples after the last.
    Record(30 * 60 * 75 + 15);  // 1 h 15 min 0.5 s
    CPLiftChannelPage* tubing = sheet->GetChannelPage(0);
    ASSERT_NE(tubing, nullptr);
    EXPECT_EQ(tubing->GetElapsedText(), "1:15:0.50");
    // Index fed - 3 is the first sample of the last step of three.
    EXPECT_NEAR(tubing->GetCurrentValue(), Psig(10, fed - 3), 1e-3);
    auto enabled = [&](int id) { return tubing->GetDlgItem(id)->IsWindowEnabled() != 0; };
    EXPECT_TRUE(enabled(CPLiftAcqBasePage::IDC_STOP));
    EXPECT_FALSE(enabled(CPLiftAcqBasePage::IDC_START));
    EXPECT_TRUE(enabled(CPLiftAcqBasePage::IDC_ANNOTATE));
    EXPECT_FALSE(enabled(CPLiftAcqBasePage::IDC_RESTART));
    // The snapshot of the last minute holds 1800 points, the whole record all of them (reduced).
    const CPLiftSnapShotGraph* snapshot = tubing->GetSnapshotGraph();
    ASSERT_NE(snapshot->GetPlottedSet(), nullptr);
    EXPECT_EQ(snapshot->GetPlottedSet()->GetCount(), 1800);
    const CPLiftContinuousGraph* whole = tubing->GetContinuousGraph();
    ASSERT_NE(whole->GetFullSet(), nullptr);
    // The division drops the remainder, so the check holds whether or not the 15 samples after the
    // last snapshot are in the curve.
    EXPECT_EQ(whole->GetFullSet()->GetCount() / 1800, 75);
    // Sample 72000 is minute 40: inside the whole record, but long before the last snapshot, which
    // covers 133200 to 134999.
    manager->GetTestAnalysis()->AddAnnotation("valve opened", "V", 30 * 60 * 40);
    tubing->RedrawMarks();
    EXPECT_EQ(whole->GetMarks().size(), 1u);
    EXPECT_TRUE(snapshot->GetMarks().empty());  // not inside the last minute
    const char* names[] = {"plift_acq_tubing.png", "plift_acq_casing.png", "plift_acq_acoustic.png"};
    for (int i = 0; i < 3; ++i) {
        sheet->SetActivePage(i);
        Save(sheet->GetWidget(), names[i]);
    }
    sheet->SetActivePage(3);
    CPLiftAllChannelsPage* raw = sheet->GetAllChannelsPage();
    EXPECT_EQ(raw->GetTotal(), static_cast<int>(fed));
    Save(sheet->GetWidget(), "plift_acq_rawdata.png");
}

TEST_F(PLiftScreens, APressureUnitChangeConvertsPressuresOnceAndTheAcousticNever)
{
    OpenOnRecording();
    // 2700 samples pass one snapshot at 1800, so the whole-record graphs hold the point at index
    // 100 that is compared below.
    Record(30 * 90);
    CPLiftChannelPage* casing = sheet->GetChannelPage(1);
    CPLiftChannelPage* acoustic = sheet->GetChannelPage(2);
    const double psig = casing->GetContinuousGraph()->GetFullSet()->GetY()[100];
    const double volts = acoustic->GetContinuousGraph()->GetFullSet()->GetY()[100];
    // As the unit control does it: the category's new unit, then its controls told.
    auto choose = [](const char* unit) {
        CUnitsCategory* category = CUnitsManager::GetUnitsManager()->SetCategoryUnit("PRESSURE_G_A", unit);
        CControlManager::Broadcast(category, WM_DO_UPDATE, nullptr, 1);
    };
    choose("KPAG");
    choose("KPAG");  // told twice: still converted once
    const double kpag = casing->GetContinuousGraph()->GetFullSet()->GetY()[100];
    // Converting twice would multiply by about 6.9 a second time, far outside the tolerance.
    EXPECT_NEAR(kpag, CUnitsManager::GetUnitsManager()->ConvertByKey(psig, "PSIG", "KPAG"), 1e-6);
    EXPECT_EQ(casing->GetContinuousGraph()->GetUnitText(), "KPAG");
    EXPECT_EQ(acoustic->GetContinuousGraph()->GetFullSet()->GetY()[100], volts);
    // The strip holds its values as stored and shows them converted.
    EXPECT_NEAR(casing->GetRealTimeGraph()->GetHistory().back(), Psig(12, fed - 1), 1e-3);
    // The unit is held by the shared units manager and outlives the sheet, so it goes back to
    // PSIG.
    choose("PSIG");
}

TEST_F(PLiftScreens, RawDataWindowScrollsByTenthsAndReducesLongWindows)
{
    OpenOnRecording();
    Record(30 * 600);
    sheet->SetActivePage(3);
    CPLiftAllChannelsPage* raw = sheet->GetAllChannelsPage();
    ASSERT_EQ(raw->GetTotal(), 18000);
    // The record is 18000 samples, ten minutes, and all of it is in view at first, so the scroll
    // page fills the bar.
    EXPECT_EQ(raw->GetScrollPage(), CPLiftAllChannelsPage::kScrollMax);  // the whole record
    CPLiftTestAnalysis* a = manager->GetTestAnalysis();
    // The range text is read in the analysis's time unit, so with minutes chosen "1.000" means
    // 1800 samples.
    a->SetTimeUnit(CPLiftTestAnalysis::kMinutes);
    raw->SetRangeText("1.000");  // one minute
    raw->SetRangeFromText();
    EXPECT_EQ(raw->GetWindowWidth(), 1800);
    const int before = raw->GetScrollPos();
    raw->OnHScroll(CPLiftAllChannelsPage::SB_LINERIGHT, 0);
    // One line step is a tenth of the window: 180 of 18000 samples is 327.67 on a bar of 32767,
    // cut to 327. Read back, 327 is sample 179.6, which is why the start is checked to within one
    // sample.
    EXPECT_EQ(raw->GetScrollPos() - before, static_cast<int>(1800 * 0.1 * 32767 / 18000));
    EXPECT_NEAR(raw->GetWindowStart(), 180, 1);
    const int redraws = raw->GetRedrawCount();
    raw->OnHScroll(CPLiftAllChannelsPage::SB_THUMBTRACK, 20000);
    EXPECT_EQ(raw->GetRedrawCount(), redraws);  // drawn only at the end of the scroll
    raw->OnHScroll(CPLiftAllChannelsPage::SB_ENDSCROLL, 0);
    EXPECT_EQ(raw->GetRedrawCount(), redraws + 1);
    EXPECT_EQ(raw->GetWindowEnd(), raw->GetWindowStart() + 1800);
    // Bad and whole-record texts.
    raw->SetRangeText("abc");
    raw->SetRangeFromText();
    EXPECT_EQ(script.BoxTexts().back(), CPLiftAllChannelsPage::kInvalidTimeText);
    EXPECT_EQ(raw->GetWindowWidth(), 1800);
    // 100 minutes would be 180000 samples; the window is held to the 18000 recorded.
    raw->SetRangeText("100");
    raw->SetRangeFromText();
    EXPECT_EQ(raw->GetWindowWidth(), 18000);
    // The reduction by the window: 30000 unreduced, 30001 by 3, 200001 by 12.
    CAllChannelsGraph* graph = raw->GetGraph();
    struct Case {
        int width, factor;
    };
    // The recording is too short to reach a reduction, so the limits themselves are asked of
    // ReductionFactor() below.
    for (const Case c : {Case{18000, 1}}) {
        graph->SetWindow(0);
        graph->SetWindowWidth(c.width);
        raw->RedrawGraph();
        EXPECT_EQ(graph->GetReduction(), c.factor);
    }
    EXPECT_EQ(pliftgraphs::ReductionFactor(30000), 1);
    EXPECT_EQ(pliftgraphs::ReductionFactor(30001), 3);
    EXPECT_EQ(pliftgraphs::ReductionFactor(200001), 12);
    // Hidden pressures: the time axis takes the acoustic range.
    a->m_bShowTubing = a->m_bShowCasing = 0;
    raw->RedrawGraph();
    EXPECT_FALSE(graph->IsDrawn(CAllChannelsGraph::kTubing));
    EXPECT_TRUE(graph->IsDrawn(CAllChannelsGraph::kAcoustic));
    EXPECT_EQ(graph->GetPressureAxis(), nullptr);
    a->m_bShowTubing = a->m_bShowCasing = 1;
    a->AddAnnotation("inside", "I", 100);
    // Sample 50000 lies past the end of the record, so one mark is left of the two annotations.
    a->AddAnnotation("outside", "O", 50000);
    raw->OnFullTrace();
    EXPECT_EQ(graph->GetMarks().size(), 1u);
    // One time axis with one row of labels, and the value axes each titled in its own unit,
    // whichever trace lies in front.
    for (int front : {0, 1}) {
        a->m_nForeground = front;
        raw->RedrawGraph();
        const CExQCGraph* chart = graph->GetChart();
        ASSERT_NE(chart, nullptr);
        int timeAxes = 0;
        std::vector<std::string> titles;
        for (const auto& axis : chart->GetAxes()) {
            // Direction 0 is the time axis and 1 a value axis. The titles are gathered in the
            // chart's order, in which the axis of the trace in front comes last.
            timeAxes += axis->direction == 0;
            if (axis->direction == 1)
                titles.push_back(axis->title);
        }
        EXPECT_EQ(timeAxes, 1) << front;
        EXPECT_EQ(titles, (std::vector<std::string>{front ? "Pressure (" + pliftgraphs::PressureUnit() + ")" : "Acoustic (V)",
                                                     front ? "Acoustic (V)" : "Pressure (" + pliftgraphs::PressureUnit() + ")"}))
            << front;
        int labelRows = 0;
        // A label row may have no axis, so the pointer is tested before its direction is read.
        for (const auto& labels : chart->GetLabels())
            labelRows += labels->axis && labels->axis->direction == 0;
        EXPECT_EQ(labelRows, 1) << front;
    }
    a->m_nForeground = 0;
    raw->RedrawGraph();
    Save(sheet->GetWidget(), "plift_acq_rawdata_window.png");
}

TEST_F(PLiftScreens, StopThenSavePostsTheAnalyzeStepAndCompletedRecordingsStayDrawn)
{
    OpenOnRecording();
    Record(300);
    manager->SetSaveDialog([](CWnd*, CTest*) { return static_cast<int>(IDOK); });
    sheet->OnStopAcquiring();
    // The step message is posted and not sent, so the frame has nothing to show until the queue is
    // pumped.
    PumpPostedMessages();
    ASSERT_FALSE(frame.posted.empty());
    EXPECT_EQ(frame.posted.back(), (std::pair<UINT, LPARAM>{CBasePropertySheet::kStepMessage, 4}));
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_COMPLETED);
    sheet->UpdateButtons();
    EXPECT_TRUE(sheet->GetChannelPage(0)->GetDlgItem(CPLiftAcqBasePage::IDC_RESTART)->IsWindowEnabled());
    // Opened again on the completed recording: no device start, controls off, Raw Data not redrawn.
    sheet->DestroyWindow();
    Open();
    EXPECT_TRUE(script.Boxes().empty());
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_COMPLETED);
    EXPECT_FALSE(sheet->GetChannelPage(0)->GetDlgItem(CPLiftAcqBasePage::IDC_ELAPSED)->IsWindowEnabled());
    sheet->SetActivePage(3);
    // The page was never drawn in the new sheet, and making it active does not draw it either.
    EXPECT_EQ(sheet->GetAllChannelsPage()->GetRedrawCount(), 0);
}

TEST_F(PLiftScreens, WithoutAnInstrumentTheSheetSaysSoAndStaysUnregistered)
{
    manager->CreateTest();
    Open();
    // Comparing the whole list fixes the number of boxes too: the same text twice and nothing
    // else.
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{CPLiftModuleAcqSheet::kStartFailedText,
                                                            CPLiftModuleAcqSheet::kStartFailedText}));
    EXPECT_FALSE(sheet->IsRegistered());
    EXPECT_EQ(manager->GetSheet(), nullptr);
}

TEST_F(PLiftScreens, OnePlainCableOnTheCasingShowsCasingAcousticAndRawData)
{
    sensors->SetPLiftCableType("Normal");
    sensors->SetPLiftTransType("Casing");
    manager->CreateTest();
    manager->PrepareAcqSets();
    manager->BeginAcquisition();
    Open();
    ASSERT_EQ(sheet->GetPageCount(), 3);
    // Channel pages are asked for by signal, 0 tubing, 1 casing and 2 acoustic, and not by tab
    // position. The casing is still number 1 when the tubing page is absent, and here it reads
    // channel 10.
    EXPECT_EQ(sheet->GetChannelPage(0), nullptr);
    EXPECT_EQ(sheet->GetChannelPage(1)->GetChannelNumber(), 10);
    // No channel at all: one "Incomplete" page.
    sheet->DestroyWindow();
    manager->GetTestAnalysis()->m_bCasingOn = 0;
    manager->GetTestAnalysis()->m_bAcousticOn = 0;
    Open();
    EXPECT_EQ(sheet->GetPageCount(), 1);
}

TEST_F(PLiftScreens, ElapsedAndClockTexts)
{
    // 111705 samples are 3723.5 s, which is 1 h 2 min 3.5 s. Elapsed text does not pad its hours,
    // minutes or seconds with zeros; clock text does, and drops the half second.
    EXPECT_EQ(CPLiftAcqBasePage::ElapsedText(30 * 3723 + 15, 30.0), "1:2:3.50");
    EXPECT_EQ(CPLiftAcqBasePage::ElapsedText(0, 30.0), "0:0:0.00");
    EXPECT_EQ(CPLiftAcqBasePage::ClockText(CTime(2026, 12, 27, 9, 0, 0), 30 * 3723 + 15, 30.0), "10:02:03");
}

TEST_F(PLiftScreens, TheHookupPictureInItsFourCases)
{
    manager->CreateTest();
    CPLiftTestAnalysis& a = *manager->GetTestAnalysis();
    CSensor* tubing = sensors->GetSelectedSensor("PLIFTTUB");
    CSensor* casing = sensors->GetSelectedSensor("PLIFTCAS");
    // Positions in the checks below are in pixels of this size; other sizes scale them.
    const int w = 504, h = 368;  // scale 1
    struct Case {
        const char* name;
        int hookup;
        int tubingOn, casingOn;
        const char* gunSerial;
        bool casingSensor;
    };
    const Case cases[] = {
        {"plift_acq_hookup_not_connected.png", 2, 1, 1, "G-1", true},
        {"plift_acq_hookup_casing_gun_tubing_only.png", 1, 1, 0, "G-1", true},
        {"plift_acq_hookup_large_gun.png", 0, 1, 1, "REMOTE-WG-7", true},
        {"plift_acq_hookup_no_sensor.png", 0, 1, 1, "G-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.m_nHookup = c.hookup;
        a.m_bTubingOn = c.tubingOn;
        a.m_bCasingOn = c.casingOn;
        tubing->SetGunSerialNo(c.gunSerial);
        // A null casing sensor is a valid argument: the plate is then labelled "Undefined".
        CWellHeadHookupDgm picture(&a, tubing, c.casingSensor ? casing : nullptr);
        const CWellHeadHookupDgm::Layout l = picture.ComputeLayout(w, h);
        switch (c.hookup) {
        case 2:
            EXPECT_FALSE(l.gun.has_value());
            EXPECT_EQ(l.tubingPlate->left, 227);
            EXPECT_EQ(l.casingPlate->left, 190);
            EXPECT_EQ(l.casingPlate->top, 194);
            break;
        case 1:
            ASSERT_TRUE(l.gun.has_value());
            EXPECT_EQ(l.gun->right, 290);
            EXPECT_EQ(l.gun->top, 165);
            EXPECT_EQ(l.tubingPlate->left, 227);  // fixed: the gun is on the casing side
            EXPECT_FALSE(l.casingPlate.has_value());
            break;
        default:
            // With hookup 0 the tubing plate has no fixed place: it ends two pixels left of the
            // gun, so it moves with the gun's size.
            ASSERT_TRUE(l.gun.has_value());
            EXPECT_EQ(l.tubingPlate->right, l.gun->left - 2);
            EXPECT_EQ(l.tubingPlate->Height(), 21);
            break;
        }
        // Runs after the switch, so the large gun has to meet the checks for its hookup as well as
        // these.
        if (std::string(c.gunSerial).find("WG") != std::string::npos) {
            EXPECT_TRUE(l.largeGun);  // "WG" in capitals still counts
            EXPECT_EQ(l.gun->Width(), 187);
            EXPECT_EQ(l.gun->top, 11);
        }
        EXPECT_EQ(l.tubingLabel, "PT-1001");
        if (c.casingOn) {
            EXPECT_EQ(l.casingLabel, c.casingSensor ? "PT-1002" : "Undefined");
        }
        QImage image(600, 438, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is filled first. The painter is ended before
        // saving, so that the drawing is finished when the file is written.
        image.fill(Qt::white);
        QPainter painter(&image);
        picture.Paint(painter, 600, 438);
        painter.end();
        EXPECT_TRUE(image.save(QString::fromStdString(Pictures() + c.name)));
    }
    // Scaled: every position is the product truncated.
    a.m_nHookup = 2;
    a.m_bTubingOn = a.m_bCasingOn = 1;
    CWellHeadHookupDgm half(&a, tubing, casing);
    // 252 by 184 is exactly half size. Both products below end in a half, 113.5 and 32.5, so
    // rounding would give 114 and 33 and fail.
    const CWellHeadHookupDgm::Layout l = half.ComputeLayout(252, 184);
    EXPECT_EQ(l.tubingPlate->left, 113);  // 227 × 0.5
    EXPECT_EQ(l.tubingPlate->top, 32);    // 65 × 0.5
}

TEST_F(PLiftScreens, AShortRecordStillSpansOneIntervalAndMarksOnlyInsideIt)
{
    manager->CreateTest();
    manager->PrepareAcqSets();
    Feed(0, 500);
    manager->ProcessData();
    manager->GetTestAnalysis()->AddAnnotation("in", "I", 300);
    manager->GetTestAnalysis()->AddAnnotation("beyond", "B", 5000);
    CWnd window;
    auto* widget = new QWidget;
    widget->resize(600, 300);
    window.Own(widget);
    CPLiftContinuousGraph whole(manager->GetTestAnalysis(), true);
    // Interval, rate and channel are set before Create(), which builds the curve from them.
    whole.SetSeconds(60.0);
    whole.SetSampleRate(30.0);
    whole.SetChannel(TestChannel(10));
    ASSERT_TRUE(whole.Create(&window));
    ASSERT_NE(whole.GetFullSet(), nullptr);
    EXPECT_EQ(whole.GetFullSet()->GetCount(), 1800);  // 500 samples, one 60 s interval wide
    double lo = 0, hi = 0;
    whole.GetFullSet()->GetXRange(lo, hi);
    // 1800 points a thirtieth of a second apart span 1799 / 30 = 59.97 s, which the tolerance of
    // 0.05 admits.
    EXPECT_NEAR(hi - lo, 60.0, 0.05);
    EXPECT_EQ(whole.GetFullSet()->GetY()[600], 0.0);  // past the channel's samples
    // Sample 300 is at 10 s. Sample 5000 would be at about 167 s, past the 60 s drawn.
    EXPECT_EQ(whole.GetMarks().size(), 1u);
}

TEST_F(PLiftScreens, TheLiveWholeRecordGraphTakingNewSamplesShowsTheCurveOfOneBuiltFromTheWholeRecord)
{
    // Each page's graph against one built once from the page's channel as it stands.
    static constexpr int kChannels[] = {10, 12, 15};
    auto expectSameCurve = [this](const char* when) {
        for (int signal = 0; signal < 3; ++signal) {
            CPLiftChannelPage* page = sheet->GetChannelPage(signal);
            ASSERT_NE(page, nullptr);
            const QCStaticData* live = page->GetContinuousGraph()->GetFullSet();
            ASSERT_NE(live, nullptr) << when;
            CWnd window;
            window.Own(new QWidget);
            // The flag is true for the two pressures and false for the acoustic signal. The window
            // is declared before the graph, so it is destroyed after it.
            CPLiftContinuousGraph fresh(manager->GetTestAnalysis(), signal != 2);
            fresh.SetSeconds(manager->m_dDeltaTime);
            fresh.SetSampleRate(30.0);
            fresh.SetChannel(TestChannel(kChannels[signal]));
            ASSERT_TRUE(fresh.Create(&window));
            const QCStaticData* whole = fresh.GetFullSet();
            // Equal counts are required before the loop, which reads both curves by the same
            // index.
            ASSERT_EQ(live->GetCount(), whole->GetCount()) << when << ", signal " << signal;
            // Differences are counted and reported once, so a wrong curve does not fill the log
            // with a line per point. The comparison is exact, without a tolerance.
            int different = 0;
            for (int i = 0; i < whole->GetCount(); ++i)
                different += live->GetX()[i] != whole->GetX()[i] || live->GetY()[i] != whole->GetY()[i];
            EXPECT_EQ(different, 0) << when << ", signal " << signal;
        }
    };
    OpenOnRecording();
    // 5400 is a multiple of 1800, so the record ends on a snapshot and the live graph has no
    // samples still to take.
    Record(1800 * 3);  // three snapshots, each taking the samples since the one before
    expectSameCurve("recording");

    // The same channels start again at their first sample with other values: nothing of the
    // first recording may stay in the graph.
    manager->StopDevice();
    manager->PrepareAcqSets();
    manager->BeginAcquisition();
    sheet->InitGraphs();
    // Feeding from position 50000 gives the new first samples other values than before. The second
    // recording is also shorter, 3600 samples against 5400, so points left from the first would
    // show in the count.
    fed = 50000;
    Record(1800 * 2);
    expectSameCurve("restarted");
}

TEST_F(PLiftScreens, TheLiveWholeRecordGraphPlotsTheReducedWholeRecordAsTheRecordOutgrowsEachReduction)
{
    // A rising, waving record taken in steps across the lengths where one point in 3, then
    // in 5, is plotted: each build plots the points a reduced copy of the whole record gives,
    // on the axes a graph built once on the record draws.
    const auto tubingAt = [](int i) { return static_cast<float>(100.0 + i / 300.0 + 20.0 * std::sin(i / 700.0)); };
    std::vector<float> tubing(29000), casing(29000, 250.0f);
    for (int i = 0; i < 29000; ++i)
        tubing[static_cast<size_t>(i)] = tubingAt(i);
    CTest test("PLUNGER_LIFT", "PLIFT");
    AddPLiftSet(test, tubing, casing, nullptr);
    CChannel* channel = test.FindAcqSet("PLIFT")->FindChannelById(10);
    CWnd window;
    window.Own(new QWidget);
    window.GetWidget()->resize(700, 180);
    // Built without an analysis: the curve and its axes need just the channel, the interval and
    // the rate.
    CPLiftContinuousGraph live(nullptr, true);
    live.SetSeconds(60.0);
    live.SetSampleRate(30.0);
    live.SetChannel(channel);
    // The factor changes twice on the way, at 30001 and at 60001, and the other lengths grow the
    // record within one factor.
    for (const int grown : {29000, 29500, 30001, 31234, 59999, 60001, 64000}) {
        CXData* data = channel->GetEngineeringData();
        // Appends just the missing samples, one at a time; the first round adds none because 29000
        // are already there. The casing channel does not grow.
        for (int i = data->GetElementCount(); i < grown; ++i) {
            const float v = tubingAt(i);
            ASSERT_EQ(data->SetFloats(&v, i, 1), 1);
        }
        // The same graph object is created again on the same window each round, so its sets are
        // fetched afresh afterwards.
        ASSERT_TRUE(live.Create(&window)) << grown;
        const QCStaticData* whole = live.GetFullSet();
        const QCStaticData* plotted = live.GetPlottedSet();
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(plotted, nullptr);
        const auto reduced = whole->ReducedCopy(pliftgraphs::ReductionFactor(grown));
        ASSERT_EQ(plotted->GetCount(), reduced->GetCount()) << grown;
        int different = 0;
        for (int i = 0; i < reduced->GetCount(); ++i)
            different += plotted->GetX()[i] != reduced->GetX()[i] || plotted->GetY()[i] != reduced->GetY()[i];
        EXPECT_EQ(different, 0) << grown;

        CWnd other;
        other.Own(new QWidget);
        CPLiftContinuousGraph once(nullptr, true);
        once.SetSeconds(60.0);
        once.SetSampleRate(30.0);
        once.SetChannel(channel);
        ASSERT_TRUE(once.Create(&other));
        // The limits come as time low and high, then value low and high. Time has to match the
        // reduced points exactly, while the value range may be wider than they are.
        double a[4], b[4];
        live.GetAxisRanges(a[0], a[1], a[2], a[3]);
        once.GetAxisRanges(b[0], b[1], b[2], b[3]);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(a[k], b[k]) << grown << ", limit " << k;
        double lo = 0, hi = 0;
        reduced->GetYRange(lo, hi);
        EXPECT_LE(a[2], lo) << grown;
        EXPECT_GE(a[3], hi) << grown;
        reduced->GetXRange(lo, hi);
        EXPECT_EQ(a[0], lo) << grown;
        EXPECT_EQ(a[1], hi) << grown;
    }
}

// The program's clock (here stepped, as the simulator's speed runs it ahead of the system's):
// the live preview's clock runs from the test's making, Start Acquiring restarts it at the
// program's now, never earlier than it showed, and the stored record lasts what the program's
// clock ran through it.
TEST_F(PLiftScreens, TheClocksAndTheRecordsDurationAreTheProgramsClock)
{
    // A destructor puts the clock back to running on every way out, a failed ASSERT included;
    // otherwise the stepped clock would stay in force for later tests.
    struct RunningAfter {
        ~RunningAfter() { CProgramClock::SetRunning(); }
    } runningAfter;
    CProgramClock::SetStepped(COleDateTime(2026, 12, 28, 20, 0, 0));
    manager->CreateTest();
    manager->PrepareAcqSets();
    ASSERT_NE(manager->GetTest(), nullptr);
    // A minute of live preview: its clock runs from the test's making.
    EXPECT_EQ(manager->GetTest()->GetSecondTime().Format("%H:%M:%S"), "20:00:00");
    const std::string preview = CPLiftAcqBasePage::ClockText(manager->GetTest()->GetSecondTime(), 1800, 30.0);
    EXPECT_EQ(preview, "20:01:00");
    // Two seconds more than the minute of preview shown, so a restart at the program's now reads
    // 20:01:02 and does not step back from 20:01:00.
    CProgramClock::Advance(62.0);
    manager->BeginAcquisition();
    Open();
    Record(3);
    CPLiftChannelPage* tubing = sheet->GetChannelPage(0);
    ASSERT_NE(tubing, nullptr);
    EXPECT_EQ(tubing->GetClockText(), "20:01:02");
    // Both texts are padded HH:MM:SS on the same day, so comparing them as strings compares the
    // times.
    EXPECT_GE(tubing->GetClockText(), preview) << "no step back at the start";
    CProgramClock::Advance(3 * 3600.0 + 48 * 60.0);
    // One minute of samples after the clock has moved 3 h 48 min: the duration checked below comes
    // from the clock and not from the sample count.
    Record(30 * 60);
    ASSERT_TRUE(manager->SaveTest());
    CTest* test = manager->GetTest();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(CRM_PLIFTTests_Page::FormatDuration(test->GetTestTime() - test->GetSecondTime()), "03:48:00");
    EXPECT_EQ(test->GetSecondTime().Format("%H:%M:%S"), "20:01:02");
    ASSERT_NE(session->GetDataSet(), nullptr);
    EXPECT_EQ(session->GetDataSet()->GetCreationTime().Format("%H:%M:%S"), "20:01:02") << "the data set made at Start";
}
