/*
 * Turns one recorded acoustic shot into kick, depth, pressure and inflow results, and archives the
 * settings behind them. Calculate drives the work: PreCalc converts the channels through
 * PrepareData, loads the trace and searches it for the kick, then CheckInputs decides whether
 * CalcResults may run. Three flags remember the finished stages, so an unforced call can return
 * early. The stages pass data through the member groups (m_Trace, m_Kick, m_Depth and so on)
 * rather than arguments, which makes their order matter. Problems are appended to m_strText, and
 * finished figures are read by numeric code or by item name.
 */
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "framework/data/CGroupObject.h"
#include "model/test/CAcqSet.h"
#include "model/analysis/CAnalysis.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/core/archive/CArchive.h"

#include <cstdio>
#include <memory>

// The 1 is the class schema of the archive framework. The layout of the record itself is versioned
// separately by kVersion, which Serialize writes as its own field.
IMPLEMENT_SERIAL(CQFTestAnalysis, CTestAnalysis, 1)

namespace {

// The index is the result code minus 25, so the order must match the cases of GetResultValue.
// GetResultText compares these texts exactly, which makes their spelling part of the lookup key.
const char* const kItemNames[CQFTestAnalysis::kResultItems] = {
    "Pump Intake Pressure",
    "PBHP",
    "Annular Gas Flow",
    "Percent Liquid",
    "Joints to current liquid level",
    "Percent of joints counted",
    "Joints per second",
    "Measured depth to liquid in ft",
    "True vertical depth of liquid",
    "Acoustic Velocity",
    "Producing BHP",
    "Pump Intake Pressure",
    "Gaseous liquid above the pump",
    "Free gas above the pump",
    "Potential oil",
    "Potential gas",
    "Potential water",
    "Producing BHP Static BHP ratio",
    "Production Rate Efficency",
    "Gas free production level",
    "True Value Depth",
    "PUMP DEPTH TVD",
    "Wellbore Dgm pump depth",
    "Wellbore Dgm water depth",
    "Static Wellbore Dgm water depth",
};


// The analysis of every acoustic shot test. The program links the module's archive whole; a
// binary that links it plainly gets the entry with any use of the class.
const CAnalysisRegistrar kRegistrar("ACCOUSTIC", "SINGLESHOT",
                                    [](CTest* test, const CAnalysis&) -> std::unique_ptr<CTestAnalysis> {
                                        return std::make_unique<CQFTestAnalysis>(test);
                                    });

} // namespace

// Init must come first because it replaces whole member groups; SetDefaults then overrides some of
// its values, for example shotStart from -1 to kMissingInt and detectMethod from 0 to 1. Virtual
// calls made here reach this class's own versions, not those of a derived class.
CQFTestAnalysis::CQFTestAnalysis()
{
    Init();
    ClearResults();
    ClearCalculatedValues();
    SetDefaults();
}

CQFTestAnalysis::CQFTestAnalysis(CTest* test) : CQFTestAnalysis()
{
    // Set only after the delegated constructor has run, since Init resets the pointer to null.
    m_pTest = test;
}

CQFTestAnalysis::~CQFTestAnalysis()
{
    // Frees the working arrays first, then the data-object group, which this object owns through
    // m_pGroup.
    ClearResults();
    InvalidateResults();
}

// ---- resets ---------------------------------------------------------------------------

void CQFTestAnalysis::ResetPipelineFlags()
{
    // With all three flags down, the next Calculate starts again from the channel conversion, even
    // without force.
    m_bShotProcessed = 0;
    m_bAnalysisDone = 0;
    m_bInputsPrepared = 0;
}

