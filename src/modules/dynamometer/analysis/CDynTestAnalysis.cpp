/*
 * Turns the strokes of a dynamometer recording into results for the strokes and the well, and
 * reads and writes their stored form. Calculate is the main path: it fetches intake pressure and
 * Fo from the data set's other tests, has CheckInputs set the flags that say which results are
 * possible, runs PreCalc, solves the downhole cards on several threads and then takes the strokes
 * one after another. The extremes and stretch constants come last, since they read what was
 * computed before them. An unknown real value is held as kMissingValue, an ordinary number that
 * arithmetic would not notice.
 */
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/session/CProfileMgr.h"
#include "model/test/CAcqSet.h"
#include "model/well/CBeamPump.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/well/CRodString.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/dynamometer/DynamometerStrings.h"
#include "modules/dynamometer/analysis/CAnalysisInteraction.h"
#include "modules/dynamometer/analysis/strokes/CBaseStrokeProc.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/analysis/cards/DownholeCard.h"
#include "modules/dynamometer/analysis/cards/RodFluidLoads.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

// The 1 is the class schema of the archive framework. The layout of the fields is governed
// separately by kVersion, which Serialize writes into the stream itself.
IMPLEMENT_SERIAL(CDynTestAnalysis, CTestAnalysis, 1)

namespace {

// The marker is compared exactly, so a value must be tested before it is scaled: a missing load
// divided by 1000 would pass as a real one.
bool Has(double v)
{
    return v != kMissingValue;
}

// Integer fields carry a marker of their own, so Has cannot be used for them.
bool HasInt(int v)
{
    return v != CDataInfo::kMissingInt;
}

// The downhole cards of the strokes (each stroke's pump card and the cards at the tops of its
// deeper tapers), solved side by side on up to kCardThreads threads: the wave equation is most
// of a long record's analysis. One list a stroke, in the strokes' order. A card left unsolved
// (a thread that could not run) is solved by its stroke; either way it is the same to the
// last bit.
constexpr unsigned kCardThreads = 16;

std::vector<std::vector<DownholeCardJob>> SolveCardsAhead(const COwnedArray<CStrokeAnalysis>& strokes)
{
    // The outer list gets its full size here and is not resized afterwards, so the job addresses
    // gathered below stay valid while the threads run.
    std::vector<std::vector<DownholeCardJob>> jobs(static_cast<size_t>(strokes.GetSize()));
    std::vector<DownholeCardJob*> todo;
    for (int k = 0; k < strokes.GetSize(); ++k) {
        std::vector<DownholeCardJob>& list = jobs[static_cast<size_t>(k)];
        strokes[k]->MakeCardJobs(list);
        // Addresses are taken only after MakeCardJobs has filled the list, because a growing
        // vector may move its elements.
        for (DownholeCardJob& job : list)
            todo.push_back(&job);
    }
    // hardware_concurrency may return 0 when the count is not known; that is taken as one core.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The smallest of the three limits wins: 8 cores and 3 jobs give 3 threads, of which 2 are
    // started and the third is the calling one.
    const auto threads = static_cast<unsigned>(std::min<size_t>({kCardThreads, cores, todo.size()}));
    // With no job, one job or one core there is nothing to share out. The jobs go back unsolved
    // and the strokes solve their cards themselves.
    if (threads < 2)
        return jobs;
    // The shared counter hands out the work. Every fetch-and-increment yields a different index,
    // so no two threads solve the same job and no lock is needed.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < todo.size(); i = next++) {
            // An exception leaving a thread's function would end the program, so it is caught here
            // and the job is marked unsolved instead.
            try {
                todo[i]->Solve();
            } catch (...) {
                todo[i]->solved = false;  // its stroke solves the card itself
            }
        }
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread is itself one of the workers.
    for (unsigned t = 1; t < threads; ++t) {
        // A thread that cannot be started must not end the function by exception: destroying the
        // pool with threads still unjoined would terminate the program.
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads: this one takes the rest
        }
    }
    work();
    for (std::thread& t : pool)
        t.join();
    return jobs;
}
} // namespace

// ---- construction ----------------------------------------------------------------------------

CDynTestAnalysis::CDynTestAnalysis()
{
    Init();
}

// The test is stored after the delegated constructor has run, because Init sets m_pTest to null.
CDynTestAnalysis::CDynTestAnalysis(CTest* test) : CDynTestAnalysis()
{
    m_pTest = test;
}

