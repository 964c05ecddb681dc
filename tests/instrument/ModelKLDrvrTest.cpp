// The serial models against a pseudo-terminal whose far end plays the instrument: the
// command texts, the answers the driver checks, and data mode with scans decoded into a
// channel's buffer and both threads joined at the stop.
#include "instrument/serial/CModelKDrvr.h"
#include "instrument/serial/CModelLDrvr.h"

#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/sys/files/CProfileFile.h"
#include "support/PseudoTerminal.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Answers each command line (up to its carriage return) from a table; records every line.
class FarEnd {
public:
    explicit FarEnd(testsupport::PseudoTerminal& pty) : m_pty(pty)
    {
        // The thread starts in the body, not in the initializer list, because Run uses m_stop,
        // m_lock and the containers, which are declared after m_thread and so are built after it.
        m_thread = std::thread([this] { Run(); });
    }
    ~FarEnd()
    {
        // Run looks at the flag only between two Receive calls. The join has to end before the
        // members go, since Run may still be using the mutex, the table and the line list until
        // then.
        m_stop = true;
        m_thread.join();
    }
    // The command must be given with its carriage return, because Run looks up the whole line
    // including it. A second call for the same command replaces the reply, and calls are allowed
    // while the thread runs.
    void Answer(const std::string& command, const std::string& reply)
    {
        std::lock_guard<std::mutex> held(m_lock);
        m_answers[command] = reply;
    }
    // The lines received, once at least `expected` came or a second has passed.
    std::vector<std::string> Lines(size_t expected = 0)
    {
        // The lock is released before each 10 ms sleep so that Run can add lines meanwhile. With
        // the default of 0 the first pass returns at once with whatever is there. After a timeout
        // the list may be shorter than asked, so callers still have to check it.
        for (int i = 0; i < 100; ++i) {
            {
                std::lock_guard<std::mutex> held(m_lock);
                if (m_lines.size() >= expected)
                    return m_lines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::lock_guard<std::mutex> held(m_lock);
        return m_lines;
    }

private:
    void Run()
    {
        // Lives outside the loop so that a command arriving in several pieces is joined. Bytes
        // left without a carriage return stay in front of the next command: a stray '/' followed
        // by "/N\r" is recorded as "//N\r".
        std::string line;
        while (!m_stop) {
            std::string got = m_pty.Receive(1, 10);
            for (char c : got) {
                line += c;
                if (c != '\r')
                    continue;
                std::string reply;
                {
                    std::lock_guard<std::mutex> held(m_lock);
                    // Recorded before the reply goes out, so a caller that has received its answer
                    // can count on finding the command in the list.
                    m_lines.push_back(line);
                    auto it = m_answers.find(line);
                    if (it != m_answers.end())
                        reply = it->second;
                }
                // A command without a table entry gets silence, which is how the tests play an
                // instrument that does not answer. Sending happens after the lock is released, so
                // Answer and Lines are not held up by it.
                if (!reply.empty())
                    m_pty.Send(reply);
                line.clear();
            }
        }
    }

    testsupport::PseudoTerminal& m_pty;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    // Guards m_answers and m_lines, which the test thread and Run both use.
    std::mutex m_lock;
    std::map<std::string, std::string> m_answers;
    std::vector<std::string> m_lines;
};

template <typename Driver>
class ModelKLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.IsValid());
        m_drv.SetPortName(m_pty.SlaveName());
        m_drv.SetPauseScale(0.0);
        m_far.Answer("/N\r", "/*\r");
    }
    // The order of these three matters: the far end's thread uses the terminal, so it is built
    // after it and joined before it goes. The driver comes last and is therefore destroyed while
    // the far end is still there.
    testsupport::PseudoTerminal m_pty;
    FarEnd m_far{m_pty};
    Driver m_drv;
};

using Models = ::testing::Types<CModelKDrvr, CModelLDrvr>;
TYPED_TEST_SUITE(ModelKLTest, Models);