void CQFTestAnalysis::Init()
{
    m_nAnalysisMode = 0;
    m_strWellState = "Producing";
    // Deletes the data objects before the member groups they are bound to are reset.
    InvalidateResults();
    m_pTest = nullptr;
    m_bCurrent = 0;
    ResetPipelineFlags();
    m_dMuteStart = -0.1;
    m_dMuteEnd = 0.1;
    m_Trace = Trace{};
    m_Kick = Kick{};
    m_Kick.shotStart = -1;
    m_Kick.detectMethod = 0;
    InitDepthSettings();
    InitCollarCount();
    InitBuildUp();
    m_Pressures = Pressures{};
    InitDeLiqSettings();
    m_bTubingShot = 0;
    m_GasComposition.SetDefault();
    m_GasImpurities.Clear();
}

// Drops the trace, the kick candidates and the working arrays but keeps the settings. The chosen
// kick, m_Kick.kick, is also left alone, so it outlasts the reload in PreCalc.
void CQFTestAnalysis::ClearResults()
{
    m_Trace.x.clear();
    m_Trace.unfiltered.clear();
    m_Trace.time.clear();
    m_Trace.n = 0;
    m_Kick.candIndex.clear();
    m_Kick.candArea.clear();
    m_Kick.selected = -1;
    m_Kick.current = -1;
    // Only the count is zeroed; the fixed arrays keep their old numbers. HasBuildUpData needs a
    // count above 1, so it now answers false.
    ResetBuildUpCount();
    FreeDepthArrays();
    FreeCollarCount();
}

void CQFTestAnalysis::InitDepthSettings()
{
    m_Depth = Depth{};
}

void CQFTestAnalysis::InitCollarCount()
{
    m_Collars = Collars{};
}

void CQFTestAnalysis::InitBuildUp()
{
    m_BuildUp = BuildUp{};  // the arrays are part of the analysis; use-measured on
}

void CQFTestAnalysis::InitDeLiqSettings()
{
    m_Inflow = Inflow{};
    // The fresh Inflow holds an empty text array, so its 8 places have to be made again after each
    // reset.
    m_Inflow.tableStatus.SetSize(8);
}

void CQFTestAnalysis::FreeDepthArrays()
{
    m_Depth.window.clear();
    m_Depth.windowTime.clear();
    m_Depth.tickDepths.clear();
    m_Depth.tickIndices.clear();
    m_Depth.tickCount = 0;
}

void CQFTestAnalysis::FreeCollarCount()
{
    m_Collars.filtered.clear();
    m_Collars.filteredTime.clear();
    m_Collars.markerPos.clear();
    m_Collars.markerValue.clear();
}

void CQFTestAnalysis::SetShotDefaults()
{
    // kMissingInt marks the shot start and the kick as not yet chosen, as distinct from index 0,
    // which is a real sample.
    m_Kick.shotStart = kMissingInt;
    m_Kick.kick = kMissingInt;
    m_Kick.detectMethod = 1;
    m_Kick.threshold = 100.0;
    m_Kick.stepIndex = 4;
}

void CQFTestAnalysis::SetDepthDefaults()
{
    // Covers just the settings listed. The cursor, the marker and the entered gravity and pressure
    // keep their values, which matters when Serialize calls SetDefaults before reading an older
    // record.
    Depth& d = m_Depth;
    d.method = kAutomatic;
    d.methodChosen = 0;
    d.filterType = 0;
    d.reestimate = 1;
    d.firstAutomatic = 1;
    d.collarPeriod = 50.0;
    d.collarReference = kMissingValue;
    d.cursorStepIndex = 1;
    d.showReference = 0;
    d.markerZoom = 0;
    d.markerStepIndex = 1;
    d.markerEntryMode = 1;
    d.velocityInput = "User";
    d.gravitySubMethod = "Calc";
    d.inputVelocity = 1150.0;
    d.velocityUsed = 1150.0;
    d.applyCollarCount = 1;
}

void CQFTestAnalysis::SetBuildUpDefaults()
{
    m_BuildUp.useLastPoint = 1;
    m_BuildUp.chosenPoint = 1;
}

void CQFTestAnalysis::SetResultDefaults()
{
    Pressures& p = m_Pressures;
    p.enteredOil = 0.0;
    p.enteredWater = 100.0;
    p.enteredLiquid = kMissingValue;
    p.useEnteredSplit = 0;
    p.useEnteredLiquid = 0;
    p.applyProducingCase = 1;
    p.producingDepth = kMissingValue;
    p.liquidCorrection = 100.0;
    m_Inflow.iprMethod = "Vogel";
}

