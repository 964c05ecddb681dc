/*
 * Keeps the shots of a pressure-transient test and runs the log-log, MDH and Horner analyses for
 * it. NewShotEntry opens a shot and makes it current; FinishCurrentShot then fills in its
 * settings, recalculates it and closes it. Calculate goes from the velocity points and their fit
 * through the recalculation of pressures to the three analyses, in that order. These paths share
 * the shot list, which owns its entries, and the settings and the shot template, which Serialize
 * stores together with the list.
 */
#include "modules/transient/analysis/CDRAVTestAnalysis.h"

#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CTest.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "modules/transient/shots/ShotList.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CObArray.h"

IMPLEMENT_SERIAL(CDRAVTestAnalysis, CTestAnalysis, 1)

namespace {

const CAnalysisRegistrar kRegistrar("DRAV", "DRAV", [](CTest* test, const CAnalysis&) -> std::unique_ptr<CTestAnalysis> {
    return std::make_unique<CDRAVTestAnalysis>(test);
});

// One routine serves both directions, so reading and writing cannot get out of step. Going through
// int32_t fixes the stored width at four bytes.
void IntField(CArchive& ar, int& v)
{
    if (ar.IsStoring()) {
        ar << int32_t(v);
    } else {
        int32_t x = 0;
        ar >> x;
        v = x;
    }
}

void DoubleField(CArchive& ar, double& v)
{
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}

void WindowField(CArchive& ar, CSemiLogAnalysis::Window& w)
{
    // The order of this list is the stored order, so changing it would misread existing archives.
    for (double* v : {&w.upper, &w.lower, &w.xStep, &w.left, &w.right, &w.pressureStep})
        DoubleField(ar, *v);
}

} // namespace

CDRAVTestAnalysis::CDRAVTestAnalysis()
{
    Init();
    ClearResults();
    ClearCalculatedValues();
    SetDefaults();
    m_nCurrentShot = -1;
}

// Init, run by the delegated constructor, sets m_pTest to null, so the test can be set only
// afterwards.
CDRAVTestAnalysis::CDRAVTestAnalysis(CTest* test) : CDRAVTestAnalysis()
{
    m_pTest = test;
}

CDRAVTestAnalysis::~CDRAVTestAnalysis()
{
    // The shots go first, while the analysis they were given as owner still has its members.
    m_Shots.clear();
    ResetVelocityAnalysis();
    m_bResultsBuilt = 0;
    m_DataObjects.clear();
}

void CDRAVTestAnalysis::Init()
{
    m_nCurrentShot = -1;
    m_nSelectedShot = -1;
    m_TestStartTime = COleDateTime();
    // A default COleDateTime counts as a valid date in 1899, so the status has to say that no
    // start time is known yet.
    m_TestStartTime.SetStatus(COleDateTime::invalid);
    m_Settings = TransientSettings{};
    m_bFallOffLatch = 0;
    m_bInterpolateSoftShots = 1;
    m_nRunNumber = 1;
    m_nReservedA = kMissingInt;
    m_nReservedB = 0;
    m_Template = AcousticShotSettings{};
    m_bVelocityValid = m_bBHPRecalculated = 0;
    m_bUseIncremental = 1;
    m_nElapsedUnit = m_nVelocityUnit = 0;
    m_nTimePlotFirst = 2;
    m_nTimePlotSecond = 0;
    m_nTimePlotStep = 1;
    m_nFitType = 0;
    m_nFitParameter = 3;
    m_bCollarCountsPresent = 1;
    m_nPrintLayout = m_nPrintPageCounter = 0;
    ResetVelocityAnalysis();
    InitLogLog();
    InitMDH();
    InitHorner();
    m_pTest = nullptr;
    CreateDataObjects();
}

void CDRAVTestAnalysis::CreateDataObjects()
{
    m_DataObjects.clear();
    CDataManager::CreateRoot();
    m_pGroup.reset(CDataManager::CreateGroup(nullptr, "CDRAVTestAnalysis", "CDRAVTestAnalysis"));
    m_Settings.CreateObjects(m_pGroup.get(), "m_pDRAVdoSchedType", "DRAV Test Type");
    CreateMarkerObjects();
    CreateLogLogDataObjects();
    CreateMDHDataObjects();
    CreateHornerDataObjects();
    BindLogLogDataObjects();
    BindMDHDataObjects();
    BindHornerDataObjects();
}

