#include "SimK3Fixture.h"

#include "instrument/LostSamples.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "simulator/CSimScenario.h"
#include "simulator/SimGenerators.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

class SimK3AcquisitionTest : public SimK3Fixture {
protected:
    // Channels 4, 11 and 15 at 1000 Hz in volts, with buffers that hold everything.
    void Program(int32_t capacity)
    {
        ASSERT_EQ(m_mgr.StartQZ(), 1);
        for (int id : {4, 11, 15}) {
            CChannel* ch = m_set.AddChannel(id, "C", 1000.0, 1.0, 1.0, 1.0);
            ch->SetVoltsMode();
            ch->CreateSignalData(capacity, CXData::kDouble, CXData::kRingMode);
        }
        ASSERT_EQ(m_mgr.ProgramAcqInfo(&m_set), 1);
    }
    // Waits (in real time) for the capture's "done" key and returns every key posted until
    // then and a moment after.
    std::vector<int> WaitForCapture(int realMs)
    {
        std::vector<int> keys;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (std::chrono::steady_clock::now() < end &&
               std::find(keys.begin(), keys.end(), 8) == keys.end()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::vector<int> more = TakeKeys();
            keys.insert(keys.end(), more.begin(), more.end());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::vector<int> more = TakeKeys();
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    }
    CAcqSet m_set{"T"};
};

TEST_F(SimK3AcquisitionTest, TenSecondsAtOneKilohertzGiveTenThousandSamplesPerChannelAsGenerated)
{
    Program(20000);
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    ASSERT_EQ(m_mgr.StartAcqDataCapture(10000), 1);
    const std::vector<int> keys = WaitForCapture(3000);
    EXPECT_EQ(m_mgr.StopAcq(), 1);
    const double step = m_sim->GetK3Device()->VoltsPerCount();
    const CSimScenario& scenario = *m_sim->GetScenario();
    // The capture starts at the sample the instrument was making when it was armed: find
    // that index from the first values, then every sample must be the generator's.
    auto matches = [&](int id, const double* v, int64_t first, int n) {
        for (int k = 0; k < n; ++k)
            // Half a count of rounding, and one count where a negative sample decodes high.
            if (std::fabs(v[k] - scenario.Sample(id, first + k, 1000.0)) > 1.5 * step)
                return false;
        return true;
    };
    int64_t start = -1;
    for (int i = 0; i < m_set.GetChannelCount(); ++i) {
        CChannel* ch = m_set.GetChannel(i);
        CXData* data = ch->GetSignalData();
        ASSERT_EQ(data->GetElementCount(), 10000) << ch->GetId();
        const auto* v = static_cast<const double*>(data->GetDataPointer());
        int64_t first = 0;
        while (first < 20000 && !matches(ch->GetId(), v, first, 20))
            ++first;
        if (start < 0)
            start = first;
        EXPECT_EQ(first, start) << ch->GetId();
        EXPECT_TRUE(matches(ch->GetId(), v, first, 10000)) << ch->GetId();
    }
    EXPECT_EQ(m_drv->GetDroppedWords(), 0);
    EXPECT_EQ(m_drv->GetInvalidWords(), 0);
    // About one "new data" per 0.1 s of samples, then "capture done" before the last one.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[keys.size() - 2], 8);
    EXPECT_EQ(keys.back(), 4);
    const auto news = std::count(keys.begin(), keys.end(), 4);
    EXPECT_GE(news, 40);
    EXPECT_LE(news, 101);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 8), 1);
}

