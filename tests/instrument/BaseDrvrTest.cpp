// The driver base: every operation's default, the shared defaults a model starts from, the
// per-channel tables' range rule, and the worker-thread start and stop waits.
#include "instrument/CBaseDrvr.h"

#include "platform/sys/sync/CEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace {

// Opens the base's state to the test and gives models' channel count, so the range rule
// can be seen on valid channels too.
class ProbeDrvr : public CBaseDrvr {
public:
    using CBaseDrvr::m_bDataCapture;
    using CBaseDrvr::m_bExcitationKnown;
    using CBaseDrvr::m_dBattLowVolts;
    using CBaseDrvr::m_dBattTooLowVolts;
    using CBaseDrvr::m_dExcitationVolts;
    using CBaseDrvr::m_dOperatingCurrent;
    using CBaseDrvr::m_nCaptureMode;
    using CBaseDrvr::m_nCaptureTarget;
    using CBaseDrvr::m_nChannelMap;
    using CBaseDrvr::m_nChannels;
    using CBaseDrvr::m_nInstrumentChannels;
    using CBaseDrvr::m_nStartAcqDelay;
    using CBaseDrvr::m_nStopDelay;
    using CBaseDrvr::m_pAcqSet;
    using CBaseDrvr::m_pRawData;
    using CBaseDrvr::m_strDescription;
    using CBaseDrvr::m_strDetails;
    using CBaseDrvr::m_bConnectionActive;
    using CBaseDrvr::m_bAcqMode;
    using CBaseDrvr::WaitForThreadCreateSignal;
    using CBaseDrvr::WaitForThreadExitSignal;
};