void CDRAVTestAnalysis::CreateMarkerObjects()
{
    CGroupObject* group = m_pGroup.get();
    if (!group)
        return;
    struct Marker {
        const char* name;
        int type;
        void* member;
        const char* unit;
    };
    // The void pointer hides the member's type from the compiler, so each type code must be kept
    // in line with its member by hand. Each name must begin with the five characters m_pdo, which
    // the caption leaves out.
    const Marker markers[] = {
        {"m_pdoVelAnalysisMarkerTime", 1, &m_Vel.markerMinutes, "MIN"},
        {"m_pdoVelAnalysisMarkerVelocity", 1, &m_Vel.markerFtS, "FT_S"},
        {"m_pdoVelAnalysisMarkerJtsSec", 1, &m_Vel.markerJts, nullptr},
        {"m_pdoVelAnalysisCollarCount", 1, &m_Vel.markerCollars, nullptr},
        {"m_pdoVelAnalysisShotNumber", 5, &m_Vel.markerLabel, nullptr},
    };
    for (const Marker& m : markers) {
        // The caption is the name without its prefix.
        CDataObject* object = CDataManager::CreateDataObject(group, m.name, m.name + 5);
        if (!object)
            continue;
        object->Bind(m.type, m.member, 1, 1);
        if (m.unit)
            object->SetUnit(m.unit, m.unit);
    }
}

void CDRAVTestAnalysis::ClearResults()
{
    ResetVelocityAnalysis();
}

void CDRAVTestAnalysis::BuildResults()
{
    InvalidateResults();
    CTestAnalysis::BuildResults();
}

// Gets the points and analyses ready without computing results. It returns 1 even when no velocity
// points could be built; m_bVelocityValid holds that outcome.
int CDRAVTestAnalysis::PrepareData(int)
{
    m_bVelocityValid = BuildVelocityPoints() ? 1 : 0;
    PrepareAnalyses();
    return 1;
}

int CDRAVTestAnalysis::Calculate(int force)
{
    BuildVelocityPoints();
    ApplyVelocityFit();
    m_bBHPRecalculated = RecalculateAll();
    // Has to precede the preparation and the three computations, which would otherwise have their
    // fresh results wiped.
    if (force)
        ClearAnalysisResults();
    PrepareAnalyses();
    ComputeLogLogResults();
    ComputeMDHResults();
    ComputeHornerResults();
    return 1;
}

void CDRAVTestAnalysis::SetDefaults()
{
    ClearShotFits();
}

CShotFileSite CDRAVTestAnalysis::GetShotFileSite() const
{
    return m_Site ? *m_Site : CShotFileSite::FromSession();
}

CWellData* CDRAVTestAnalysis::GetWellData() const
{
    // The base class's record wins; the site's is the fallback, and the result is null when there
    // is neither.
    if (CWellData* well = CTestAnalysis::GetWellData())
        return well;
    return m_Site ? m_Site->wellData : nullptr;
}

// ---- shot list -------------------------------------------------------------------------

CShotEntry* CDRAVTestAnalysis::GetShotEntry(int i) const
{
    return shotlist::At(m_Shots, i);
}

int CDRAVTestAnalysis::GetDisplayShotCount() const
{
    const int n = GetShotCount();
    // A pre shot is left out only while it is the last entry: alone it gives 0, but a pre shot
    // followed by one shot gives 2.
    return n > 0 && m_Shots.back()->IsPreShot() ? n - 1 : n;
}

// Appends a bare entry and leaves the current index, label, status and reference time alone,
// unlike NewShotEntry.
CShotEntry* CDRAVTestAnalysis::AddShotEntry(int kind, int keepTrace)
{
    auto entry = std::make_unique<CShotEntry>();
    entry->SetOwner(this);
    entry->m_nKind = kind;
    entry->m_bHasTrace = keepTrace;
    m_Shots.push_back(std::move(entry));
    return m_Shots.back().get();
}

CShotEntry* CDRAVTestAnalysis::NewShotEntry(int kind, int keepTrace)
{
    // A pre shot starts the series over, so the old entries go and it lands at index 0.
    if (kind == CShotEntry::kPreShot)
        ClearShotEntries();
    auto entry = std::make_unique<CShotEntry>();
    entry->SetOwner(this);
    entry->SetStatus(1);
    entry->m_nKind = kind;
    // Asked before the push_back below, because IsShotSkipped judges by the last entry in the
    // list, which must still be the previous shot. If this call sets the fall-off latch, the next
    // one also answers false, so both flags agree.
    entry->m_bSkipped = IsShotSkipped() ? 1 : 0;
    entry->m_bHasTrace = keepTrace && !IsShotSkipped() ? 1 : 0;
    entry->m_nRunNumber = m_nRunNumber;
    // A pre shot is its own time zero; the other shots are timed from the start of the test.
    entry->m_ReferenceTime = kind == CShotEntry::kPreShot ? entry->m_AcquisitionTime : m_TestStartTime;
    m_Shots.push_back(std::move(entry));
    const int index = GetShotCount() - 1;
    CShotEntry* shot = m_Shots.back().get();
    m_nCurrentShot = index;
    shot->m_nListIndex = index;
    // With a pre shot at index 0 the labels run Producing, Producing, Transient; without one,
    // Producing, Transient.
    const bool producing = index == 0 || (index == 1 && m_Shots[0]->IsPreShot());
    shot->m_strLabel = producing ? "Producing" : "Transient";
    return shot;
}

