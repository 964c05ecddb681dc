/*
 * Implements the bookkeeping of a pressure-transient shot: progress codes, instrument readings,
 * display texts, the link to its acoustic trace and the archived record. Trace work is passed to
 * the CShotFile member together with a site, which comes from the owning analysis or, without an
 * owner, from the session. GetTest() loads a kept trace and then recalculates the entry from it,
 * whereas LoadTest() only attaches the test. Status and error are reached through locking
 * accessors even inside the class, because another thread may be changing them. Serialize() writes
 * the newest record layout and reads older ones by version number.
 */
#include "modules/transient/shots/CShotEntry.h"

#include "framework/CLogFile.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotFileSite.h"
#include "modules/transient/shots/ShotTexts.h"
#include "platform/sys/CProgramClock.h"
#include "platform/core/archive/CArchive.h"

#include <cmath>
#include <cstdio>

// The 1 is the schema number given to the macro. The layout of the record is governed by kVersion,
// which Serialize() writes and checks itself.
IMPLEMENT_SERIAL(CShotEntry, CObject, 1)

namespace {

// Each text is paired with its code instead of relying on its position, so a table may have gaps,
// as the error table does at code 2.
const shottexts::CodeText kStatusTexts[] = {
    {0, ""}, {1, "Initialize"}, {2, "Zero Hardware"}, {3, "Acquiring Bkgnd Noise"},
    {4, "Shot Detected"}, {5, "Acquiring Trace"}, {6, "Analyzing"}, {7, "Completed"},
};
const shottexts::CodeText kErrorTexts[] = {
    {0, ""}, {1, "ER: Start QZ"}, {3, "ER: Start Acq"}, {4, "No Shot Found"},
    {5, "Weak Battery Can't Operate QZ"}, {6, "Disk Full"}, {7, "Acq Aborted"},
    {8, "Low Battery Can't Fire Solenoid"}, {9, "Instrument Lost"},
};

struct ValueName {
    const char* name;
    const char* units;
};
// Indexed by the type number that GetValue() switches on, so entry 4, the time to liquid, must
// stay in step with case 4 there. Types 5 and 6 share a name because one is the measured velocity
// and the other the fitted one; 8 and 9 differ in the same way. Add new values at the end and give
// them a case in GetValue().
const ValueName kValueNames[] = {
    {" ", " "},
    {"Battery Voltage", "V"},
    {"Casing Pressure", "psi-g"},
    {"Pres. Transducer Temp.", "Deg F"},
    {"Time To Liquid", "sec"},
    {"Acoustic Vel.", "ft/sec"},
    {"Acoustic Vel.", "ft/sec"},
    {"Depth To Liquid", "ft"},
    {"Acoustic Vel.", "jts/sec"},
    {"Acoustic Vel.", "jts/sec"},
    {"Collars Counted", "%"},
    {"BHP", "psi-a"},
    {"Liquid Afterflow", "BBL/D"},
    {"Gas Afterflow", "MCF/D"},
    {"Liquid Cor. Factor", "%"},
    {"Electronics Temp.", "deg F"},
    {"Velocity Liguid Level", "Ft/min"},
};
// Taken from the table itself, so the range checks below follow when a row is added.
constexpr int kValueTypes = static_cast<int>(std::size(kValueNames));

} // namespace

CShotEntry::CShotEntry()
{
    m_ReferenceTime.SetValue(0.0);
    // A new entry counts as acquired now until a real time is set, while the completion time is
    // marked invalid so that an unfinished shot can be told from a finished one.
    m_AcquisitionTime = CProgramClock::Now();
    m_CompletionTime.SetStatus(COleDateTime::invalid);
}

CShotEntry::~CShotEntry() = default;