CDynTestAnalysis::~CDynTestAnalysis()
{
    ClearResults();
    ReleaseDataObjects();
    DeleteStrokes();
}

// Brings the object to its starting state, detached from test and set. The interaction is left
// alone, so one set earlier survives. When called from the constructor, the virtual calls in here
// reach this class's own versions, not those of a derived class.
void CDynTestAnalysis::Init()
{
    m_bStrokesLocated = 0;
    m_pGroup = nullptr;
    m_pTest = nullptr;
    m_pAcqSet = nullptr;
    m_bCurrent = 0;
    m_bCalculated = m_bPreCalculated = 0;
    m_pStrokeProc.reset();
    m_bStrokesBuilt = 0;
    m_Filtered.clear();
    m_nOverlayStroke = 0;
    m_pAccel.reset();
    m_bOverlayPower = 1;
    ClearResults();
    ClearCalculatedValues();
    SetDefaults();
    m_dFoMax = m_dFoFromFluidLevel = m_dFoFromValve = kMissingValue;
    m_dUnaccountedFriction = m_dUserFoUp = m_dUserFoDown = kMissingValue;
    m_bResultsBuilt = 0;
    m_bTubingUnanchored = 0;
    m_bStretchOnCard = 0;
    m_WorksheetOptions = {0, 0, 0};
    m_bIndicatorOnLast = 0;
    // Leaves it to the next CalcTubingStretchConstant to judge from the anchor depth whether the
    // tubing is anchored.
    m_bAnchorUndecided = 1;
}

// Drops the stroke location's working data, including the processor and the acceleration channel.
// The strokes built from it are not touched; DeleteStrokes is what removes them.
void CDynTestAnalysis::ClearResults()
{
    m_bStrokesLocated = 0;
    m_Filtered.clear();
    m_nAnalysedCount = 0;
    FreeStrokeProcessor();
    m_Boundaries.fill(0);
    m_nBoundaryCount = 0;
    m_dFoMax = kMissingValue;
    m_dAverageSpm = kMissingValue;
    m_pAccel.reset();
}

void CDynTestAnalysis::FreeStrokeProcessor()
{
    m_pStrokeProc.reset();
}

// Besides the settings this empties the stroke list, so it has to run before strokes are read or
// added, never after.
void CDynTestAnalysis::SetDefaults()
{
    m_bCurrent = 0;
    m_nCurrentStroke = 0;
    m_nOverlayStroke = 0;
    DeleteStrokes();
    m_Axes = PlotAxes{};
    m_bPrintPlots = 0;
    m_bRightAxisOffLeft = 1;
    m_dUnaccountedFriction = kMissingValue;
    // These strings are keys compared literally elsewhere. This source is also the one the code
    // falls back to when the fluid-level shot or valve check behind another choice is not there.
    m_strPipSource = "PIP_CALC_PUMPCARD";
    m_strUpMethod = "US_Average";
    m_strDownMethod = "DS_Zero Line";
    // Forgets an earlier answer, so one given for another unit stroke does not carry over.
    SetStrokeLengthChoice(StrokeLengthChoice::NotAnswered, kMissingValue);
}

// The strokes hold the pointer themselves, so a change has to be passed on to those already in the
// list; later ones receive it in AddStroke. The object is not owned and must outlive its use here.
void CDynTestAnalysis::SetInteraction(CAnalysisInteraction* interaction)
{
    m_pInteraction = interaction;
    for (CStrokeAnalysis* stroke : m_Strokes)
        if (stroke)
            stroke->SetInteraction(interaction);
}

CAnalysisInteraction* CDynTestAnalysis::GetInteraction() const
{
    return m_pInteraction ? m_pInteraction : &CAnalysisInteraction::Default();
}

// ---- the stored form -------------------------------------------------------------------------