// Every entry is called through a CBaseDrvr reference on a probe that overrides nothing, so each
// lambda lands in the base's own implementation. A model may therefore leave out any of these
// operations and still answer 0.
TEST(BaseDrvrTest, EveryOperationHasItsHarmlessDefault)
{
    ProbeDrvr drv;
    struct Case {
        const char* name;
        std::function<int(CBaseDrvr&)> call;
        int expected;
    };
    // All cases share one drv, so an operation that quietly changed a flag would show in the
    // member checks after the loop, even if its own result was 0.
    const Case cases[] = {
        {"SaveSettings", [](CBaseDrvr& d) { return d.SaveSettings(); }, 0},
        {"LoadSettings", [](CBaseDrvr& d) { return d.LoadSettings(); }, 0},
        {"ProgramAcqInfo", [](CBaseDrvr& d) { return d.ProgramAcqInfo(nullptr); }, 0},
        {"IsConnectionActive", [](CBaseDrvr& d) { return d.IsConnectionActive(); }, 0},
        {"IsAcqMode", [](CBaseDrvr& d) { return d.IsAcqMode(); }, 0},
        {"IsDataCapture", [](CBaseDrvr& d) { return d.IsDataCapture(); }, 0},
        {"StartQZ", [](CBaseDrvr& d) { return d.StartQZ(); }, 0},
        {"StopQZ", [](CBaseDrvr& d) { return d.StopQZ(); }, 0},
        {"ResetQZ", [](CBaseDrvr& d) { return d.ResetQZ(); }, 0},
        {"StartAcq", [](CBaseDrvr& d) { return d.StartAcq(); }, 0},
        {"StopAcq", [](CBaseDrvr& d) { return d.StopAcq(); }, 0},
        {"StartAcqDataCapture", [](CBaseDrvr& d) { return d.StartAcqDataCapture(1500); }, 0},
        {"StopAcqDataCapture", [](CBaseDrvr& d) { return d.StopAcqDataCapture(); }, 0},
        {"OpenSolenoid", [](CBaseDrvr& d) { return d.OpenSolenoid(); }, 0},
        {"CloseSolenoid", [](CBaseDrvr& d) { return d.CloseSolenoid(); }, 0},
        {"OpenRelay", [](CBaseDrvr& d) { return d.OpenRelay(); }, 0},
        {"CloseRelay", [](CBaseDrvr& d) { return d.CloseRelay(); }, 0},
        {"ZeroHardware", [](CBaseDrvr& d) { return d.ZeroHardware(); }, 0},
        {"GetAutoOffMinutes", [](CBaseDrvr& d) { return d.GetAutoOffMinutes(); }, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(drv), c.expected) << c.name;

    // None of them moved the link or the capture state.
    EXPECT_EQ(drv.m_bConnectionActive, 0);
    EXPECT_EQ(drv.m_bAcqMode, 0);
    EXPECT_EQ(drv.m_bDataCapture, 0);
    EXPECT_EQ(drv.m_nCaptureMode, 1);
    // StartAcqDataCapture was called with 1500 above, so a target still at 0 means that the base
    // drops the argument. Likewise the capture mode must keep its starting value of 1, which is
    // not a zero.
    EXPECT_EQ(drv.m_nCaptureTarget, 0);
    EXPECT_EQ(drv.m_pAcqSet, nullptr);

    EXPECT_EQ(drv.GetVersionQZ(), "NO DRVR");
    EXPECT_EQ(drv.GetDescription(), "");
    EXPECT_EQ(drv.GetDetails(), "");
    // Both outputs start away from zero. The zeros checked below therefore prove that the base
    // overwrites them, although it returns 0 for no reading.
    double volts = 12.5, temperature = 0.298;
    EXPECT_EQ(drv.GetBattVAndTemp(volts, temperature, 2, 1500), 0);
    EXPECT_EQ(volts, 0.0);
    EXPECT_EQ(temperature, 0.0);
}

TEST(BaseDrvrTest, FlagsAndTextsAreTheMembersAModelSets)
{
    ProbeDrvr drv;
    // The probe writes the protected members directly, because the base has no operation that sets
    // them: StartQZ and StartAcq leave them alone. The getters must hand back exactly what a model
    // stored.
    drv.m_bConnectionActive = 1;
    drv.m_bAcqMode = 1;
    drv.m_bDataCapture = 1;
    drv.m_strDescription = "Model K2 - CommDrvr 4B";
    drv.m_strDetails = "serial 123";
    EXPECT_EQ(drv.IsConnectionActive(), 1);
    EXPECT_EQ(drv.IsAcqMode(), 1);
    EXPECT_EQ(drv.IsDataCapture(), 1);
    EXPECT_EQ(drv.GetDescription(), "Model K2 - CommDrvr 4B");
    EXPECT_EQ(drv.GetDetails(), "serial 123");
}

TEST(BaseDrvrTest, SharedDefaults)
{
    ProbeDrvr drv;
    EXPECT_EQ(drv.m_pRawData, nullptr);
    EXPECT_EQ(drv.m_nChannels, 0);
    EXPECT_EQ(drv.m_nInstrumentChannels, 0);
    // The default map is the identity: channel 0 maps to 0, channel 1 to 1, and so on for all
    // kMappedChannels entries.
    for (int i = 0; i < CBaseDrvr::kMappedChannels; ++i)
        EXPECT_EQ(drv.m_nChannelMap[i], i);
    EXPECT_EQ(drv.m_dExcitationVolts, 8.0);
    EXPECT_EQ(drv.GetExcitationVolts(), 8.0);
    // The 8.0 V is a starting value and not a measurement, which is why the known flag is 0 while
    // the voltage already reads as 8.0.
    EXPECT_EQ(drv.m_bExcitationKnown, 0);
    EXPECT_EQ(drv.GetUseVecterExcitationVoltage(), 1);
    EXPECT_EQ(drv.GetUseFrameCorrection(), 1);
    EXPECT_EQ(drv.m_nStartAcqDelay, 50);
    EXPECT_EQ(drv.m_nStopDelay, 100);
    EXPECT_EQ(drv.GetOperatingCurrent(), 0.494);
    EXPECT_EQ(drv.GetBattTooLowVolts(), 6.9);
    EXPECT_EQ(drv.GetBattLowVolts(), 10.5);

    // The table holds 14 rates in rising order. A count of 8 covers 15 up to 480, and a count of
    // 14 reaches 3840, so shortening or reordering the table changes what both counts cover.
    const double rates[] = {15, 30, 60, 120, 125, 240, 250, 480, 500, 960, 1000, 1920, 2000, 3840};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(drv.GetSampleRates()[i], rates[i]) << i;
    EXPECT_EQ(drv.GetSampleRateCount(), 8);
    EXPECT_EQ(drv.GetGDASampleRateCount(), 14);

    drv.SetUseFrameCorrection(0);
    drv.SetUseVecterExcitationVoltage(0);
    EXPECT_EQ(drv.GetUseFrameCorrection(), 0);
    EXPECT_EQ(drv.GetUseVecterExcitationVoltage(), 0);
}

TEST(BaseDrvrTest, ChannelTablesAnswerOnlyForTheInstrumentsChannels)
{
    ProbeDrvr drv;
    // Without channels every channel is out of range.
    EXPECT_EQ(drv.GetGain(0), 1.0);
    EXPECT_EQ(drv.GetVoltsPerCount(0), 0.0);
    EXPECT_EQ(drv.GetRatioFactor(0), 0.0);

    // The range rule follows m_nInstrumentChannels; m_nChannels is still 0 here and does not
    // matter. With 16 channels the valid numbers are 0 to 15, and both ends are tried. An
    // untouched valid channel reads 1.0 in all three tables.
    drv.m_nInstrumentChannels = 16;
    for (int channel : {0, 15}) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(drv.GetGain(channel), 1.0);
        EXPECT_EQ(drv.GetVoltsPerCount(channel), 1.0);
        EXPECT_EQ(drv.GetRatioFactor(channel), 1.0);
        drv.SetGain(channel, 27.667);
        drv.SetVoltsPerCount(channel, 4.770701e-6);
        drv.SetRatioFactor(channel, 2.5e-7);
        EXPECT_EQ(drv.GetGain(channel), 27.667);
        EXPECT_EQ(drv.GetVoltsPerCount(channel), 4.770701e-6);
        EXPECT_EQ(drv.GetRatioFactor(channel), 2.5e-7);
    }
    // Channels 16 and 63 become readable once the count is 64, so here it is the current count
    // that turns them away. A refused channel reads gain 1.0 but 0.0 for the other two factors,
    // which sets it apart from an untouched valid one.
    for (int channel : {-1, 16, 63, 64, 1000}) {
        SCOPED_TRACE(channel);
        drv.SetGain(channel, 5.0);
        drv.SetVoltsPerCount(channel, 5.0);
        drv.SetRatioFactor(channel, 5.0);
        EXPECT_EQ(drv.GetGain(channel), 1.0);
        EXPECT_EQ(drv.GetVoltsPerCount(channel), 0.0);
        EXPECT_EQ(drv.GetRatioFactor(channel), 0.0);
    }
    // Nothing out of range reached a valid entry either.
    EXPECT_EQ(drv.GetGain(1), 1.0);
    // Raising the count exposes entries 16 and 63. They still read 1.0 and not the 5.0 offered
    // above, so the setters refused the write and the getters were not merely hiding it.
    drv.m_nInstrumentChannels = 64;
    EXPECT_EQ(drv.GetGain(16), 1.0);
    EXPECT_EQ(drv.GetGain(63), 1.0);
}

