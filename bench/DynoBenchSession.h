// A session the dynamometer benchmarks run in: an offscreen application, a base well file of
// the tests' 5000 ft rod-pumped well (support/DynoRecord.h) and a data set holding one
// 30-minute dynamometer test at 480 Hz, open in the session (the workspace a folder of the
// benchmark's own in the runtime folder).
#pragma once

#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/well/CRodDataBase.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/DynoRecord.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace dynobench {

constexpr double kRate = 480.0;
constexpr double kThirtyMinutes = 30 * 60.0;

inline void EnsureApp()
{
    static int argc = 1;
    static char name[] = "bench_dyno";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

// The test's strokes come at spm strokes a minute; folder names the benchmark's workspace.
struct Session {
    UiScript script;
    CSession_Mgr* session = nullptr;
    CTest* test = nullptr;
    Session(const char* folder, double spm)
    {
        EnsureApp();
        InitDataFramework();
        CRodDataBase::CreateRodDataBase();
        CreateSampleHeap();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        dynamometer::RegisterAnalyses();
        const std::string ws = path::WithSeparator(path::Join(files::RuntimeFolder(), folder));
        files::CreateFolder(ws);
        files::CreateFolder(ws + "MyWells");
        CProfileMgr::CreateProfileMgr(ws + "brindlemark.ini");
        session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(ws);
        (void)session->GetWS_Mgr()->SetGroup("MyWells");
        for (const std::string& old : files::ListFiles(ws + "MyWells", "Bench 1*"))
            files::Delete(path::Join(ws + "MyWells", old));
        (void)session->NewWellFile("Bench 1");
        (void)session->OpenWellFile();
        session->NewDataSet(true);
        dynorecord::FillWell(*session->GetWellData());
        session->GetWellData()->m_strArtLiftType = "Rod Pump";
        auto made = std::make_unique<CTest>("DYNAMOMETER", "DYNA");
        CAcqSet* set = made->AddNewAcqSet("DYNA");
        const dynorecord::Card card = dynorecord::GenerateCard(kThirtyMinutes, kRate, spm);
        dynorecord::AddChannel(set, 10, "LOAD", card.load, kRate);
        dynorecord::AddChannel(set, 12, "ACCEL", card.accel, kRate);
        test = made.get();
        (void)session->AddTest("DYNAMOMETER", made.release());
        session->SetModule("DYNAMOMETER");
        session->SetTest("DYNAMOMETER", test);
    }
    ~Session()
    {
        CSession_Mgr::DeleteSession_Mgr();
        CProfileMgr::DeleteProfileMgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        CRodDataBase::DeleteRodDataBase();
        DestroySampleHeap();
        ShutdownDataFramework();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

} // namespace dynobench
