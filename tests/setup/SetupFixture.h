#pragma once
// The Setup step's pages over the real acquisition manager, scheduler and data framework,
// with the simulated instrument of the chosen model; pictures go to test-output/setup/.
#include "app/session/CProfileMgr.h"
#include "framework/data/DataFramework.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/serial/CBaseModelKLDrvr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/dialogs/CPropertyPage.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimulatedInstrument.h"
#include "support/PictureCheck.h"
#include "support/TestOutput.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>
#include <memory>
#include <cstdlib>
#include <string>
#include <unistd.h>

// A page to leave another page of a sheet for.
class BlankPage : public CPropertyPage {
public:
    BlankPage() : CPropertyPage(Template()) {}
    static DialogTemplate Template()
    {
        DialogTemplate t;
        t.id = 9901;
        t.caption = "Other";
        t.cx = 100;
        t.cy = 50;
        return t;
    }
};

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

    static void SavePicture(QWidget* widget, const std::string& name) { SaveIn(widget, "setup", name); }
    // The pages in a sheet of their own, the first in front.
    static std::unique_ptr<CPropertySheet> ShowInSheet(std::initializer_list<CPropertyPage*> pages)
    {
        auto sheet = std::make_unique<CPropertySheet>(std::string("Setup"));
        for (CPropertyPage* page : pages)
            sheet->AddPage(page);
        EXPECT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(960, 600);
        sheet->GetWidget()->show();
        QApplication::processEvents();
        return sheet;
    }
    static void CloseSheet(std::unique_ptr<CPropertySheet>& sheet)
    {
        if (sheet)
            sheet->DestroyWindow();
        sheet.reset();
    }
    // A picture under the test output's folder.
    static void SaveIn(QWidget* widget, const std::string& folder, const std::string& name)
    {
        const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / folder;
        std::filesystem::create_directories(dir);
        QApplication::processEvents();
        EXPECT_THAT(uitest::SavePicture(widget, (dir / (name + ".png")).string()), testing::IsEmpty()) << name;
    }
    // Puts values into a channel of a page's set as if the instrument had sent them.
    static void Feed(const CAcqSet* set, int32_t channel, const std::vector<double>& values)
    {
        ASSERT_NE(set, nullptr);
        CChannel* c = set->FindChannelById(channel);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->GetSignalData()->UpdateDoubles(values.data(), static_cast<int32_t>(values.size())));
    }
    static void Feed(const CAcqSet* set, int32_t channel, int count, double value)
    {
        Feed(set, channel, std::vector<double>(static_cast<size_t>(count), value));
    }
    // Runs the scheduler's new-data step until the condition holds (or the time is up).
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds most = std::chrono::seconds(8))
    {
        const auto end = std::chrono::steady_clock::now() + most;
        while (!done() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
            QApplication::processEvents();
        }
        return done();
    }

    std::string m_dir;
    CProfileMgr* m_prefs = nullptr;
    CDA_Mgr* m_da = nullptr;
    std::unique_ptr<CProfileFile> m_profile;
    std::unique_ptr<CSimulatedInstrument> m_sim;
};