void CDynTestAnalysis::Serialize(CArchive& ar)
{
    CTestAnalysis::Serialize(ar);
    // The order written here must match the reading below. A new field belongs at the end, under a
    // new version number, or older files would be read out of step.
    if (ar.IsStoring()) {
        ar << kVersion << static_cast<int32_t>(m_nOverlayStroke) << static_cast<int32_t>(m_bStrokesBuilt);
        // The list is in the stream only when the flag written just before it is non-zero; the
        // reader decides by the same flag.
        if (m_bStrokesBuilt)
            m_Strokes.Serialize(ar);
        ar << m_dAverageSpm << static_cast<int32_t>(m_bOverlayPower) << static_cast<int32_t>(m_nCurrentStroke)
           << static_cast<int32_t>(m_Axes.horizontal) << static_cast<int32_t>(m_Axes.firstVertical)
           << static_cast<int32_t>(m_Axes.secondVertical) << m_dUnaccountedFriction << m_strUpMethod
           << m_strDownMethod << m_strPipSource;
        for (int option : m_WorksheetOptions)
            ar << static_cast<int32_t>(option);
        ar << m_dUserFoUp << m_dUserFoDown << static_cast<int32_t>(m_bAnchorUndecided)
           << static_cast<int32_t>(m_bTubingUnanchored) << static_cast<int32_t>(m_bStretchOnCard)
           << m_strOverlayComment;
        return;
    }
    // The defaults first; the current flag the base part has just read is the test's own and
    // stays as read.
    const int current = m_bCurrent;
    // This also deletes strokes from before the load, and gives the fields it covers a value when
    // the file is too old to contain them.
    SetDefaults();
    m_bCurrent = current;
    // Integers are stored as 32 bits whatever the size of int, so they are read through an int32_t
    // of the same width.
    auto readInt = [&ar] {
        int32_t v = 0;
        ar >> v;
        return static_cast<int>(v);
    };
    uint32_t version = 0;
    ar >> version;
    m_nOverlayStroke = readInt();
    m_bStrokesBuilt = readInt();
    if (m_bStrokesBuilt)
        m_Strokes.Serialize(ar);
    // Each test below admits the fields that came with a later version. A file of version 5 is
    // read up to the plot axes and stops there: 5 > 4 holds, 5 > 5 does not, so the Fo methods
    // keep their defaults.
    if (version > 1)
        ar >> m_dAverageSpm;
    if (version > 2)
        m_bOverlayPower = readInt();
    if (version > 3)
        m_nCurrentStroke = readInt();
    if (version > 4) {
        m_Axes.horizontal = readInt();
        m_Axes.firstVertical = readInt();
        m_Axes.secondVertical = readInt();
    }
    if (version > 5)
        ar >> m_dUnaccountedFriction >> m_strUpMethod >> m_strDownMethod >> m_strPipSource;
    if (version > 6)
        for (int& option : m_WorksheetOptions)
            option = readInt();
    if (version > 7)
        ar >> m_dUserFoUp >> m_dUserFoDown;
    if (version > 8) {
        m_bAnchorUndecided = readInt();
        m_bTubingUnanchored = readInt();
        m_bStretchOnCard = readInt();
    }
    if (version > 9)
        ar >> m_strOverlayComment;
    if (version > 10) {
        // Version 11 followed the comment with the stroke-length answer and the unit stroke
        // it was given for; it is no longer written, so every reader of version 10 reads on.
        const int choice = readInt();
        double unitStroke = kMissingValue;
        ar >> unitStroke;
        // An answer this build does not know is no answer: the question is asked again.
        if (choice == static_cast<int>(StrokeLengthChoice::WellFile) ||
            choice == static_cast<int>(StrokeLengthChoice::Measured))
            SetStrokeLengthChoice(static_cast<StrokeLengthChoice>(choice), unitStroke);
    }
    // The test and interaction pointers are not part of what this function stores, so they are
    // given to the loaded strokes once the list is complete.
    LinkStrokesToTest();
}

// ---- the stroke list -------------------------------------------------------------------------

int CDynTestAnalysis::GetStrokeCount() const
{
    return m_Strokes.GetSize();
}

// An index outside the list gives null rather than an error, and callers such as GetResultValue
// build on that.
CStrokeAnalysis* CDynTestAnalysis::GetStroke(int index) const
{
    return index >= 0 && index < m_Strokes.GetSize() ? m_Strokes.GetAt(index) : nullptr;
}

// Repairs the stored index as well as returning it: with 5 strokes a stored 7 becomes 0. For an
// empty list the answer is also 0, although no stroke 0 exists.
int CDynTestAnalysis::GetCurrentStrokeIndex()
{
    if (m_nCurrentStroke < 0 || m_nCurrentStroke >= GetStrokeCount())
        m_nCurrentStroke = 0;
    return m_nCurrentStroke;
}

// Does not repair the index as GetCurrentStrokeIndex does, so a stale one yields null here.
CStrokeAnalysis* CDynTestAnalysis::GetCurrentStroke() const
{
    return GetStroke(m_nCurrentStroke);
}