void CQFTestAnalysis::SetDeLiqDefaults()
{
    m_Inflow.tubingID = 2.441;
    m_Inflow.critMethod = "Turner";
    m_Inflow.showSBHP = 0;
}

void CQFTestAnalysis::SetDefaults()
{
    SetShotDefaults();
    SetDepthDefaults();
    SetBuildUpDefaults();
    SetResultDefaults();
    SetDeLiqDefaults();
}

void CQFTestAnalysis::ClearCalculatedValues()
{
    ClearDepthResults();
    ClearBuildUpRate();
    ClearPressureResults();
    ClearCollarCountResults();
    ClearDeLiqResults();
}

// Returns the build-up choice, the entered liquid split and the inflow method to their defaults
// along with clearing results. SetDepthDefaults is not called, so the depth method is not put back
// to automatic by that route.
void CQFTestAnalysis::ResetKickResults()
{
    SetBuildUpDefaults();
    SetResultDefaults();
    ClearDepthResults();
    ClearPressureResults();
    ClearCollarCountResults();
    m_Depth.windowStart = kMissingInt;
}

// ---- pipeline -------------------------------------------------------------------------

int CQFTestAnalysis::ProcessChannelData(int /*force*/)
{
    // A missing test and a test without the shot set end the same way: a message and 0.
    CAcqSet* shot = m_pTest ? m_pTest->FindAcqSet("SHOT") : nullptr;
    if (!shot) {
        m_strText += kMissingShotData;
        return 0;
    }
    (void)shot->ConvertChannels();
    // The build-up is optional; a test without it still counts as prepared.
    if (CAcqSet* pressure = m_pTest->FindAcqSet("PRESSURE"))
        (void)pressure->ConvertChannels();
    return 1;
}

int CQFTestAnalysis::PrepareData(int force)
{
    CWellData* well = GetWellData();
    // Runs on each call, ahead of the prepared flag, so well-file gas data is taken over for as
    // long as the analysis has no entry of its own.
    if (well && !m_GasComposition.IsEntered())
        m_GasComposition.CopyFrom(&well->GetGasComposition());
    if (well && !m_GasImpurities.IsEntered())
        m_GasImpurities.CopyFrom(&well->GetGasImpurities());
    // A failed conversion leaves the flag at 0, so the next call tries again without force.
    if (!m_bInputsPrepared || force)
        m_bInputsPrepared = ProcessChannelData(0);
    return m_bInputsPrepared;
}

// Stops at the first problem, so the message holds at most one line. It clears the caller's text
// first.
int CQFTestAnalysis::CheckInputs(std::string& message)
{
    message.clear();
    CWellData* well = GetWellData();
    if (!well) {
        message += "Need to enter the Formation Depth\r\n";
        return 0;
    }
    if (well->GetFormationDepth(0) < 0.01) {
        message += "Need to enter the Formation Depth\r\n";
        return 0;
    }
    const double casingID = well->GetCasingID();
    // A casing ID of 0.1 or less skips the comparison. Otherwise the casing must be strictly
    // larger: 4.95 over 2.375 passes, equal diameters fail.
    if (casingID > 0.1 && !(casingID > well->GetTubingOD())) {
        message += "Tubing OD must be less than Casing ID\r\n";
        return 0;
    }
    return 1;
}

int CQFTestAnalysis::PreCalc(int force)
{
    // Calculate lowers this flag before calling, so the shortcut serves only direct callers.
    if (m_bShotProcessed && !force)
        return m_bShotProcessed;
    if (PrepareData(force)) {
        // Old arrays go before the new trace is loaded. The order below matters too: the optional
        // low-pass filter runs before FindKicks, so the search works on the filtered trace.
        ClearResults();
        if (LoadShotTrace()) {
            (void)LoadCasingPressure();
            (void)FindShotStart();
            if (m_Kick.lowPass)
                (void)ApplyLowPassFilter();
            (void)FindKicks();
            // Set once the trace has loaded, whatever the later steps return; their results are
            // deliberately ignored, so a set flag does not prove that a kick was found.
            m_bShotProcessed = 1;
        }
    }
    return m_bShotProcessed;
}

