/*
 * Keeps one shot of a series: its times, state, measured values and the link to the acoustic test
 * that holds its trace. The owner supplies the file site, the well and the settings, while
 * m_ShotFile loads, stores and releases the trace. RefreshFromAcoustic runs the acoustic analysis
 * and copies its findings into the entry; the getters then work from those values through joints
 * per second and fitted velocity to the liquid depth. Missing numbers travel along this path as
 * kMissingValue, so each step tests for it before calculating.
 */
#include "modules/transient/shots/CLLTShotEntry.h"

#include "model/test/CDataSet.h"
#include "model/well/CDeviatedWellbore.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "modules/transient/shots/CShotFileSite.h"
#include "modules/transient/shots/ShotTexts.h"
#include "platform/sys/CProgramClock.h"
#include "platform/core/archive/CArchive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CLLTShotEntry, CObject, 1)

namespace {

const shottexts::CodeText kStatusTexts[] = {
    {0, ""}, {1, "Initialize"}, {2, "Zero Hardware"}, {3, "Acquiring"}, {4, "Shot detected"},
    {5, "Acq complete"}, {6, "Analyzing"}, {7, "Completed"},
};
// Codes are matched by number, not by position, so the gap at 2 does no harm to the entries after
// it.
const shottexts::CodeText kErrorTexts[] = {
    {0, ""}, {1, "ER: Start QZ"}, {3, "ER: Start Acq"}, {4, "No Shot Found"}, {5, "Low Battery"},
    {6, "Disk Full"}, {7, "Acq Aborted"}, {8, "Low Battery Can't Fire Solenoid"}, {9, "Instrument Lost"},
};

bool Has(double v) { return v != kMissingValue; }

} // namespace

CLLTShotEntry::CLLTShotEntry()
{
    m_ReferenceTime.SetValue(0.0);
    m_AcquisitionTime = CProgramClock::Now();
    // The entry counts as not completed until a real time is stored, while the acquisition time
    // already starts at the present.
    m_CompletionTime.SetStatus(COleDateTime::invalid);
}

CLLTShotEntry::~CLLTShotEntry() = default;

int CLLTShotEntry::GetStatus() const
{
    std::lock_guard lock(m_StatusLock);
    return m_nStatus;
}

int CLLTShotEntry::SetStatus(int code)
{
    std::lock_guard lock(m_StatusLock);
    // Hands back the code that was replaced, read and written under one lock, so no other thread's
    // change can fall between the two. Status and error have separate locks, and neither function
    // holds both.
    return std::exchange(m_nStatus, code);
}

int CLLTShotEntry::GetError() const
{
    std::lock_guard lock(m_ErrorLock);
    return m_nError;
}

int CLLTShotEntry::SetError(int code)
{
    std::lock_guard lock(m_ErrorLock);
    return std::exchange(m_nError, code);
}

std::string CLLTShotEntry::GetErrorText() const { return shottexts::Lookup(kErrorTexts, GetError()); }

std::string CLLTShotEntry::GetStatusText() const
{
    // An error hides the progress text: with status 3 and error 5 the result is "Low Battery", not
    // "Acquiring".
    return GetError() != 0 ? GetErrorText() : shottexts::Lookup(kStatusTexts, GetStatus());
}

std::string CLLTShotEntry::FormatBatteryVoltage() const { return shottexts::FormatValue("%4.1f", m_dBatteryVoltage); }

std::string CLLTShotEntry::FormatShotLabel(int index) const
{
    char letter = '?';
    switch (m_nKind) {
    // A scheduled shot is lettered by whether it has a trace, so its label changes if that flag
    // does. The index is padded to four digits, as in "0007-" for 7.
    case kScheduled: letter = m_bHasTrace ? 'H' : 'S'; break;
    case kManual: letter = 'M'; break;
    case kPreShot: letter = 'P'; break;
    default: break;
    }
    return shottexts::Label("%04d-", index, letter, IsOmitted());
}