// The list takes ownership and the new stroke's index is returned. The stroke must not be null.
// The built flag stays as it was, and Serialize stores the list only when that flag is set.
int CDynTestAnalysis::AddStroke(std::unique_ptr<CStrokeAnalysis> stroke)
{
    stroke->SetTest(m_pTest);
    stroke->SetInteraction(m_pInteraction);
    m_Strokes.Add(std::move(stroke));
    return m_Strokes.GetSize() - 1;
}

// The flag and both indices are reset together with the list, so none of them refers to a stroke
// that is gone.
void CDynTestAnalysis::DeleteStrokes()
{
    m_Strokes.DeleteAll();
    m_bStrokesBuilt = 0;
    m_nCurrentStroke = 0;
    m_nOverlayStroke = 0;
}

// Needed whenever strokes exist whose owner or test was set by other means than AddStroke, as
// after loading. A stroke's power analysis keeps its own test pointer and is linked too.
void CDynTestAnalysis::LinkStrokesToTest()
{
    for (CStrokeAnalysis* stroke : m_Strokes) {
        if (!stroke)
            continue;
        stroke->SetTest(m_pTest);
        stroke->SetInteraction(m_pInteraction);
        if (CPwrTestAnalysis* power = stroke->GetPowerAnalysis())
            power->SetTest(m_pTest);
    }
}

// ---- the calculation -------------------------------------------------------------------------

bool CDynTestAnalysis::IsPrtSensor() const
{
    return m_pAcqSet && m_pAcqSet->GetSensor() && m_pAcqSet->GetSensor()->IsPRTSensor();
}

bool CDynTestAnalysis::IsElectricMotor() const
{
    const CWellData* well = GetWellData();
    return well && well->IsElectricMotor();
}

// Returns non-zero when results are available. Without force, finished results are reused, but the
// Fo sources are read and passed on even then, so a changed method or a changed neighbouring test
// still reaches the strokes.
int CDynTestAnalysis::Calculate(int force)
{
    GetFluidLevelPip();
    GetValveCheckFo();
    // Comes after GetValveCheckFo, which runs the valve calculation and takes its loads.
    GetValveLoads();
    ApplyFoMethodsToStrokes();
    if (m_bCalculated && !force)
        return m_bCalculated;

    // Both flags are cleared before the first step that can fail, so an early return does not
    // leave old results marked as valid.
    m_bCalculated = m_bPreCalculated = 0;
    std::string message;
    // The local message is dropped; the same lines remain in m_strText for GetMessages. Passing
    // this check also means there is a well, so the pointer below is used without a test.
    if (!CheckInputs(message))
        return 0;
    m_bCalculated = PreCalc(force);
    if (!m_bCalculated)
        return 0;
    CWellData* well = GetWellData();
    // The unit's kinematics are worked out once, ahead of the loop in which the strokes calculate
    // their torque.
    if (m_bTorquePossible)
        well->GetBeamPump().CalcKinematics();
    CalcCardExtremes();

    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    const bool allowPrtTorque = profile && profile->GetAllowPRTTorque();
    const bool electric = IsElectricMotor();
    // The strokes are only lent pointers into this list, so it has to live until the loop is done.
    const std::vector<std::vector<DownholeCardJob>> cards = SolveCardsAhead(m_Strokes);
    for (int k = 0; k < m_Strokes.GetSize(); ++k) {
        CStrokeAnalysis* stroke = m_Strokes[k];
        stroke->CalcHorsepower();
        stroke->SetFoMethods(m_strUpMethod, m_strDownMethod);
        // The solved cards go with this scope, on every way out of it.
        stroke->SetSolvedCards(&cards[static_cast<size_t>(k)]);
        const ScopeExit forget([stroke] { stroke->SetSolvedCards(nullptr); });
        stroke->CalcCard(force);
        // Neither condition depends on the stroke, so the flag falls at the first one and no
        // stroke gets a torque that the others lack.
        if (!allowPrtTorque && IsPrtSensor())
            m_bTorquePossible = 0;
        if (m_bTorquePossible)
            stroke->CalcTorque();
        if (electric)
            stroke->CalcMotorCurrent();
        stroke->CalcRodLoading();
        if (electric && m_bPowerPossible && stroke->HasPowerData())
            stroke->GetPowerAnalysis()->Calculate(force);
        stroke->CalcPumpEfficiency();
        stroke->CalcPolishedRodEfficiency();
    }
    // Has to wait for the loop, since it takes in only strokes whose card has been calculated.
    CalcPumpCardExtremes();
    UpdateFoMax();
    // Cleared first, so weights of an earlier run cannot remain if the call does not supply new
    // ones.
    m_dBuoyantRodWeight = m_dBuoyantRodWeightPlusFoMax = kMissingValue;
    CalcBuoyantRodWeight(*well, &m_dBuoyantRodWeight, &m_dBuoyantRodWeightPlusFoMax);
    // Must precede the combined constant, which uses both m_dKt and the anchored-or-not decision
    // made here.
    CalcTubingStretchConstant();
    CalcCombinedStretchConstant();
    UpdateReportValues();
    return m_bCalculated;
}

