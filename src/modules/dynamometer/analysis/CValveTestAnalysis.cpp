/*
 * Turns a valve-check record into the travelling and standing valve loads, the leakage and the
 * pump intake pressure. Calculate drives the chain: PrepareData converts the channels, fills the
 * arrays and places the markers, CheckInputs works out the weights and the fluid load, and the two
 * valve steps read the loads at the markers. The page's steps only move markers or resize the
 * interval, so a forced Calculate has to follow before the results reflect them. The registered
 * items point at the member variables, so they show whatever the last calculation left there.
 */
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"

#include "framework/datainfo/CDataInfo.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/DynamometerStrings.h"
#include "modules/dynamometer/analysis/AnalysisItems.h"
#include "modules/dynamometer/analysis/cards/RodFluidLoads.h"
#include "platform/core/archive/CArchive.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CValveTestAnalysis, CLoadRecordAnalysis, 2)

namespace {

constexpr int kUnset = CDataInfo::kMissingInt;
constexpr const char* kSetName = "VALVE";
constexpr const char* kGroupName = "CValveTestAnalysis";

// GetResultText pairs these names with its values by position, so a change of order or a new entry
// has to be made in both places.
constexpr const char* kResultNames[CValveTestAnalysis::kResultCount] = {
    "Buoyant Rod Weight + Fluid Load", "Travelling Valve Measured Load", "Travelling Valve Leakage",
    "Calculated Fluid Load", "Buoyant Rod Weight", "Standing Valve Measured Load",
    "Standing Valve Intake Pressure",
};

} // namespace

CValveTestAnalysis::CValveTestAnalysis() : CLoadRecordAnalysis(kGroupName)
{
    Init();
}

CValveTestAnalysis::CValveTestAnalysis(CTest* test) : CValveTestAnalysis()
{
    // The delegated constructor runs Init, which sets the test to null, so the test can be
    // assigned only afterwards.
    m_pTest = test;
}

CValveTestAnalysis::~CValveTestAnalysis()
{
    ClearResults();
    ReleaseDataObjects();
}

void CValveTestAnalysis::Init()
{
    m_bInputsValid = m_bCalculated = 0;
    m_pTest = nullptr;
    m_nTVStepMult = m_nSVStepMult = 4;
    ClearResults();
    ClearCalculatedValues();
    SetDefaults();
    RegisterDataObjects();
}

void CValveTestAnalysis::ClearResults()
{
    // Clears the record but leaves the markers and the interval alone, so PrepareData can read the
    // record again without losing the operator's choices.
    m_bProcessed = m_bPrepared = 0;
    m_nFlatCount = 0;
    m_nCount = 0;
    m_Time.clear();
    m_Load.clear();
    m_Accel.clear();
}

void CValveTestAnalysis::SetDefaults()
{
    // Unset is a request: PrepareData fills in whatever is still unset once it knows the sample
    // rate and the record's length, and keeps the rest.
    m_nTVMarker = m_nSVMarker = m_nTVInterval = m_nMarkerStep = kUnset;
    m_nTVStepMult = m_nSVStepMult = 4;
    m_bCalibrateToSV = 0;
    m_bShowAccel = 0;
}

void CValveTestAnalysis::ClearCalculatedValues()
{
    // Each figure starts out missing, so a step that gives up early cannot leave a figure from the
    // run before.
    m_dTVLoad = m_dLeakage = m_dTVTime = m_dLeakageInterval = kMissingValue;
    m_dIntakePressure = m_dSVLoad = m_dSVTime = kMissingValue;
    m_dFluidLoad = kMissingValue;
}