int CQFTestAnalysis::Calculate(int force)
{
    if (m_bAnalysisDone && !force)
        return m_bAnalysisDone;
    m_bAnalysisDone = 0;
    // Forces PreCalc past its early return even when force is 0, so the trace is reloaded and
    // searched again. The converted channels are kept unless force is set.
    m_bShotProcessed = 0;
    if (PreCalc(force)) {
        std::string check;
        // CheckInputs empties the string it is given, so it gets a local one; passing m_strText
        // would wipe the messages gathered so far.
        const int ok = CheckInputs(check);
        m_strText += check;
        if (ok) {
            // The switch applies only to an automatic method the operator has not confirmed.
            // SetMethodUserChosen sets methodChosen and so blocks it.
            if (IsKickTooEarly() && m_Depth.method == kAutomatic && !m_Depth.methodChosen)
                m_Depth.method = kAcousticVelocity;
            (void)CalcResults(force);
            m_bAnalysisDone = 1;
        } else if (m_Kick.newlyChosen) {
            // The kick search reads the well file (without a formation depth it takes the
            // shallow well's comb): a kick it chose for a well file that cannot be analysed
            // yet is not kept, so the pass that can analyse chooses as it would have with the
            // well file complete from the start.
            m_Kick.kick = kMissingInt;
            m_Kick.newlyChosen = 0;
        }
    }
    return m_bAnalysisDone;
}

// ---- result items ---------------------------------------------------------------------

std::string CQFTestAnalysis::GetItemName(int index)
{
    if (index < 0 || index >= kResultItems)
        return "ITEM NOT FOUND";
    return kItemNames[index];
}

// Code 25 gives the pump intake pressure, code 32 (32 - 25 = 7) the measured depth and code 49 the
// static water depth. Codes 35 and 36 repeat the values of 26 and 25.
double CQFTestAnalysis::GetResultValue(int code)
{
    switch (code - kFirstResultCode) {
    case 0: return m_Pressures.pip;
    case 1: return m_Pressures.pbhp;
    case 2: return m_Pressures.gasFlow;
    case 3: return m_Pressures.percentLiquid;
    case 4: return m_Depth.joints;
    case 5: return m_Depth.percentCounted;
    case 6: return m_Depth.jointsPerSecond;
    case 7: return m_Depth.md;
    case 8: return m_Depth.tvd;
    case 9: return m_Depth.velocity;
    case 10: return m_Pressures.pbhp;
    case 11: return m_Pressures.pip;
    case 12: return m_Pressures.gaseousHeight;
    case 13: return m_Pressures.gasFreeHeight;
    case 14: return m_Inflow.oilPotential;
    case 15: return m_Inflow.gasPotential;
    case 16: return m_Inflow.waterPotential;
    case 17: return m_Inflow.ratio;
    case 18: return m_Inflow.efficiency;
    case 19: return m_Pressures.gasFreeLevelDepth;
    case 20: return m_Pressures.formationTVD;
    case 22: return m_Pressures.pumpBelowKB;
    case 23: return m_Pressures.waterDepthProducing;
    case 24: return m_Pressures.waterDepthStatic;
    default: return kMissingValue;  // 21 and every code outside 25..49
    }
}

std::string CQFTestAnalysis::GetResultText(const std::string& itemName)
{
    // The first match wins. "Pump Intake Pressure" stands at 0 and 11, so index 0 answers, with
    // the same value that 11 would give.
    for (int i = 0; i < kResultItems; ++i) {
        if (itemName != kItemNames[i])
            continue;
        // These two names give empty text, the same answer as an unknown name, although item 10
        // does have a value when asked for by code.
        if (i == 10 || i == 21)
            return {};
        char text[64];
        // Six significant digits: 1234567 becomes 1.23457e+06. A missing result is printed as its
        // marker number, not as blank.
        std::snprintf(text, sizeof text, "%lg", GetResultValue(i + kFirstResultCode));
        return text;
    }
    return {};
}