// Missing input is not a failure: the return stays 1 and the flags for card, torque and rods are
// lowered instead, which lets the results that are still possible be calculated.
int CDynTestAnalysis::CheckInputs(std::string& message)
{
    m_strText.clear();
    CWellData* well = GetWellData();
    if (!well)
        return 0;
    m_bCardPossible = m_bTorquePossible = m_bPowerPossible = 1;
    m_bPageGate1 = m_bPageGate2 = 1;
    std::string& text = m_strText;

    CBeamPump& unit = well->GetBeamPump();
    // Only a note; no flag is lowered for it.
    if (!Has(unit.GetStrokeLength()))
        text += "Missing: Surface Unit Stroke Length, using calculated\r\n";
    if (!unit.IsIdentified()) {
        text += "Missing: No Surface Unit Selected\r\n";
        m_bTorquePossible = 0;
    } else if (!unit.CheckGeometry()) {
        text += "Missing or Improper Surface Unit Dimension\r\nUse Library on the Tools menu to verify unit dimensions";
        m_bTorquePossible = 0;
    }
    if (!m_bTorquePossible)
        text += dynastrings::Load(dynastrings::kUnableToAnalyseTorque);
    // Tested after the message above, so a RotaFlex unit loses its torque results without being
    // reported as having bad data.
    if (unit.IsRotaFlex())
        m_bTorquePossible = 0;

    // The threshold makes a depth of zero count as missing; the plunger area is treated the same
    // way.
    if (well->GetPumpDepth(0) < 0.001) {
        text += "Missing: Pump Depth\r\n";
        m_bCardPossible = 0;
    }
    if (well->GetPlungerArea() < 0.001) {
        text += "Missing: Pump Diameter\r\n";
        m_bCardPossible = 0;
    }
    if (!m_bCardPossible)
        text += dynastrings::Load(dynastrings::kUnableToAnalyseCard);

    const CRodString& rods = well->GetRodString();
    // An incomplete rod string rules out the downhole card as well as the rod loading, because the
    // card is worked out through the rods.
    if (!rods.CheckComplete(text)) {
        m_bRodPossible = m_bCardPossible = 0;
        text += dynastrings::Load(dynastrings::kUnableToAnalyseCardAndRods);
    } else {
        m_bRodPossible = 1;
        // A grade the rod list does not know has no modulus or weight to work the card with.
        for (int i = 0; i < rods.GetTaperCount(); ++i) {
            if (Has(rods.GetTaperModulus(i)) && Has(rods.GetTaperDensity(i)) && Has(rods.GetTaperWeightPerFoot(i)))
                continue;
            // The loop goes on after a bad taper so that every one is named in a single pass.
            // Tapers count from 1 for the reader: index 0 is reported as taper 1.
            text += text::Format("Unknown Rod Grade \"%s\" For Taper %d\r\n", rods.GetTaperGrade(i).c_str(), i + 1);
            m_bRodPossible = m_bCardPossible = 0;
        }
        if (!m_bRodPossible)
            text += dynastrings::Load(dynastrings::kUnableToAnalyseCardAndRods);
    }

    // The motor lines lower no flag; they only tell the user what is absent or which default
    // applies.
    if (well->IsElectricMotor()) {
        bool missing = false;
        if (!Has(well->m_pdoMotorRating)) {
            text += "Missing: Motor Rating\r\n";
            missing = true;
        }
        if (!Has(well->m_pdoRunTime)) {
            text += "Missing: Run Time\r\n";
            missing = true;
        }
        if (missing)
            text += dynastrings::Load(dynastrings::kSomeMotorResultsUnavailable);
        // The electrical ratings matter only when power was recorded, so they are asked for only
        // if the set has a POWER channel.
        const CAcqSet* set = m_pTest ? m_pTest->FindAcqSet("DYNA") : nullptr;
        if (set && set->FindChannel("POWER")) {
            if (!Has(well->m_pdoFullLoadAmps))
                text += "Missing: Full Load Amps\r\n";
            if (!Has(well->m_pdoVoltage))
                text += "Missing:  Motor Voltage.\r\nDefaulting to 480 V in the calculations.\r\n";
            if (!Has(well->m_pdoPowerCostConsumption))
                text += "Missing: Power Cost Consumption.\r\nDefaulting to 5 cents in the calculations.\r\n";
            if (!Has(well->m_pdoPowerCostDemand))
                text += "Missing: Power Cost Demand.\r\nDefaulting to 8 cents in the calculations.\r\n";
            if (!Has(well->m_pdoRatedRPM))
                text += "Warning: Rated RPM not entered\r\n";
            if (!HasInt(well->m_pdoHerz))
                text += "Missing: Hertz, 50 or 60.\r\nDefaulting to 60 Hz in the calculations.\r\n";
            if (!HasInt(well->m_pdoPhase))
                text += "Missing: Motor Phase, either single or three phase.\r\nDefaulting to 3 phase in the calculations.\r\n";
        } else {
            text += "Power/Current data not acquired.\r\n";
        }
    }
    // Appended, so text the caller already had is kept, while m_strText holds this run's lines
    // alone.
    message += text;
    return 1;
}

