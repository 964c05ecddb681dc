/*
 * Runs the real manager and driver against the simulated instrument through firmware load,
 * programming, acquisition, diagnostics and stop, then through the ways these can fail. A test
 * usually starts with StartQZ, programs a channel set, starts and stops the acquisition, and
 * leaves the last StopQZ to the fixture's TearDown. Faults are switched on at the simulated
 * device, mostly after a good start, so that the step under test is the one that meets them.
 * Results are judged by return values, by the device's own command and run counters, and by text
 * in the trace log, which grows over the whole test, so a count covers everything since SetUp.
 */
#include "SimK3Fixture.h"

#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "instrument/usb/CModelVComm.h"
#include "simulator/CSimFirmwareImage.h"
#include "simulator/CSimScenario.h"

#include <chrono>
#include <thread>

namespace {

// Counts the places where the text occurs, overlapping ones included, because the search goes on
// one character after each hit: "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(SimK3Fixture, StartFromBootCodeLoadsBothPartsWaitsForTheDeviceAndEndsRunning)
{
    // The device must still be in boot code here, or the start would have nothing to download and
    // the counts below would not hold.
    ASSERT_EQ(m_sim->GetK3Device()->GetFirmware(), CSimK3Device::Firmware::Boot);
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    EXPECT_EQ(m_mgr.IsConnected(), 1);
    CSimK3Device* dev = m_sim->GetK3Device();
    EXPECT_EQ(dev->GetFirmware(), CSimK3Device::Firmware::Application);
    EXPECT_EQ(dev->GetRunCount(), 1);
    // Two external runs (0x2000, 32 bytes; 0x4000), each one 'm'.
    EXPECT_EQ(dev->CommandCount('m'), 2);
    const std::string log = Log();
    EXPECT_EQ(Count(log, "DownloadFirmware: [1] RECURSIVE CALL."), 1u);
    EXPECT_EQ(Count(log, "StartQZ: [2] RECURSIVE CALL."), 1u);
    // The first identity try after the load finds the controller still away.
    EXPECT_GE(Count(log, "VerifyVidPidDid( 2000 ms )"), 3u);
    EXPECT_EQ(m_drv->GetVersionQZ(), "K3 SIM 1.00");
    EXPECT_NE(m_drv->GetDetails().find("QZ SN: SIM001"), std::string::npos);

    // Connected and running: a second start stops first and loads nothing.
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    // The run count still at 1 shows that the second start kept the firmware already in the
    // device.
    EXPECT_EQ(dev->GetRunCount(), 1);
    EXPECT_NE(Log().find("StartQZ: first stop tarnivo"), std::string::npos);
}

TEST_F(SimK3Fixture, AStartWhoseStopFailsDoesNotReconnect)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    CSimK3Device* dev = m_sim->GetK3Device();
    // The device no longer answers 'w', so the stop that StartQZ makes first on a connected
    // instrument cannot succeed.
    dev->SetSilentCommand('w');
    // Taken after the good start, so an unchanged count proves that the failed StartQZ went no
    // further than its stop.
    const int starts = dev->CommandCount('W');
    EXPECT_EQ(m_mgr.StartQZ(), 0);
    EXPECT_EQ(m_mgr.IsConnected(), 0);
    EXPECT_EQ(dev->CommandCount('W'), starts);
    EXPECT_NE(Log().find("StartQZ:- failed to Stop successfully"), std::string::npos);
    // TearDown calls StopQZ, so the device has to answer again.
    dev->SetSilentCommand(0);
}

TEST_F(SimK3Fixture, AnImageThatNeverReportsReadyFailsAfterOneDownload)
{
    std::string error;
    // The image has to be replaced before the first StartQZ, since that start downloads it.
    ASSERT_TRUE(CSimFirmwareImage::Write(m_sim->GetImageFolder(), "OstrQZ.hex", CSimK3Device::kNeverReadyMarker, error));
    EXPECT_EQ(m_mgr.StartQZ(), 0);
    // A single run means the download is not repeated when the loaded image stays unready.
    EXPECT_EQ(m_sim->GetK3Device()->GetRunCount(), 1);
    EXPECT_EQ(m_mgr.IsConnected(), 0);
    EXPECT_EQ(Count(Log(), "StartQZ: [2] RECURSIVE CALL."), 1u);
}