// ---- other ----------------------------------------------------------------------------

void CQFTestAnalysis::GetGasImpurities(CGasImpurities& impurities)
{
    // Clearing first means that without a well record the caller gets cleared values, not its old
    // ones. The velocity method uses the analysis's own gas data only for the two input kinds
    // tested below; otherwise the well's percentages apply.
    impurities.Clear();
    if (m_Depth.method == kAcousticVelocity && m_Depth.velocityInput == "GasGravity") {
        impurities.Set(m_GasImpurities.GetCO2(), m_GasImpurities.GetH2S(), m_GasImpurities.GetN2());
        return;
    }
    if (m_Depth.method == kAcousticVelocity && m_Depth.velocityInput == "GasComposition") {
        impurities.Set(m_GasComposition.GetCO2(), m_GasComposition.GetH2S(), m_GasComposition.GetN2());
        return;
    }
    if (CWellData* well = GetWellData())
        impurities.Set(well->GetCO2Percent(), well->GetH2SPercent(), well->GetN2Percent());
}

void CQFTestAnalysis::CopyTestDescriptionToComment()
{
    // Only an empty comment is filled, so text already there survives repeated calls.
    if (m_strComment.empty() && m_pTest)
        m_strComment = m_pTest->GetDescription();
}

double CQFTestAnalysis::JointLength() const
{
    CWellData* well = GetWellData();
    // The 31.7 ft fallback applies only without a well record; a length stored in the record is
    // returned as it is.
    return well ? well->GetAvgJointLength() : 31.7;
}

double CQFTestAnalysis::MDtoTVD(double md) const
{
    CWellData* well = GetWellData();
    // The missing marker passes through unconverted, so callers can still recognise it. Written as
    // a negated comparison, the test lets NaN through the same way.
    if (!well || !(md > kMissingValue))
        return md;
    return well->GetDeviatedWellbore().MDtoTVD(md);
}

// ---- archive --------------------------------------------------------------------------

namespace {

// One field of the record: written always, read when the stored version passes the gate.
class FieldStream {
public:
    FieldStream(CArchive& ar, uint32_t version) : m_ar(ar), m_version(version) {}
    bool Storing() const { return m_ar.IsStoring(); }
    // When the gate is closed on loading, nothing is consumed from the archive and the value stays
    // as it was.
    template <typename T>
    void Field(T& value, bool readWhen)
    {
        if (Storing())
            m_ar << value;
        else if (readWhen)
            m_ar >> value;
    }
    void Int(int& value, bool readWhen)
    {
        // Goes through a 32-bit value so that the stored width does not depend on the size of int.
        int32_t v = value;
        Field(v, readWhen);
        if (!Storing() && readWhen)
            value = v;
    }

private:
    CArchive& m_ar;
    uint32_t m_version;
};

} // namespace

