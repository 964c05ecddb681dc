// The serial models through the acquisition manager and the unchanged drivers, with the
// simulated instrument on the far end of a pseudo-terminal.
#include "framework/CLogFile.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/serial/CBaseModelKLDrvr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CTimeScale.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimSerialDevice.h"
#include "simulator/CSimulatedInstrument.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <unistd.h>

namespace {

class SimSerialTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        CreateSampleHeap();
        CTimeScale::SetSpeed(10.0);
        m_dir = testsupport::FreshDir(std::string("sim-serial-") + (GetParam()[7] == '1' ? "k1-" : "k2-") +
                                      std::to_string(::getpid()));
        m_profile = std::make_unique<CProfileFile>(m_dir + "/brindlemark.ini");
        m_sim = std::make_unique<CSimulatedInstrument>(GetParam(), *m_profile);
        ASSERT_TRUE(m_sim->Start()) << m_sim->GetLastError();
        m_mgr.SetDriverName(GetParam());
        m_mgr.SetNotifyWindow({});
        if (auto* serial = dynamic_cast<CBaseModelKLDrvr*>(m_mgr.GetDriver()))
            serial->SetProfilePath(m_dir + "/brindlemark.ini");
    }
    void TearDown() override
    {
        m_mgr.StopQZ();
        if (m_sim)
            m_sim->Stop();
        CTimeScale::SetSpeed(1.0);
        DestroySampleHeap();
    }
    // A 30 Hz channel with the driver's factors, as the pages make them.
    CChannel* AddChannel(CAcqSet& set, int id)
    {
        return set.AddChannel(id, "C", 30.0, m_mgr.GetChannelGain(id), m_mgr.GetChannelVoltsPerCount(id),
                              m_mgr.GetChannelRatioFactor(id));
    }
    // Waits in real time until the channel holds `count` samples.
    static bool WaitFor(CChannel* ch, int32_t count, int realMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (ch->GetSignalData()->GetElementCount() < count) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::string m_dir;
    std::unique_ptr<CProfileFile> m_profile;
    std::unique_ptr<CSimulatedInstrument> m_sim;
    CDA_Mgr m_mgr;
};

TEST_P(SimSerialTest, EveryScanArrivesAndTheRatioChannelUsesTheMeasuredExcitation)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    CAcqSet set("T");
    CChannel* excitation = AddChannel(set, 11);
    excitation->SetVoltsMode();
    CChannel* pressure = AddChannel(set, 4);
    pressure->SetMeasuredExcitation(11);
    pressure->SetExcitationChannel(excitation);
    for (CChannel* ch : {excitation, pressure})
        ch->CreateSignalData(1000, CXData::kDouble, CXData::kRingMode);
    ASSERT_EQ(m_mgr.ProgramAcqInfo(&set), 1);
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    ASSERT_TRUE(WaitFor(pressure, 90, 3000));
    ASSERT_EQ(m_mgr.StopAcq(), 1);

    const CSimScenario& s = *m_sim->GetScenario();
    const auto* exc = static_cast<const double*>(excitation->GetSignalData()->GetDataPointer());
    const auto* p = static_cast<const double*>(pressure->GetSignalData()->GetDataPointer());
    const int32_t n = pressure->GetSignalData()->GetElementCount();
    EXPECT_EQ(excitation->GetSignalData()->GetElementCount(), n);
    const bool k1 = std::string(GetParam()) == "Model K1";
    // Model K1 keeps 12 bits of a range step of up to 512 counts; Model K2 22 bits.
    const double rangeStep = (k1 ? 512.0 : 1.0) * CSimSerialDevice::kVoltsPerCount;
    for (int32_t k = 0; k < n; ++k) {
        const double volts11 = s.Sample(11, k, 2000.0 / 66.0);
        const double volts4 = s.Sample(4, k, 2000.0 / 66.0);
        ASSERT_NEAR(exc[k], volts11, rangeStep / CSimSerialDevice::Gain(11)) << k;
        ASSERT_NEAR(p[k], volts4 / volts11 * 1000.0, 1000.0 * rangeStep / CSimSerialDevice::Gain(4) / volts11 + 0.002)
            << k;
    }
    EXPECT_EQ(set.GetSetValue1(), 0);
    EXPECT_EQ(set.GetSetValue2(), 0);
}

TEST_P(SimSerialTest, DamagedScansAreRepairedAndCounted)
{
    ASSERT_EQ(m_mgr.StartQZ(), 1);
    CAcqSet set("T");
    CChannel* a = AddChannel(set, 2);
    CChannel* b = AddChannel(set, 3);
    for (CChannel* ch : {a, b}) {
        ch->SetVoltsMode();
        ch->CreateSignalData(1000, CXData::kDouble, CXData::kRingMode);
    }
    ASSERT_EQ(m_mgr.ProgramAcqInfo(&set), 1);
    ASSERT_EQ(m_mgr.StartAcq(), 1);
    // The instrument runs some scans ahead of what the driver has delivered.
    ASSERT_TRUE(WaitFor(a, 10, 3000));
    m_sim->GetSerialDevice()->DamageScans(2, true);
    ASSERT_TRUE(WaitFor(a, 60, 3000));
    m_sim->GetSerialDevice()->DamageScans(1, false);
    ASSERT_TRUE(WaitFor(a, 120, 3000));
    ASSERT_EQ(m_mgr.StopAcq(), 1);
    EXPECT_EQ(set.GetSetValue1(), 2);
    EXPECT_EQ(set.GetSetValue2(), 1);
}

INSTANTIATE_TEST_SUITE_P(Models, SimSerialTest, ::testing::Values("Model K1", "Model K2"));

} // namespace