int CDRAVTestAnalysis::FinishCurrentShot(int select)
{
    CShotEntry* shot = GetCurrentShot();
    if (!shot)
        return 0;
    const int current = m_nCurrentShot;
    // A shot with an error skips the settings and the recalculation but is still closed below.
    if (shot->GetError() == 0) {
        StoreShotSettings(current);
        // With this method the gas gravity comes from the template, so computing it is switched
        // off before Recalculate runs.
        if (m_Template.depthMethod == CQFTestAnalysis::kAcousticVelocity) {
            shot->m_dEnteredGasGravity = m_Template.methodGasGravity;
            shot->m_bComputeGasGravity = 0;
        }
        // Must precede Recalculate, so that the values carried over from the earlier shot are in
        // the acoustic analysis by then.
        CopyPrevShotSettings(current);
        shot->Recalculate();
    }
    (void)shotlist::Close(*this, *shot, current, select != 0);
    return 0;
}

int CDRAVTestAnalysis::SelectShot(int i)
{
    return shotlist::Select(m_Shots, m_nSelectedShot, i);
}

// Goes through LoadTest, whereas GetLoadedShotTest hands back only what is already attached. Use
// that one where a load is not wanted.
CTest* CDRAVTestAnalysis::GetShotDataSet(int i)
{
    CShotEntry* shot = GetShotEntry(i);
    return shot ? shot->LoadTest() : nullptr;
}

CTest* CDRAVTestAnalysis::GetLoadedShotTest(int i) const
{
    CShotEntry* shot = GetShotEntry(i);
    return shot ? shot->GetAttachedTest() : nullptr;
}

CQFTestAnalysis* CDRAVTestAnalysis::GetShotTestAnalysis(int i)
{
    return shotlist::AcousticOf(GetShotDataSet(i));
}

void CDRAVTestAnalysis::ReleaseShotData(int i)
{
    if (CShotEntry* shot = GetShotEntry(i))
        (void)shot->StoreAndRelease(false);
}

CShotEntry* CDRAVTestAnalysis::SetShotOmitted(int i, int flag)
{
    CShotEntry* shot = GetShotEntry(i);
    if (shot)
        shot->SetOmitted(flag);
    return shot;
}

int CDRAVTestAnalysis::IsShotOmitted(int i) const
{
    CShotEntry* shot = GetShotEntry(i);
    return shot ? shot->m_bOmitted : 0;
}

void CDRAVTestAnalysis::ClearShotEntries()
{
    m_Shots.clear();
    // Both indices refer to the list just emptied, so they go back to -1 with it.
    m_nCurrentShot = -1;
    m_nSelectedShot = -1;
}

CShotEntry* CDRAVTestAnalysis::FindPrevUsableShot(int i) const
{
    // Walks back from the entry before i and stops at 1, so entry 0 is never returned. An i past
    // the end is cut to the last entry; i = 4 in a longer list tries 3, 2, 1.
    for (int k = std::min(i - 1, GetShotCount() - 1); k >= 1; --k) {
        CShotEntry* s = GetShotEntry(k);
        if (!s->IsOmitted() && !s->IsPreShot() && s->GetError() == 0 && s->HasResults())
            return s;
    }
    return nullptr;
}

bool CDRAVTestAnalysis::AnyShotKeepsTrace() const
{
    for (const auto& s : m_Shots)
        if (s->KeepsTrace())
            return true;
    return false;
}

bool CDRAVTestAnalysis::UsesSetupShot() const
{
    return !(IsBuildUp() && IsDryWellbore()) && !IsFallOff();
}