TEST_F(SimK3Fixture, MemoryTestPassesAndLeavesTheApplicationRunningForTheNextAcquisition)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    EXPECT_EQ(m_drv->StartDiagnostic(1), 1);
    // The test ran on its own firmware, then the application was loaded again.
    EXPECT_EQ(Count(Log(), "StartQZ: [1] RECURSIVE CALL."), 1u);
    EXPECT_NE(Log().find("NoteMemoryTestVersion: K3 SIM MEMTEST"), std::string::npos);
    EXPECT_EQ(m_sim->GetK3Device()->GetFirmware(), CSimK3Device::Firmware::Application);
    // One run for the first start, one for the memory-test image and one for loading the
    // application again make 3.
    EXPECT_EQ(m_sim->GetK3Device()->GetRunCount(), 3);
    EXPECT_EQ(m_mgr.IsConnected(), 1);
    EXPECT_EQ(m_drv->GetVersionQZ(), "K3 SIM 1.00");
    EXPECT_EQ(m_drv->StartDiagnostic(2), 0);

    // As the Equipment Check leaves it: stopped, then an acquisition's own start.
    ASSERT_EQ(m_mgr.StopQZ(), 1);
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    CAcqSet set("T");
    set.AddChannel(4, "P", 100.0, 1.0, 1.0, 1.0)->CreateSignalData(100, CXData::kDouble, CXData::kRingMode);
    EXPECT_EQ(m_mgr.StartAcquisition(&set), CDA_Mgr::AcqStartResult::Started);
    m_mgr.StopAcq();
}

TEST_F(SimK3Fixture, TheMemoryTestFirmwareIsNotTakenForTheApplicationThoughItReportsReady)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    // The memory-test image loaded and left running (no diagnostic to restore it).
    m_drv->bForceBootCode = 1;
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    ASSERT_EQ(m_sim->GetK3Device()->GetFirmware(), CSimK3Device::Firmware::MemoryTest);
    // The same set serves all three attempts below (refused, started, not connected), so the
    // differing results come from the state of the instrument and not from the settings.
    CAcqSet set("T");
    set.AddChannel(4, "P", 100.0, 1.0, 1.0, 1.0)->CreateSignalData(100, CXData::kDouble, CXData::kRingMode);
    EXPECT_EQ(m_mgr.StartAcquisition(&set), CDA_Mgr::AcqStartResult::SettingsRefused) << "it cannot acquire";
    ASSERT_EQ(m_mgr.StopQZ(), 1);

    // The next start sees its version and loads the application.
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    EXPECT_NE(Log().find("IsFirmwareLoaded: the memory-test firmware runs (K3 SIM MEMTEST)"), std::string::npos);
    EXPECT_EQ(m_sim->GetK3Device()->GetFirmware(), CSimK3Device::Firmware::Application);
    EXPECT_EQ(m_mgr.StartAcquisition(&set), CDA_Mgr::AcqStartResult::Started);
    m_mgr.StopAcq();
    ASSERT_EQ(m_mgr.StopQZ(), 1);
    EXPECT_EQ(m_mgr.StartAcquisition(&set), CDA_Mgr::AcqStartResult::NotConnected);
    EXPECT_NE(CDA_Mgr::AcqStartFailureText(CDA_Mgr::AcqStartResult::NotConnected).find("not connected"),
              std::string::npos);
}

TEST_F(SimK3Fixture, AMemoryTestOverFaultyBytesLogsAtMost101DifferencesAPassAndFails)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    // With 200 bad bytes each of the two patterns meets more than the 101 differences it may log,
    // so the log holds 2 * 101 = 202 lines and not 400.
    m_sim->GetK3Device()->SetBadMemoryBytes(200);
    EXPECT_EQ(m_drv->StartDiagnostic(1), 0);
    // Both patterns of the first range meet the 200 bad bytes.
    EXPECT_EQ(Count(Log(), "MemoryTest-ERROR-at Addr"), 202u);
    // The first difference is at the start of the range: 0x00 was written and comes back with its
    // lowest bit set.
    EXPECT_NE(Log().find("MemoryTest-ERROR-at Addr 0x2000: Wr=0x00 Rd=0x01"), std::string::npos);
}