TEST(BaseDrvrTest, ThreadCreateWaitSeesTheSignalOrTimesOutAndResetsTheEvent)
{
    CEvent created(false, true);
    // The worker may signal before or after the wait begins. Both orders must give 1, because the
    // event stays set until a wait has seen it.
    std::thread worker([&] { created.SetEvent(); });
    EXPECT_EQ(ProbeDrvr::WaitForThreadCreateSignal(2000, created), 1);
    worker.join();
    // Reset afterwards, so the next start waits for its own signal.
    EXPECT_EQ(ProbeDrvr::WaitForThreadCreateSignal(20, created), 0);
}

TEST(BaseDrvrTest, ThreadExitWaitSignalsExitAndWaitsForClosed)
{
    CEvent exitEvent(false, true);
    CEvent closed(false, true);
    // Plays a worker thread's side of the handshake: it waits for the exit request, then reports
    // itself closed. Its own 3000 ms limit lets join return even if the request does not come.
    std::thread worker([&] {
        if (exitEvent.Lock(3000))
            closed.SetEvent();
    });
    EXPECT_EQ(ProbeDrvr::WaitForThreadExitSignal(3000, exitEvent, closed), 1);
    worker.join();
    // A zero time-out reads the event's state without waiting, and WAIT_TIMEOUT means it is not
    // signalled.
    EXPECT_EQ(WaitForSingleObject(exitEvent, 0), WAIT_TIMEOUT);

    // No thread answers: a time-out, and the exit event is reset again.
    CEvent nobody(false, true);
    // Nobody waits on exitEvent this time, so no other thread could have consumed the signal. The
    // event being clear afterwards is the work of WaitForThreadExitSignal itself.
    EXPECT_EQ(ProbeDrvr::WaitForThreadExitSignal(20, exitEvent, nobody), 0);
    EXPECT_EQ(WaitForSingleObject(exitEvent, 0), WAIT_TIMEOUT);
}

} // namespace
