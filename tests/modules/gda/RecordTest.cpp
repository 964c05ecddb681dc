// The general-acquisition recording on a scripted instrument: the test built from the
// configuration, the live pages' status and buttons, the data events, the values stored, the
// automatic saves and the save dialog's two answers, with pictures of the live pages under
// test-output/gda/.
#include "GdaFixture.h"

#include "app/graphs/CSnapShotGraph.h"
#include "app/graphs/CStaticGraph.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/sheets/CMessagePage.h"
#include "instrument/CBkgndAcqProcess.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/gda/acquisition/CGdaAcqQCPage.h"
#include "modules/gda/acquisition/CGdaModuleAcqSheet.h"
#include "platform/chart/QCStaticData.h"
#include "platform/core/datetime/COleDateTimeSpan.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/windows/CWnd.h"
#include "platform/ui/windows/WindowHandle.h"
#include "instrument/usb/CModelVDrvr.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "simulator/CSimulatedInstrument.h"

#include <QImage>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <functional>
#include <thread>

using namespace gdatest;

namespace {

// The main window of the sheet: it keeps what was posted to it.
class Frame : public CWnd {
public:
    // The frame needs a widget of its own because Open() passes its handle to the sheet's host.
    Frame() { Own(new QWidget); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The entry is kept before the base class handles the message. Only the message and its
        // lParam are stored, so a test can compare the last entry with {1125, 4} but can't check
        // the wParam.
        posted.push_back({message, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<UINT, LPARAM>> posted;
};

// A casing-pressure build-up holding the instrument; it lets it go when asked, or not.
class BuildUp : public CBkgndAcqProcess {
public:
    // The flag settles the one question that matters to the sheet: AskStop() answers 1 if the
    // instrument may be taken over and 0 if not. IsComplete() stays 0, so the process never
    // reports itself finished.
    explicit BuildUp(bool letGo) : m_letGo(letGo) {}
    int ProcessData() override { return 0; }
    int Begin() override { return 1; }
    int End() override { return 1; }
    int IsComplete() override { return 0; }
    int AskStop() override { return m_letGo ? 1 : 0; }
    // With letGo false, this text is what the sheet's message page is expected to show, character
    // for character.
    std::string GetBusyText() override { return "Build-up in progress"; }

private:
    bool m_letGo;
};

// Fixed answers for the host's questions about modes and steps. Open() hands the object to
// SheetHost::For together with the frame.
struct Modes {
    int GetMode() const { return 0; }
    int GetStep(int) const { return 3; }
    int SetActivePage(int, int, int) { return 1; }
};

// The ASSERT checks leave only this helper when they fail. The test is marked as failed, but the
// calling test body carries on.
void Save(QWidget* widget, const std::string& name)
{
    ASSERT_NE(widget, nullptr);
    const QImage image = widget->grab().toImage();
    ASSERT_TRUE(image.save(QString::fromStdString(testsupport::SharedDir("gda") + "/" + name)));
}

// Fixture for the sheet on the scripted driver. Open() builds and shows the sheet, Record() feeds
// it, and AnswerSaveDialog() prepares the answer to the dialog that stopping a recording brings
// up. A test has to finish its changes to cfg before Open() if the sheet is to be built from them.
class GdaRecord : public GdaFixture {
protected:
    void TearDown() override
    {
        // The sheet goes before the base fixture is torn down, window first and then the object.
        // The check is needed because one test never opens a sheet and another has already reset
        // it in its loop.
        if (sheet)
            sheet->DestroyWindow();
        sheet.reset();
        GdaFixture::TearDown();
    }
    void Open()
    {
        sheet = std::make_unique<CGdaModuleAcqSheet>(nullptr, 0);
        sheet->SetHost(SheetHost::For(frame.GetSafeHwnd(), modes));
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(900, 640);
        sheet->GetWidget()->show();
    }
    // n samples in blocks, each followed by the data event.
    void Record(int n, int block = 30)
    {
        // Whole blocks are pushed, so n is rounded up to a multiple of the block: 300 gives ten
        // events of 30 samples, while 100 would give four events and 120 samples. The callback is
        // called directly here, without the scheduler.
        for (int i = 0; i < n; i += block) {
            driver->Push(block);
            sheet->OnDataCallback();
        }
    }
    // Index 0 is the load channel 10 and index 1 the temperature channel 12 in the default
    // configuration. at() throws when the sheet shows only a message and has no channel pages.
    CGdaAcqQCPage* Page(int i) const { return sheet->GetChannelPages().at(static_cast<size_t>(i)); }
    std::string Status(int i) const { return Page(i)->GetDlgItem(CGdaAcqQCPage::IDC_STATUS)->GetWindowText(); }
    bool Enabled(int i, int id) const { return Page(i)->GetDlgItem(id)->IsWindowEnabled() != 0; }
    // Call this before OnStop(), since the dialog is answered from the queue while OnStop() runs.
    // The button is captured by value because the lambda runs after this function has returned.
    void AnswerSaveDialog(int button)
    {
        script.QueueDialog([button](CDialog& dialog) {
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
    }

    // The frame and modes are declared before the sheet, so they are destroyed after it and the
    // host the sheet was given stays valid for the sheet's whole life.
    Frame frame;
    Modes modes;
    std::unique_ptr<CGdaModuleAcqSheet> sheet;
};

// The same sheet on the simulated USB instrument under the real acquisition manager and
// driver: samples arrive from the driver's threads, on a faster clock.
class GdaRecordOnSimulator : public GdaRecord {
protected:
    // Ten times real time: 300 samples at 30 per second are 10 s for the instrument but about one
    // second of waiting, well inside the 20 s limits the test gives RunUntil().
    static constexpr double kSpeed = 10.0;

    void SetUp() override
    {
        GdaRecord::SetUp();
        // The driver's waits run on the program's clock.
        CProgramClock::SetRunning();
        // The base fixture has already set up a manager with the scripted driver. It is removed
        // before the USB driver is registered, and the driver pointer is cleared with it, so
        // Record(), which pushes through that pointer, can't be used in this fixture.
        CDA_Mgr::DeleteDA_Mgr();
        driver = nullptr;
        // The USB driver itself (the scripted one may have been entered before it ever was).
        CDriverRegistry::Exchange(CDA_Mgr::kModelK3, [](const WindowHandle& window) -> std::unique_ptr<CBaseDrvr> {
            return std::make_unique<CModelVDrvr>(window);
        });
        CTimeScale::SetSpeed(kSpeed);
        profile = std::make_unique<CProfileFile>(dir + "sim.ini");
        // The link gets its receiver before the manager is given the window, so it is complete
        // when the driver threads begin to post to it.
        link->receiver = &receiver;
        sim = std::make_unique<CSimulatedInstrument>("Model K3", *profile);
        ASSERT_TRUE(sim->Start()) << sim->GetLastError();
        da = CDA_Mgr::CreateDA_Mgr();
        da->SetDriverName(CDA_Mgr::kModelK3);
        da->SetNotifyWindow(WindowHandle(link));
    }
    void TearDown() override
    {
        // The order matters: the sheet closes while its manager still exists, then the manager
        // goes, then the link loses its receiver, and only then does the simulator stop. The speed
        // is set back because it is a program-wide setting that would otherwise carry over into
        // later tests. The base TearDown() then finds no sheet left to close.
        if (sheet)
            sheet->DestroyWindow();
        sheet.reset();
        CDA_Mgr::DeleteDA_Mgr();
        {
            // The link is shared with the driver's threads, so the receiver is changed only under
            // its lock, before the QObject it points to is destroyed.
            std::lock_guard<std::mutex> hold(link->lock);
            link->receiver = nullptr;
        }
        if (sim)
            sim->Stop();
        CTimeScale::SetSpeed(1.0);
        GdaRecord::TearDown();
    }
    // Hands every new-data message the driver posted to the scheduler, as the main frame
    // does, until `done` or the real time runs out.
    bool RunUntil(const std::function<bool()>& done, int realMs)
    {
        // The deadline uses the steady clock, so neither the speeded-up time scale nor the
        // program's clock shortens or stretches it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        // The condition is tested before the deadline and before any dispatch, so a condition that
        // already holds returns true at once and leaves the pending messages untouched.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::vector<int> keys;
            {
                // The keys are copied out under the lock and dispatched after it is released.
                // Dispatching runs the sheet's own processing, and holding the lock for that long
                // would keep the driver's threads from posting.
                std::lock_guard<std::mutex> hold(link->lock);
                for (const auto& p : link->pending)
                    if (p.message == CModelVDrvr::kDataMessage)
                        keys.push_back(static_cast<int>(p.lParam));
                // The whole list is emptied, so messages other than new-data ones are dropped here
                // without being dispatched.
                link->pending.clear();
            }
            for (int key : keys)
                CSCH_Mgr::GetSCH_Mgr()->Dispatch(key);
        }
        return true;
    }
    // The channel is looked up afresh on each call because a cancelled recording gives the sheet a
    // new test with new channels. A missing set or channel counts as 0, so a wait on it simply
    // goes on.
    int Count(int channel) const
    {
        const CChannel* c = sheet->GetAcqSet() ? sheet->GetAcqSet()->FindChannelById(channel) : nullptr;
        return c ? c->GetSignalCount() : 0;
    }

    std::unique_ptr<CProfileFile> profile;
    QObject receiver;
    std::shared_ptr<uidetail::WindowLink> link = std::make_shared<uidetail::WindowLink>();
    std::unique_ptr<CSimulatedInstrument> sim;
};

} // namespace

TEST_F(GdaRecord, TheTestFollowsTheSlotsAndTheExcitation)
{
    auto test = CGdaModuleAcqSheet::BuildTest(*cfg, true, kExcitationVolts);
    EXPECT_EQ(test->GetType(), "GEN_DATA_ACQ");
    EXPECT_EQ(test->GetSubType(), "GDA");
    EXPECT_EQ(test->GetDescription(), "General Data Acquisition Test");
    CAcqSet* set = test->GetAcqSet(0);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), "GDA");
    ASSERT_EQ(set->GetChannelCount(), 3);  // "-- NONE --" gives no channel
    const CChannel* excitation = set->GetChannel(0);
    EXPECT_EQ(excitation->GetId(), 11);
    EXPECT_EQ(excitation->GetName(), "EXCITATION");
    EXPECT_EQ(excitation->GetSignalUnits(), "V");
    // The excitation is measured live but not stored with the data set; after a save and reload
    // its channel is still there with no samples.
    EXPECT_EQ(excitation->GetSignalData()->GetFlags() & CXData::kPersistent, 0u);
    const CChannel* load = set->GetChannel(1);
    EXPECT_EQ(load->GetId(), 10);
    EXPECT_EQ(load->GetLabel(), "Channel [10] Pres./Load");
    // Ratio mode divides the signal by the excitation, here the one measured on channel 11,
    // instead of a fixed voltage.
    EXPECT_TRUE(load->IsRatioMode());
    EXPECT_FALSE(load->IsFixedExcitation());
    EXPECT_EQ(load->GetExcitationChannelNumber(), 11);
    EXPECT_TRUE(load->IsUseEngUnits());
    EXPECT_EQ(load->GetEngUnits(), "lbs");
    EXPECT_EQ(load->GetCalScale(), 1.0);  // a scale of 0 is taken as 1
    EXPECT_EQ(load->GetCoefficient(2), 3.0);
    EXPECT_NE(load->GetSignalData()->GetFlags() & CXData::kPersistent, 0u);
    EXPECT_EQ(load->GetSignalData()->GetCapacity(), 600);  // 30/s x 4 x 5 s
    const CChannel* temp = set->GetChannel(2);
    EXPECT_EQ(temp->GetLabel(), "Channel [12] Temp./Accel.");
    EXPECT_EQ(temp->GetSignalUnits(), "V");
    EXPECT_FALSE(temp->IsUseEngUnits());

    // Without a measured excitation: no excitation channel, the fixed voltage.
    auto fixed = CGdaModuleAcqSheet::BuildTest(*cfg, false, kExcitationVolts);
    // With the excitation channel gone the others move up by one, so the load is now at index 0
    // instead of 1.
    ASSERT_EQ(fixed->GetAcqSet(0)->GetChannelCount(), 2);
    EXPECT_TRUE(fixed->GetAcqSet(0)->GetChannel(0)->IsFixedExcitation());
    EXPECT_EQ(fixed->GetAcqSet(0)->GetChannel(0)->GetExcitation(), kExcitationVolts);

    // Channel 11 stays in volts though normalised; the special slot by its sample type.
    Slot(1, "[11] Excitation", "", 1, 0);
    // Two blanks follow the bracket in this name, and the channel must still be found under id 9
    // below.
    Slot(7, "[9]  Current", "Amps", 0, 0);
    for (const auto& [type, flag] : {std::pair{1, CChannel::kCounterChannel}, std::pair{0, CChannel::kDifferenceChannel}}) {
        cfg->SetSpecialChnlType(type);
        auto special = CGdaModuleAcqSheet::BuildTest(*cfg, true, kExcitationVolts);
        CAcqSet* s = special->GetAcqSet(0);
        // The slot's channel 11 is read by position, as the excitation channel that BuildTest()
        // puts at index 0 carries the id 11 as well.
        EXPECT_FALSE(s->GetChannel(2)->IsRatioMode());
        EXPECT_EQ(s->GetChannel(2)->GetSignalUnits(), "V");
        const CChannel* amps = s->FindChannelById(9);
        ASSERT_NE(amps, nullptr);
        // Both bits are masked together, so the check also fails if the other flag is set: type 1
        // must give the counter flag without the difference flag, and type 0 the reverse.
        EXPECT_EQ(amps->GetFlags() & (CChannel::kCounterChannel | CChannel::kDifferenceChannel), flag);
    }
}

TEST_F(GdaRecord, PagesStatusAndButtonsFollowTheLink)
{
    Open();
    ASSERT_EQ(sheet->GetPageCount(), 2);
    EXPECT_TRUE(sheet->IsRegistered());
    EXPECT_EQ(Page(0)->GetTabTitle(), "CH [10] Pres./Load");
    EXPECT_EQ(Page(1)->GetTabTitle(), "CH [12] Temp./Accel.");
    EXPECT_EQ(Page(0)->BuildCaption(), "Channel [10]: Load (lbs)");
    EXPECT_EQ(Page(1)->BuildCaption(), "Channel [12] Temp./Accel. (V)");
    sheet->SetActivePage(0);
    EXPECT_EQ(Status(0), "DISPLAYING Data, Press START button to start recording.");
    EXPECT_TRUE(Enabled(0, CGdaAcqQCPage::IDC_START));
    EXPECT_FALSE(Enabled(0, CGdaAcqQCPage::IDC_STOP));
    EXPECT_FALSE(Enabled(0, CGdaAcqQCPage::IDC_RESET));
    Record(300);
    Save(sheet->GetWidget(), "gda_acq_displaying.png");
    Page(0)->OnStart();
    EXPECT_EQ(Status(0), "RECORDING Data, Press STOP button to stop recording.");
    EXPECT_FALSE(Enabled(0, CGdaAcqQCPage::IDC_START));
    EXPECT_TRUE(Enabled(0, CGdaAcqQCPage::IDC_STOP));
    // 23 blocks of 30 samples, 23 s at 30 per second, so the pictures show a record longer than
    // one 5 s window.
    Record(690);
    sheet->SetActivePage(1);
    Save(sheet->GetWidget(), "gda_acq_recording_temp.png");
    sheet->SetActivePage(0);
    Save(sheet->GetWidget(), "gda_acq_recording_load.png");
    driver->LoseLink();
    Page(0)->OnRescaleGraph();
    EXPECT_EQ(Status(0), "ERROR: *** Tarnivo connection failed!\"");
    for (int id : {CGdaAcqQCPage::IDC_START, CGdaAcqQCPage::IDC_STOP, CGdaAcqQCPage::IDC_RESET})
        EXPECT_FALSE(Enabled(0, id)) << id;
    // Rescaling only concerns the graph already drawn, so it stays available without a link,
    // unlike the three buttons that control the recording.
    EXPECT_TRUE(Enabled(0, CGdaAcqQCPage::IDC_RESCALE));
}

TEST_F(GdaRecord, WithoutTheInstrumentOrAChannelOnlyAMessageIsShown)
{
    enum class Case { HeldByBuildUp, LinkFails, NoChannel };
    // NoChannel has to stay last: it resets the configuration, and the cases after it would then
    // find no channels either.
    const std::pair<Case, const char*> cases[] = {
        {Case::HeldByBuildUp, "Build-up in progress"},
        {Case::LinkFails, "NOTE:\r\n\r\nUnable to establish connection with Tarnivo!\r\n\r\n"
                          "Return to 'F2 - SETUP', Equipment Check and select Trouble Shoot Wizard."},
        {Case::NoChannel, "\r\n\r\nNo Channels defined!"},
    };
    for (const auto& [which, text] : cases) {
        SCOPED_TRACE(text);
        driver->linkUp = which != Case::LinkFails;
        // Cleared for each case so that the check after Open() shows whether this sheet programmed
        // the instrument.
        driver->programmed = 0;
        if (which == Case::NoChannel) {
            cfg->Reset();
            Slot(2, "-- NONE --", "", 0, 0);
        }
        if (which == Case::HeldByBuildUp) {
            da->SetBkgndProcess(std::make_unique<BuildUp>(/*letGo*/ false));
            ASSERT_EQ(da->StartQZ(), 1);
            ASSERT_EQ(da->StartBkgnd(CDA_Mgr::kBkgndPressureBuildUp), 1);
            // Cleared a second time, since starting the link and the build-up may itself have
            // programmed the driver. What counts below is only what the sheet does.
            driver->programmed = 0;
        }
        Open();
        ASSERT_EQ(sheet->GetPageCount(), 1);
        auto* message = dynamic_cast<CMessagePage*>(sheet->GetPageAt(0));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->m_strMessage, text);
        EXPECT_EQ(message->GetCaption(), "Message");
        EXPECT_FALSE(sheet->HasPages());
        EXPECT_FALSE(sheet->IsRegistered());
        EXPECT_EQ(driver->programmed, 0);
        if (which == Case::HeldByBuildUp)
            Save(sheet->GetWidget(), "gda_acq_message.png");
        sheet->DestroyWindow();
        sheet.reset();
        // The build-up keeps its link; a link this sheet started is stopped with it.
        EXPECT_EQ(da->IsConnected(), which == Case::HeldByBuildUp ? 1 : 0);
        if (which == Case::HeldByBuildUp) {
            EXPECT_EQ(da->IsBkgndActive(), 1);
            (void)da->StopBkgnd();
            (void)da->StopQZ();
            // The process is removed once it and the link are stopped, so the next case starts
            // with an idle manager.
            da->DeleteBkgndProcess();
        }
    }
}

TEST_F(GdaRecord, ABuildUpThatLetsTheInstrumentGoGivesThePages)
{
    da->SetBkgndProcess(std::make_unique<BuildUp>(/*letGo*/ true));
    ASSERT_EQ(da->StartQZ(), 1);
    ASSERT_EQ(da->StartBkgnd(CDA_Mgr::kBkgndPressureBuildUp), 1);
    Open();
    // Opening the sheet asked the build-up to stop and it agreed, so the background process has
    // ended and the instrument is programmed with the sheet's own set, as checked below.
    EXPECT_EQ(da->IsBkgndActive(), 0);
    EXPECT_EQ(sheet->GetPageCount(), 2);
    EXPECT_TRUE(sheet->IsRegistered());
    EXPECT_EQ(driver->Programmed(), sheet->GetAcqSet());
}

TEST_F(GdaRecord, DataEventsMoveOneReadBufferAndRefreshOncePerWindow)
{
    Open();
    Page(0)->OnStart();
    // One push larger than the read buffer: the first event takes 2000 samples and leaves 500,
    // which the second event takes.
    driver->Push(2500);
    sheet->OnDataCallback();
    EXPECT_EQ(Page(0)->GetLastReadCount(), 2000);
    sheet->OnDataCallback();
    EXPECT_EQ(Page(0)->GetLastReadCount(), 500);

    // The count is taken as a baseline because the 2500 samples above may already have caused
    // refreshes. The 600 samples that follow arrive in 20 events but may add only four.
    const int before = sheet->GetRefreshCount();
    Record(150 * 4);  // four windows of 30/s x 5 s
    EXPECT_EQ(sheet->GetRefreshCount() - before, 4);
    // The record graph holds every sample, the snapshot the last window.
    EXPECT_EQ(Page(0)->GetRecordPointCount(), 3100);
    ASSERT_NE(Page(0)->GetSnapshotGraph()->GetPlottedSet(), nullptr);
    EXPECT_EQ(Page(0)->GetSnapshotGraph()->GetPlottedSet()->GetCount(), 150);

    // Events queued behind a slow refresh find nothing new: none of them refreshes again.
    const int shown = sheet->GetRefreshCount();
    // Nothing is pushed in this loop, so each call stands for an event whose samples an earlier
    // one has already read.
    for (int i = 0; i < 5; ++i)
        sheet->OnDataCallback();
    EXPECT_EQ(sheet->GetRefreshCount(), shown);
    // Record() raises one event itself and the next line raises another. Together they must add
    // one refresh, although 30 samples are far less than a window of 150.
    Record(30);
    sheet->OnDataCallback();  // the new samples are shown once
    EXPECT_EQ(sheet->GetRefreshCount(), shown + 1);
    EXPECT_EQ(Page(0)->GetRecordPointCount(), 3130);
}

TEST_F(GdaRecord, AnHourOfDisplayKeepsTheRings)
{
    Open();
    // 108,000 samples pass through rings of 600, which is 180 times their size. Nothing is being
    // recorded, so the capacity must not grow.
    Record(30 * 3600);
    for (int i = 0; i < sheet->GetAcqSet()->GetChannelCount(); ++i)
        EXPECT_EQ(sheet->GetAcqSet()->GetChannel(i)->GetSignalData()->GetCapacity(), 600) << i;
}

TEST_F(GdaRecord, StoredValuesAreTheGeneratorsThroughTheConversion)
{
    Open();
    Page(0)->OnStart();
    Record(900);
    // The pointer is taken before OnStop() so that the later checks can prove that this very
    // object, and not a copy, ended up in the data set.
    CTest* test = sheet->GetTest();
    AnswerSaveDialog(IDOK);
    Page(0)->OnStop();
    // The message to the frame is posted, not sent, so it reaches WindowProc() only when the queue
    // is pumped.
    CBase_Page::PumpMessages(5);
    ASSERT_NE(session->GetDataSet(), nullptr);
    EXPECT_GE(session->GetDataSet()->FindTestIndex(test), 0);
    EXPECT_EQ(session->GetTest("GEN_DATA_ACQ"), test);
    ASSERT_FALSE(frame.posted.empty());
    EXPECT_EQ(frame.posted.back(), (std::pair<UINT, LPARAM>{1125, 4}));

    CAcqSet* set = test->GetAcqSet(0);
    const CChannel* load = set->FindChannelById(10);
    const CChannel* temp = set->FindChannelById(12);
    ASSERT_EQ(load->GetSignalCount(), 900);
    EXPECT_EQ(temp->GetSignalCount(), 900);
    EXPECT_EQ(load->GetEngineeringCount(), 900);
    const auto* mvv = static_cast<const double*>(load->GetSignalBuffer());
    const auto* lbs = static_cast<const double*>(load->GetEngineeringBuffer());
    const auto* volts = static_cast<const double*>(temp->GetSignalBuffer());
    for (int k : {0, 1, 450, 899}) {
        // Volts become millivolts per volt of excitation: 0.02 V on a 10 V excitation would be
        // 0.02 * 1000 / 10 = 2 mV/V. The load is then expected to be LoadOf() of that ratio, while
        // the temperature channel stays in plain volts.
        const double x = scenario->Sample(10, k, 30.0) * 1000.0 / kExcitationVolts;
        EXPECT_NEAR(mvv[k], x, 1e-12) << k;
        EXPECT_NEAR(lbs[k], LoadOf(x), 1e-9) << k;
        EXPECT_NEAR(volts[k], scenario->Sample(12, k, 30.0), 1e-12) << k;
    }
}

TEST_F(GdaRecord, AutoSaveAddsTheTestAndCancelTakesItOutOfTheFile)
{
    cfg->SetAutoSave(1);
    cfg->SetSaveMinutes(2);
    Open();
    EXPECT_EQ(session->GetDataSet(), nullptr);
    Page(0)->OnStart();
    CDataSet* dataSet = session->GetDataSet();
    ASSERT_NE(dataSet, nullptr);
    CTest* test = sheet->GetTest();
    EXPECT_EQ(test->GetDescription(), "GDA acq");
    EXPECT_GE(dataSet->FindTestIndex(test), 0);
    const std::string file = session->GetDataSet_Mgr()->GetFileName();
    const std::string path = dir + "MyWells/" + file;
    ASSERT_TRUE(files::Exists(path)) << path;
    // Starting the recording has already written the file. This size, taken before any sample is
    // recorded, is what the later saves are measured against.
    const int64_t first = files::Size(path);

    Record(300);
    EXPECT_EQ(files::Size(path), first);  // not yet due
    // One second past the two minutes configured above. The clock alone is not relied on to save:
    // the block recorded next supplies the data event.
    CProgramClock::Advance(121.0);
    Record(30);
    EXPECT_GT(files::Size(path), first);  // saved again with the samples

    AnswerSaveDialog(IDCANCEL);
    Page(0)->OnStop();
    EXPECT_LT(dataSet->FindTestIndex(test), 0);
    EXPECT_EQ(session->GetTest("GEN_DATA_ACQ"), nullptr);
    // The file is read back from disk, because taking the test out of the data set in memory would
    // not show that the automatically saved copy is gone too.
    auto reopened = session->GetDataSet_Mgr()->LoadDataSet(dir, "MyWells", file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->FindTest("GEN_DATA_ACQ", "GDA"), nullptr);

    // Displaying again on a fresh test, from its first sample.
    EXPECT_NE(sheet->GetTest(), nullptr);
    EXPECT_FALSE(sheet->IsTestKept());
    Record(300);
    // The page must find its channel in the new set. A pointer kept from the cancelled test would
    // differ from this one.
    EXPECT_EQ(Page(0)->FindChannel(), sheet->GetAcqSet()->FindChannelById(10));
    EXPECT_EQ(Status(0), "DISPLAYING Data, Press START button to start recording.");
}

TEST_F(GdaRecordOnSimulator, ARecordingCancelledThenOneKeptWhileTheDriverThreadsRun)
{
    cfg->SetAutoSave(1);
    cfg->SetSaveMinutes(1);
    Open();
    ASSERT_TRUE(sheet->HasPages());
    // Samples are already in the display's rings when recording starts, so the switch happens
    // while the driver's threads are delivering.
    ASSERT_TRUE(RunUntil([&] { return Count(12) > 30; }, 20000)) << "the display brought no samples";

    Page(0)->OnStart();
    CDataSet* dataSet = session->GetDataSet();
    ASSERT_NE(dataSet, nullptr);
    // The position is remembered because the cancel must bring the test count back to exactly this
    // number: a test added at index 0 leaves a count of 0 once it is removed.
    const int cancelledAt = dataSet->FindTestIndex(sheet->GetTest());
    ASSERT_GE(cancelledAt, 0);
    ASSERT_TRUE(RunUntil([&] { return Count(12) >= 300; }, 20000));
    AnswerSaveDialog(IDCANCEL);
    Page(0)->OnStop();
    EXPECT_EQ(dataSet->GetTestCount(), cancelledAt);  // the automatic save's test is gone

    // Displaying again into the fresh test's rings, then a recording that is kept.
    ASSERT_TRUE(RunUntil([&] { return Count(12) > 30; }, 20000));
    Page(0)->OnStart();
    // Read after the cancel and the new start, as the sheet now holds a different test from the
    // one that was removed.
    CTest* kept = sheet->GetTest();
    ASSERT_TRUE(RunUntil([&] { return Count(12) >= 300; }, 20000));
    AnswerSaveDialog(IDOK);
    Page(0)->OnStop();
    EXPECT_TRUE(sheet->IsTestKept());
    // The kept test takes the place the cancelled one had, which shows that nothing was left
    // behind in the data set.
    EXPECT_EQ(dataSet->FindTestIndex(kept), cancelledAt);
    // After the stop both channels must hold the same number of samples, so the recording doesn't
    // end with one channel ahead of the other.
    EXPECT_EQ(Count(10), Count(12));
    CBase_Page::PumpMessages(5);
    ASSERT_FALSE(frame.posted.empty());
    EXPECT_EQ(frame.posted.back(), (std::pair<UINT, LPARAM>{1125, 4}));  // on to Analyze Test
}
