#pragma once
// The acoustic acquisition over the real managers: a workspace with one base well file opened
// in the session, the preferences, scheduler, acquisition and sensor managers, and a "QF"
// pressure transducer selected. Samples either come from the simulated instrument or are
// appended to the channels by the test, which then delivers the new-data event itself.
#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/AppMessages.h"
#include "framework/data/DataFramework.h"
#include "instrument/CBaseDrvr.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CDriverRegistry.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "modules/acoustic/acquisition/CAcuAcqPage.h"
#include "modules/acoustic/acquisition/CAcuModuleAcqSheet.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/CTimeScale.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/windows/CWnd.h"
#include "platform/ui/dialogs/UiScript.h"
#include "simulator/CSimScenario.h"
#include "simulator/CSimulatedInstrument.h"
#include "support/PictureCheck.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace acqtest {

// A window that keeps every message it is given, and whether it came while `inside` was set.
class RecordingWindow : public CWnd {
public:
    struct Got {
        UINT message;
        LPARAM lParam;
        bool inside;
    };
    RecordingWindow()
    {
        auto* widget = new QWidget;
        widget->resize(200, 100);
        Own(widget);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_USER)
            got.push_back({message, lParam, inside});
        // As the main window: scheduler messages go to their callbacks.
        if (message == appmsg::kSchedulerData || message == appmsg::kSchedulerEvent)
            if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
                scheduler->Dispatch(static_cast<int32_t>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT message, LPARAM lParam, int inside = -1) const
    {
        int n = 0;
        for (const Got& g : got)
            if (g.message == message && g.lParam == lParam && (inside < 0 || g.inside == (inside != 0)))
                ++n;
        return n;
    }
    std::vector<Got> got;
    bool inside = false;
};

// An instrument that takes every set and "starts" it, while the test appends the samples
// itself: the pages' starts succeed though nothing answers on a bus.
class HandFedDriver : public CBaseDrvr {
public:
    using CBaseDrvr::CBaseDrvr;
    int ProgramAcqInfo(CAcqSet* set) override
    {
        m_pAcqSet = set;
        return set ? 1 : 0;
    }
    int StartAcq() override
    {
        m_bAcqMode = m_pAcqSet ? 1 : 0;
        return m_bAcqMode;
    }
    int StopAcq() override
    {
        m_bAcqMode = 0;
        return 1;
    }
};

class AcquisitionFixture : public ::testing::Test {
protected:
    static constexpr const char* kGroup = "MyWells";
    static constexpr const char* kWell = "Hawk 7";