// Builds a fresh entry and copies field by field, since the mutexes rule out a copy constructor.
// The owner, the attached test, the list index and the working state, such as m_bFitApplied,
// m_bHasResults and m_PrevSplit, keep their defaults. The caller must therefore set an owner and
// recalculate before using derived values. A field added to the record needs a line here too.
std::unique_ptr<CShotEntry> CShotEntry::Duplicate() const
{
    auto copy = std::make_unique<CShotEntry>();
    copy->m_nKind = m_nKind;
    copy->m_bHasTrace = m_bHasTrace;
    copy->m_ReferenceTime = m_ReferenceTime;
    copy->m_AcquisitionTime = m_AcquisitionTime;
    copy->m_CompletionTime = m_CompletionTime;
    copy->m_bSkipped = m_bSkipped;
    copy->m_nRunNumber = m_nRunNumber;
    copy->m_ShotFile.CopyStoredFrom(m_ShotFile);
    copy->m_bOmitted = m_bOmitted;
    copy->m_nFitType = m_nFitType;
    copy->m_bFitPoint = m_bFitPoint;
    copy->m_dFitPointVelocity = m_dFitPointVelocity;
    copy->m_dFitSlope = m_dFitSlope;
    copy->m_dFitIntercept = m_dFitIntercept;
    copy->m_FitValues = m_FitValues;
    copy->m_dSplineVelocity = m_dSplineVelocity;
    copy->m_strLabel = m_strLabel;
    copy->m_dBatteryVoltage = m_dBatteryVoltage;
    copy->m_dElectronicsTemp = m_dElectronicsTemp;
    copy->m_dMeasuredCasingPressure = m_dMeasuredCasingPressure;
    copy->m_dMeasuredTransducerTemp = m_dMeasuredTransducerTemp;
    copy->m_dCasingPressureOffset = m_dCasingPressureOffset;
    copy->m_dCasingPressure = m_dCasingPressure;
    copy->m_dTransducerTemp = m_dTransducerTemp;
    copy->m_bLiquidLevelFound = m_bLiquidLevelFound;
    copy->m_dMeasuredTimeToLiquid = m_dMeasuredTimeToLiquid;
    copy->m_nMeasuredTimeSource = m_nMeasuredTimeSource;
    copy->m_dMeasuredVelocity = m_dMeasuredVelocity;
    copy->m_dTimeToLiquid = m_dTimeToLiquid;
    copy->m_nTimeSource = m_nTimeSource;
    copy->m_dReserved49 = m_dReserved49;
    copy->m_dAcousticVelocity = m_dAcousticVelocity;
    copy->m_dReserved52 = m_dReserved52;
    copy->m_dCollarsCounted = m_dCollarsCounted;
    copy->m_dBHP = m_dBHP;
    copy->m_Split = m_Split;
    // Read through the getters because the source may still be in acquisition; the copy needs no
    // lock, as no other thread can see it yet.
    copy->m_nStatus = GetStatus();
    copy->m_nError = GetError();
    return copy;
}

// ---- status and error ------------------------------------------------------------------

int CShotEntry::GetStatus() const
{
    std::lock_guard lock(m_StatusLock);
    return m_nStatus;
}

int CShotEntry::SetStatus(int code)
{
    std::lock_guard lock(m_StatusLock);
    // Reading the old code and writing the new one happen under one lock, so no change by another
    // thread can slip in between and be missed by the caller.
    return std::exchange(m_nStatus, code);
}

int CShotEntry::GetError() const
{
    std::lock_guard lock(m_ErrorLock);
    return m_nError;
}

int CShotEntry::SetError(int code)
{
    std::lock_guard lock(m_ErrorLock);
    return std::exchange(m_nError, code);
}

std::string CShotEntry::GetErrorText() const
{
    return shottexts::Lookup(kErrorTexts, GetError());
}

std::string CShotEntry::GetStatusText() const
{
    // An error hides the progress text. Each getter releases its lock before the next one is
    // taken, so the two locks are never held together here, but the pair is not a single snapshot.
    if (GetError() != 0)
        return GetErrorText();
    return shottexts::Lookup(kStatusTexts, GetStatus());
}

// ---- readings and values ---------------------------------------------------------------

void CShotEntry::SetElectronicsTemp(double reading)
{
    // Missing is passed through untouched, as scaling it would give a number that no longer
    // compares equal to kMissingValue. Example: a reading of 0.298 is 298 K, and 298 * 1.8 -
    // 459.67 gives 76.73 deg F.
    m_dElectronicsTemp = reading == kMissingValue ? reading : reading * 1000.0 * 1.8 - 459.67;
}

void CShotEntry::SetCasingPressure(double psig)
{
    m_dMeasuredCasingPressure = psig;
    m_dCasingPressure = psig;
}

void CShotEntry::SetTransducerTemp(double degF)
{
    m_dMeasuredTransducerTemp = degF;
    m_dTransducerTemp = degF;
}