void CValveTestAnalysis::RegisterDataObjects()
{
    using analysisitems::AddItem;
    // Releasing first lets this run again without leaving an older group behind.
    ReleaseDataObjects();
    m_pGroup = analysisitems::CreateGroup(kGroupName, kGroupName);
    if (!m_pGroup)
        return;
    const int d = CDataInfo::kTypeDouble;
    auto listed = [this](CDataObject* object) { AddDataObject(object); };
    // Each item is bound to the address of a member, and the first unit given is the one the
    // member is held in: the measured loads are in klbf, the calculated weights in lbf.
    listed(AddItem(m_pGroup, "m_pdoBouyantWeightFluidLoad", "Calc. Buoyant Rod Weight + Fluid Load", d,
                   &m_dBuoyantWeightFluid, {"LBF", "LBF", "%.0f"}));
    listed(AddItem(m_pGroup, "m_pdoMeasuredLoadTV", "Measured Load TV", d, &m_dTVLoad, {"KLBF", "LBF", "%.0f"}));
    listed(AddItem(m_pGroup, "m_pdoTVLeakage", "Leakage", d, &m_dLeakage, {"BBL_D", "BBL_D", "%.1f"}));
    // This item belongs to the group only and is not passed to AddDataObject like the others.
    AddItem(m_pGroup, "m_pdoDelTime", "Leakage Interval", d, &m_dLeakageInterval, {"SEC", "SEC"});
    listed(AddItem(m_pGroup, "m_pdoBouyantWeight", "Calculate Buoyant Rod Weight", d, &m_dBuoyantWeight,
                   {"LBF", "LBF", "%.0f"}));
    listed(AddItem(m_pGroup, "m_pdoMeasuredLoadSV", "Measured Load SV", d, &m_dSVLoad, {"KLBF", "LBF", "%.0f"}));
    listed(AddItem(m_pGroup, "m_pdoPumpIntakePressure", "Intake Pressure", d, &m_dIntakePressure,
                   {"PSIG", "PSIG", "%.1f"}));
    listed(AddItem(m_pGroup, "m_pdoFluidLoad", "Calc. Fluid Load", d, &m_dFluidLoad, {"LBF", "LBF", "%.0f"}));
}

void CValveTestAnalysis::Serialize(CArchive& ar)
{
    CTestAnalysis::Serialize(ar);
    if (ar.IsStoring()) {
        // The order and the 32-bit width of these fields are the stored format, and reading has to
        // mirror them. Results are not stored, since they can be calculated again from the record
        // and the markers.
        ar << kVersion << static_cast<int32_t>(m_nMarkerStep) << static_cast<int32_t>(m_nTVMarker)
           << static_cast<int32_t>(m_nTVStepMult) << static_cast<int32_t>(m_nTVInterval)
           << static_cast<int32_t>(m_nSVMarker) << static_cast<int32_t>(m_nSVStepMult)
           << static_cast<int32_t>(m_bCalibrateToSV);
        return;
    }
    SetDefaults();
    uint32_t version = 0;
    int32_t step = 0, tv = 0, tvMult = 0, interval = 0, sv = 0, svMult = 0, calibrate = 0;
    ar >> version >> step >> tv >> tvMult >> interval >> sv >> svMult;
    // Version 1 ends before this field. Reading it there would consume data that belongs to
    // whatever follows, so the flag keeps its 0.
    if (version >= 2)
        ar >> calibrate;
    m_nMarkerStep = step;
    m_nTVMarker = tv;
    m_nTVStepMult = tvMult;
    m_nTVInterval = interval;
    m_nSVMarker = sv;
    m_nSVStepMult = svMult;
    m_bCalibrateToSV = calibrate;
}

// ---- the record ------------------------------------------------------------------------------

int CValveTestAnalysis::ProcessChannelData(int force)
{
    if (m_bProcessed && !force)
        return 1;
    CAcqSet* set = m_pTest ? m_pTest->FindAcqSet(kSetName) : nullptr;
    if (!set)
        return 1;
    CChannel* accel = set->FindChannel("ACCEL");
    CChannel* load = set->FindChannel("LOAD");
    // Both channels have to cover the same samples before conversion. With 1200 and 1180 samples,
    // the longer channel's buffers are cut to 1180.
    if (accel && load && accel->GetSignalCount() != load->GetSignalCount()) {
        CChannel* longer = accel->GetSignalCount() > load->GetSignalCount() ? accel : load;
        const int32_t shorter = std::min(accel->GetSignalCount(), load->GetSignalCount());
        for (CXData* buffer : {longer->GetSignalData(), longer->GetEngineeringData()})
            if (buffer && buffer->GetElementCount() > shorter)
                buffer->SetCount(shorter);
    }
    set->ConvertChannels();
    m_bProcessed = 1;
    return 1;
}

