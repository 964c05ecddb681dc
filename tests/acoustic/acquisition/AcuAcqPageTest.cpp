// The acoustic shot page with samples appended by the test: the instrument takes the sets
// but sends nothing, so the page is put into its monitor by hand and each batch is delivered
// as a new-data event.
#include "../AcquisitionFixture.h"

#include "modules/acoustic/acquisition/CAcuAcqPage.h"
#include "modules/acoustic/acquisition/CAcuModuleAcqSheet.h"
#include "modules/acoustic/graphs/CBackgroundChannelGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "app/shell/SheetRegistry.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"

#include <cmath>
#include <functional>

namespace {

using acqtest::AcquisitionFixture;
using P = CAcuAcqPage;

// A shot runs in a fixed order: OpenMonitoring, FireUntilPulse, a queued answer for the save
// dialog, then Feed until the record is full. Samples go into the shot set's channel 15 and each
// event is dispatched directly, not posted, so the page's state can be read as soon as a helper
// returns. The base TearDown closes a sheet left open and puts the replaced driver factory back.
class AcuAcqPageTest : public AcquisitionFixture {
protected:
    void SetUp() override
    {
        AcquisitionFixture::SetUp();
        // Has to follow the base SetUp, which creates the acquisition manager used here, and to
        // come before a page is opened, so that the page's starts reach the hand-fed driver.
        UseHandFedDriver();
    }
    // The monitor the instrument would have started.
    CAcuAcqPage* OpenMonitoring()
    {
        CAcuAcqPage* page = Open();
        page->StartPreShotMonitor();
        page->AttachMonitorGraph();
        return page;
    }
    static std::string Text(CWnd* page, int id)
    {
        CWnd* item = page->GetDlgItem(id);
        return item ? item->GetWindowText() : "<none>";
    }
    // Needs a live shot set: the page has none before a shot test is made or after a data set has
    // taken the test over.
    static CChannel* ShotChannel(CAcuAcqPage* page) { return page->GetShotSet()->FindChannelById(15); }
    // Feeds the shot channel in batches of `batch` from the generator, one event each, until
    // `count` samples went in or `stop` holds.
    int Feed(CAcuAcqPage* page, int count, int batch, const std::function<double(int)>& value,
             const std::function<bool()>& stop = {})
    {
        int fed = 0;
        while (fed < count && !(stop && stop())) {
            std::vector<double> v;
            // The last batch is cut to what is left: a count of 2500 in batches of 1000 goes in as
            // 1000, 1000 and 500.
            for (int i = 0; i < batch && fed + i < count; ++i)
                v.push_back(value(m_sample + i));
            // The index runs on across calls, so `value` sees the sample's position since FIRE and
            // not its position in this call.
            m_sample += static_cast<int>(v.size());
            fed += static_cast<int>(v.size());
            // The event of the previous batch may have ended the shot and taken the set away, and
            // ShotChannel would then go through a null pointer.
            if (!page->GetShotSet())
                break;
            Append(ShotChannel(page), v);
            DeliverNewData();
        }
        return fed;
    }
    void Fire(CAcuAcqPage* page)
    {
        page->SendMessage(P::WM_FIRE_OR_ABORT);
        // Reset only after the message has been handled, so that index 0 is the first sample of
        // the new shot.
        m_sample = 0;
    }
    // FIRE, 1.6 s of quiet (the solenoid opens after 1.5 s), then `before` more quiet samples
    // and the batch holding the pulse.
    void FireUntilPulse(CAcuAcqPage* page, int before, const std::vector<double>& pulseBatch)
    {
        Fire(page);
        // A ramp rather than zeros: each quiet sample has a value of its own, so a test can tell
        // which one landed where in the trace. At sample 2399 it has reached only 0.002399, far
        // below the 0.1 that the pulse must pass.
        Feed(page, 1600, 100, [](int i) { return 1e-6 * i; });
        ASSERT_EQ(page->GetState(), P::kWaitingForPulse);
        Feed(page, before, 100, [](int i) { return 1e-6 * i; });
        ASSERT_EQ(page->GetState(), P::kWaitingForPulse);
        // The whole batch goes in under one event, so the page has to find the pulse inside it and
        // split the samples there. The index is moved on by hand, as Feed would do.
        Append(ShotChannel(page), pulseBatch);
        m_sample += static_cast<int>(pulseBatch.size());
        DeliverNewData();
    }
    std::vector<double> SecondaryTrace(CAcuAcqPage* page) const
    {
        CXData* d = page->GetSecondarySet()->FindChannelById(15)->GetSignalData();
        // The write position is in bytes and a sample is an 8-byte double: 12016 bytes are 1502
        // samples.
        std::vector<double> v(static_cast<size_t>(d->GetWritePosition() / 8));
        d->GetDataSection(v.data(), 0, static_cast<int32_t>(v.size()), false);
        return v;
    }
    void QueueSave(const std::string& description = "First shot")
    {
        // Must be queued before the samples are fed, because the save dialog opens while the event
        // that completes the record is being handled. The description is captured by value since
        // the lambda runs after this method has returned.
        m_script.QueueDialog([description](CDialog& d) {
            if (auto* dlg = dynamic_cast<CSaveAcquiredDataSetDlg*>(&d))
                dlg->GetTestDescription().SetWindowText(description);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
    }
    void QueueCancel()
    {
        m_script.QueueDialog([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
    }

    // Index since FIRE of the next sample to append; Feed and FireUntilPulse advance it, Fire sets
    // it to 0.
    int m_sample = 0;
};

TEST_F(AcuAcqPageTest, SheetHoldsTheAcousticPageAndIsRegistered)
{
    CAcuModuleAcqSheet::RegisterSheet();
    EXPECT_TRUE(SheetRegistry::Contains("CAcuModuleAcqSheet"));
    // Open and not OpenMonitoring: the monitor is not started by hand, so the page shows what
    // opening alone leaves on it.
    CAcuAcqPage* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_sheet->GetPageCount(), 1);
    EXPECT_EQ(page->GetCaption(), "Acoustic");
    EXPECT_EQ(page->GetHelpContextId(), 19);
    // No instrument answers: the message, the banner, FIRE disabled.
    EXPECT_EQ(Text(page, P::IDC_INSTRUCTIONS), P::kNotRespondingText);
    EXPECT_EQ(Text(page, P::IDC_GRAPH_FRAME), P::kErrorBanner);
    EXPECT_FALSE(page->GetDlgItem(P::IDC_FIRE)->IsWindowEnabled());
    // SetUp creates the sensor manager but selects no transducer in it.
    EXPECT_EQ(Text(page, P::IDC_SENSOR_LINE), "Pressure Transducer:  NOT SELECTED");
    EXPECT_EQ(Text(page, P::IDC_GUN_LINE), "Well Gun:  Explosion Pulse ");
    SavePicture(m_sheet->GetWidget(), "acuacq_not_responding");
}

TEST_F(AcuAcqPageTest, PressureSensorLineAndTemperatureByRangeClass)
{
    // A coefficient count of -1 lets the fixture choose by range class, six for classes 3 and 6
    // and three for the others. PR4001 is forced to three to show a transducer that lacks some.
    struct Case {
        const char* serial;
        int coefficients;
        std::string line;
        bool temperature;
        bool sensorKept;
    } cases[] = {
        {"PR2000", -1, "Pressure Transducer: PR2000", false, true},
        {"PR4000", -1, "Pressure Transducer: PR4000", true, true},
        // The range class stays the transducer's; the page keeps no sensor.
        {"PR4001", 3, " ERROR!: Coeficients are missing!", true, false},
    };
    for (const Case& c : cases) {
        // Selected before the sheet is opened, because the missing coefficients are already
        // reported on opening, ahead of the monitor start below.
        SelectPressureSensor(c.serial, c.coefficients);
        CAcuAcqPage* page = Open();
        if (!c.sensorKept) {
            EXPECT_EQ(Text(page, P::IDC_INSTRUCTIONS), P::kMissingCoefficientsText);
        }
        page->StartPreShotMonitor();
        EXPECT_EQ(Text(page, P::IDC_SENSOR_LINE), c.line);
        EXPECT_EQ(page->GetPressureSensor() != nullptr, c.sensorKept) << c.serial;
        EXPECT_EQ(page->GetDlgItem(P::IDC_TEMPERATURE)->IsWindowEnabled() != 0, c.temperature) << c.serial;
        EXPECT_TRUE(page->GetDlgItem(P::IDC_PRESSURE)->IsWindowVisible());
        // Channel 4 is the pressure channel; without an accepted transducer the monitor set is
        // built without it.
        EXPECT_EQ(page->GetMonitorSet()->FindChannelById(4) != nullptr, c.sensorKept);
        CloseSheet();
    }
}

TEST_F(AcuAcqPageTest, RecordLengthAndShotRingFollowTheDeepestDepth)
{
    constexpr double kNone = CDataInfo::kMissingDouble;
    // The expected record is 3.003 samples per foot of the greater depth, cut to a whole number
    // and at least 2500: 6000 ft gives 18018, while 500 ft would give 1501 and gets 2500. With
    // neither depth known the result is that of 10000 ft. The ring is 1.25 times the record, at
    // least 15000, plus the 1500 samples before the pulse: 18018 gives 22522 + 1500, and 2500
    // gives 15000 + 1500.
    struct Case {
        double formation, pump;
        int record;
        int ring;
    } cases[] = {
        {kNone, kNone, 30030, 37537 + 1500},
        {5000, 6000, 18018, 22522 + 1500},
        {6000, 5000, 18018, 22522 + 1500},
        {500, kNone, 2500, 16500},
    };
    CAcuAcqPage* page = OpenMonitoring();
    for (const Case& c : cases) {
        Well()->m_pdoDatumDepth = c.formation;
        Well()->m_pdoPumpDepth = c.pump;
        // The lengths are fixed when the shot test is made, so each pair of depths needs a new
        // one.
        page->CreateShotTest();
        EXPECT_EQ(page->GetRecordLength(), c.record) << c.formation << " " << c.pump;
        EXPECT_EQ(ShotChannel(page)->GetSignalData()->GetCapacity(), c.ring);
        EXPECT_EQ(page->GetPreTrigger(), 1500);
    }
    // The test the page records.
    CTest* test = page->GetShotTest();
    EXPECT_EQ(test->GetType(), "ACCOUSTIC");
    EXPECT_EQ(test->GetSubType(), "SINGLESHOT");
    EXPECT_EQ(test->GetDescription(), "Acoustic Test");
    auto* analysis = dynamic_cast<CQFTestAnalysis*>(test->GetTestAnalysis());
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->m_Kick.threshold, 100.0);
    EXPECT_EQ(analysis->m_strWellState, "Producing");
}

TEST_F(AcuAcqPageTest, NoiseWindowCountsBlockExtremes)
{
    for (const auto& [swing, noisy] : {std::pair{0.003, true}, std::pair{0.002, false}}) {
        // Ten blocks of 50 samples, each with one high and one low extreme, so every block swings
        // by twice `swing`: 0.006 counts as noise and 0.004 does not.
        std::vector<double> w(500, 0.0);
        for (int b = 0; b < 10; ++b) {
            w[static_cast<size_t>(b * 50 + 10)] = swing;
            w[static_cast<size_t>(b * 50 + 30)] = -swing;
        }
        double hi = 0, lo = 0;
        EXPECT_EQ(CBaseShotAcqPage::IsNoisy(w.data(), 500, hi, lo), noisy) << swing;
        EXPECT_DOUBLE_EQ(hi, swing);
        EXPECT_DOUBLE_EQ(lo, -swing);
    }
    // One warning per monitor start, and the peak-to-peak shown in mV.
    CAcuAcqPage* page = OpenMonitoring();
    CChannel* noise = page->GetMonitorSet()->FindChannelById(15);
    auto noisy = [] {
        std::vector<double> v(250);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = (i % 50 == 10) ? 0.003 : (i % 50 == 30 ? -0.003 : 0.0);
        return v;
    }();
    // Six batches hold 1,500 noisy samples, three times the window tried above, and still only one
    // box may appear. Each batch of 250 counts as one second, hence the 6.0 s, and the swing from
    // -0.003 to 0.003 reads as 6.0 mV.
    for (int i = 0; i < 6; ++i) {
        Append(noise, noisy);
        DeliverNewData();
    }
    EXPECT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].text, P::kNoiseWarning);
    EXPECT_DOUBLE_EQ(page->GetPeakToPeak(), 6.0);
    EXPECT_DOUBLE_EQ(page->GetElapsedSeconds(), 6.0);
    page->StartPreShotMonitor();
    // Looked up again after the restart, so that no pointer from the earlier monitor set is used.
    noise = page->GetMonitorSet()->FindChannelById(15);
    for (int i = 0; i < 2; ++i) {
        Append(noise, noisy);
        DeliverNewData();
    }
    EXPECT_EQ(m_script.Boxes().size(), 2u);
}

TEST_F(AcuAcqPageTest, FirePressedTwiceAbortsToTheMonitor)
{
    CAcuAcqPage* page = OpenMonitoring();
    ASSERT_EQ(page->GetState(), P::kMonitoring);
    // One message serves both purposes: the first starts the shot and the second, finding it
    // started, aborts it. Both are waiting in the queue before either is handled.
    page->PostMessage(P::WM_FIRE_OR_ABORT);
    page->PostMessage(P::WM_FIRE_OR_ABORT);
    QApplication::processEvents();
    EXPECT_EQ(page->GetState(), P::kMonitoring);
    EXPECT_EQ(Text(page, P::IDC_FIRE), P::kFireText);
    // Clicking FIRE posts the message, so the shot starts after the click.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_FIRE, BN_CLICKED), 0);
    EXPECT_EQ(page->GetState(), P::kMonitoring);
    QApplication::processEvents();
    EXPECT_EQ(page->GetState(), P::kFirePressed);
    EXPECT_EQ(Text(page, P::IDC_FIRE), P::kAbortShotText);
}

// The pulse is the first sample strictly beyond the threshold: either side for an explosion
// gun, only above it for an implosion gun; 1,500 samples before it are kept.
TEST_F(AcuAcqPageTest, PulseDetectionByGunType)
{
    // `at` is the index of the pulse in its batch. The batches hold values of exactly 0.1 or -0.1
    // ahead of the pulse, which must not trigger; the implosion batch also starts with -0.5, which
    // only an explosion gun would take.
    struct Case {
        int gunType;
        std::vector<double> batch;
        double pulse;
        int at;
        bool transducer;
    } cases[] = {
        {0, {0.0, 0.1, -0.1, 0.12, 0.3}, 0.12, 3, false},
        {0, {0.05, -0.1000001, 0.2}, -0.1000001, 1, false},
        {1, {-0.5, 0.1, 0.11, 0.3}, 0.11, 2, false},
        // A transducer whose own pulse flag was never set: the gun type decides.
        {0, {0.05, -0.2, 0.2}, -0.2, 1, true},
    };
    for (const Case& c : cases) {
        m_sensors->SetGunType(c.gunType);
        // Nothing between the cases undoes the selection, so the transducer case stands last.
        if (c.transducer)
            SelectPressureSensor("PR2000");
        CAcuAcqPage* page = OpenMonitoring();
        FireUntilPulse(page, 800, c.batch);
        ASSERT_EQ(page->GetState(), P::kRecording) << c.gunType;
        const std::vector<double> trace = SecondaryTrace(page);
        // The trace starts 1500 samples before the pulse and runs to the end of the batch: in the
        // first case, with the pulse at 3 of 5 samples, that is 1500 + 2 = 1502.
        ASSERT_EQ(trace.size(), 1500u + c.batch.size() - c.at);
        EXPECT_DOUBLE_EQ(trace[1500], c.pulse);
        // 0.8 s after the solenoid opened (2.4 s after FIRE): the samples before are those
        // the gun had not yet reached.
        const int pulseSample = 1600 + 800 + c.at;
        EXPECT_DOUBLE_EQ(trace[0], 1e-6 * (pulseSample - 1500));
        // The batch's own samples ahead of the pulse come right before index 1500, in order; for
        // `at` 3 they fill 1497 to 1499, and the last ramp sample, number 2399, sits at 1496.
        for (int k = 0; k < c.at; ++k)
            EXPECT_DOUBLE_EQ(trace[static_cast<size_t>(1500 - c.at + k)], c.batch[static_cast<size_t>(k)]);
        EXPECT_DOUBLE_EQ(trace[static_cast<size_t>(1499 - c.at)], 1e-6 * (1600 + 800 - 1));
        EXPECT_EQ(page->GetShotSet()->GetSensor()->IsExplosionPulse(), c.gunType == 0);
        CloseSheet();
    }
}

TEST_F(AcuAcqPageTest, ShotGraphFollowsTheTraceOnlyForShortRecords)
{
    for (const auto& [depth, rescales] : {std::pair{10000.0, 0}, std::pair{6000.0, 1}}) {
        Well()->m_pdoDatumDepth = depth;
        CAcuAcqPage* page = OpenMonitoring();
        FireUntilPulse(page, 300, {0.5, 0.2});
        // Cancelling the save returns the page to the monitor, which is what ends the feeding
        // below; 40000 samples are more than the longest record of 30030.
        QueueCancel();
        Feed(page, 40000, 2000, [](int i) { return 0.01 * std::sin(i * 0.05); },
             [&] { return page->GetState() == P::kMonitoring; });
        EXPECT_EQ(page->GetShotGraphRescales(), rescales) << depth;
        EXPECT_EQ(page->GetState(), P::kMonitoring);
        CloseSheet();
    }
}

TEST_F(AcuAcqPageTest, NoPulseWithinTwoMinutesReturnsToTheMonitor)
{
    CAcuAcqPage* page = OpenMonitoring();
    Fire(page);
    // 1600 samples carry the shot past the solenoid's opening, 120000 are the two minutes at 1000
    // a second, and one more batch of 2000 leaves room for the timeout to be noticed.
    Feed(page, 1600 + 120000 + 2000, 2000, [](int) { return 0.0; },
         [&] { return page->GetState() == P::kMonitoring; });
    EXPECT_EQ(page->GetState(), P::kMonitoring);
    ASSERT_EQ(m_script.Boxes().size(), 1u);
    EXPECT_EQ(m_script.Boxes()[0].text,
              "SHOT PULSE Was Not Detected!\n\nWaited 120.00 seconds for the detection of PULSE.");
    EXPECT_EQ(m_script.Tones(), (std::vector<UiScript::Tone>{{1025, 100}}));
}

// OK in the save dialog: the date and method of the determination by the well state, and on
// to Analyze Test unless the advanced analysis is on.
TEST_F(AcuAcqPageTest, SavedShotWritesTheDeterminationAndMovesOn)
{
    struct Case {
        const char* state;
        bool advanced;
    } cases[] = {{"Producing", false}, {"Static", true}};
    const std::string today = CTime::GetCurrentTime().Format("%m/%d/%Y");
    for (const Case& c : cases) {
        m_prefs->SetAdvAnalysis(c.advanced);
        // A shallow well gives the shortest record, 2500 samples. The pulse batch brings 3 of them
        // and two batches of 1000 make 2003, so the third batch completes the record and opens the
        // save dialog.
        Well()->m_pdoDatumDepth = 500;
        CAcuAcqPage* page = OpenMonitoring();
        page->SetWellState(c.state);
        FireUntilPulse(page, 0, {0.5, 0.4, 0.3});
        QueueSave();
        // Forgets the messages of the case before; its step to Analyze Test would otherwise be
        // counted in the advanced case, which expects none.
        m_frame.got.clear();
        Feed(page, 3000, 1000, [](int i) { return 0.02 * std::sin(i * 0.1); },
             [&] { return page->GetShotTest() == nullptr; });
        EXPECT_EQ(page->GetShotTest(), nullptr) << "the data set owns the test now";
        ASSERT_NE(m_session->GetDataSet(), nullptr);
        const bool producing = std::string(c.state) == "Producing";
        EXPECT_EQ(Well()->m_pdoProducingBHPDate, producing ? today : std::string());
        EXPECT_EQ(Well()->m_pdoStaticBHPMethod, producing ? std::string() : "Acoustic");
        // Lets posted messages reach the recording window before they are counted.
        QApplication::processEvents();
        EXPECT_EQ(m_frame.Count(appmsg::kGoToStep, 4), c.advanced ? 0 : 1);
        // The saved trace: 1,500 samples before the pulse and the record after it.
        CTest* saved = m_session->GetTest("ACCOUSTIC");
        ASSERT_NE(saved, nullptr);
        CChannel* trace = saved->FindChannelById("SHOT", 15);
        ASSERT_NE(trace, nullptr);
        EXPECT_GE(trace->GetSignalCount(), 1500 + 2500);
        double sample = 0;
        trace->GetSignalSection(&sample, 1500, 1, false);
        EXPECT_DOUBLE_EQ(sample, 0.5);
        EXPECT_EQ(page->GetState(), P::kRecording) << "no transducer: no build-up";
        CloseSheet();
        // Both cases use the same well record, and the static case expects the producing date to
        // be empty.
        Well()->m_pdoProducingBHPDate.clear();
        Well()->m_pdoProducingBHPMethod.clear();
    }
}

// A save that fails keeps the test on the page and says so.
TEST_F(AcuAcqPageTest, UnsavedShotStaysOnThePage)
{
    Well()->m_pdoDatumDepth = 500;
    CAcuAcqPage* page = OpenMonitoring();
    // Changing the file name after the well has been opened is what makes the save fail, although
    // the dialog is answered with OK.
    m_session->GetBWF_Mgr()->SetFileName("");
    FireUntilPulse(page, 0, {0.5});
    QueueSave();
    // Here the return to the monitor ends the feeding, since the page still holds its test and a
    // wait for that to go would run to the full count.
    Feed(page, 3000, 1000, [](int) { return 0.0; }, [&] { return page->GetState() == P::kMonitoring; });
    EXPECT_EQ(page->GetState(), P::kMonitoring);
    ASSERT_NE(page->GetShotTest(), nullptr);
    EXPECT_EQ(Text(page, P::IDC_INSTRUCTIONS), P::kNotSavedText);
    EXPECT_EQ(Well()->m_pdoProducingBHPDate, "");
    // Without this a step message still in the queue would go unseen and the count of 0 would
    // prove nothing.
    QApplication::processEvents();
    EXPECT_EQ(m_frame.Count(appmsg::kGoToStep, 4), 0);
}

} // namespace