double CShotEntry::GetTransducerTemp() const
{
    // The value in use wins; the measured one steps in when a record or a caller left the former
    // missing.
    return m_dTransducerTemp != kMissingValue ? m_dTransducerTemp : m_dMeasuredTransducerTemp;
}

// Gives a shot value by its number in kValueNames. Most cases can return kMissingValue, which the
// caller must test for; a missing electronics temperature and an unknown type both come back as
// 0.0 instead.
double CShotEntry::GetValue(int type) const
{
    switch (type) {
    case 1: return m_dBatteryVoltage;
    case 2: return m_dCasingPressure;
    case 3: return GetTransducerTemp();
    case 4: return GetTimeToLiquid();
    case 5: return m_dMeasuredVelocity;
    case 6: return GetFittedVelocity();
    case 7: return GetDepthToLiquid(false);
    case 8: return GetJointsPerSec();
    case 9: return GetFittedJointsPerSec();
    case 10: return m_dCollarsCounted;
    case 11: return m_dBHP;
    case 12: return m_dLiquidAfterflow;
    case 13: return m_dGasAfterflow;
    case 14: return m_dLiquidCorrection;
    case 15: return m_dElectronicsTemp == kMissingValue ? 0.0 : m_dElectronicsTemp;
    case 16: return m_dLiquidLevelVelocity;
    default: return 0.0;
    }
}

std::string CShotEntry::GetShotValueName(int type, bool withUnits)
{
    // Type 0 is the blank choice: it is a valid index, but gets no units after its name.
    if (type < 0 || type >= kValueTypes)
        return {};
    std::string name = kValueNames[type].name;
    if (withUnits && type > 0)
        name += std::string(" (") + kValueNames[type].units + ")";
    return name;
}

std::string CShotEntry::GetShotValueUnits(int type)
{
    return type < 0 || type >= kValueTypes ? std::string() : kValueNames[type].units;
}

// ---- texts -----------------------------------------------------------------------------

std::string CShotEntry::FormatShotLabel(int index) const
{
    char letter = '?';
    const bool exists = ShotFileExists();
    switch (m_nKind) {
    // The letter shows the kind and whether the shot file is on disk. A scheduled shot without a
    // trace is 'S'; one with a trace is 'H' when its file exists and 'h' when it does not. Manual
    // and pre-shot entries go by the file alone: 'M' or 'm', 'P' or 'p'. An unknown kind keeps
    // '?'.
    case kScheduled: letter = !m_bHasTrace ? 'S' : (exists ? 'H' : 'h'); break;
    case kManual: letter = exists ? 'M' : 'm'; break;
    case kPreShot: letter = exists ? 'P' : 'p'; break;
    default: break;
    }
    return shottexts::Label("%06d-", index, letter, IsOmitted());
}

std::string CShotEntry::FormatRunNumber() const
{
    return shottexts::Format("%2d", m_nRunNumber);
}

double CShotEntry::GetElapsedMinutes() const
{
    // Counted from the reference time to the acquisition time, so both must be set first. A shot
    // 5400 seconds after the reference gives 90 minutes here and 1.5 in GetElapsedHours(). The
    // linear velocity fit uses these minutes as its x value.
    return shottexts::ElapsedSeconds(m_ReferenceTime, m_AcquisitionTime) / 60.0;
}

double CShotEntry::GetElapsedHours() const
{
    return shottexts::ElapsedSeconds(m_ReferenceTime, m_AcquisitionTime) / 3600.0;
}

std::string CShotEntry::FormatElapsed() const
{
    return shottexts::FormatDaysSpan(shottexts::ElapsedSeconds(m_ReferenceTime, m_AcquisitionTime));
}

std::string CShotEntry::FormatElapsedByUnit(int unit) const
{
    // Unit 1 gives hours and 2 a span in days; any other number falls through to minutes.
    if (unit == 1)
        return shottexts::Format("%.2f", GetElapsedHours());
    if (unit == 2)
        return FormatElapsed();
    return shottexts::Format("%.2f", GetElapsedMinutes());
}

