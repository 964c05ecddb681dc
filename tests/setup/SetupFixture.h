#pragma once
// The Setup step's pages over the real acquisition manager, scheduler and data framework,
// with the simulated instrument of the chosen model; pictures go to test-output/setup/.
#include "app/session/CProfileMgr.h"
#include "framework/DataFramework.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/serial/CBaseModelKLDrvr.h"
#include "model/CXData.h"
#include "platform/sys/CProfileFile.h"
#include "platform/sys/CTimeScale.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimulatedInstrument.h"
#include "support/TestOutput.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <cstdlib>
#include <string>
#include <unistd.h>

class SetupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = testsupport::FreshDir(std::string("setup-") + info->name() + "-" + std::to_string(::getpid()));
        // The profile the dialogs save to lies in the test's own folder.
        ::setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        InitDataFramework();
        CreateSampleHeap();
        CTimeScale::SetSpeed(10.0);
        m_prefs = CProfileMgr::CreateProfileMgr(m_dir + "/brindlemark.ini");
        CSCH_Mgr::CreateSCH_Mgr();
        m_da = CDA_Mgr::CreateDA_Mgr();
        m_da->SetWaitFunction([](uint32_t) {});
        m_profile = std::make_unique<CProfileFile>(m_dir + "/brindlemark.ini");
    }
    void TearDown() override
    {
        if (m_da)
            m_da->StopQZ();
        if (m_sim)
            m_sim->Stop();
        m_sim.reset();
        CDA_Mgr::DeleteDA_Mgr();
        CSCH_Mgr::DeleteSCH_Mgr();
        CProfileMgr::DeleteProfileMgr();
        CTimeScale::SetSpeed(1.0);
        DestroySampleHeap();
        ShutdownDataFramework();
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // The model's driver, with the simulated instrument of that model when `simulate`.
    void UseModel(const std::string& model, bool simulate = true)
    {
        if (simulate) {
            m_sim = std::make_unique<CSimulatedInstrument>(model, *m_profile);
            ASSERT_TRUE(m_sim->Start()) << m_sim->GetLastError();
        }
        m_da->SetDriverName(model);
        m_da->SetNotifyWindow({});
        if (auto* serial = dynamic_cast<CBaseModelKLDrvr*>(m_da->GetDriver()))
            serial->SetProfilePath(m_dir + "/brindlemark.ini");
    }

    static void SavePicture(QWidget* widget, const std::string& name)
    {
        const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "setup";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(widget->grab().toImage().save(QString::fromStdString((dir / (name + ".png")).string())));
    }

    std::string m_dir;
    CProfileMgr* m_prefs = nullptr;
    CDA_Mgr* m_da = nullptr;
    std::unique_ptr<CProfileFile> m_profile;
    std::unique_ptr<CSimulatedInstrument> m_sim;
};