// ---- Fo from the data set's other tests ------------------------------------------------------

void CDynTestAnalysis::GetFluidLevelPip()
{
    // Cleared first, so a shot that has since been removed leaves no old pressure behind.
    m_dFluidLevelPip = m_dFoFromFluidLevel = m_dFluidLevelGasGravity = kMissingValue;
    CDataSet* dataSet = m_pTest ? m_pTest->GetDataSet() : nullptr;
    CTest* shot = dataSet ? dataSet->FindTest("ACCOUSTIC", "SINGLESHOT") : nullptr;
    // A test whose analysis is missing or of another type gives null and is treated as no shot at
    // all.
    auto* acoustic = shot ? dynamic_cast<CQFTestAnalysis*>(shot->GetTestAnalysis()) : nullptr;
    if (acoustic) {
        acoustic->BuildResults();
        acoustic->Calculate(1);
        m_dFluidLevelPip = acoustic->m_Pressures.pip;
        m_dFluidLevelGasGravity = acoustic->m_Pressures.gasGravity;
    } else if (m_strPipSource == "PIP_CALC_QF_PIP") {
        // A source that no longer exists cannot stay selected. The change is made in the stored
        // setting, so it remains if a shot is added later.
        m_strPipSource = "PIP_CALC_PUMPCARD";
    }
}

CValveTestAnalysis* CDynTestAnalysis::FindValveTestAnalysis() const
{
    CDataSet* dataSet = m_pTest ? m_pTest->GetDataSet() : nullptr;
    CTest* valve = dataSet ? dataSet->FindTest("DYNAMOMETER", "VALVE") : nullptr;
    return valve ? dynamic_cast<CValveTestAnalysis*>(valve->GetTestAnalysis()) : nullptr;
}

void CDynTestAnalysis::GetValveCheckFo()
{
    m_dValveCheckFo = m_dFoFromValve = kMissingValue;
    m_dValveTVLoad = m_dValveSVLoad = kMissingValue;
    CValveTestAnalysis* valve = FindValveTestAnalysis();
    if (!valve) {
        if (m_strPipSource == "PIP_CALC_VALVECHECK")
            m_strPipSource = "PIP_CALC_PUMPCARD";
        return;
    }
    // One valve calculation serves the Fo and the loads (GetValveLoads copies them).
    valve->Calculate(1);
    m_dValveTVLoad = valve->GetTVMeasuredLoad();
    m_dValveSVLoad = valve->GetSVMeasuredLoad();
    // The difference exists only when both loads do. They are in klbf and Fo is in lbf: 9.5 and
    // 6.2 give 3.3 * 1000 = 3300.
    if (Has(m_dValveTVLoad) && Has(m_dValveSVLoad))
        m_dValveCheckFo = (m_dValveTVLoad - m_dValveSVLoad) * 1000.0;
}

