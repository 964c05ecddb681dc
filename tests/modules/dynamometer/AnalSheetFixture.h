#pragma once
// The dynamometer analysis sheet over the real session: a workspace with one base well file,
// a numbered data set holding a test recorded from the generators (the load of a damped rod
// string lifting 3,000 lbf and the acceleration of the same motion, optionally power and
// current), written to its file and opened again as recall does.
#include "modules/dynamometer/DynamometerModule.h"
#include "modules/dynamometer/DynoFixture.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/sheet/CDynModuleAnalSheet.h"

#include "app/session/CBWF_Mgr.h"
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/sheets/CMessagePage.h"
#include "framework/data/DataFramework.h"
#include "instrument/CSensor_Mgr.h"
#include "model/well/CBeamPump.h"
#include "model/well/CRodDataBase.h"
#include "model/test/CSensor.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/PictureCheck.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace analsheet {

struct Record {
    double seconds = 60.0, rate = 30.0, spm = 8.0;
    bool power = false;
    const char* subType = "DYNA";
    const char* sensorSerial = "HT-1001";
    const char* sensorType = "DYN";
};

class Fixture : public ::testing::Test {
protected:
    static constexpr const char* kGroup = "MyWells";
    static constexpr const char* kWell = "Dyna 3";

    void SetUp() override
    {
        m_dir = testsupport::FreshConfigDir("dynanal-");
        InitDataFramework();
        if (!GetSampleHeap())
            CreateSampleHeap();
        CRodDataBase::CreateRodDataBase();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        m_prefs = CProfileMgr::CreateProfileMgr(m_dir + "/brindlemark.ini");
        m_sensors = CSensor_Mgr::CreateSensor_Mgr();
        m_session = CSession_Mgr::CreateSession_Mgr();
        dynamometer::RegisterAnalyses();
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
    }
    void TearDown() override
    {
        CloseSheet();
        CSession_Mgr::DeleteSession_Mgr();
        CSensor_Mgr::DeleteSensor_Mgr();
        CProfileMgr::DeleteProfileMgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        CRodDataBase::DeleteRodDataBase();
        ShutdownDataFramework();
        ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    CWellData* Well() const { return m_session->GetWellData(); }

    // The well of the generators: one taper of 1 in rods to 5,000 ft, a conventional unit
    // of 100 in stroke with every dimension the torque needs, an electric motor.
    static void FillWell(CWellData& well)
    {
        dynofixture::FillWell(well);
        well.m_RodString.SetTaper(1, kMissingValue, kMissingValue, "");
        well.m_RodString.SetTaper(0, 5000, 1.0, "D");
        dynofixture::IdentifiedUnit(well.GetBeamPump());
        well.m_pdoMotorType = 0;
    }

    // A new data set of the well file holding one recorded dynamometer test; its file name.
    std::string SaveTest(const Record& r = {})
    {
        // A data set of its own, whatever is open.
        m_session->NewDataSet(true);
        EXPECT_NE(m_session->GetDataSet(), nullptr);
        FillWell(*Well());
        auto test = std::make_unique<CTest>("DYNAMOMETER", r.subType);
        CAcqSet* set = test->AddNewAcqSet(std::string(r.subType) == "DYNA" ? "DYNA" : r.subType);
        for (CChannel* channel : dynofixture::RecordCard(set, r.seconds, r.rate, r.spm, r.power))
            channel->GetSignalData()->SetPersistent();
        if (r.sensorSerial) {
            auto sensor = std::make_unique<CSensor>();
            sensor->SetSerialNumber(r.sensorSerial);
            sensor->SetType(r.sensorType);
            set->SetSensor(std::move(sensor));
        }
        test->SetDescription("Card for the analysis");
        EXPECT_EQ(m_session->AddTest("DYNAMOMETER", test.release()), 1);
        return m_session->GetDataSet_Mgr()->GetFileName();
    }
    // Opens the named data set as recall does and makes its test the session's.
    void Recall(const std::string& name)
    {
        m_session->GetDataSet_Mgr()->SetFileName(name);
        ASSERT_EQ(m_session->OpenDataSet(), 1);
        CDataSet* ds = m_session->GetDataSet();
        ASSERT_NE(ds, nullptr);
        ASSERT_GE(ds->GetTestCount(), 1);
        m_session->SetModule("DYNAMOMETER");
        m_session->SetTest("DYNAMOMETER", ds->GetTest(0));
    }
    CDynModuleAnalSheet* OpenSheet()
    {
        m_sheet = std::make_unique<CDynModuleAnalSheet>(nullptr, 0);
        EXPECT_TRUE(m_sheet->Create(nullptr));
        m_sheet->GetWidget()->resize(1100, 720);
        m_sheet->GetWidget()->show();
        QApplication::processEvents();
        return m_sheet.get();
    }
    // Records a test, recalls it and opens the sheet on it; the sheet's analysis.
    CDynTestAnalysis& OpenRecorded(bool power = false)
    {
        Record r;
        r.power = power;
        Recall(SaveTest(r));
        OpenSheet();
        CDynTestAnalysis* a = m_sheet->GetDynAnalysis();
        EXPECT_NE(a, nullptr);
        EXPECT_GT(a->GetStrokeCount(), 0);
        return *a;
    }
    void CloseSheet()
    {
        if (m_sheet)
            m_sheet->DestroyWindow();
        m_sheet.reset();
    }
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < m_sheet->GetPageCount(); ++i)
            out.push_back(m_sheet->GetPageAt(i)->GetCaption());
        return out;
    }
    template <class Page>
    Page* Show()
    {
        for (int i = 0; i < m_sheet->GetPageCount(); ++i)
            if (auto* p = dynamic_cast<Page*>(m_sheet->GetPageAt(i))) {
                m_sheet->SetActivePage(i);
                QApplication::processEvents();
                return p;
            }
        return nullptr;
    }
    static void SaveWidget(QWidget* widget, const std::string& name)
    {
        const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "dyno_sheet";
        std::filesystem::create_directories(dir);
        QApplication::processEvents();
        EXPECT_THAT(uitest::SavePicture(widget, (dir / (name + ".png")).string()), testing::IsEmpty()) << name;
    }
    void Picture(const std::string& name) { SaveWidget(m_sheet->GetWidget(), name); }
    static void Press(CWnd* window, int id)
    {
        window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        QApplication::processEvents();
    }

    std::string m_dir, m_ws;
    CProfileMgr* m_prefs = nullptr;
    CSensor_Mgr* m_sensors = nullptr;
    CSession_Mgr* m_session = nullptr;
    UiScript m_script;
    std::unique_ptr<CDynModuleAnalSheet> m_sheet;
};

} // namespace analsheet