// Not a plain query: in a fall-off test it can set m_bFallOffLatch, and so change the answer for
// all later calls until the latch is cleared, as Init does.
bool CDRAVTestAnalysis::IsShotSkipped()
{
    if (IsBuildUp() && IsDryWellbore())
        return true;
    if (!IsFallOff())
        return false;
    // Once the start pressure has been reached, later shots count even if the pressure rises
    // again.
    if (m_bFallOffLatch)
        return false;
    const CShotEntry* last = m_Shots.empty() ? nullptr : m_Shots.back().get();
    // With a start pressure of 50, a last shot at 60 keeps the skipping on, while one at 50 sets
    // the latch, so the shot opened next is the first one kept. A missing pressure on either side
    // leaves the skipping on.
    if (m_Settings.autoStartShots == 1 && m_Settings.shotStartPressure != kMissingValue && last &&
        last->m_dMeasuredCasingPressure != kMissingValue &&
        last->m_dMeasuredCasingPressure <= m_Settings.shotStartPressure) {
        m_bFallOffLatch = 1;
        return false;
    }
    return true;
}

bool CDRAVTestAnalysis::LoadShotSettings(int i)
{
    return shotlist::LoadSettings(*this, i, false, true);
}

int CDRAVTestAnalysis::LoadSelectedShotSettings()
{
    LoadShotSettings(m_nSelectedShot);
    return 1;
}

bool CDRAVTestAnalysis::StoreShotSettings(int i)
{
    return shotlist::StoreSettings(*this, i, false, true);
}

bool CDRAVTestAnalysis::CopyPrevShotSettings(int i)
{
    CQFTestAnalysis* acoustic = GetShotTestAnalysis(i);
    if (!acoustic)
        return false;
    // FindPrevUsableShot never looks below entry 1, so a smaller i has nothing to copy from.
    // Without a usable earlier shot the values stay as they are, and the result is still true.
    if (i >= 2) {
        if (CShotEntry* prev = FindPrevUsableShot(i)) {
            acoustic->m_Pressures.gasFreeLevelDepth = prev->m_Split[0];
            acoustic->m_Pressures.enteredOil = prev->m_Split[1];
            acoustic->m_Pressures.enteredWater = prev->m_Split[2];
        }
    }
    return true;
}

std::string CDRAVTestAnalysis::GetElapsedColumnTitle() const
{
    if (m_nElapsedUnit == 1)
        return "ET (hr)";
    return m_nElapsedUnit == 2 ? "ET (D-H:M:S)" : "ET (min)";
}

std::string CDRAVTestAnalysis::GetVelocityColumnTitle() const
{
    if (m_nVelocityUnit == 0)
        return "Vel(ft/s)";
    return m_nVelocityUnit == 1 ? "Vel(jts/s)" : "Error";
}

// ---- stored form -----------------------------------------------------------------------


void CDRAVTestAnalysis::Serialize(CArchive& ar)
{
    CTestAnalysis::Serialize(ar);
    // Storing writes this value; loading replaces it with the archive's own version, which the
    // tests below then go by.
    uint32_t v = kVersion;
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
    IntField(ar, m_nSelectedShot);
    m_Settings.SerializeTest(ar);
    m_Settings.SerializeSchedule(ar);
    m_Template.Serialize(ar, m_nReservedA, m_nReservedB);
    // Storing writes every field, while loading reads only those the archive's version has.
    // Version 5 brings the fit type, fit parameter and start time but no run number, and a field
    // not read keeps its present value.
    const bool store = ar.IsStoring();
    if (store || v > 1)
        IntField(ar, m_nFitType);
    if (store || v > 2)
        IntField(ar, m_nFitParameter);
    if (store || v > 3) {
        if (store)
            ar << m_TestStartTime;
        else
            ar >> m_TestStartTime;
    }
    if (store || v > 5)
        IntField(ar, m_nRunNumber);
    if (store || v > 6)
        DoubleField(ar, m_Horner.m_dProducingTime);
    if (store || v > 7)
        WindowField(ar, m_MDH.m_Window);
    if (store || v > 8)
        WindowField(ar, m_Horner.m_Window);
    if (store || v > 9)
        for (double* x : {&m_LogLog.m_Unit.x, &m_LogLog.m_Unit.y, &m_LogLog.m_dXStep, &m_LogLog.m_dYStep})
            DoubleField(ar, *x);
    if (store || v > 10)
        IntField(ar, m_bInterpolateSoftShots);
    // These two template fields are stored apart from m_Template.Serialize, which is not given the
    // version and so could not leave them out for older archives.
    if (store || v > 11) {
        DoubleField(ar, m_Template.threshold);
        IntField(ar, m_Template.startMode);
    }
    // The shots follow the versioned fields, so a new field belongs just before this call, with a
    // raised kVersion and its own test.
    shotlist::Serialize(ar, m_Shots, this);
}