void CDynTestAnalysis::GetValveLoads()
{
    // The valve analysis was calculated by GetValveCheckFo in the same pass; its loads were
    // taken there.
    if (!FindValveTestAnalysis())
        m_dValveTVLoad = m_dValveSVLoad = kMissingValue;
}

// Copies the user's Fo choices and the values from the other tests into the strokes. It calculates
// nothing, so the strokes' results follow only when they are next calculated.
void CDynTestAnalysis::ApplyFoMethodsToStrokes()
{
    // The user's values are kept in lbf and the strokes work in klbf: 450 becomes 0.45, while a
    // missing value stays missing.
    const auto klbs = [](double lbf) { return Has(lbf) ? lbf / 1000.0 : kMissingValue; };
    for (CStrokeAnalysis* stroke : m_Strokes) {
        if (!stroke)
            continue;
        stroke->SetFoMethods(m_strUpMethod, m_strDownMethod);
        if (m_strDownMethod == "DS_Minimum")
            stroke->SetUnaccountedFriction(m_dUnaccountedFriction);
        // Starts from the stroke's own values because SetUserFo sets both sides at once; a side
        // whose method is not the user's keeps what it had.
        double up = stroke->GetUserFoUp(), down = stroke->GetUserFoDown();
        if (m_strDownMethod == "DS_User")
            down = klbs(m_dUserFoDown);
        if (m_strUpMethod == "US_User")
            up = klbs(m_dUserFoUp);
        stroke->SetUserFo(up, down);
        stroke->SetGasGravity(m_dFluidLevelGasGravity);
        if (CPwrTestAnalysis* power = stroke->GetPowerAnalysis())
            power->SetPumpIntakePressure(m_dFluidLevelPip);
    }
}

// Fo as the pressure difference across the plunger times its area. Gradient 0.4, depth 5000,
// tubing pressure 100, intake pressure 300 and area 2 give (2000 + 100 - 300) * 2 = 3600 lbf. When
// an input is lacking the stored value is returned unchanged, which is missing after
// GetFluidLevelPip until a calculation succeeds.
double CDynTestAnalysis::CalcFoFromFluidLevel()
{
    CWellData* well = GetWellData();
    if (!well)
        return m_dFoFromFluidLevel;
    const double depth = well->GetPumpDepth(1);
    const double area = well->GetPlungerArea();
    const double tubing = well->GetTubingPressure();
    const double gradient = well->GetLiquidGradient();
    if (Has(m_dFluidLevelPip) && Has(gradient) && area > 0.01 && depth > 0.01)
        m_dFoFromFluidLevel = (gradient * depth + tubing - m_dFluidLevelPip) * area;
    return m_dFoFromFluidLevel;
}

// Relies on GetValveCheckFo having run; without a valve Fo the stored value is returned as it is.
double CDynTestAnalysis::GetFoFromValve()
{
    if (Has(m_dValveCheckFo))
        m_dFoFromValve = m_dValveCheckFo;
    return m_dFoFromValve;
}

void CDynTestAnalysis::UpdateFoMax()
{
    CWellData* well = GetWellData();
    m_dFoMax = well ? CalcFoMax(*well) : kMissingValue;
}

// ---- extremes and stretch constants ----------------------------------------------------------

void CDynTestAnalysis::CalcCardExtremes()
{
    m_Surface = Extremes{};
    bool first = true;
    for (CStrokeAnalysis* stroke : m_Strokes) {
        stroke->CalcSurfaceExtremes();
        // The first stroke supplies the starting values, since the zeros of an empty Extremes
        // would win the minimum: loads 3.1 and 2.8 must give 2.8, not 0.
        if (first) {
            m_Surface = {stroke->GetPPRL(), stroke->GetMPRL(), stroke->GetHighestPosition(), stroke->GetLowestPosition()};
            first = false;
            continue;
        }
        m_Surface.peakLoad = std::max(m_Surface.peakLoad, stroke->GetPPRL());
        m_Surface.minLoad = std::min(m_Surface.minLoad, stroke->GetMPRL());
        m_Surface.highPosition = std::max(m_Surface.highPosition, stroke->GetHighestPosition());
        m_Surface.lowPosition = std::min(m_Surface.lowPosition, stroke->GetLowestPosition());
    }
}

bool CDynTestAnalysis::RefreshCardExtremes()
{
    CalcCardExtremes();
    // False when the peak is too large to be a real load. With no strokes the peak is the default
    // 0 and the answer is true.
    return std::fabs(m_Surface.peakLoad) <= 1e31;
}