TYPED_TEST(ModelKLTest, StartAsksForAmpsOnAndChecksTheWholeAnswer)
{
    EXPECT_EQ(this->m_drv.StartQZ(), 1);
    EXPECT_EQ(this->m_drv.IsConnectionActive(), 1);
    EXPECT_EQ(this->m_drv.StopQZ(), 1);
    EXPECT_EQ(this->m_drv.IsConnectionActive(), 0);
    // The result is dropped; the call serves as a wait, ending when two lines have come or after
    // about a second, before the answer is changed.
    this->m_far.Lines(2);
    this->m_far.Answer("/N\r", "/*X\r");
    EXPECT_EQ(this->m_drv.StartQZ(), 0);
    EXPECT_EQ(this->m_drv.IsConnectionActive(), 0);
    const auto lines = this->m_far.Lines(2);
    // Between the stop and the next start the far end may see a stray '/' of the stop command
    // when the port is closed and opened again quickly; the command itself must come whole.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines.front().ends_with("/N\r")) << lines.front();
    EXPECT_TRUE(lines.back().ends_with("/N\r")) << lines.back();
}

TYPED_TEST(ModelKLTest, VersionDropsTheFirstTwoCharactersAndNoAnswerGivesTheErrorText)
{
    ASSERT_EQ(this->m_drv.StartQZ(), 1);
    EXPECT_EQ(this->m_drv.GetVersionQZ(), "  ERROR");
    // Of "/@007\r" both the leading "/@" and the closing carriage return must be gone, leaving
    // "007".
    this->m_far.Answer("/@\r", "/@007\r");
    EXPECT_EQ(this->m_drv.GetVersionQZ(), "007");
}

TYPED_TEST(ModelKLTest, ProgrammingSendsChannelListPeriodAndTwoFrameChannel)
{
    ASSERT_EQ(this->m_drv.StartQZ(), 1);
    CAcqSet set("T");
    set.AddChannel(11, "A", 250.0, 1, 1, 1);
    CChannel* b = set.AddChannel(4, "B", 250.0, 1, 1, 1);
    b->SetDifferenceChannel(true);
    EXPECT_EQ(this->m_drv.ProgramAcqInfo(&set), 1);
    EXPECT_EQ(this->m_drv.ProgramAcqInfo(nullptr), 0);
    // Only the channel list differs between the models. The two-frame command is "/M4\r" for both,
    // so it carries the logical number even where the list holds 10.
    const bool k1 = std::is_same_v<TypeParam, CModelKDrvr>;
    const auto lines = this->m_far.Lines();
    // Model K1 maps logical 4 to physical 10.
    EXPECT_EQ(lines, (std::vector<std::string>{"/N\r", k1 ? "/C11,10\r" : "/C11,4\r", "/F8\r", "/M4\r"}));
}

TYPED_TEST(ModelKLTest, CommandsNeedAConnection)
{
    EXPECT_EQ(this->m_drv.OpenSolenoid(), 0);
    EXPECT_EQ(this->m_drv.StartAcq(), 0);
    ASSERT_EQ(this->m_drv.StartQZ(), 1);
    EXPECT_EQ(this->m_drv.StartAcq(), 0); // no set programmed
    EXPECT_EQ(this->m_drv.OpenSolenoid(), 1);
    EXPECT_EQ(this->m_drv.CloseRelay(), 1);
    // Taken before StopQZ so that nothing the stop sends can enter the exact comparison below.
    // That list also shows that the three refused calls sent no command.
    const auto lines = this->m_far.Lines(3);
    EXPECT_EQ(this->m_drv.StopQZ(), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"/N\r", "/K1\r", "/L0\r"}));
}

TEST(ModelKLSettingsTest, SectionPerModelWithDefaults)
{
    const std::string path = testsupport::FreshDir("modelkl") + "/p.ini";
    CModelLDrvr k2;
    CProfileFile profile(path);
    EXPECT_EQ(k2.LoadSettings(profile), 1);
    int port, baud, bytes, stops;
    char parity;
    k2.GetCommSettings(port, baud, parity, bytes, stops);
    EXPECT_EQ(port, 1);
    EXPECT_EQ(baud, 115200);
    EXPECT_EQ(parity, 'N');
    EXPECT_EQ(bytes, 8);
    EXPECT_EQ(stops, 1);
    // One value is changed from its default, so the saved section must show the new port next to
    // untouched defaults.
    k2.SetCommPort(3);
    EXPECT_EQ(k2.SaveSettings(profile), 1);
    EXPECT_EQ(profile.GetProfileString("Model K2", "CommPort"), "3");
    EXPECT_EQ(profile.GetProfileString("Model K2", "Parity"), "N");
    EXPECT_EQ(profile.GetProfileString("Model K2", "UseFrameCorrection"), "1");
    EXPECT_EQ(profile.GetProfileString("Model K1", "CommPort", "none"), "none");
}

