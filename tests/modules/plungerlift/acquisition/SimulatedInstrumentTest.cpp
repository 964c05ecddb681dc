// The manager with the simulated USB instrument under the real acquisition manager and driver,
// on a faster clock: the live preview, Start Acquiring restarting the device at sample 0, and
// a recording whose stored samples are the simulator's at their index after conversion, and a
// Start Acquiring click that finds the instrument gone.
#include "../PLiftFixture.h"

#include "modules/plungerlift/acquisition/CPLiftAcqBasePage.h"
#include "modules/plungerlift/acquisition/CPLiftChannelPage.h"
#include "modules/plungerlift/acquisition/CPLiftModuleAcqSheet.h"
#include "modules/plungerlift/acquisition/PLiftTemplates.h"
#include "platform/ui/windows/CWnd.h"

#include "instrument/CDA_Mgr.h"
#include "instrument/usb/CModelVDrvr.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/windows/WindowHandle.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimulatedInstrument.h"

#include <QObject>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <thread>

using namespace plifttest;

namespace {

class PLiftOnSimulator : public PLiftFixture {
protected:
    // Time-outs shrink with the speed: ten times keeps them safe on a busy machine.
    static constexpr double kSpeed = 10.0;

    void SetUp() override
    {
        PLiftFixture::SetUp();
        CTimeScale::SetSpeed(kSpeed);
        std::ofstream(dir + "brindlemark.ini") << "[Simulator]\nScenario=plunger\nNoiseVolts=0\n";
        profile = std::make_unique<CProfileFile>(dir + "brindlemark.ini");
        link->receiver = &receiver;
        sim = std::make_unique<CSimulatedInstrument>("Model K3", *profile);
        ASSERT_TRUE(sim->Start()) << sim->GetLastError();
        da = CDA_Mgr::CreateDA_Mgr();
        da->SetDriverName("Model K3");
        da->SetNotifyWindow(WindowHandle(link));
    }
    void TearDown() override
    {
        manager->Reset();
        CDA_Mgr::DeleteDA_Mgr();
        {
            std::lock_guard<std::mutex> hold(link->lock);
            link->receiver = nullptr;
        }
        if (sim)
            sim->Stop();
        CTimeScale::SetSpeed(1.0);
        PLiftFixture::TearDown();
    }
    // Runs the scheduler for every new-data message posted, until the test channel 10 holds n
    // samples or the real time runs out.
    void RunUntil(int n, int realMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (std::chrono::steady_clock::now() < end && TestCount(10) < n) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::vector<int> keys;
            {
                std::lock_guard<std::mutex> hold(link->lock);
                for (const auto& p : link->pending)
                    if (p.message == CModelVDrvr::kDataMessage)
                        keys.push_back(static_cast<int>(p.lParam));
                link->pending.clear();
            }
            for (int key : keys)
                CSCH_Mgr::GetSCH_Mgr()->Dispatch(key);
        }
    }
    // The index of the scenario at which the channel's stored samples begin, or -1.
    int64_t FirstIndex(int channel, double tolerance) const
    {
        const float* v = static_cast<const float*>(TestChannel(channel)->GetEngineeringBuffer());
        for (int64_t first = 0; first < 200000; ++first) {
            bool same = true;
            for (int k = 0; k < 60 && same; ++k)
                same = std::fabs(v[k] - Psig(channel, first + k)) <= tolerance;
            if (same)
                return first;
        }
        return -1;
    }

    std::unique_ptr<CProfileFile> profile;
    QObject receiver;
    std::shared_ptr<uidetail::WindowLink> link = std::make_shared<uidetail::WindowLink>();
    std::unique_ptr<CSimulatedInstrument> sim;
    CDA_Mgr* da = nullptr;
};

} // namespace