std::string CShotEntry::FormatBatteryVoltage() const { return shottexts::FormatValue("%4.1f", m_dBatteryVoltage); }
std::string CShotEntry::FormatElectronicsTemp() const { return shottexts::FormatValue("%4.1f", m_dElectronicsTemp); }
std::string CShotEntry::FormatCasingPressure() const { return shottexts::FormatValue("%6.1f", m_dCasingPressure); }
std::string CShotEntry::FormatTransducerTemp() const { return shottexts::FormatValue("%4.1f", GetTransducerTemp()); }

// ---- the acoustic trace ----------------------------------------------------------------

CShotFileSite CShotEntry::GetSite() const
{
    // The site is made anew at each call, so a change in the owner takes effect at the next file
    // operation.
    return m_pOwner ? m_pOwner->GetShotFileSite() : CShotFileSite::FromSession();
}

CTest* CShotEntry::GetTest()
{
    // Recalculation runs only after a trace was loaded, and it does so on each such call,
    // replacing the results. Use GetAttachedTest() to look at the test without these effects.
    if (m_bHasTrace && LoadTest())
        Recalculate();
    return m_pAssociatedTest;
}

CTest* CShotEntry::LoadTest()
{
    // Without a kept trace nothing is loaded, and a test attached earlier is returned as it is.
    // With one, the pointer takes whatever the load gives, null included.
    if (m_bHasTrace)
        m_pAssociatedTest = m_ShotFile.LoadTrace(GetSite(), m_pOwner ? m_pOwner->GetTest() : nullptr, m_bHasTrace);
    return m_pAssociatedTest;
}

void CShotEntry::SetTest(CTest* test)
{
    // Precondition: no test is attached. Call ReleaseTest() first, since the old pointer is
    // overwritten below.
    if (m_pAssociatedTest)
        CLogFile::GetLogFile().Print(LogLevel::Fatal, "ERROR:SetTest: m_pAssociatedTest != NULL\n");
    m_pAssociatedTest = test;
    m_ShotFile.AttachTrace(GetSite(), test);
}

int CShotEntry::StoreTest(bool withTitle)
{
    return m_ShotFile.StoreTrace(GetSite(), m_pOwner ? m_pOwner->GetTest() : nullptr, m_pAssociatedTest, m_bHasTrace,
                                 withTitle, m_nListIndex);
}

void CShotEntry::ReleaseTest()
{
    m_ShotFile.ReleaseTrace();
    // Cleared together with the release, because the test may live in the data set that the shot
    // file holds, and the pointer must not outlast it.
    m_pAssociatedTest = nullptr;
}

int CShotEntry::StoreAndRelease(bool withTitle)
{
    // Storing must come first, as it needs the test that the release lets go. The release follows
    // even when storing failed, so the result is the caller's only sign of that.
    const int stored = StoreTest(withTitle);
    ReleaseTest();
    return stored;
}

void CShotEntry::CreateShotDataSet()
{
    m_ShotFile.CreateDataSet(GetSite());
}

std::string CShotEntry::GetShotFilePath() const { return m_ShotFile.GetPath(GetSite()); }
bool CShotEntry::ShotFileExists() const { return m_ShotFile.Exists(GetSite()); }
std::string CShotEntry::MakeShotFileName(int first) const { return m_ShotFile.MakeName(GetSite(), first); }

int CShotEntry::SaveShotData(bool withTitle)
{
    // A soft shot has nothing to save. The 0 returned here is the same as for a failed save, so
    // check KeepsTrace() to tell them apart.
    if (!m_bHasTrace)
        return 0;
    return m_ShotFile.Save(GetSite(), withTitle, m_nListIndex) ? 1 : 0;
}

int CShotEntry::LoadShotData()
{
    return m_ShotFile.LoadData(GetSite(), m_bHasTrace) ? 1 : 0;
}

std::unique_ptr<CDataSet> CShotEntry::ReadShotFile(const std::string& path) const
{
    // Reads into a separate data set that the caller owns; the entry's own shot data stays as it
    // is.
    return CShotFile::Read(path, GetSite().wellData);
}

// ---- stored form -----------------------------------------------------------------------