double CLLTShotEntry::GetElapsedMinutes() const
{
    return shottexts::ElapsedSeconds(m_ReferenceTime, m_AcquisitionTime) / 60.0;
}

double CLLTShotEntry::GetElapsedHours() const
{
    return shottexts::ElapsedSeconds(m_ReferenceTime, m_AcquisitionTime) / 3600.0;
}

std::string CLLTShotEntry::FormatElapsedByUnit(int unit) const
{
    // Unit 1 gives hours and 2 a span in days; any other value falls through to minutes. For 5400
    // seconds that is "1.50" hours or "90.00" minutes.
    if (unit == 1)
        return shottexts::Format("%.2f", GetElapsedHours());
    if (unit == 2)
        return shottexts::FormatDaysSpan(shottexts::ElapsedSeconds(m_ReferenceTime, m_AcquisitionTime));
    return shottexts::Format("%.2f", GetElapsedMinutes());
}

// ---- the acoustic trace ----------------------------------------------------------------

CShotFileSite CLLTShotEntry::GetSite() const
{
    return m_pOwner ? m_pOwner->GetShotFileSite() : CShotFileSite::FromSession();
}

CWellData* CLLTShotEntry::GetWellData() const
{
    return m_pOwner ? m_pOwner->GetWellData() : nullptr;
}

CTest* CLLTShotEntry::GetTest()
{
    // With a trace, each call loads the test and recalculates, so this costs more than a plain
    // getter. LoadTest gives the test without the recalculation.
    if (m_bHasTrace && LoadTest())
        Recalculate();
    return m_pAssociatedTest;
}

CTest* CLLTShotEntry::LoadTest()
{
    if (m_bHasTrace)
        m_pAssociatedTest = m_ShotFile.LoadTrace(GetSite(), m_pOwner ? m_pOwner->GetTest() : nullptr, m_bHasTrace);
    return m_pAssociatedTest;
}

void CLLTShotEntry::SetTest(CTest* test)
{
    // The pointer and the shot file must refer to the same test, since StoreTest passes on the one
    // and ReleaseTest frees through the other.
    m_pAssociatedTest = test;
    m_ShotFile.AttachTrace(GetSite(), test);
}

int CLLTShotEntry::StoreTest(bool withTitle)
{
    return m_ShotFile.StoreTrace(GetSite(), m_pOwner ? m_pOwner->GetTest() : nullptr, m_pAssociatedTest, m_bHasTrace,
                                 withTitle, m_nListIndex);
}

void CLLTShotEntry::ReleaseTest()
{
    m_ShotFile.ReleaseTrace();
    // Cleared along with the release, so that no later call follows a pointer to a trace that the
    // shot file has let go.
    m_pAssociatedTest = nullptr;
}

int CLLTShotEntry::StoreAndRelease(bool withTitle)
{
    // Storing has to come first because it needs the test that the release drops. The release
    // follows whatever the result, so the returned value is the caller's only sign of how the
    // storing went.
    const int stored = StoreTest(withTitle);
    ReleaseTest();
    return stored;
}

std::string CLLTShotEntry::GetShotFilePath() const { return m_ShotFile.GetPath(GetSite()); }
bool CLLTShotEntry::ShotFileExists() const { return m_ShotFile.Exists(GetSite()); }
std::string CLLTShotEntry::MakeShotFileName(int first) const { return m_ShotFile.MakeName(GetSite(), first); }

int CLLTShotEntry::SaveShotData(bool withTitle)
{
    // A shot without a trace returns 0, the same value as a failed save.
    if (!m_bHasTrace)
        return 0;
    return m_ShotFile.Save(GetSite(), withTitle, m_nListIndex) ? 1 : 0;
}

int CLLTShotEntry::LoadShotData()
{
    return m_ShotFile.LoadData(GetSite(), m_bHasTrace) ? 1 : 0;
}

// ---- values ----------------------------------------------------------------------------