bool CValveTestAnalysis::IsPrtSensor() const
{
    const CAcqSet* set = m_pTest ? m_pTest->FindAcqSet(kSetName) : nullptr;
    return set && set->GetSensor() && set->GetSensor()->IsPRTSensor();
}

double CValveTestAnalysis::LoadOffset() const
{
    const CWellData* well = GetWellData();
    // The order of the tests matters: IsPrtSensor is true only with a test present, which makes
    // the use of m_pTest after it valid.
    if (!well || !IsPrtSensor() || m_pTest->GetKind() != 2 || well->GetLoadOffset() == kMissingValue)
        return 0.0;
    return well->GetLoadOffset();
}

int CValveTestAnalysis::PrepareData(int force)
{
    if (m_bPrepared && !force)
        return 1;
    // This runs ahead of ClearResults, which resets the processed flag; the flag is therefore set
    // again just below.
    ProcessChannelData(force);
    const double offset = LoadOffset();
    ClearResults();
    m_bProcessed = 1;
    CAcqSet* set = m_pTest ? m_pTest->FindAcqSet(kSetName) : nullptr;
    CChannel* load = set ? set->FindChannel("LOAD") : nullptr;
    if (!load)
        return 0;
    CChannel* accel = set->FindChannel("ACCEL");
    // The smallest of the counts is used, so that one index is valid in the load, time and
    // acceleration arrays alike.
    int count = std::min(load->GetSignalCount(), load->GetEngineeringCount());
    if (accel)
        count = std::min(count, accel->GetEngineeringCount());
    ReadLoadRecord(*load, count);
    for (double& v : m_Load)
        v -= offset;
    const double rate = m_dSampleRate;
    // Intervals are held in samples, not seconds. At 20 Hz the default is 100 samples, the bounds
    // are 10 and 300, and the marker step below is 5.
    if (m_nTVInterval == kUnset)
        m_nTVInterval = static_cast<int>(5.0 * rate);
    m_nMinInterval = static_cast<int>(0.5 * rate);
    m_nMaxInterval = static_cast<int>(15.0 * rate);
    // A stored interval stays within the bounds the page's steps keep it to.
    m_nTVInterval = std::clamp(m_nTVInterval, m_nMinInterval, std::max(m_nMinInterval, m_nMaxInterval));
    if (m_nMarkerStep == kUnset)
        m_nMarkerStep = static_cast<int>(0.25 * rate);

    if (accel) {
        const std::vector<double> raw = EngineeringSamples(*accel, m_nCount);
        m_Accel = raw;
        // A nine-point mean smooths the acceleration. It reads the untouched copy, so smoothed
        // values do not feed into their neighbours, and the first and last four samples stay as
        // measured.
        for (int i = 4; i + 4 < m_nCount; ++i) {
            double sum = 0.0;
            for (int k = -4; k <= 4; ++k)
                sum += raw[static_cast<size_t>(i + k)];
            m_Accel[static_cast<size_t>(i)] = sum / 9.0;
        }
        if (FindFlatIntervals())
            AutoLocateValves();
    } else {
        m_bShowAccel = 0;
    }
    // Stored markers, and markers the automatic search could not place, stay inside the
    // record: a short or replaced record never makes them point past its end.
    if (m_nTVMarker == kUnset)
        m_nTVMarker = static_cast<int>(0.3 * m_nCount);
    // Without a marker from storage or from the search, fixed fractions of the record serve:
    // samples 300 and 600 of 1000.
    if (m_nSVMarker == kUnset)
        m_nSVMarker = static_cast<int>(0.6 * m_nCount);
    m_nTVMarker = ClampMarker(m_nTVMarker);
    m_nSVMarker = ClampMarker(m_nSVMarker);
    if (m_nCount > 0)
        m_bPrepared = 1;
    // This has to follow the clamping, because it reads the load at the standing valve marker.
    CalibrateToStandingValve();
    return m_bPrepared;
}