void CDynTestAnalysis::CalcPumpCardExtremes()
{
    if (GetStrokeCount() == 0)
        return;
    m_Pump = Extremes{};
    CStrokeAnalysis* first = GetStroke(0);
    first->CalcDownholeExtremes();
    if (!first->GetCardFlag())
        return;
    m_Pump = {first->GetPeakPumpLoad(), first->GetMinPumpLoad(), first->GetHighestDownholePosition(),
              first->GetLowestDownholePosition()};
    for (int i = 1; i < GetStrokeCount(); ++i) {
        CStrokeAnalysis* stroke = GetStroke(i);
        if (!stroke->GetCardFlag())
            continue;
        // A stroke without a card is passed over above, so its positions and loads do not enter
        // the extremes.
        stroke->CalcDownholeExtremes();
        m_Pump.peakLoad = std::max(m_Pump.peakLoad, stroke->GetPeakPumpLoad());
        m_Pump.minLoad = std::min(m_Pump.minLoad, stroke->GetMinPumpLoad());
        m_Pump.highPosition = std::max(m_Pump.highPosition, stroke->GetHighestDownholePosition());
        m_Pump.lowPosition = std::min(m_Pump.lowPosition, stroke->GetLowestDownholePosition());
    }
}

void CDynTestAnalysis::CalcTubingStretchConstant()
{
    m_dKt = kMissingValue;
    CWellData* well = GetWellData();
    if (!well)
        return;
    // The anchor depth decides only once. SetTubingUnanchored clears the same flag, so the user's
    // choice is not overwritten by later calculations.
    if (m_bAnchorUndecided) {
        const double anchor = well->m_pdoAnchorDepth;
        // No anchor depth, or a depth of 0, counts as unanchored tubing.
        m_bTubingUnanchored = !Has(anchor) || anchor == 0.0 ? 1 : 0;
        m_bAnchorUndecided = 0;
    }
    const double od = well->GetTubingOD();
    const double id = well->GetTubingID();
    const double depth = well->GetPumpDepth(0);
    // Wall cross-section (pi/4 times the difference of the squared diameters) times 2.96e7 over
    // the length in inches. Diameters 2.875 and 2.441 at depth 5000 give about 1.812 * 2.96e7 /
    // 60000 = 894. The depth test keeps the divisor above zero.
    if (Has(od) && Has(id) && 12.0 * depth > 0.0)
        m_dKt = (od * od - id * id) * 0.7853981633974483 * 2.96e7 / (12.0 * depth);
}

void CDynTestAnalysis::CalcCombinedStretchConstant()
{
    const CWellData* well = GetWellData();
    // Set anew from the rods at each call, so the tubing's share is not added twice when the
    // calculation is repeated.
    m_dKr = well ? well->GetRodString().GetSpringConstant() : kMissingValue;
    // Rods and unanchored tubing stretch in series; both constants must be known for that.
    if (m_bTubingUnanchored && Has(m_dKr) && Has(m_dKt) && m_dKr > 0.0 && m_dKt > 0.0)
        m_dKr = 1.0 / (1.0 / m_dKr + 1.0 / m_dKt);
}

// Calculate stores this weight in lbf; it is given out in klbf, the unit of the strokes' loads, so
// the two can be compared directly.
double CDynTestAnalysis::GetBuoyantRodWeight() const
{
    return Has(m_dBuoyantRodWeight) ? m_dBuoyantRodWeight / 1000.0 : kMissingValue;
}

double CDynTestAnalysis::GetBuoyantRodWeightPlusFoMax() const
{
    return Has(m_dBuoyantRodWeightPlusFoMax) ? m_dBuoyantRodWeightPlusFoMax / 1000.0 : kMissingValue;
}

double CDynTestAnalysis::GetCounterbalanceEffect() const
{
    const CWellData* well = GetWellData();
    return well ? well->GetBeamPump().GetCounterbalanceEffect() : kMissingValue;
}

// Answers for the current stroke alone, and gives missing when the index points at none.
double CDynTestAnalysis::GetResultValue(int id)
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    return stroke ? stroke->GetResultValue(id) : kMissingValue;
}

std::string CDynTestAnalysis::GetResultText(const std::string& itemName)
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    return stroke ? stroke->GetResultText(itemName) : std::string();
}
