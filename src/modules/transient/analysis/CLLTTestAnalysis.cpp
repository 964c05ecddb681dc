/*
 * Keeps the series of shots of a liquid-level tracking test and registers itself so that such a
 * test can create its analysis. NewShotEntry opens a shot and makes it the current one;
 * FinishCurrentShot then stores the settings in it, recalculates it and closes it. m_Template
 * holds one set of acoustic settings that is loaded from and stored to single shots, while
 * m_nCurrentShot and m_nSelectedShot index the same m_Shots list. Most of the list work goes
 * through the shotlist helpers, and Serialize writes the settings first and the shots last.
 */
#include "modules/transient/analysis/CLLTTestAnalysis.h"

#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CTest.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/shots/ShotList.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CObArray.h"

IMPLEMENT_SERIAL(CLLTTestAnalysis, CTestAnalysis, 1)

namespace {

// Constructing this static object does the registration, so no other code here has to call it.
const CAnalysisRegistrar kRegistrar("LIQLEVTRACK", "LLT",
                                    [](CTest* test, const CAnalysis&) -> std::unique_ptr<CTestAnalysis> {
                                        return std::make_unique<CLLTTestAnalysis>(test);
                                    });

} // namespace

CLLTTestAnalysis::CLLTTestAnalysis()
{
    Init();
    ClearResults();
    ClearCalculatedValues();
    SetDefaults();
    m_nCurrentShot = -1;
}

// The test is set after the delegated constructor because Init sets m_pTest to null.
CLLTTestAnalysis::CLLTTestAnalysis(CTest* test) : CLLTTestAnalysis()
{
    m_pTest = test;
}

CLLTTestAnalysis::~CLLTTestAnalysis()
{
    // Shots hold this analysis as their owner, so they go first, while it is still whole.
    m_Shots.clear();
    ClearResults();
}

void CLLTTestAnalysis::Init()
{
    m_nCurrentShot = m_nSelectedShot = -1;
    m_TestStartTime = COleDateTime();
    // A default-constructed COleDateTime counts as valid, so the start time has to be marked as
    // not set.
    m_TestStartTime.SetStatus(COleDateTime::invalid);
    m_Settings = TransientSettings{};
    m_nRunNumber = 1;
    m_nReserved = CDataInfo::kMissingInt;
    // A tracking test reads its shots' depths at one acoustic velocity unless the operator
    // chooses another method: a run of shots then moves only with the liquid.
    m_Template = AcousticShotSettings{};
    // Must follow the reset of the template above, which would otherwise overwrite both values.
    m_Template.depthMethod = CQFTestAnalysis::kAcousticVelocity;
    m_Template.methodVelocity = 1140.0;
    m_nElapsedUnit = m_nVelocityUnit = 0;
    m_dAcqTime = kMissingValue;
    m_nShotDisplayCount = kDefaultShotDisplayCount;
    m_bDisplayWindow = 1;
    m_dShallowBound = m_dDeepBound = kMissingValue;
    m_strAlarmLog.clear();
    m_pTest = nullptr;
    // The group has to exist before BindDataObjects, which returns without binding anything when
    // there is none.
    CreateDataObjects();
    BindDataObjects();
}

void CLLTTestAnalysis::CreateDataObjects()
{
    CDataManager::CreateRoot();
    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "CLLTTestAnalysis", "CLLTTestAnalysis"));
}

void CLLTTestAnalysis::BindDataObjects()
{
    CGroupObject* group = m_pGroup.get();
    if (!group)
        return;
    m_Settings.CreateObjects(group, "m_pdoSchedType", "Test Type");
    if (CDataObject* count = CDataManager::CreateDataObject(group, "m_pdoShotDisplayCount", "Number of shots to display")) {
        count->Bind(3, &m_nShotDisplayCount, 1, 1);
        count->SetUnit("NOUNITS", "NOUNITS");
        count->SetMinimum(0.0, 4);
    }
    if (CDataObject* acq = CDataManager::CreateDataObject(group, " m_pdoSchedAcqTime", "Acquisition Time")) {
        acq->Bind(1, &m_dAcqTime, 1, 1);
        acq->SetUnit("SEC", "SEC");
        acq->SetMinimum(0.0, 4);
    }
}

CShotFileSite CLLTTestAnalysis::GetShotFileSite() const
{
    // A site set on this object takes precedence over the one from the session.
    return m_Site ? *m_Site : CShotFileSite::FromSession();
}

CWellData* CLLTTestAnalysis::GetWellData() const
{
    // The base class's well comes first; the site's well is only a fallback, and the result can be
    // null.
    if (CWellData* well = CTestAnalysis::GetWellData())
        return well;
    return m_Site ? m_Site->wellData : nullptr;
}

CLLTShotEntry* CLLTTestAnalysis::GetShotEntry(int i) const
{
    return shotlist::At(m_Shots, i);
}