TEST_F(SimK3AcquisitionTest, ACaptureRearmedLaterTakesNoStaleWordsAndPostsEightThenFourOnly)
{
    m_sim->GetScenario()->SetGenerator(15, simgen::Sequence(1e-5));
    Program(5000);
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    ASSERT_EQ(m_mgr.StartAcqDataCapture(1000), 1);
    std::vector<int> keys = WaitForCapture(2000);
    EXPECT_EQ(keys.back(), 4);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 8), 1);
    // After the capture the stream keeps coming; none of it is delivered or announced.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(TakeKeys().empty());
    for (int i = 0; i < m_set.GetChannelCount(); ++i)
        EXPECT_EQ(m_set.GetChannel(i)->GetSignalData()->GetElementCount(), 1000);

    // A ramp on channel 15 (set before the start) shows whether the re-armed capture starts
    // with fresh words.
    const int64_t sentBefore = m_sim->GetK3Device()->GetWordsSent();
    ASSERT_EQ(m_mgr.StartAcqDataCapture(1000), 1);
    keys = WaitForCapture(2000);
    EXPECT_EQ(m_mgr.StopAcq(), 1);
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[keys.size() - 2], 8);
    EXPECT_EQ(keys.back(), 4);
    CXData* seq = m_set.GetChannel(2)->GetSignalData();
    ASSERT_EQ(seq->GetElementCount(), 1000);
    const double first = static_cast<const double*>(seq->GetDataPointer())[0];
    // The first sample of the new capture was made after it was armed.
    EXPECT_GE(first / 1e-5, static_cast<double>(sentBefore / 3) - 2.0);
    EXPECT_EQ(m_drv->GetInvalidWords(), 0);
}

TEST_F(SimK3AcquisitionTest, ProgrammingARunningAcquisitionStopsItBeforeAnyFactorChanges)
{
    // The live pages program their set again while the display runs: the translate thread
    // must not be converting with the channels and factors that are being replaced.
    Program(50000);
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    ASSERT_EQ(m_mgr.StartAcqDataCapture(0), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(m_drv->IsTranslateThreadRunning());
    ASSERT_EQ(m_mgr.ProgramAcqInfo(&m_set), 1);
    EXPECT_FALSE(m_drv->IsTranslateThreadRunning());
    EXPECT_FALSE(m_drv->IsDataThreadRunning());
    EXPECT_EQ(m_mgr.IsAcqRunning(), 0);
    // The programmed set starts again and records.
    for (int i = 0; i < m_set.GetChannelCount(); ++i)
        m_set.GetChannel(i)->GetSignalData()->ResetPositions();
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    ASSERT_EQ(m_mgr.StartAcqDataCapture(1000), 1);
    (void)WaitForCapture(2000);
    EXPECT_EQ(m_mgr.StopAcq(), 1);
    EXPECT_EQ(m_set.GetChannel(0)->GetSignalData()->GetElementCount(), 1000);
    // Nothing was lost: the recorded set's description stays as it was.
    EXPECT_EQ(lostsamples::Record(m_mgr, m_set, "test"), 0);
    EXPECT_EQ(m_set.GetDescription(), "");
}

TEST_F(SimK3AcquisitionTest, ABridgeChannelIsStoredInMillivoltsPerVoltAtTheFixedExcitation)
{
    m_sim->GetScenario()->SetGenerator(4, simgen::Constant(1.0));
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    CChannel* ch = m_set.AddChannel(4, "P", 1000.0, 1.0, 1.0, 1.0);
    ch->SetExcitation(2.5);  // a bridge: not in volts mode
    ch->CreateSignalData(2000, CXData::kDouble, CXData::kRingMode);
    ASSERT_EQ(m_mgr.ProgramAcqInfo(&m_set), 1);
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    ASSERT_EQ(m_mgr.StartAcqDataCapture(100), 1);
    WaitForCapture(2000);
    EXPECT_EQ(m_mgr.StopAcq(), 1);
    ASSERT_EQ(ch->GetSignalData()->GetElementCount(), 100);
    EXPECT_NEAR(static_cast<const double*>(ch->GetSignalData()->GetDataPointer())[50], 400.0, 0.001);
}

TEST_F(SimK3AcquisitionTest, TheSolenoidFiresTheShotOnTheAcquisitionClock)
{
    Program(20000);
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(m_mgr.OpenSolenoid(), 1);
    EXPECT_EQ(m_sim->GetK3Device()->GetSolenoidCount(), 1);
    EXPECT_GT(m_sim->GetScenario()->GetShotSeconds(), 0.0);
    EXPECT_EQ(m_mgr.StopAcq(), 1);
    // The next acquisition has no shot until its own firing: the last one's time would put
    // a pulse into it before the gun fires.
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    EXPECT_LT(m_sim->GetScenario()->GetShotSeconds(), 0.0);
    EXPECT_EQ(m_mgr.StopAcq(), 1);
}

} // namespace