TEST_F(SimK3Fixture, ProgrammingKeepsTheFactorsOnlyWhenTheWholeSetIsAccepted)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    CAcqSet set("T");
    CChannel* ch = set.AddChannel(4, "P", 1000.0, 1.0, 1.0, 1.0);
    ch->CreateSignalData(100, CXData::kDouble, CXData::kRingMode);
    ASSERT_EQ(m_mgr.ProgramAcqInfo(&set), 1);
    // Twice the 2.5 V reference spread over 2^24 = 16777216 counts, about 2.98e-7 V a count.
    EXPECT_DOUBLE_EQ(ch->GetVoltsPerCount(), 2.0 * 2.5 / 16777216.0);
    EXPECT_DOUBLE_EQ(ch->GetSampleRate(), 1000.0);

    // One way the device can spoil its answer to the programming; the text in what names the case
    // when an expectation fails.
    struct Case {
        const char* what;
        CSimK3Device::ChannelReply reply;
        bool echoFault;
    };
    // Each reply below starts from the defaults and spoils one field, so a refusal can be put down
    // to that field alone.
    CSimK3Device::ChannelReply zeroRate;
    zeroRate.zeroRate = true;
    CSimK3Device::ChannelReply bits;
    bits.bits = 32;
    CSimK3Device::ChannelReply noBits;
    noBits.bits = 0;
    CSimK3Device::ChannelReply multiplier;
    multiplier.multiplier = 0;
    CSimK3Device::ChannelReply reference;
    reference.refMillivolts = 0;
    const Case cases[] = {{"echo", {}, true},          {"rate", zeroRate, false}, {"bits 32", bits, false},
                          {"bits 0", noBits, false},   {"multiplier", multiplier, false},
                          {"reference", reference, false}};
    for (const Case& c : cases) {
        // Both settings are written in every round, so the fault of the previous case does not
        // carry over into the next.
        m_sim->GetK3Device()->SetChannelReply(c.reply);
        m_sim->GetK3Device()->SetEchoFault(c.echoFault);
        // A marker value that differs from the factor computed above: if a refused programming
        // stored any factor, the 9.0 would be gone.
        ch->SetVoltsPerCount(9.0);
        EXPECT_EQ(m_mgr.ProgramAcqInfo(&set), 0) << c.what;
        EXPECT_DOUBLE_EQ(ch->GetVoltsPerCount(), 9.0) << c.what;
        // A refused programming must also block the start, or the acquisition would run with
        // settings the device did not confirm.
        EXPECT_EQ(m_mgr.StartAcq(), 0) << c.what;
    }
    // The device answers properly again, so the refusals that follow are due to the sets
    // themselves.
    m_sim->GetK3Device()->SetChannelReply({});
    m_sim->GetK3Device()->SetEchoFault(false);

    CAcqSet big("Big");
    // Asks for 17 channels while keeping the ids within 0 to 15; the last one, i = 16, wraps round
    // to id 0 again.
    for (int i = 0; i < 17; ++i)
        big.AddChannel(i % 16, "C", 100.0, 1.0, 1.0, 1.0);
    EXPECT_EQ(m_mgr.ProgramAcqInfo(&big), 0);
    CAcqSet empty("Empty");
    EXPECT_EQ(m_mgr.ProgramAcqInfo(&empty), 0);
    EXPECT_EQ(m_mgr.ProgramAcqInfo(nullptr), 0);
    EXPECT_EQ(m_mgr.StartAcq(), 0);
    EXPECT_NE(Log().find("StartAcq: m_pAcqSet==NULL."), std::string::npos);
}

TEST_F(SimK3Fixture, StopAcqWithoutAnAcknowledgementSaysSo)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    CAcqSet set("T");
    set.AddChannel(4, "P", 100.0, 1.0, 1.0, 1.0)->CreateSignalData(1000, CXData::kDouble, CXData::kRingMode);
    ASSERT_EQ(m_mgr.ProgramAcqInfo(&set), 1);
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    // No commands in data mode: the version query answers the error text and sends nothing.
    const int tables = m_sim->GetK3Device()->CommandCount('@');
    EXPECT_EQ(m_drv->GetVersionQZ(), "    ERROR");
    EXPECT_EQ(m_sim->GetK3Device()->CommandCount('@'), tables);
    // From here the device leaves 'a' unanswered, so StopAcq gets no acknowledgement.
    m_sim->GetK3Device()->SetSilentCommand('a');
    EXPECT_EQ(m_mgr.StopAcq(), 0);
    // The failed result reports only the missing answer: both threads must have ended and the
    // acquisition must count as stopped all the same.
    EXPECT_FALSE(m_drv->IsDataThreadRunning());
    EXPECT_FALSE(m_drv->IsTranslateThreadRunning());
    EXPECT_EQ(m_mgr.IsAcqRunning(), 0);
    m_sim->GetK3Device()->SetSilentCommand(0);
}

TEST_F(SimK3Fixture, BatteryAndTemperatureComeFromTheScenario)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    // Zero lies outside both tolerances below, so a value that was never filled in fails the test.
    double volts = 0, temperature = 0;
    ASSERT_EQ(m_mgr.GetBattVAndTemp(volts, temperature), 1);
    EXPECT_NEAR(volts, 12.6, 0.01);
    EXPECT_NEAR(temperature, 0.300, 0.001);
}