// Scans the acceleration in windows of about one second. A window whose spread is within the
// tolerance is widened both ways for as long as the samples stay between its own lowest and
// highest value, and it is stored if it lasts long enough.
int CValveTestAnalysis::FindFlatIntervals()
{
    m_nFlatCount = 0;
    const int n = std::min(m_nCount, static_cast<int>(m_Accel.size()));
    // A window of at least one sample, so a record slower than 1 Hz still moves on.
    const int w = std::max(static_cast<int>(m_dSampleRate * 1.0), 1);
    const double* a = m_Accel.data();
    int end = 0;
    int q = 0;
    while (q < n - w) {
        double hi = a[q], lo = a[q];
        for (int i = q; i < q + w; ++i) {
            hi = std::max(hi, a[i]);
            lo = std::min(lo, a[i]);
        }
        if (hi - lo > kFlatTolerance) {
            q += w;
            continue;
        }
        int s = q;
        // The search backwards stops at the end of the last stored stretch, so stored stretches do
        // not overlap.
        while (s > end && a[s] >= lo && a[s] <= hi)
            --s;
        int r = q + w;
        while (r < n - w && a[r] >= lo && a[r] <= hi)
            ++r;
        // Once the arrays are full, further stretches are passed over. At 20 Hz, 100 samples count
        // as 5 s.
        if ((r - s) / m_dSampleRate > kMinFlatSeconds && m_nFlatCount < kMaxFlatIntervals) {
            m_FlatStart[static_cast<size_t>(m_nFlatCount)] = s;
            m_FlatLength[static_cast<size_t>(m_nFlatCount)] = r - s;
            ++m_nFlatCount;
            // The limit moves only for a stored stretch, so a later one may still reach back over
            // one that was too short.
            end = r;
        }
        // The end lies at least one window further on, so the scan always advances.
        q = r;
    }
    return m_nFlatCount > 0 ? 1 : 0;
}

bool CValveTestAnalysis::FlatMeanLoad(int k, int skip, double& mean) const
{
    // Leaves out the first samples of the stretch. A start of 100, a length of 80 and a skip of 10
    // average samples 110 to 179.
    const int start = m_FlatStart[static_cast<size_t>(k)] + skip;
    const int length = m_FlatLength[static_cast<size_t>(k)] - skip;
    if (length <= 0 || length >= m_nCount || start < 0)
        return false;
    const int last = std::min(start + length, static_cast<int>(m_Load.size()));
    if (last <= start)
        return false;
    double sum = 0.0;
    for (int i = start; i < last; ++i)
        sum += m_Load[static_cast<size_t>(i)];
    mean = sum / (last - start);
    return true;
}

// With the travelling valve holding, the rods carry the fluid too, so its marker goes to the flat
// stretch with the highest mean load; the standing valve's goes to the lowest. Markers already set
// are left alone.
void CValveTestAnalysis::AutoLocateValves()
{
    if (m_nFlatCount < 1)
        return;
    const int h = static_cast<int>(0.5 * m_dSampleRate);
    const int lead = static_cast<int>(m_dSampleRate);
    auto pick = [&](bool highest) {
        int best = -1;
        double bestMean = 0.0;
        for (int k = 0; k < m_nFlatCount; ++k) {
            double mean = 0.0;
            if (!FlatMeanLoad(k, h, mean))
                continue;
            // The comparison is strict, so the earliest of several equal stretches wins.
            if (best < 0 || (highest ? mean > bestMean : mean < bestMean)) {
                best = k;
                bestMean = mean;
            }
        }
        return best;
    };
    if (m_nTVMarker == kUnset) {
        const int k = pick(true);
        if (k >= 0) {
            const int marker = lead + m_FlatStart[static_cast<size_t>(k)];
            const int interval = m_nTVInterval == kUnset ? 0 : m_nTVInterval;
            // The whole leakage interval has to fit behind the marker. At 20 Hz, a stretch
            // starting at 400 puts the marker at 420, and an interval of 100 needs more than 520
            // samples. Otherwise the marker stays unset and PrepareData falls back to its
            // fraction.
            if (marker + interval < m_nCount)
                m_nTVMarker = marker;
        }
    }
    if (m_nSVMarker == kUnset) {
        const int k = pick(false);
        if (k >= 0) {
            const int marker = lead + m_FlatStart[static_cast<size_t>(k)];
            if (marker < m_nCount)
                m_nSVMarker = marker;
        }
    }
}

