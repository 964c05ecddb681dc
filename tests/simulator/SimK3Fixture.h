#pragma once
// The simulated USB instrument under the real acquisition manager and driver: a sample heap,
// a faster clock, the diagnostic log in a file of the test's own, and a window whose posted
// messages the test reads back.
#include "framework/CLogFile.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/usb/CModelVDrvr.h"
#include "model/test/CXData.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/windows/WindowHandle.h"
#include "simulator/CSimK3Device.h"
#include "simulator/CSimulatedInstrument.h"
#include "support/TestOutput.h"

#include <QObject>
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class SimK3Fixture : public ::testing::Test {
protected:
    static constexpr double kSpeed = 10.0;

    void SetUp() override
    {
        // One folder per test: the suite runs tests in parallel processes.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = testsupport::FreshDir(std::string("sim-k3-") + info->test_suite_name() + "-" + info->name() + "-" +
                                      std::to_string(::getpid()));
        m_logPath = m_dir + "/trace.log";
        CLogFile::GetLogFile().Enable();
        ASSERT_EQ(CLogFile::GetLogFile().Open(m_logPath.c_str(), 5, 0), 0);
        CreateSampleHeap();
        CTimeScale::SetSpeed(kSpeed);
        m_profile = std::make_unique<CProfileFile>(m_dir + "/brindlemark.ini");
        m_link->receiver = &m_receiver;
        m_sim = std::make_unique<CSimulatedInstrument>("Model K3", *m_profile);
        ASSERT_TRUE(m_sim->Start()) << m_sim->GetLastError();
        m_mgr.SetDriverName("Model K3");
        m_mgr.SetNotifyWindow(WindowHandle(m_link));
        m_drv = dynamic_cast<CModelVDrvr*>(m_mgr.GetDriver());
        ASSERT_NE(m_drv, nullptr);
    }
    void TearDown() override
    {
        m_mgr.StopQZ();
        {
            std::lock_guard<std::mutex> lock(m_link->lock);
            m_link->receiver = nullptr;
        }
        if (m_sim)
            m_sim->Stop();
        CTimeScale::SetSpeed(1.0);
        DestroySampleHeap();
        CLogFile::GetLogFile().Close();
        CLogFile::GetLogFile().Disable();
    }

    std::string Log() const
    {
        std::ifstream in(m_logPath);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // The keys of the data messages posted since the last call.
    std::vector<int> TakeKeys()
    {
        std::vector<int> keys;
        std::lock_guard<std::mutex> lock(m_link->lock);
        for (const auto& p : m_link->pending)
            if (p.message == CModelVDrvr::kDataMessage)
                keys.push_back(static_cast<int>(p.lParam));
        m_link->pending.clear();
        return keys;
    }

    std::string m_dir;
    std::string m_logPath;
    std::unique_ptr<CProfileFile> m_profile;
    QObject m_receiver;
    std::shared_ptr<uidetail::WindowLink> m_link = std::make_shared<uidetail::WindowLink>();
    std::unique_ptr<CSimulatedInstrument> m_sim;
    CDA_Mgr m_mgr;
    CModelVDrvr* m_drv = nullptr;
};
