#pragma once
// A plunger-lift session for the manager and screen tests: a base well file open through the
// session, the two pressure transducers chosen (2 mV/V at 1000 psi, as the simulated
// instrument's bridges), the scheduler and the manager. Feed() writes the simulator's
// plunger-lift scenario into the device channels as the instrument driver would, a few
// samples a step, so hours of recording run in a moment.
#include "PLiftInstallGuard.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/sys/files/CProfileFile.h"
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

namespace plifttest {

// Volts at the converter for a bridge, back to mV/V at the simulated 2.5 V excitation.
constexpr double kMvPerVPerVolt = 1000.0 / 2.5;
constexpr double kPsiPerMvPerV = 1.0 / CSimScenarioBuilder::kPressureMvPerVPerPsi;

class PLiftFixture : public ::testing::Test {
protected:
    // First, so the pages and hooks a test installed go last, after its sheet and managers.
    PLiftInstallGuard installed;

    void SetUp() override
    {
        CreateSampleHeap();
        InitDataFramework();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = testsupport::FreshDir(std::string("plift_") + info->test_suite_name() + "_" + info->name()) + "/";
        ASSERT_TRUE(files::CreateFolder(dir + "MyWells"));
        session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(dir);
        ASSERT_EQ(session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        ASSERT_EQ(session->NewWellFile("Plunger 1"), 1);
        ASSERT_EQ(session->OpenWellFile(), 1);
        CSCH_Mgr::CreateSCH_Mgr();
        sensors = CSensor_Mgr::CreateSensor_Mgr();
        for (const char* serial : {"PT-1001", "PT-1002"}) {
            CSensor* s = sensors->CreateSensor(serial, "PLIFT");
            s->SetCoefficient(0, 0.0);
            s->SetCoefficient(1, kPsiPerMvPerV);
            s->SetCoefficient(2, 0.0);
        }
        sensors->SelectSensor("PLIFTTUB", "PT-1001");
        sensors->SelectSensor("PLIFTCAS", "PT-1002");
        manager = CPLiftMgr::CreatePLiftMgr();
        Scenario("");
    }
    void TearDown() override
    {
        CPLiftMgr::DeletePLiftMgr();
        CSensor_Mgr::DeleteSensor_Mgr();
        CSCH_Mgr::DeleteSCH_Mgr();
        CSession_Mgr::DeleteSession_Mgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
        DestroySampleHeap();
    }
    // The plunger scenario with extra profile lines and the noise on every channel.
    void Scenario(const std::string& extra, const std::string& noiseVolts = "0")
    {
        std::ofstream(dir + "sim.ini") << "[Simulator]\nScenario=plunger\nNoiseVolts=" << noiseVolts << "\n" << extra;
        CProfileFile profile(dir + "sim.ini");
        scenario = CSimScenarioBuilder::FromProfile(profile);
    }
    // What the instrument would deliver for samples first..first+n-1 of every device channel:
    // pressures calibrated into the engineering ring, the acoustic signal in volts.
    void Feed(int64_t first, int n)
    {
        CAcqSet* set = manager->GetDeviceAcqSet();
        ASSERT_NE(set, nullptr);
        std::vector<double> volts(static_cast<size_t>(n)), mvv(static_cast<size_t>(n)), eng(static_cast<size_t>(n));
        for (int c = 0; c < set->GetChannelCount(); ++c) {
            CChannel* ch = set->GetChannel(c);
            for (int k = 0; k < n; ++k)
                volts[static_cast<size_t>(k)] = scenario->Sample(ch->GetId(), first + k, ch->GetSampleRate());
            if (ch->IsUseEngUnits()) {
                for (int k = 0; k < n; ++k)
                    mvv[static_cast<size_t>(k)] = volts[static_cast<size_t>(k)] * kMvPerVPerVolt;
                ch->ApplyCalibration(mvv.data(), eng.data(), n);
                ch->GetEngineeringData()->UpdateDoubles(eng.data(), n);
            } else {
                ch->GetSignalData()->UpdateDoubles(volts.data(), n);
            }
        }
    }
    // The psig the scenario makes on a channel at an index.
    double Psig(int channel, int64_t index) const { return scenario->Sample(channel, index, 30.0) * kMvPerVPerVolt * kPsiPerMvPerV; }
    CChannel* TestChannel(int number) const
    {
        CAcqSet* set = manager->GetTestAcqSet();
        return set ? set->FindChannelById(number) : nullptr;
    }
    int TestCount(int number) const
    {
        CChannel* ch = TestChannel(number);
        return ch ? ch->GetEngineeringCount() : -1;
    }
    float TestSample(int number, int index) const
    {
        return static_cast<const float*>(TestChannel(number)->GetEngineeringBuffer())[index];
    }

    std::string dir;
    CSession_Mgr* session = nullptr;
    CSensor_Mgr* sensors = nullptr;
    CPLiftMgr* manager = nullptr;
    std::unique_ptr<CSimScenario> scenario;
    UiScript script;
};

} // namespace plifttest