// Shifts the whole record so that the load at the standing valve marker equals the buoyant rod
// weight. A reading of 9.2 klbf against 8500 lbf lowers every sample by 0.7. Load differences, and
// with them the leakage, do not change. The result is 1 whether or not a shift was made.
int CValveTestAnalysis::CalibrateToStandingValve()
{
    CWellData* well = GetWellData();
    if (!m_bCalibrateToSV || !well || !IsPrtSensor() || m_nSVMarker == kUnset || m_nSVMarker < 0 ||
        m_nSVMarker >= static_cast<int>(m_Load.size()))
        return 1;
    double weight = kMissingValue, withFluid = kMissingValue;
    if (!CalcBuoyantRodWeight(*well, &weight, &withFluid) || weight == kMissingValue)
        return 1;
    const double shift = m_Load[static_cast<size_t>(m_nSVMarker)] - weight / 1000.0;
    for (double& v : m_Load)
        v -= shift;
    return 1;
}

int CValveTestAnalysis::RestoreLoads()
{
    // Only a record from this kind of sensor can have been shifted, so others need no restoring.
    if (!IsPrtSensor())
        return 1;
    CAcqSet* set = m_pTest->FindAcqSet(kSetName);
    CChannel* load = set ? set->FindChannel("LOAD") : nullptr;
    if (!load || m_nCount <= 0)
        return 1;
    // Reading the channel again undoes the calibration shift. The well's load offset then has to
    // be taken off once more, as in PrepareData.
    m_Load = EngineeringSamples(*load, m_nCount);
    const double offset = LoadOffset();
    for (double& v : m_Load)
        v -= offset;
    return 1;
}

// ---- inputs and results ----------------------------------------------------------------------

int CValveTestAnalysis::CheckInputs(std::string& message)
{
    CWellData* well = BeginCheckInputs();
    if (!well)
        return 0;
    // Problems are counted instead of ending the check, so the operator sees all of them in one
    // message.
    int errors = 0;
    int pumpErrors = 0;
    if (well->GetPumpDepth(0) < 0.001) {
        m_strText += "Missing: Pump Depth\r\n";
        ++pumpErrors;
    }
    // The negated comparison also catches an area that is NaN.
    if (!(well->GetPlungerArea() >= 0.001)) {
        m_strText += "Missing: Pump Diameter\r\n";
        ++pumpErrors;
    }
    if (pumpErrors)
        m_strText += dynastrings::Load(dynastrings::kNoValvePip);
    errors += pumpErrors;
    if (!well->GetRodString().CheckComplete(m_strText)) {
        m_strText += dynastrings::Load(dynastrings::kNoTravellingValveLeakage);
        ++errors;
    }
    if (!CheckBuoyantWeights(*well))
        ++errors;
    m_dFluidLoad = CalcFoMax(*well);
    if (errors)
        m_bInputsValid = 0;
    // The text is appended, so whatever the caller already had in the message is kept.
    message += m_strText;
    return m_bInputsValid;
}

int CValveTestAnalysis::Calculate(int force)
{
    if (m_bCalculated && !force)
        return 1;
    PrepareData(force);
    ClearCalculatedValues();
    std::string message;
    // The outcome is not tested here: a valve step that lacks an input leaves its own result
    // missing while the others are still worked out.
    CheckInputs(message);
    // The travelling valve comes first because the intake pressure needs its load.
    CalcTravellingValve();
    CalcStandingValve();
    m_bCalculated = 1;
    return 1;
}