void CShotEntry::Serialize(CArchive& ar)
{
    // Storing uses the layout of kVersion with no conditions. Flags are cast to int32_t to fix
    // their width in the file. Working state such as m_bFitApplied, m_bHasResults and the
    // afterflows is not written, so a newly loaded entry needs a recalculation before HasResults()
    // is true, even though its pressure was restored.
    if (ar.IsStoring()) {
        ar << kVersion << m_ShotFile.GetFileName() << m_ReferenceTime << m_AcquisitionTime << m_CompletionTime;
        ar << int32_t(m_nKind) << int32_t(m_bHasTrace) << int32_t(m_ShotFile.m_bOwnFile)
           << int32_t(m_ShotFile.m_nTestIndex) << int32_t(m_bOmitted);
        ar << m_dBatteryVoltage << m_dMeasuredCasingPressure << m_dMeasuredTransducerTemp << m_dCasingPressure
           << m_dCasingPressureOffset << m_dTransducerTemp << m_dMeasuredTimeToLiquid
           << int32_t(m_nMeasuredTimeSource) << m_dMeasuredVelocity << m_dTimeToLiquid << int32_t(m_nTimeSource)
           << m_dReserved49 << m_dAcousticVelocity;
        ar << int32_t(m_nFitType) << int32_t(m_bFitPoint) << m_dFitPointVelocity << m_dFitSlope << m_dFitIntercept;
        ar.WriteNumbers(m_FitValues.data(), m_FitValues.size());
        ar << m_dSplineVelocity << m_dReserved52 << m_dCollarsCounted << m_dBHP << m_Split[0] << m_Split[1]
           << m_Split[2] << m_strLabel;
        ar << int32_t(GetStatus()) << int32_t(GetError()) << int32_t(m_nRunNumber)
           << int32_t(m_bLiquidLevelFound) << m_dElectronicsTemp << int32_t(m_bSkipped);
        return;
    }
    // Fields are read in the order they were written, with later additions guarded by version. A
    // version 4 record, for example, has the omitted flag, status and error, but no fit values,
    // spline velocity or run number. Fields absent from a record keep the values the entry already
    // had. To add one, raise kVersion, write it, and read it at the same place under a new check.
    uint32_t v = 0;
    std::string name;
    ar >> v >> name >> m_ReferenceTime >> m_AcquisitionTime >> m_CompletionTime;
    auto readInt = [&ar](int& field) {
        int32_t value = 0;
        ar >> value;
        field = value;
    };
    readInt(m_nKind);
    readInt(m_bHasTrace);
    if (v > 1) {
        readInt(m_ShotFile.m_bOwnFile);
        readInt(m_ShotFile.m_nTestIndex);
    }
    if (v > 2)
        readInt(m_bOmitted);
    ar >> m_dBatteryVoltage >> m_dMeasuredCasingPressure >> m_dMeasuredTransducerTemp >> m_dCasingPressure;
    if (v > 7)
        ar >> m_dCasingPressureOffset;
    ar >> m_dTransducerTemp >> m_dMeasuredTimeToLiquid;
    readInt(m_nMeasuredTimeSource);
    // Records before version 6 hold one more number at this place. It has to be read and dropped,
    // or the fields after it would be shifted.
    if (v < 6) {
        double discarded = 0.0;
        ar >> discarded;
    }
    ar >> m_dMeasuredVelocity >> m_dTimeToLiquid;
    readInt(m_nTimeSource);
    ar >> m_dReserved49 >> m_dAcousticVelocity;
    if (v > 4) {
        readInt(m_nFitType);
        readInt(m_bFitPoint);
        ar >> m_dFitPointVelocity >> m_dFitSlope >> m_dFitIntercept;
        ar.ReadNumbers(m_FitValues.data(), m_FitValues.size());
    }
    if (v > 5)
        ar >> m_dSplineVelocity;
    ar >> m_dReserved52 >> m_dCollarsCounted >> m_dBHP >> m_Split[0] >> m_Split[1] >> m_Split[2] >> m_strLabel;
    if (v > 3) {
        // Read into locals first, so that the codes enter the entry through the setters and their
        // locks.
        int status = 0, error = 0;
        readInt(status);
        readInt(error);
        SetStatus(status);
        SetError(error);
    }
    if (v > 6)
        readInt(m_nRunNumber);
    if (v > 8)
        readInt(m_bLiquidLevelFound);
    if (v > 9)
        ar >> m_dElectronicsTemp;
    if (v > 10)
        readInt(m_bSkipped);
    (void)m_ShotFile.SetStoredName(name, true, ar.GetFileName());
}
