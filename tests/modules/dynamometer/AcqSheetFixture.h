/*
 * Gives each test a private directory, a set of process-wide managers and, on request, a simulated
 * instrument, a well file and one open sheet. SetUp builds the managers from the profile upwards
 * and TearDown removes them in reverse, with the sheet first because its pages work on the
 * managers. A test usually calls UseK3, Sensor or NewWell before it makes a sheet, then alternates
 * PumpUntil with checks on page texts and buttons. No scheduler runs by itself here: new data
 * reaches the pages when PumpUntil dispatches it.
 */
#pragma once
// The dynamometer acquisition sheets over the real acquisition manager, scheduler, sensor
// manager and session, on the simulated K3 playing a pumping well: making a sheet, its tabs,
// texts and buttons, pumping the new-data step and taking pictures under test-output/dyno_acq/.
#include "modules/dynamometer/acquisition/pages/CBaseDynAcqChannelPage.h"
#include "modules/dynamometer/acquisition/sheets/CDynCBEAcqSheet.h"
#include "modules/dynamometer/acquisition/sheets/CDynHTAcqSheet.h"
#include "modules/dynamometer/acquisition/sheets/CDynPRTAcqSheet.h"
#include "modules/dynamometer/acquisition/sheets/CDynValveAcqSheet.h"
#include "modules/dynamometer/acquisition/pages/CValveLoadAcqPage.h"
#include "modules/dynamometer/power/acquisition/CPwrAcqInstructPage.h"
#include "modules/dynamometer/power/acquisition/CPwrAcqPage.h"
#include "modules/dynamometer/power/acquisition/CPwrModuleAcqSheet.h"
#include "modules/dynamometer/power/acquisition/CPwrWarningPage.h"

#include "app/graphs/CBaseChannelGraph.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "app/sheets/CMessagePage.h"
#include "framework/data/DataFramework.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "instrument/DynAcqSettings.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/UiScript.h"
#include "selection/selecttest/CNT_DYNATests_Page.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"
#include "simulator/CSimulatedInstrument.h"
#include "support/PictureCheck.h"
#include "support/TestOutput.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace dynacqtest {

using Page = CBaseDynAcqChannelPage;