void CValveTestAnalysis::CalcTravellingValve()
{
    if (!m_bPrepared || m_nTVMarker == kUnset || m_nCount <= 0)
        return;
    const int i = ClampMarker(m_nTVMarker);
    const int j = TravellingValveEnd(i);
    const auto at = [](const std::vector<double>& v, int k) { return v[static_cast<size_t>(k)]; };
    // Near the end of the record the interval is cut short, so the time actually spanned is used,
    // not the nominal one.
    m_dLeakageInterval = at(m_Time, j) - at(m_Time, i);
    // The leakage formula takes pounds: a fall from 12.4 to 12.1 klbf is passed as 300.
    m_dLeakage = CalcValveLeakage((at(m_Load, i) - at(m_Load, j)) * 1000.0, m_dLeakageInterval);
    m_dTVLoad = at(m_Load, i);
    m_dTVTime = at(m_Time, i);
}

void CValveTestAnalysis::CalcStandingValve()
{
    if (!m_bPrepared || m_nSVMarker == kUnset || m_nCount <= 0)
        return;
    const int k = ClampMarker(m_nSVMarker);
    m_dSVLoad = m_Load[static_cast<size_t>(k)];
    CWellData* well = GetWellData();
    // The difference between the two valve loads, still in klbf, stands for the fluid load. With
    // 12.0 and 8.5 it is 3.5.
    if (well && m_dTVLoad != kMissingValue)
        m_dIntakePressure = CalcIntakePressureFromLoad(*well, m_dTVLoad - m_dSVLoad);
    m_dSVTime = m_Time[static_cast<size_t>(k)];
}

double CValveTestAnalysis::CalcValveLeakage(double loadDrop, double seconds)
{
    const CWellData* well = GetWellData();
    // Rejects zero and NaN as well as negative times. Zero occurs when the marker stands on the
    // last sample.
    if (!well || !(seconds > 0.0))
        return kMissingValue;
    const double D = well->m_pdoPlungerDia;
    const CRodString& rods = well->GetRodString();
    const int n = rods.GetTaperCount();
    if (D == kMissingValue || !(D > 0.0) || n == 0)
        return kMissingValue;
    double S = 0.0;
    for (int t = 0; t < n; ++t) {
        const double d = rods.GetTaperDiameter(t);
        const double L = rods.GetTaperLength(t);
        const double E = rods.GetTaperModulus(t);
        // One incomplete taper voids the whole result, since a partial sum would understate the
        // stretch of the string.
        if (d == kMissingValue || L == kMissingValue || E == kMissingValue || !(d > 0.0) || !(E > 0.0))
            return kMissingValue;
        // Rod stretch per unit of load grows with length and falls with modulus and cross-section,
        // hence the division by the squared diameter.
        S += L / (E * d * d);
    }
    // The shortening of the rods times the plunger's area gives the volume that slipped past, so
    // the rate follows the squared plunger diameter and the load lost per second.
    return S * (D / 12.0) * (D / 12.0) * loadDrop / seconds * 15388.0 / 2.0;
}

// ---- the page's steps --------------------------------------------------------------------------

double CValveTestAnalysis::MoveTravellingValveMarker(int direction)
{
    if (m_nTVMarker == kUnset || m_nCount <= 0)
        return kMissingValue;
    const int step = (m_nMarkerStep == kUnset ? 1 : m_nMarkerStep) * (m_nTVStepMult == 0 ? 1 : m_nTVStepMult);
    const int interval = m_nTVInterval == kUnset ? 0 : m_nTVInterval;
    // With 1000 samples, an interval of 100 and a step of 20, a marker at 870 moves to 890, but
    // from 890 it goes to 897, which keeps the interval inside the record. Any direction other
    // than 1 moves back, no further than sample 1.
    if (direction == 1)
        m_nTVMarker = m_nTVMarker + interval + step < m_nCount ? m_nTVMarker + step : m_nCount - interval - 3;
    else
        m_nTVMarker = m_nTVMarker - step < 2 ? 1 : m_nTVMarker - step;
    // In a record shorter than the interval, the forward limit above can be negative.
    m_nTVMarker = ClampMarker(m_nTVMarker);
    return GetTravellingValveTime();
}