void CLLTShotEntry::ResetAcousticValues()
{
    SetTimeToLiquid(kMissingValue, 0);
    SetAcousticVelocity(kMissingValue);
    m_bLiquidLevelFound = 0;
}

void CLLTShotEntry::ResetCollarValues()
{
    m_dLiquidDepth = kMissingValue;
    m_dCollarsCounted = kMissingValue;
}

void CLLTShotEntry::ResetResults()
{
    m_bHasResults = 0;
    m_dBHP = kMissingValue;
    m_Split = {kMissingValue, kMissingValue, kMissingValue};
    m_bIncluded = 0;
    // The afterflows go back to zero, not to the missing value, so they read as no flow.
    m_dGasAfterflow = 0.0;
    m_dLiquidAfterflow = 0.0;
}

void CLLTShotEntry::SetTimeToLiquid(double seconds, int source)
{
    // Sets the measured and the working value together. If the working one is later set to
    // missing, GetTimeToLiquid falls back on the measured one.
    m_dMeasuredTimeToLiquid = m_dTimeToLiquid = seconds;
    m_nMeasuredTimeSource = m_nTimeSource = source;
}

void CLLTShotEntry::SetAcousticVelocity(double ftS)
{
    m_dMeasuredVelocity = m_dAcousticVelocity = ftS;
}

int CLLTShotEntry::RefreshFromAcoustic()
{
    // Everything is cleared before the checks, so an early return leaves missing values and not
    // those of an earlier analysis. The function returns 1 on every path; whether a level was
    // found is told by m_bLiquidLevelFound.
    ResetAcousticValues();
    ResetCollarValues();
    ResetResults();
    if (m_bReserved || !m_pAssociatedTest || GetError() != 0)
        return 1;
    auto* acoustic = dynamic_cast<CQFTestAnalysis*>(m_pAssociatedTest->GetTestAnalysis());
    if (!acoustic)
        return 1;
    // Removes the previous time, so that it cannot pass for a new finding.
    acoustic->m_Kick.timeToLiquid = kMissingValue;
    acoustic->BuildResults();
    acoustic->Calculate(1);
    SetTimeToLiquid(acoustic->m_Kick.timeToLiquid, acoustic->m_Kick.detected);
    SetAcousticVelocity(acoustic->m_Depth.velocity);
    // The flag follows the velocity, not the time to liquid: a time without a velocity does not
    // count as found.
    m_bLiquidLevelFound = Has(acoustic->m_Depth.velocity) ? 1 : 0;
    m_dLiquidDepth = acoustic->m_Depth.md;
    m_dCollarsCounted = acoustic->m_Depth.percentCounted;
    return 1;
}

double CLLTShotEntry::GetTimeToLiquid() const
{
    return Has(m_dTimeToLiquid) ? m_dTimeToLiquid : m_dMeasuredTimeToLiquid;
}

double CLLTShotEntry::GetEffectiveVelocity() const
{
    // A working velocity below 0.01, such as 0, is treated as not given, and the measured one is
    // used.
    return Has(m_dAcousticVelocity) && m_dAcousticVelocity >= 0.01 ? m_dAcousticVelocity : m_dMeasuredVelocity;
}

double CLLTShotEntry::GetJointsPerSec() const
{
    CWellData* well = GetWellData();
    const double v = GetEffectiveVelocity();
    if (!well || !Has(v) || well->GetAvgJointLength() <= 0.0)
        return kMissingValue;
    // The sound passes each joint twice, down and back, hence the half. At 1200 ft/s and 30 ft
    // joints this gives 1200 / 30 * 0.5 = 20 joints per second. The check above keeps a zero
    // length from reaching the division.
    return v / well->GetAvgJointLength() * 0.5;
}

double CLLTShotEntry::GetFittedJointsPerSec() const
{
    // Type 1 is a straight line over elapsed minutes: slope 0.01 and intercept 18 give 18.6 after
    // 60 minutes. Type 2 uses the spline value if there is one. In all other cases the shot's own
    // velocity decides.
    if (m_bFitApplied) {
        if (m_nFitType == 1)
            return GetElapsedMinutes() * m_dFitSlope + m_dFitIntercept;
        if (m_nFitType == 2 && Has(m_dSplineVelocity))
            return m_dSplineVelocity;
    }
    return GetJointsPerSec();
}