// Appends a shot and makes it current. The returned pointer belongs to the list and is lost when
// the entries are cleared.
CLLTShotEntry* CLLTTestAnalysis::NewShotEntry(int kind, int keepTrace)
{
    // A pre-shot begins a new series, so every earlier entry is discarded and both indices are
    // reset.
    if (kind == CLLTShotEntry::kPreShot)
        ClearShotEntries();
    auto entry = std::make_unique<CLLTShotEntry>();
    entry->SetOwner(this);
    entry->SetStatus(1);
    entry->m_nKind = kind;
    entry->m_bHasTrace = keepTrace ? 1 : 0;
    entry->m_nRunNumber = m_nRunNumber;
    // A pre-shot is timed from its own acquisition, and all other shots from the start of the
    // test.
    entry->m_ReferenceTime = kind == CLLTShotEntry::kPreShot ? entry->m_AcquisitionTime : m_TestStartTime;
    m_Shots.push_back(std::move(entry));
    m_nCurrentShot = GetShotCount() - 1;
    // entry is empty after the move, so the new shot is reached through the list from here on.
    m_Shots.back()->m_nListIndex = m_nCurrentShot;
    return m_Shots.back().get();
}

int CLLTTestAnalysis::FinishCurrentShot(int select)
{
    CLLTShotEntry* shot = GetCurrentShot();
    if (!shot)
        return 0;
    const int current = m_nCurrentShot;
    // Settings are stored before Recalculate so that it works with them. A shot with an error
    // skips both but is still closed.
    if (shot->GetError() == 0) {
        StoreShotSettings(current);
        shot->Recalculate();
    }
    (void)shotlist::Close(*this, *shot, current, select != 0);
    return 0;
}

int CLLTTestAnalysis::SelectShot(int i)
{
    return shotlist::Select(m_Shots, m_nSelectedShot, i);
}

// Loads the trace if needed, so asking for a shot's test or its acoustic analysis can read a file.
// ReleaseShotData stores and lets go of it again.
CTest* CLLTTestAnalysis::GetShotDataSet(int i)
{
    CLLTShotEntry* shot = GetShotEntry(i);
    return shot ? shot->LoadTest() : nullptr;
}

CQFTestAnalysis* CLLTTestAnalysis::GetShotTestAnalysis(int i)
{
    return shotlist::AcousticOf(GetShotDataSet(i));
}

void CLLTTestAnalysis::ReleaseShotData(int i)
{
    if (CLLTShotEntry* shot = GetShotEntry(i))
        (void)shot->StoreAndRelease(false);
}

void CLLTTestAnalysis::ClearShotEntries()
{
    // Both indices are reset together with the list, or they would point at shots that are gone.
    m_Shots.clear();
    m_nCurrentShot = m_nSelectedShot = -1;
}

void CLLTTestAnalysis::SetShotOwners()
{
    shotlist::Number(m_Shots, this);
}

bool CLLTTestAnalysis::LoadShotSettings(int i)
{
    // The two flags have to match those in StoreShotSettings, so that settings are read back the
    // same way as they were written.
    return shotlist::LoadSettings(*this, i, true, false);
}

int CLLTTestAnalysis::LoadSelectedShotSettings()
{
    LoadShotSettings(m_nSelectedShot);
    return 1;
}

bool CLLTTestAnalysis::StoreShotSettings(int i)
{
    return shotlist::StoreSettings(*this, i, true, false);
}

std::string CLLTTestAnalysis::GetVelocityColumnTitle() const
{
    if (m_nVelocityUnit == 0)
        return "Vel(ft/s)";
    return m_nVelocityUnit == 1 ? "Vel(jts/s)" : "Error";
}

// The order of the fields is the file format, and both branches must keep to it. The values go
// through fixed-width locals so that their size in the file does not depend on the member's type.
void CLLTTestAnalysis::Serialize(CArchive& ar)
{
    CTestAnalysis::Serialize(ar);
    const bool store = ar.IsStoring();
    uint32_t version = kVersion;
    int32_t selected = m_nSelectedShot;
    int32_t scaleStep = m_Template.traceScaleStep;
    if (store) {
        ar << version << selected;
    } else {
        ar >> version >> selected;
        m_nSelectedShot = selected;
    }
    m_Settings.SerializeTest(ar);
    m_Settings.SerializeSchedule(ar);
    m_Template.Serialize(ar, m_nReserved, scaleStep);
    // Serialize takes the scale step through a local for both directions; when storing, this only
    // writes the same value back.
    m_Template.traceScaleStep = scaleStep;
    int32_t run = m_nRunNumber;
    if (store) {
        ar << m_TestStartTime << run << m_strAlarmLog << m_dShallowBound << m_dDeepBound;
    } else {
        ar >> m_TestStartTime >> run >> m_strAlarmLog >> m_dShallowBound >> m_dDeepBound;
        m_nRunNumber = run;
    }
    // The shots come last and are given this analysis as their owner.
    shotlist::Serialize(ar, m_Shots, this);
}