TEST(ModelKLSettingsTest, BothModelsRegisterByName)
{
    std::map<std::string, CBaseModelKLDrvr::Factory> registry;
    CBaseModelKLDrvr::RegisterDrivers([&](const std::string& name, CBaseModelKLDrvr::Factory f) {
        registry[name] = std::move(f);
    });
    ASSERT_EQ(registry.size(), 2u);
    EXPECT_EQ(registry["Model K1"]({})->GetDescription(), "Model K1 - CommDrvr 2B");
    EXPECT_EQ(registry["Model K2"]({})->GetDescription(), "Model K2 - CommDrvr 4B");
    CModelKDrvr k1;
    EXPECT_EQ(k1.ZeroHardware(), 0);
    EXPECT_DOUBLE_EQ(k1.GetGain(4), 27.667);
}

// The raw ring and the channel buffers live on the sample heap.
TEST(ModelKLDataTest, ScansAreDecodedIntoTheChannelBufferAndStopJoinsBothThreads)
{
    // The heap must exist before the driver is made, because the driver's raw ring takes its
    // storage at construction. The guard is declared ahead of the driver and the set, so it
    // destroys the heap after both, also when an ASSERT leaves the test early.
    CreateSampleHeap();
    struct HeapGuard {
        ~HeapGuard() { DestroySampleHeap(); }
    } heapGuard;
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.IsValid());
    FarEnd far(pty);
    far.Answer("/N\r", "/*\r");
    CModelLDrvr drv;
    drv.SetPortName(pty.SlaveName());
    drv.SetPauseScale(0.0);
    ASSERT_EQ(drv.StartQZ(), 1);
    CAcqSet set("T");
    CChannel* ch = set.AddChannel(2, "A", 30.0, 1.0, 1.0, 1.0);
    ch->SetVoltsMode();
    ch->CreateSignalData(100, CXData::kDouble, CXData::kRingMode);
    ASSERT_EQ(drv.ProgramAcqInfo(&set), 1);
    ASSERT_EQ(drv.StartAcq(), 1);
    EXPECT_TRUE(drv.IsReaderRunning());
    EXPECT_TRUE(drv.IsTranslateRunning());
    // Three good scans of 5, 6, 7 counts, a short one (repaired to 7), then a closing mark.
    pty.Send(std::string("\x85\x00\x00\x00\x86\x00\x00\x00\x87\x00\x00\x00\x80\x01\x80", 15));
    // The first byte of a scan has its top bit set: 0x85 0 0 0 gives 5. After 0x80 0x01 the next
    // marked byte comes two bytes early, so that scan is short and the previous 7 is repeated. The
    // explicit length 15 is needed because the literal contains zero bytes.
    std::vector<double> got;
    // Each read returns only the values not yet taken, so they are gathered over up to 100 rounds.
    for (int i = 0; i < 100 && got.size() < 4; ++i) {
        double v[8];
        int32_t n = ch->ReadSignal(v, 8);
        got.insert(got.end(), v, v + n);
        if (got.size() < 4)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(got, (std::vector<double>{5, 6, 7, 7}));
    EXPECT_EQ(set.GetSetValue1(), 1); // one short scan
    EXPECT_EQ(drv.StopAcq(), 1);
    EXPECT_FALSE(drv.IsReaderRunning());
    EXPECT_FALSE(drv.IsTranslateRunning());
    EXPECT_EQ(drv.IsAcqMode(), 0);
    EXPECT_EQ(drv.StopQZ(), 1);
    const auto lines = far.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "/G\r"), lines.end());
}

TEST(ModelKLDataTest, StartAcqRefusesWithoutStorageForTheRawBytes)
{
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.IsValid());
    FarEnd far(pty);
    far.Answer("/N\r", "/*\r");
    CModelLDrvr drv;  // made with no sample heap: its raw ring has no storage
    drv.SetPortName(pty.SlaveName());
    drv.SetPauseScale(0.0);
    ASSERT_EQ(drv.StartQZ(), 1);
    CAcqSet set("T");
    set.AddChannel(2, "A", 30.0, 1.0, 1.0, 1.0);
    // Programming succeeds without raw storage, so the refusal below comes from StartAcq itself.
    ASSERT_EQ(drv.ProgramAcqInfo(&set), 1);
    EXPECT_EQ(drv.StartAcq(), 0);
    EXPECT_FALSE(drv.IsReaderRunning());
    EXPECT_EQ(drv.StopQZ(), 1);
}

} // namespace
