#pragma once
// A general-acquisition session for the recording and screen tests: a base well file open in
// a workspace of its own, the scheduler, the acquisition manager over a scripted driver that
// fills the programmed channels from the simulator's general scenario (a sine on 10, a ramp
// on 12, a constant on 11), converting as the instrument link does, and a configuration with
// slots on 10 (normalised, engineering units), 12 (volts) and one "-- NONE --".
#include "app/session/CGDACfg.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "instrument/CBaseDrvr.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CDriverRegistry.h"
#include "instrument/CSCH_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "modules/gda/GdaTemplates.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CProgramClock.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimScenarioBuilder.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace gdatest {

constexpr double kExcitationVolts = 2.5;

// Fills the programmed channels as the instrument link does: volts, or mV/V against the
// excitation, and the engineering values of a converting channel.
class GdaDriver : public CBaseDrvr {
public:
    explicit GdaDriver(const WindowHandle& window) : CBaseDrvr(window)
    {
        m_strDescription = "Scripted - GDA";
        m_bExcitationKnown = 1;
        m_dExcitationVolts = kExcitationVolts;
    }
    int ProgramAcqInfo(CAcqSet* set) override
    {
        m_pAcqSet = set;
        next = 0;
        if (set)
            ++programmed;
        return 1;
    }
    int StartQZ() override
    {
        m_bConnectionActive = linkUp ? 1 : 0;
        return m_bConnectionActive;
    }
    int StopQZ() override
    {
        m_bConnectionActive = 0;
        m_bAcqMode = 0;
        m_bDataCapture = 0;
        return 1;
    }
    int StartAcq() override
    {
        m_bAcqMode = 1;
        return 1;
    }
    int StopAcq() override
    {
        m_bAcqMode = 0;
        return 1;
    }
    // From now on the buffers grow and start again from their first sample.
    int StartAcqDataCapture(int) override
    {
        m_bDataCapture = 1;
        next = 0;
        for (int i = 0; m_pAcqSet && i < m_pAcqSet->GetChannelCount(); ++i) {
            CChannel* channel = m_pAcqSet->GetChannel(i);
            for (CXData* data : {channel->GetSignalData(), channel->GetEngineeringData()}) {
                if (data) {
                    data->SetMode(CXData::kGrowingMode);
                    data->ResetPositions();
                    data->SetCount(0);
                }
            }
        }
        return 1;
    }
    int StopAcqDataCapture() override
    {
        m_bDataCapture = 0;
        return 1;
    }
    void LoseLink() { m_bConnectionActive = 0; }
    CAcqSet* Programmed() const { return m_pAcqSet; }

    // The next n samples of every programmed channel.
    void Push(int n)
    {
        if (!m_pAcqSet)
            return;
        std::vector<double> signal(static_cast<size_t>(n)), eng(static_cast<size_t>(n));
        for (int i = 0; i < m_pAcqSet->GetChannelCount(); ++i) {
            CChannel* channel = m_pAcqSet->GetChannel(i);
            for (int k = 0; k < n; ++k)
                signal[static_cast<size_t>(k)] = Reading(*channel, next + k);
            channel->GetSignalData()->UpdateDoubles(signal.data(), n);
            if (channel->IsUseEngUnits() && channel->GetEngineeringData()) {
                channel->ApplyCalibration(signal.data(), eng.data(), n);
                channel->GetEngineeringData()->UpdateDoubles(eng.data(), n);
            }
        }
        next += n;
    }
    // What the link delivers for a channel at a sample index.
    double Reading(const CChannel& channel, int64_t index) const
    {
        const double volts = scenario->Sample(channel.GetId(), index, channel.GetSampleRate());
        return channel.IsRatioMode() ? volts * 1000.0 / kExcitationVolts : volts;
    }

    const CSimScenario* scenario = nullptr;
    bool linkUp = true;
    int64_t next = 0;
    int programmed = 0;  // times a set was programmed
};

class GdaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CProgramClock::SetStepped(COleDateTime(2026, 3, 1, 10, 0, 0));
        CreateSampleHeap();
        InitDataFramework();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        gdatemplates::Register();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = testsupport::FreshDir(std::string("gda_") + info->test_suite_name() + "_" + info->name()) + "/";
        ASSERT_TRUE(files::CreateFolder(dir + "MyWells"));
        session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(dir);
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        ASSERT_EQ(session->NewWellFile("Hawk 7"), 1);
        ASSERT_EQ(session->OpenWellFile(), 1);
        CSCH_Mgr::CreateSCH_Mgr();
        std::ofstream(dir + "sim.ini") << "[Simulator]\nScenario=general\nNoiseVolts=0\n"
                                       << "Channel10=sine:0.004,0.002,0.5\nChannel11=constant:2.5\n"
                                       << "Channel12=ramp:0.1,0.01\nChannel9=constant:0.3\n";
        CProfileFile profile(dir + "sim.ini");
        scenario = CSimScenarioBuilder::FromProfile(profile);
        saved = CDriverRegistry::Exchange(CDA_Mgr::kModelK3, [this](const WindowHandle& window) {
            auto made = std::make_unique<GdaDriver>(window);
            driver = made.get();
            driver->scenario = scenario.get();
            return made;
        });
        da = CDA_Mgr::CreateDA_Mgr();
        da->SetDriverName(CDA_Mgr::kModelK3);
        da->SetNotifyWindow(WindowHandle{});
        da->SetWaitFunction([](uint32_t) {});
        ASSERT_NE(driver, nullptr);
        driver->SetUseVecterExcitationVoltage(1);
        cfg = session->GetGDACfg();
        (void)cfg->Load(dir);  // none there: eight unassigned slots
        Slot(0, "[10] Pres./Load", "Load", /*normalise*/ 1, /*eng*/ 1);
        CChannel* load = cfg->GetSlot(0);
        load->SetSignalUnits("lbs");
        load->SetCoefficient(0, 100.0);
        load->SetCoefficient(1, 2000.0);
        load->SetCoefficient(2, 3.0);
        load->SetCalOffset(50.0);
        load->SetCalScale(0.0);  // taken as 1
        Slot(1, "[12] Temp./Accel.", "", 0, 0);
        Slot(2, "-- NONE --", "Nothing", 0, 0);
    }
    void TearDown() override
    {
        CDA_Mgr::DeleteDA_Mgr();
        CDriverRegistry::Exchange(CDA_Mgr::kModelK3, saved);
        CSCH_Mgr::DeleteSCH_Mgr();
        CSession_Mgr::DeleteSession_Mgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
        DestroySampleHeap();
        CProgramClock::SetRunning();
    }
    void Slot(int slot, const char* text, const char* name, int normalise, int eng)
    {
        cfg->SetSlotEnabled(slot, 1);
        cfg->SetNormalizeKind(slot, normalise);
        cfg->SetHasCoefficients(slot, eng);
        cfg->GetSlot(slot)->SetLabel(text);
        cfg->GetSlot(slot)->SetName(name);
    }
    // The engineering value of the load slot for a reading.
    static double LoadOf(double x) { return (100.0 + 2000.0 * x + 3.0 * x * x - 50.0) * 1.0; }

    UiScript script;
    std::string dir;
    CSession_Mgr* session = nullptr;
    CDA_Mgr* da = nullptr;
    GdaDriver* driver = nullptr;
    CGDACfg* cfg = nullptr;
    std::unique_ptr<CSimScenario> scenario;
    CDriverRegistry::Factory saved;
};

} // namespace gdatest