TEST_F(SimK3Fixture, AnInstrumentPulledOutInDataModeDropsTheConnectionAndStopsQuietly)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    CAcqSet set("T");
    set.AddChannel(4, "P", 100.0, 1.0, 1.0, 1.0)->CreateSignalData(1000, CXData::kDouble, CXData::kRingMode);
    ASSERT_EQ(m_mgr.ProgramAcqInfo(&set), 1);
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    m_sim->GetK3Device()->Unplug();
    // The deadline is in real time and only keeps the test from hanging if the loss is never
    // noticed; the check after the loop tells which of the two ended it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_mgr.IsConnected() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(m_mgr.IsConnected(), 0);
    // Closing what is left sends nothing to a device that is gone, and a new start fails.
    m_mgr.StopAcq();
    // The results of both stops are ignored, since the device is gone; what counts is the state
    // they leave behind.
    m_mgr.StopQZ();
    EXPECT_FALSE(m_drv->IsDataThreadRunning());
    EXPECT_EQ(m_drv->GetLink(), nullptr);
    EXPECT_EQ(m_mgr.StartQZ(), 0);
    EXPECT_EQ(m_mgr.IsConnected(), 0);
}

} // namespace

namespace {

TEST_F(SimK3Fixture, AStalledAcquisitionPipeBacksOffResetsAndIsLoggedOnce)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    CAcqSet set("T");
    set.AddChannel(4, "P", 100.0, 1.0, 1.0, 1.0)->CreateSignalData(1000, CXData::kDouble, CXData::kRingMode);
    ASSERT_EQ(m_mgr.ProgramAcqInfo(&set), 1);
    CSimK3Device* dev = m_sim->GetK3Device();
    dev->SetAcqPipeStalled(true);
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    // Read after StartAcq, so only reads made during the wait enter the difference.
    const int64_t readsBefore = dev->GetAcqReadCount();
    // Ten simulated seconds of a pipe that fails every read.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(10000 / kSpeed)));
    // The wait was 10000 / 10 = 1000 ms of real time, so the limit of 40 reads applies to ten
    // simulated seconds.
    const int64_t reads = dev->GetAcqReadCount() - readsBefore;
    // Backing off to a second, a few dozen reads; a loop without it makes thousands.
    EXPECT_LE(reads, 40);
    EXPECT_GE(dev->GetPipeResetCount(), 2);
    const CModelVComm* link = m_drv->GetLink();
    ASSERT_NE(link, nullptr);
    // The device may have counted a read whose error the link has not recorded yet, hence the
    // allowance of one.
    EXPECT_GE(link->GetPipeErrorCount(), reads - 1);
    EXPECT_GE(link->GetPipeResetCount(), 2);
    EXPECT_EQ(Count(Log(), "further errors are counted, not logged"), 1u);
    // The instrument recovers: the same loop takes its words again.
    dev->SetAcqPipeStalled(false);
    // Three simulated seconds, 300 ms of real time, outlast a back-off of up to one second, so at
    // least one read falls after the recovery.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(3000 / kSpeed)));
    EXPECT_GT(set.GetChannel(0)->GetSignalData()->GetElementCount(), 0);
    EXPECT_EQ(m_mgr.StopAcq(), 1);
}

// A busy machine answers late; at a high test speed the link must still wait for it, not take
// a late answer for a dead instrument.
TEST_F(SimK3Fixture, LateRepliesAtAHighSpeedStillStartAndStopTheAcquisition)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    // Raised only after the firmware is loaded. At 1000 a simulated second lasts 1 ms of real
    // time, so a wait that was merely scaled down would end before a delayed reply arrives.
    CTimeScale::SetSpeed(1000.0);
    m_sim->GetK3Device()->SetReplyDelay(40);
    CAcqSet set("T");
    set.AddChannel(4, "P", 100.0, 1.0, 1.0, 1.0)->CreateSignalData(1000, CXData::kDouble, CXData::kRingMode);
    // The instrument is already connected in both rounds, so each StartQZ stops it first and the
    // stop is tried with late replies too.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(m_mgr.StartQZ(), 1) << round;
        ASSERT_EQ(m_mgr.ProgramAcqInfo(&set), 1) << round;
        ASSERT_EQ(m_mgr.StartAcq(), 1) << round;
        EXPECT_EQ(m_mgr.StopAcq(), 1) << round;
    }
    m_sim->GetK3Device()->SetReplyDelay(0);
    // TearDown still has to stop the instrument, and does so at the fixture's usual speed.
    CTimeScale::SetSpeed(kSpeed);
}

} // namespace