TEST_F(PLiftOnSimulator, StartAcquiringRestartsThePreviewAndStoresTheSimulatorsSamples)
{
    manager->CreateTest();
    ASSERT_TRUE(manager->StartAcquisition());
    EXPECT_EQ(da->GetBkgndMode(), CPLiftMgr::kBkgndMode);
    RunUntil(150, 30000);
    ASSERT_GE(TestCount(10), 150) << "the live preview brought no samples";
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_IDLE);

    // Start Acquiring: the preview goes, the recording starts at sample 0.
    manager->StopDevice();
    ASSERT_TRUE(manager->StartAcquisition());
    EXPECT_EQ(TestCount(10), 0);
    EXPECT_EQ(manager->GetSampleCount(), 0);
    manager->BeginAcquisition();
    const int target = 30 * 60;  // one simulated minute
    RunUntil(target, 60000);
    ASSERT_GE(TestCount(10), target);
    EXPECT_EQ(manager->GetSampleCount(), std::min({TestCount(10), TestCount(12), TestCount(15)}));

    // Every stored pressure is the simulator's at its index, to a converter count.
    const double count = sim->GetK3Device()->VoltsPerCount() * kMvPerVPerVolt * kPsiPerMvPerV;
    const double tolerance = 1.5 * count + 1e-3;
    const int64_t first = FirstIndex(10, tolerance);
    ASSERT_GE(first, 0);
    EXPECT_EQ(FirstIndex(12, tolerance), first);
    const float* tubing = static_cast<const float*>(TestChannel(10)->GetEngineeringBuffer());
    int wrong = 0;
    for (int i = 0; i < target; ++i)
        wrong += std::fabs(tubing[i] - Psig(10, first + i)) > tolerance;
    EXPECT_EQ(wrong, 0);
    manager->StopDevice();
    EXPECT_EQ(da->GetBkgndMode(), 0);
}

TEST_F(PLiftOnSimulator, AStartThatFailsLeavesTheInstrumentFree)
{
    manager->CreateTest();
    sim->Stop();  // no instrument on the bus
    EXPECT_FALSE(manager->StartAcquisition());
    EXPECT_FALSE(manager->IsDeviceRunning());
    EXPECT_EQ(da->GetBkgndMode(), 0);
}

namespace {

struct NoModes {
    int GetMode() const { return 0; }
    int GetStep(int) const { return 3; }
    int SetActivePage(int, int, int) { return 1; }
};

} // namespace

TEST_F(PLiftOnSimulator, StartAcquiringOnAnInstrumentThatFailsToStartSaysSoAndLeavesTheSheetStopped)
{
    plifttemplates::Register();
    manager->CreateTest();
    CWnd frame;
    frame.Own(new QWidget);
    NoModes modes;
    auto sheet = std::make_unique<CPLiftModuleAcqSheet>(nullptr, 0);
    sheet->SetHost(SheetHost::For(frame.GetSafeHwnd(), modes));
    ASSERT_TRUE(sheet->Create(nullptr));
    sheet->GetWidget()->show();
    ASSERT_TRUE(script.Boxes().empty()) << "the live preview did not start";
    ASSERT_TRUE(manager->IsDeviceRunning());

    CPLiftChannelPage* page = sheet->GetChannelPage(0);
    ASSERT_NE(page, nullptr);
    auto enabled = [page](int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; };
    const bool before[] = {enabled(CPLiftAcqBasePage::IDC_START), enabled(CPLiftAcqBasePage::IDC_STOP),
                           enabled(CPLiftAcqBasePage::IDC_ANNOTATE), enabled(CPLiftAcqBasePage::IDC_RESTART)};
    ASSERT_TRUE(before[0]);

    sim->Stop();  // the instrument goes off the bus during the preview
    QTest::mouseClick(page->GetDlgItem(CPLiftAcqBasePage::IDC_START)->GetWidget(), Qt::LeftButton);

    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{CPLiftModuleAcqSheet::kStartFailedText}));
    EXPECT_EQ(manager->GetState(), CPLiftMgr::PLIFT_IDLE);
    EXPECT_FALSE(manager->IsDeviceRunning());
    EXPECT_EQ(da->GetBkgndMode(), 0);
    EXPECT_EQ(session->GetDataSet(), nullptr) << "a recording that never started made a data set";
    const bool after[] = {enabled(CPLiftAcqBasePage::IDC_START), enabled(CPLiftAcqBasePage::IDC_STOP),
                          enabled(CPLiftAcqBasePage::IDC_ANNOTATE), enabled(CPLiftAcqBasePage::IDC_RESTART)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(after[i], before[i]) << "button " << i;
    sheet->DestroyWindow();
}