double CValveTestAnalysis::MoveStandingValveMarker(int direction)
{
    if (m_nSVMarker == kUnset || m_nCount <= 0)
        return kMissingValue;
    const int step = (m_nMarkerStep == kUnset ? 1 : m_nMarkerStep) * (m_nSVStepMult == 0 ? 1 : m_nSVStepMult);
    // No interval follows this marker, so it may go almost to the end: from 980 of 1000, a step of
    // 20 stops at 998. Directions other than 1 and -1 leave it in place.
    if (direction == 1)
        m_nSVMarker = m_nSVMarker + step < m_nCount ? m_nSVMarker + step : m_nCount - 2;
    else if (direction == -1)
        m_nSVMarker = m_nSVMarker - step < 2 ? 1 : m_nSVMarker - step;
    m_nSVMarker = ClampMarker(m_nSVMarker);
    return GetStandingValveTime();
}

int CValveTestAnalysis::ResizeTravellingValveInterval(int direction)
{
    if (m_nTVInterval == kUnset)
        return m_nTVInterval;
    // Intervals under a second change in finer steps. At 20 Hz, 15 samples change by 2 and 100 by
    // 10; the lower limit of one sample keeps slow records adjustable.
    const int step = m_nTVInterval < m_dSampleRate ? std::max(static_cast<int>(0.1 * m_dSampleRate), 1)
                                                   : std::max(static_cast<int>(0.5 * m_dSampleRate), 1);
    // A step that would cross a bound is refused, not shortened: with a maximum of 300, 295 stays
    // 295.
    if (direction == 1 && m_nTVInterval + step <= m_nMaxInterval)
        m_nTVInterval += step;
    else if (direction == -1 && m_nTVInterval - step >= m_nMinInterval)
        m_nTVInterval -= step;
    return m_nTVInterval;
}

double CValveTestAnalysis::GetTravellingValveEndTime() const
{
    if (m_nTVMarker == kUnset || m_nCount <= 0)
        return kMissingValue;
    return TimeAt(TravellingValveEnd(m_nTVMarker));
}

int CValveTestAnalysis::TravellingValveEnd(int marker) const
{
    const int interval = m_nTVInterval == kUnset ? 0 : std::max(m_nTVInterval, 0);
    const int last = m_nCount - 1;
    // The interval ends at the last sample at the latest. With 1000 samples and an interval of
    // 100, a marker at 950 ends at 999.
    return marker > last - interval ? last : marker + interval;
}

double CValveTestAnalysis::GetResultValue(int id)
{
    // These numbers are what callers ask by, and they do not follow the order of kResultNames: the
    // fluid load is last here but fourth there.
    switch (id) {
    case 13: return m_dBuoyantWeightFluid;
    case 14: return m_dTVLoad;
    case 15: return m_dLeakage;
    case 16: return m_dBuoyantWeight;
    case 17: return m_dSVLoad;
    case 18: return m_dIntakePressure;
    case 19: return m_dFluidLoad;
    default: return kMissingValue;
    }
}

std::string CValveTestAnalysis::GetResultItemName(int index)
{
    if (index < 0 || index >= kResultCount)
        return "ITEM NOT FOUND";
    return kResultNames[index];
}

std::string CValveTestAnalysis::GetResultText(const std::string& itemName)
{
    // The values stand in the order of kResultNames. The name has to match exactly, and an unknown
    // one gives an empty text.
    const double values[kResultCount] = {m_dBuoyantWeightFluid, m_dTVLoad,        m_dLeakage,       m_dFluidLoad,
                                         m_dBuoyantWeight,      m_dSVLoad,        m_dIntakePressure};
    for (int i = 0; i < kResultCount; ++i)
        if (itemName == kResultNames[i])
            return FormatResult(values[i]);
    return {};
}