double CLLTShotEntry::GetFittedVelocity() const
{
    CWellData* well = GetWellData();
    const double jts = GetFittedJointsPerSec();
    // Reverses GetJointsPerSec, 20 * 30 * 2 = 1200 ft/s, so without a fit the effective velocity
    // comes back unchanged.
    return well && Has(jts) ? jts * well->GetAvgJointLength() * 2.0 : GetEffectiveVelocity();
}

double CLLTShotEntry::GetDepthToLiquid(bool vertical) const
{
    CWellData* well = GetWellData();
    if (!m_pOwner || !well)
        return kMissingValue;
    double md = kMissingValue;
    if (m_bReserved || m_pOwner->m_Settings.dryWellbore) {
        // No echo is used for a reserved entry or a dry well bore; the deeper of pump and
        // formation stands in for the liquid level.
        md = std::max(well->GetPumpDepth(0), well->GetFormationDepth(0));
    } else {
        const double v = GetFittedVelocity();
        const double t = GetTimeToLiquid();
        // Half the round trip: 1200 ft/s over 5 s gives 3000 ft along the well bore.
        if (Has(v) && Has(t))
            md = v * t / 2.0;
    }
    return vertical && Has(md) ? well->GetDeviatedWellbore().MDtoTVD(md) : md;
}

std::string CLLTShotEntry::FormatDepthToLiquid() const
{
    return shottexts::FormatValue("%6.1f", GetDepthToLiquid(false));
}

// ---- stored form -----------------------------------------------------------------------

void CLLTShotEntry::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The loading part below must read exactly this sequence. Calculated results such as the
        // bottom-hole pressure and the fit values are not written, so a loaded entry does not get
        // them from the archive.
        ar << kVersion << m_ShotFile.GetFileName() << m_ReferenceTime << m_AcquisitionTime << m_CompletionTime
           << int32_t(m_nKind) << int32_t(m_bHasTrace) << int32_t(m_ShotFile.m_bOwnFile)
           << int32_t(m_ShotFile.m_nTestIndex) << int32_t(m_bOmitted) << m_dBatteryVoltage
           << m_dMeasuredTimeToLiquid << int32_t(m_nMeasuredTimeSource) << m_dMeasuredVelocity << m_dTimeToLiquid
           << int32_t(m_nTimeSource) << m_dReserved << m_dAcousticVelocity << m_dLiquidDepth << m_dCollarsCounted
           << int32_t(m_nRunNumber);
        return;
    }
    // Reads the fixed 32-bit form that the casts above wrote and converts it to the int field.
    auto readInt = [&ar](int& field) {
        int32_t value = 0;
        ar >> value;
        field = value;
    };
    uint32_t version = 0;
    std::string name;
    ar >> version >> name >> m_ReferenceTime >> m_AcquisitionTime >> m_CompletionTime;
    readInt(m_nKind);
    readInt(m_bHasTrace);
    readInt(m_ShotFile.m_bOwnFile);
    readInt(m_ShotFile.m_nTestIndex);
    readInt(m_bOmitted);
    ar >> m_dBatteryVoltage >> m_dMeasuredTimeToLiquid;
    readInt(m_nMeasuredTimeSource);
    ar >> m_dMeasuredVelocity >> m_dTimeToLiquid;
    readInt(m_nTimeSource);
    ar >> m_dReserved >> m_dAcousticVelocity >> m_dLiquidDepth >> m_dCollarsCounted;
    readInt(m_nRunNumber);
    (void)m_ShotFile.SetStoredName(name, false, ar.GetFileName());
    // Status and error are not stored. A loaded entry starts with both at 0, set through the
    // functions that take the locks.
    SetStatus(0);
    SetError(0);
}