    void SetUp() override
    {
        m_dir = testsupport::FreshConfigDir("acquisition-");
        InitDataFramework();
        if (!GetSampleHeap())
            CreateSampleHeap();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        m_prefs = CProfileMgr::CreateProfileMgr(m_dir + "/brindlemark.ini");
        CSCH_Mgr::CreateSCH_Mgr();
        m_da = CDA_Mgr::CreateDA_Mgr();
        m_da->SetWaitFunction([](uint32_t) {});
        m_sensors = CSensor_Mgr::CreateSensor_Mgr();
        m_profile = std::make_unique<CProfileFile>(m_dir + "/brindlemark.ini");
        m_session = CSession_Mgr::CreateSession_Mgr();
        m_ws = m_dir + "/workspace/";
        ASSERT_TRUE(files::CreateFolder(m_ws));
        m_session->GetWS_Mgr()->SetWorkSpace(m_ws);
        ASSERT_TRUE(files::CreateFolder(path::Join(m_ws, kGroup)));
        {
            CWellData record;
            record.m_strWellName = kWell;
            CBWF_Mgr writer;
            ASSERT_EQ(writer.StoreWellData(&record, m_ws, kGroup, kWell), 1);
        }
        ASSERT_EQ(m_session->GetWS_Mgr()->SetGroup(kGroup), 1);
        m_session->GetBWF_Mgr()->SetFileName(kWell);
        ASSERT_EQ(m_session->OpenWellFile(), 1);
        m_da->SetDriverName(CDA_Mgr::kModelK3);
        m_da->SetNotifyWindow(m_frame.GetSafeHwnd());
        if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
            scheduler->SetMainWindow(m_frame.GetSafeHwnd());
    }
    void TearDown() override
    {
        if (m_sheet)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        if (m_da) {
            if (m_da->GetBkgndProcess())
                m_da->StopBkgnd();
            m_da->StopAcq();
            m_da->StopQZ();
        }
        if (m_sim)
            m_sim->Stop();
        m_sim.reset();
        CSession_Mgr::DeleteSession_Mgr();
        CSensor_Mgr::DeleteSensor_Mgr();
        CDA_Mgr::DeleteDA_Mgr();
        if (m_handFed)
            CDriverRegistry::Exchange(CDA_Mgr::kModelK3, m_replacedK3);
        m_handFed = false;
        CSCH_Mgr::DeleteSCH_Mgr();
        CProfileMgr::DeleteProfileMgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        CTimeScale::SetSpeed(1.0);
        ShutdownDataFramework();
        ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    CWellData* Well() const { return m_session->GetWellData(); }

    // The acquisition sheet as the view shows it, the recording window as its main window.
    CAcuAcqPage* Open()
    {
        m_sheet = std::make_unique<CAcuModuleAcqSheet>(nullptr, 0);
        m_sheet->SetHost({m_frame.GetSafeHwnd(), [] { return 0; }, [](int) { return 3; },
                          [](int, int, int) { return 1; }});
        EXPECT_TRUE(m_sheet->Create(nullptr));
        m_sheet->GetWidget()->resize(820, 600);
        m_sheet->GetWidget()->show();
        QApplication::processEvents();
        return m_sheet->GetAcqPage();
    }
    void CloseSheet()
    {
        if (m_sheet)
            m_sheet->DestroyWindow();
        m_sheet.reset();
    }

    // A "QF" transducer of the serial number's range class: pressure = 500 x reading (the
    // simulator's 2 mV/V at 1000 psi); classes 3 and 6 get six coefficients, the others three.
    CSensor* SelectPressureSensor(const std::string& serial, int coefficients = -1)
    {
        CSensor* sensor = m_sensors->CreateSensor(serial, "QF");
        const int rangeClass = sensor->GetRangeClass();
        const int n = coefficients >= 0 ? coefficients : (rangeClass == 3 || rangeClass == 6 ? 6 : 3);
        const double values[6] = {0.0, 500.0, 0.0, 0.0, 0.0, 0.0};
        for (int i = 0; i < n; ++i)
            sensor->SetCoefficient(i, values[i]);
        m_sensors->SelectSensor("QF", serial);
        return sensor;
    }

    // The hand-fed instrument in place of the configured model's driver.
    // The hand-fed instrument serves the "Model K3" name until the test ends.
    void UseHandFedDriver()
    {
        m_replacedK3 = CDriverRegistry::Exchange(CDA_Mgr::kModelK3, [](const WindowHandle& window) {
            return std::unique_ptr<CBaseDrvr>(std::make_unique<HandFedDriver>(window));
        });
        m_handFed = true;
        m_da->SetDriverName(CDA_Mgr::kModelK3);
        m_da->CreateDriver();
    }

    // The simulated USB instrument shooting into the session's well.
    void StartSimulator(const std::string& scenario = "acoustic")
    {
        m_profile->WriteProfileString("Simulator", "Scenario", scenario);
        m_sim = std::make_unique<CSimulatedInstrument>(CDA_Mgr::kModelK3, *m_profile);
        m_sim->SetWell(Well());
        ASSERT_TRUE(m_sim->Start()) << m_sim->GetLastError();
        m_da->SetDriverName(CDA_Mgr::kModelK3);
        m_da->SetNotifyWindow(m_frame.GetSafeHwnd());
    }

    // Delivers a new-data event as the main window does.
    static void DeliverNewData()
    {
        if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
            scheduler->Dispatch(appmsg::kKeyNewData);
    }

    static void Append(CChannel* channel, const std::vector<double>& values)
    {
        ASSERT_NE(channel, nullptr);
        ASSERT_NE(channel->GetSignalData(), nullptr);
        channel->GetSignalData()->UpdateDoubles(values.data(), static_cast<int32_t>(values.size()));
    }

    static void SavePicture(QWidget* widget, const std::string& name)
    {
        QApplication::processEvents();
        const std::filesystem::path dir = testsupport::OutputDir();
        EXPECT_THAT(uitest::SavePicture(widget, (dir / (name + ".png")).string()), testing::IsEmpty()) << name;
    }

    std::unique_ptr<CDataSet> LoadDataSet(const std::string& name) const
    {
        CDataSet_Mgr reader;
        return reader.LoadDataSet(m_ws, kGroup, name);
    }

    std::string m_dir;
    std::string m_ws;
    CProfileMgr* m_prefs = nullptr;
    CDA_Mgr* m_da = nullptr;
    CDriverRegistry::Factory m_replacedK3;
    bool m_handFed = false;
    CSensor_Mgr* m_sensors = nullptr;
    CSession_Mgr* m_session = nullptr;
    std::unique_ptr<CProfileFile> m_profile;
    std::unique_ptr<CSimulatedInstrument> m_sim;
    RecordingWindow m_frame;
    UiScript m_script;
    std::unique_ptr<CAcuModuleAcqSheet> m_sheet;
};

} // namespace acqtest