class AcquisitionSheet : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep tests running in parallel processes out of each
        // other's files.
        m_dir = testsupport::FreshDir(std::string("dynacq-") + info->name() + "-" + std::to_string(::getpid()));
        ::setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        InitDataFramework();
        CreateSampleHeap();
        // The time scale is global to the process, so TearDown sets it back to 1.0 for the tests
        // that follow.
        CTimeScale::SetSpeed(10.0);
        m_prefs = CProfileMgr::CreateProfileMgr(m_dir + "/brindlemark.ini");
        CSCH_Mgr::CreateSCH_Mgr();
        m_da = CDA_Mgr::CreateDA_Mgr();
        // Replaces waiting by a function that returns at once, so the manager's waits cost the
        // test no time.
        m_da->SetWaitFunction([](uint32_t) {});
        m_sensors = CSensor_Mgr::CreateSensor_Mgr();
        m_session = CSession_Mgr::CreateSession_Mgr();
        m_profile = std::make_unique<CProfileFile>(m_dir + "/brindlemark.ini");
        // Has to be written before UseK3 builds the simulator, which is given this profile.
        m_profile->WriteProfileString("Simulator", "Scenario", "dynamometer");
        // The settings are one shared object; assigning a fresh one drops what an earlier test
        // changed.
        DynAcqSettings::Get() = DynAcqSettings{};
    }
    void TearDown() override
    {
        // The sheet goes while every manager its pages may use still exists.
        m_sheet.reset();
        if (m_da)
            m_da->StopQZ();
        // After NewWell the session holds a well record bound to the catalogue, so the session is
        // deleted first and the catalogue second. Clearing m_session keeps the later branch from
        // deleting the session again.
        if (m_catalogue) {
            CSession_Mgr::DeleteSession_Mgr();
            m_session = nullptr;
            CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
            m_catalogue = nullptr;
        }
        // The simulator refers to m_profile, which is declared before it and outlives it.
        if (m_sim)
            m_sim->Stop();
        m_sim.reset();
        if (m_session)
            CSession_Mgr::DeleteSession_Mgr();
        CSensor_Mgr::DeleteSensor_Mgr();
        CDA_Mgr::DeleteDA_Mgr();
        CSCH_Mgr::DeleteSCH_Mgr();
        CProfileMgr::DeleteProfileMgr();
        CTimeScale::SetSpeed(1.0);
        DestroySampleHeap();
        ShutdownDataFramework();
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // With simulate false the driver is still selected but no instrument is started, which gives a
    // test the case of a device that does not answer.
    void UseK3(bool simulate = true)
    {
        if (simulate) {
            m_sim = std::make_unique<CSimulatedInstrument>("Model K3", *m_profile);
            // ASSERT leaves only this helper: if the start fails, the driver name is not set and
            // the calling test carries on with the failure recorded.
            ASSERT_TRUE(m_sim->Start()) << m_sim->GetLastError();
        }
        m_da->SetDriverName("Model K3");
        m_da->SetNotifyWindow({});
    }
    // A "DYNA" sensor with every coefficient, or a bare one.
    CSensor* Sensor(const char* serial, bool coefficients = true)
    {
        CSensor* s = m_sensors->CreateSensor(serial, "DYN");
        if (coefficients) {
            for (int i : {0, 1, 5})
                s->SetCoefficient(i, i == 5 ? 2.0 : 1.5);
            s->SetZeroOffset(0.01);
        }
        // Selection happens for a bare sensor too, so a test can open a sheet on a selected sensor
        // that lacks coefficients.
        m_sensors->SelectSensor("DYNA", serial);
        return s;
    }
    // A new well file in the workspace, its record bound to the well-data catalogue.
    CWellData* NewWell(const char* name)
    {
        // Created on the first call only. TearDown also reads this pointer to decide in which
        // order session and catalogue are deleted.
        if (!m_catalogue)
            m_catalogue = CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        // The trailing slash matters because the group name is appended directly. The group's
        // directory is created before SetGroup is asked for it.
        const std::string root = m_dir + "/work/";
        std::filesystem::create_directories(root + "MyWells");
        m_session->GetWS_Mgr()->SetWorkSpace(root);
        EXPECT_EQ(m_session->GetWS_Mgr()->SetGroup("MyWells"), 1);
        EXPECT_EQ(m_session->NewWellFile(name), 1);
        return m_session->GetWellData();
    }
    template <class Sheet>
    Sheet& MakeSheet() { return Make<Sheet>(); }
    static void SaveWidget(QWidget* widget, const std::string& name)
    {
        const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "dyno_acq";
        std::filesystem::create_directories(dir);
        EXPECT_THAT(uitest::SavePicture(widget, (dir / (name + ".png")).string()), testing::IsEmpty()) << name;
    }
    // Builds, opens and shows a sheet that takes (nullptr, 0) and derives from CBasePropertySheet.
    // The fixture owns it; the reference returned stays valid until the next call or TearDown,
    // since m_sheet holds one sheet at a time.
    template <class Sheet>
    Sheet& Make()
    {
        auto sheet = std::make_unique<Sheet>(nullptr, 0);
        Sheet& s = *sheet;
        m_sheet = std::move(sheet);
        // EXPECT is used because ASSERT needs a function returning void.
        EXPECT_TRUE(m_sheet->Create(nullptr));
        // A fixed size keeps layout and pictures the same from run to run; processing events then
        // lets the shown window settle before the test looks at it.
        m_sheet->GetWidget()->resize(900, 620);
        m_sheet->GetWidget()->show();
        QApplication::processEvents();
        return s;
    }
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> tabs;
        for (int i = 0; i < m_sheet->GetPageCount(); ++i)
            tabs.push_back(m_sheet->GetPageAt(i)->GetCaption());
        return tabs;
    }
    // Gives null when the tab is not a channel page, for example an instruction or message page,
    // so the caller has to check.
    Page* ChannelPage(int index) const { return dynamic_cast<Page*>(m_sheet->GetPageAt(index)); }
    static std::string Text(CWnd* page, int id)
    {
        CWnd* item = page->GetDlgItem(id);
        // A control that does not exist and one with no text both give an empty string.
        return item ? item->GetWindowText() : std::string();
    }
    static bool Enabled(CWnd* page, int id)
    {
        CWnd* item = page->GetDlgItem(id);
        return item && item->IsWindowEnabled();
    }
    // Runs the scheduler's new-data step until the condition holds (at most 10 s).
    template <class Done>
    bool PumpUntil(Done done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first step, so one that already holds returns without
        // dispatching anything. It is called once more for the result and must therefore stay true
        // after it has become true; a timeout returns false and does not fail the test by itself.
        while (!done() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            CSCH_Mgr::GetSCH_Mgr()->Dispatch(CSCH_Mgr::kKeyNewData);
            QApplication::processEvents();
        }
        return done();
    }
    // Draws the page to test-output/dyno_acq/<name>.png and checks that its texts are whole.
    void Picture(CWnd* page, const std::string& name)
    {
        const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "dyno_acq";
        std::filesystem::create_directories(dir);
        // The cast is unchecked: page has to be one of this sheet's property pages.
        m_sheet->SetActivePage(static_cast<CPropertyPage*>(page));
        // The program's graph scheduler feeds the charts; here the picture takes what arrived.
        if (auto* channelPage = dynamic_cast<Page*>(page); channelPage && channelPage->GetGraph())
            channelPage->GetGraph()->UpdateLocked();
        QApplication::processEvents();
        EXPECT_THAT(uitest::SavePicture(m_sheet->GetWidget(), (dir / (name + ".png")).string()), testing::IsEmpty())
            << name;
        // What the operator sees stands whole.
        EXPECT_EQ(uitest::CutOffTexts(page->GetWidget()), std::vector<std::string>{}) << name;
    }

    std::string m_dir;
    // The raw pointers refer to process-wide objects that are released through their static Delete
    // functions. m_catalogue stays null unless NewWell was called; the unique pointers are the
    // fixture's own.
    CProfileMgr* m_prefs = nullptr;
    CDA_Mgr* m_da = nullptr;
    CSensor_Mgr* m_sensors = nullptr;
    CSession_Mgr* m_session = nullptr;
    CWellDataDO_Mgr* m_catalogue = nullptr;
    std::unique_ptr<CProfileFile> m_profile;
    std::unique_ptr<CSimulatedInstrument> m_sim;
    std::unique_ptr<CBasePropertySheet> m_sheet;
};

} // namespace dynacqtest
