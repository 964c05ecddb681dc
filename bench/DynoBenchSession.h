// A session the dynamometer benchmarks run in: an offscreen application, a base well file of
// a 5000 ft well and a data set holding one 30-minute dynamometer test at 480 Hz, open in the
// session (the workspace a folder of the benchmark's own in the runtime folder).
#pragma once

#include "DynoCardRecord.h"
#include "app/session/CProfileMgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/DataFramework.h"
#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "model/CRodDataBase.h"
#include "model/CTest.h"
#include "model/CWellData.h"
#include "model/CXData.h"
#include "modules/dynamometer/DynamometerModule.h"
#include "platform/sys/FileUtil.h"
#include "platform/sys/PathUtil.h"
#include "platform/ui/UiScript.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace dynobench {

constexpr double kRate = 480.0;

inline void EnsureApp()
{
    static int argc = 1;
    static char name[] = "bench_dyno";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

inline void AddChannel(CAcqSet* set, int number, const char* name, const std::vector<double>& values)
{
    CChannel* ch = set->AddChannel(number, name, kRate, 1, 1, 1);
    ch->SetCoefficient(1, 1.0);
    ch->SetUseEngUnits(true);
    const auto n = static_cast<int32_t>(values.size());
    CXData* s = ch->CreateSignalData(n, CXData::kDouble, CXData::kFixedMode);
    s->SetDoubles(values.data(), 0, n);
    s->SetCount(n);
}

// The benchmarks' well: the pump at 5000 ft under one taper of 1 in rods, a 1.5 in plunger,
// water in the tubing, 50 psi on tubing and casing, a unit of 100 in stroke.
inline void FillWell(CWellData& well)
{
    well.SetTubingGradientMethod("User");
    well.m_pdoUserTbgGrdntMthd = 0.433;
    well.m_pdoPumpDepth = 5000;
    well.m_pdoPlungerDia = 1.5;
    well.m_pdoTbgPressure = 50;
    well.m_pdoCsgPressure = 50;
    well.m_pdoPolishRodDia = 1.25;
    well.m_strArtLiftType = "Rod Pump";
    well.m_RodString.SetTaper(0, 5000, 1.0, "D");
    well.GetBeamPump().SetStrokeLength(100.0);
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
        FillWell(*session->GetWellData());
        auto made = std::make_unique<CTest>("DYNAMOMETER", "DYNA");
        CAcqSet* set = made->AddNewAcqSet("DYNA");
        const DynoCardRecord rec = ThirtyMinuteCard(spm, kRate);
        AddChannel(set, 10, "LOAD", rec.load);
        AddChannel(set, 12, "ACCEL", rec.accel);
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