// The sequence of calls is the file format. A new field needs a higher kVersion and a gate that
// older records fail; moving or dropping a line would shift everything read after it.
void CQFTestAnalysis::Serialize(CArchive& ar)
{
    CTestAnalysis::Serialize(ar);
    uint32_t version = kVersion;
    if (ar.IsStoring()) {
        ar << version;
    } else {
        ar >> version;
        // Comes before the fields, so that a setting absent from an older record ends up at its
        // default where SetDefaults covers it.
        SetDefaults();
    }
    const uint32_t v = version;
    const bool loading = ar.IsLoading();
    FieldStream f(ar, v);
    Kick& k = m_Kick;
    Depth& d = m_Depth;

    f.Int(k.kick, true);
    f.Int(k.stepIndex, true);
    f.Int(m_Trace.zoomSteps, v > 5);
    f.Int(k.lowPass, v > 18);
    f.Int(m_bTubingShot, v > 22);
    f.Int(d.windowStart, true);
    f.Int(d.method, true);
    f.Int(d.cursor, true);
    f.Int(d.filterType, true);
    f.Int(d.applyCollarCount, true);
    f.Field(d.collarPeriod, true);
    f.Field(d.collarReference, true);
    f.Int(d.reestimate, true);
    f.Int(d.firstAutomatic, true);
    f.Int(d.collarZoomSteps, v > 8);
    f.Int(d.marker, v > 1);
    f.Int(d.markerEntryMode, v > 1);
    f.Int(d.markerZoom, v > 1);
    f.Field(d.jointsToMarker, v > 1);
    f.Field(d.depthToMarker, v > 1);
    f.Field(d.markerDescription, v > 1);
    // The marker zoom is in the record twice from version 5 on, and the second copy wins. Both
    // reads are needed to keep the position in the archive right.
    f.Int(d.markerZoom, v > 4);
    f.Field(d.inputGravity, true);
    if (loading && v < 27)
        d.gravityUsed = d.inputGravity;
    f.Field(d.gravityUsed, v >= 27);
    f.Field(d.velocityInput, true);
    f.Field(d.gravitySubMethod, v > 7);
    f.Field(d.inputPressure, v > 2);
    f.Field(d.inputVelocity, v > 6);
    // Versions 7 to 26 stored only the entered velocity, so it stands in for the one used. Up to
    // version 6 neither was stored, and both keep the default 1150.
    if (loading && v > 6 && v < 27)
        d.velocityUsed = d.inputVelocity;
    f.Field(d.velocityUsed, v >= 27);
    // Records of versions 25 to 28 hold one extra integer here. It is read and dropped to stay
    // aligned; storing no longer writes it.
    if (loading && v >= 25 && v <= 28) {
        int32_t discarded = 0;
        ar >> discarded;
    }
    f.Int(d.methodChosen, v > 25);
    f.Int(m_BuildUp.useLastPoint, v > 3);
    f.Int(m_BuildUp.chosenPoint, v > 3);
    f.Int(m_BuildUp.useMeasured, v > 14);
    Pressures& p = m_Pressures;
    f.Field(p.enteredOil, true);
    f.Field(p.enteredWater, true);
    f.Field(p.enteredLiquid, true);
    f.Int(p.useEnteredSplit, v > 23);
    f.Int(p.useEnteredLiquid, v > 23);
    f.Field(m_strComment, true);
    // Versions before 10 have an unused double after the comment, which must be skipped in the
    // same way.
    if (loading && v < 10) {
        double discarded = 0.0;
        ar >> discarded;
    }
    f.Field(m_Inflow.iprMethod, true);
    f.Int(p.applyProducingCase, v > 10);
    f.Field(p.liquidCorrection, v > 10);
    f.Field(p.producingDepth, v > 10);
    f.Int(m_nAnalysisMode, v > 11);
    f.Field(m_strWellState, v > 12);
    // IsProducing and IsStatic compare exact texts, so an empty state would be neither.
    if (loading && m_strWellState.empty())
        m_strWellState = "Producing";
    f.Field(k.windowHalfWidth, v > 13);
    f.Int(k.windowPlaced, v > 13);
    f.Int(k.windowStart, v > 13);
    f.Int(k.windowEnd, v > 13);
    f.Int(k.keepWindow, v > 15);
    f.Field(p.gasGravity, v > 16);
    f.Field(p.gasFreeLevelDepth, v > 17);
    f.Field(k.threshold, v > 19);
    f.Int(k.detectMethod, v > 20);
    f.Int(k.shotStart, v > 21);
    // These objects serialize themselves in both directions, so the rule built into Field, write
    // always and read by version, is spelled out here. A version 28 record has the composition but
    // not the impurities.
    if (!loading || v > 27)
        m_GasComposition.Serialize(ar);
    if (!loading || v > 28)
        m_GasImpurities.Serialize(ar);
}
