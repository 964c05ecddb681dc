/*
 * Turns the power and current samples of a pumping unit's motor into one stroke, cursor readings
 * and the figures that pages and reports show. Calculate drives the work: PrepareData fills the
 * samples and finds the stroke, old results are cleared, the well's inputs are checked, then
 * balancing and economics run. In mode 0 the samples come from the test's acquisition set; in mode
 * 1 the owner hands them over through SetStrokeSamples beforehand. The instances share one group
 * of data objects that points at the fields of one instance at a time, with a count deciding when
 * the group is made and deleted.
 */
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "framework/datainfo/CValidationInfo.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/DynamometerStrings.h"
#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/TextUtil.h"
#include "platform/gdi/CPrintInfo.h"

#include <algorithm>
#include <cmath>

// The schema number here is separate from kVersion, which Serialize writes and checks itself.
IMPLEMENT_SERIAL(CPwrTestAnalysis, CTestAnalysis, 1)

namespace {

constexpr int kUnsetInt = CDataInfo::kMissingInt;

// An exact comparison is enough because the mark is assigned, not computed.
bool Unset(double v)
{
    return v == kMissingValue;
}

// What every instance shares: the group of items, the instance count, the live instances
// and the one the items are bound to now.
struct Shared {
    CGroupObject* group = nullptr;
    // Decides in ReleaseDataObjects whether the group may be deleted without looking for it in the
    // tree.
    bool groupOwned = false;  // made without a data-object tree to hang it in
    int count = 0;
    std::vector<CPwrTestAnalysis*> live;
    CPwrTestAnalysis* bound = nullptr;
};

Shared& SharedState()
{
    static Shared shared;  // the class-wide state the analysis keeps for its pages
    return shared;
}

// Ties a result's display name to the number GetResultValue switches on.
struct ResultItem {
    const char* name;
    int number;
};

// The position in this table is the index GetResultName takes, and it differs from the number:
// index 0 is the balanced downstroke peak, whose number is 10. Reordering the rows changes the
// names by index but not GetResultText, which searches by name.
constexpr ResultItem kResults[CPwrTestAnalysis::kResultCount] = {
    {"Balanced Downstroke Peak", 10},
    {"Balanced Upstroke Peak", 9},
    {"Measured Upstroke Peak", 7},
    {"Measured Downstroke Peak", 8},
    {"Counter Balance Change for Balanced Torque", 11},
};

} // namespace

// ---- construction and the shared items ---------------------------------------------------------

CPwrTestAnalysis::CPwrTestAnalysis()
{
    // Inside a constructor this virtual call reaches this class's own Init. The two calls after it
    // are needed as well: the cursor, the marker and the torque results have no initialiser in the
    // class and get their first values there.
    Init();
    ClearCalculatedValues();
    SetDefaults();
}

CPwrTestAnalysis::CPwrTestAnalysis(CTest* test) : CPwrTestAnalysis()
{
    m_pTest = test;
    // The delegated constructor has already run this through SetDefaults, but before m_pTest was
    // set; the repeat runs it with the test in place.
    ResetTorqueSettings();
}

CPwrTestAnalysis::~CPwrTestAnalysis()
{
    ClearResults();
    // Has to happen while the fields still exist, since the shared items may point at them.
    ReleaseDataObjects();
}

// Undoes RegisterDataObjects for this instance. While others live, the items move to the most
// recently registered one if they pointed here; the last instance to go takes the group with it.
void CPwrTestAnalysis::ReleaseDataObjects()
{
    if (!m_bRegistered)
        return;
    m_bRegistered = 0;
    Shared& shared = SharedState();
    std::erase(shared.live, this);
    // The count and the live list change together, so a count above zero means that live.back()
    // exists.
    if (--shared.count > 0) {
        // The items must never point into a destroyed instance.
        if (shared.bound == this) {
            shared.bound = nullptr;
            shared.live.back()->BindDataObjects();
        }
        return;
    }
    m_DataObjects.clear();
    // A group in the tree is deleted only while the tree still holds it: a tree shut down
    // first has deleted it already.
    CGroupObject* root = CDataManager::GetRoot();
    if (shared.group && (shared.groupOwned || (root && root->FindChild(kGroupName) == shared.group)))
        delete shared.group;
    // Back to a count of zero and no group, so the next instance constructed builds the items
    // afresh.
    shared = Shared{};
}

const std::vector<CPwrTestAnalysis::ItemSpec>& CPwrTestAnalysis::MarkerItems()
{
    // Built on first use and then shared. The lambdas capture nothing and so convert to plain
    // function pointers; each gives the address of a field in whichever instance it is handed,
    // which lets one table serve them all. A range of 0, 0 means no limits, because RegisterItems
    // sets one only when the minimum is below the maximum.
    static const std::vector<ItemSpec> items{
        {"MarkerCurrent", "Current", nullptr, nullptr, 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dCursorCurrent; }},
        {"MarkerPower", "Power", "KW", nullptr, 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dCursorPower; }},
        {"MarkerTorque", "Torque", "KINLB", nullptr, 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dCursorTorque; }},
        {"CursorTime", "At Time", "SEC", nullptr, 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dCursorTime; }},
    };
    return items;
}

const std::vector<CPwrTestAnalysis::ItemSpec>& CPwrTestAnalysis::TorqueItems()
{
    // Speed variation is the one item here with limits, 0.1 to 1.0. The keys are looked up as text
    // by RegisterDataObjects, so renaming one here means renaming it there.
    static const std::vector<ItemSpec> items{
        {"s_pdoMeaUpStrokePeak", "Measured Upstroke Peak", "KINLB", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dMeaUpPeak; }},
        {"s_pdoMeaDwnStrokePeak", "Measured Downstroke Peak", "KINLB", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dMeaDownPeak; }},
        {"s_pdoMeaTorqueMarker", "Marker", "KINLB", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dMarkerTorque; }},
        {"s_pdoAdjUpStrokePeak", "Balanced Upstroke Peak", "KINLB", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dBalUpPeak; }},
        {"s_pdoAdjDwnStrokePeak", "Balanced Downstroke Peak", "KINLB", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dBalDownPeak; }},
        {"s_pdoCBChangeForBalance", "Counter Balance Change", "KINLB", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dCBChangeForBalance; }},
        {"s_pdoDistChangeForBalance", "For Adjusted Torque Move", "IN", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dDistanceToMove; }},
        {"s_pdoSPM", "Strokes Per Minute", "NOUNITS", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dSpm; }},
        {"s_pdoEfficiency", "Motor/Belts Efficiency (EFF)", "FRACTION", nullptr, 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dEff; }},
        {"s_pdoSpeedVariation", "Speed Variation", "FRACTION", "%.2f", 0.1, 1.0, [](CPwrTestAnalysis& a) { return &a.m_dSV; }},
        {"s_pdoChainRatio", "Chain Ratio", "NOUNITS", "%.2f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dCR; }},
        {"s_pdoCBChangeRotaFlex", "Weight of Counterweight", "KLB", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dRotaFlexWeight; }},
        {"s_pdoCBDistance", "Counterweight Distance", "IN", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dCWDistance; }},
    };
    return items;
}

const std::vector<CPwrTestAnalysis::ItemSpec>& CPwrTestAnalysis::EconomicsItems()
{
    static const std::vector<ItemSpec> items{
        {"s_pdoPowerAvg", "With Generation Credit", "KW", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.powerAvg; }},
        {"s_pdoPosPowerAvg", "No Generation Credit", "KW", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.posPowerAvg; }},
        {"s_pdoDemandKW", "Demand", "KW", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.demandKW; }},
        {"s_pdoPowerCostGenCredit", "Cost With Gen. Credit", "DOLLAR", "%.2f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.costGenCredit; }},
        {"s_pdoPowerCost", "Cost No Gen. Credit", "DOLLAR", "%.2f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.cost; }},
        {"s_pdoPowerDemandCost", "Demand Cost", "DOLLAR", "%.2f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.demandCost; }},
        {"s_pdoGrossInputHP", "Gross Input", "HP", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.grossInputHP; }},
        {"s_pdoInputHP", "Net Input", "HP", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.inputHP; }},
        {"s_pdoThemalAMPS", "Thermal Amps", "NOUNITS", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.thermalAmps; }},
        {"s_pdoAvgKVA", "Average", "NOUNITS", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.avgKVA; }},
        {"s_pdoCostBBLOil", "Oil Prod. Cost", "CENT_BBL", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.costBBLOil; }},
        {"s_pdoCostBBLLiquid", "Liquid Prod. Cost", "CENT_BBL", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.costBBLLiquid; }},
        {"s_pdoAvgPowerFactor", "Avg. Power Factor", "PERCENT", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.avgPowerFactor; }},
        {"s_pdoSystemEfficiency", "System Efficiency", "PERCENT", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.systemEfficiency; }},
        {"s_pdoRecNEMADMotorSize", "Recommended Minimum NEMA D Motor", "HP", "%.1f", 0, 0, [](CPwrTestAnalysis& a) { return &a.m_Econ.nemaDMotor; }},
    };
    return items;
}

const std::vector<CPwrTestAnalysis::ItemSpec>& CPwrTestAnalysis::ConstTorqueItems()
{
    // RPM is held to 1 to 3600, which keeps zero, the divisor in CalcConstantTorque, from being
    // entered through the item.
    static const std::vector<ItemSpec> items{
        {"RPM", "RPM", nullptr, nullptr, 1, 3600, [](CPwrTestAnalysis& a) { return &a.m_dRpm; }},
        {"ConstTorque", "Torque", "INLB", nullptr, 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dConstTorque; }},
        {"s_pdpDriverSystemEfficiency", "Efficiency of Driver System", "FRACTION", nullptr, 0, 0, [](CPwrTestAnalysis& a) { return &a.m_dDriveEff; }},
    };
    return items;
}

// Creates the items of one table in the shared group, which must already be in SharedState. An
// item that cannot be created is skipped, and BindItems later passes over it in the same way.
void CPwrTestAnalysis::RegisterItems(const std::vector<ItemSpec>& items)
{
    CGroupObject* group = SharedState().group;
    for (const ItemSpec& item : items) {
        CDataObject* object = CDataManager::CreateDataObject(group, item.key, item.caption);
        if (!object)
            continue;
        // Only the type and the size are settled here; the null address is replaced when BindItems
        // points the item at an instance's field.
        object->Bind(CDataInfo::kTypeDouble, nullptr, 1, 1);
        if (item.unit)
            object->SetUnit(item.unit, item.unit);
        if (item.format)
            object->SetFormatInfo(new CFormatInfo(item.format));
        if (item.minimum < item.maximum)
            object->SetRange(item.minimum, item.maximum, CValidationInfo::kLimitError);
    }
}

// The first instance builds the group and its items; later ones only add themselves to the count
// and the live list. The m_bRegistered guard makes a repeated Init harmless, since a second count
// for one instance would keep the group from ever being released.
void CPwrTestAnalysis::RegisterDataObjects()
{
    if (m_bRegistered)
        return;
    Shared& shared = SharedState();
    if (shared.count == 0) {
        shared.group = CDataManager::CreateGroup(nullptr, kGroupName, kGroupName);
        // A group without a parent has no tree that would delete it, so the last instance must.
        shared.groupOwned = shared.group && !shared.group->GetParent();
        RegisterMarkerObjects();
        RegisterTorqueObjects();
        RegisterEconomicsObjects();
        RegisterConstTorqueObjects();
        // These items bind to the same five fields that GetResultValue returns for the numbers 7
        // to 11.
        for (const char* key : {"s_pdoMeaUpStrokePeak", "s_pdoMeaDwnStrokePeak", "s_pdoAdjUpStrokePeak",
                                "s_pdoAdjDwnStrokePeak", "s_pdoCBChangeForBalance"})
            AddDataObject(FindItem(key));
    }
    ++shared.count;
    shared.live.push_back(this);
    m_bRegistered = 1;
}

void CPwrTestAnalysis::RegisterMarkerObjects() { RegisterItems(MarkerItems()); }
void CPwrTestAnalysis::RegisterTorqueObjects() { RegisterItems(TorqueItems()); }
void CPwrTestAnalysis::RegisterEconomicsObjects() { RegisterItems(EconomicsItems()); }
void CPwrTestAnalysis::RegisterConstTorqueObjects() { RegisterItems(ConstTorqueItems()); }

// Points the items at this instance's fields. Items hold addresses, not copies, so the instance
// must stay at the same place in memory while it is bound.
void CPwrTestAnalysis::BindItems(const std::vector<ItemSpec>& items)
{
    for (const ItemSpec& item : items) {
        if (CDataObject* object = FindItem(item.key))
            object->Bind(CDataInfo::kTypeDouble, item.field(*this), 1, 1);
    }
}

void CPwrTestAnalysis::BindMarkerObjects() { BindItems(MarkerItems()); }
void CPwrTestAnalysis::BindTorqueObjects() { BindItems(TorqueItems()); }
void CPwrTestAnalysis::BindEconomicsObjects() { BindItems(EconomicsItems()); }
void CPwrTestAnalysis::BindConstTorqueObjects() { BindItems(ConstTorqueItems()); }

void CPwrTestAnalysis::BindDataObjects()
{
    // An unregistered instance is not in the live list, and nothing would move the items away when
    // it is destroyed.
    if (!m_bRegistered)
        return;
    BindMarkerObjects();
    BindTorqueObjects();
    BindEconomicsObjects();
    BindConstTorqueObjects();
    SharedState().bound = this;
}

CGroupObject* CPwrTestAnalysis::GetGroup()
{
    return SharedState().group;
}

// A child of that name that is not a data object gives null too, through the dynamic_cast.
CDataObject* CPwrTestAnalysis::FindItem(const std::string& key)
{
    CGroupObject* group = SharedState().group;
    return group ? dynamic_cast<CDataObject*>(group->FindChild(key)) : nullptr;
}

// ---- result names -----------------------------------------------------------------------------

void CPwrTestAnalysis::ListResultNames(std::vector<std::string>& names)
{
    for (const ResultItem& r : kResults)
        names.emplace_back(r.name);
}

std::string CPwrTestAnalysis::GetResultName(int index)
{
    return index >= 0 && index < kResultCount ? kResults[index].name : "ITEM NOT FOUND";
}

// The numbers are those of kResults; a number without a case gives the missing mark, not an error.
double CPwrTestAnalysis::GetResultValue(int id)
{
    switch (id) {
    case 7: return m_dMeaUpPeak;
    case 8: return m_dMeaDownPeak;
    case 9: return m_dBalUpPeak;
    case 10: return m_dBalDownPeak;
    case 11: return m_dCBChangeForBalance;
    default: return kMissingValue;
    }
}

std::string CPwrTestAnalysis::GetResultText(const std::string& itemName)
{
    for (const ResultItem& r : kResults) {
        if (itemName == r.name)
            return text::Format("%lg", GetResultValue(r.number));
    }
    return {};
}

int CPwrTestAnalysis::PreparePrinting(CPrintInfo* info)
{
    if (info)
        info->SetMaxPage(1);
    return 1;
}

// ---- the analysis protocol --------------------------------------------------------------------

void CPwrTestAnalysis::Init()
{
    // Brings the instance back to an empty analysis in mode 0, so an owner that works per stroke
    // has to set mode 1 and the sample rate after this, not before.
    m_nMode = 0;
    m_bCalculated = m_bInputsComplete = m_bChannelsLoaded = m_bPrepared = 0;
    m_dSampleRate = 30.0;
    m_pAcqSet = nullptr;
    m_nSampleCount = 0;
    m_Power.clear();
    m_Current.clear();
    m_Time.clear();
    m_nStrokeCount = 0;
    m_bConstantPower = 0;
    ResetTorqueState();
    m_dPumpIntakePressure = kMissingValue;
    SetInputDefaults();
    // Registration comes first because BindDataObjects does nothing for an unregistered instance.
    // The binding means that constructing an instance, or calling Init again, takes the shared
    // items over from whichever instance held them.
    RegisterDataObjects();
    BindDataObjects();
}

void CPwrTestAnalysis::ResetTorqueState()
{
    m_Econ.powerAvg = kMissingValue;
    FreeTorqueArrays();
    m_bKeepSV = 0;
    m_dSV = kMissingValue;
    // The same values as the class initialisers, so a later Init discards a chain ratio or
    // distance that was changed meanwhile.
    m_dCR = 5.9;
    m_dCWDistance = 16.8;
    m_dSpm = kMissingValue;
    m_dPeakPower = kMissingValue;
    m_dCBStep = kMissingValue;
    m_dCBChange = 0.0;
}

void CPwrTestAnalysis::SetInputDefaults()
{
    m_dEff = 0.8;
    m_dRpm = 100.0;
    m_dDriveEff = 0.8;
    m_Econ.powerAvg = kMissingValue;
}

// Frees the arrays but keeps m_pAcqSet, which PrepareData goes on to use, and m_nSampleCount,
// which is why readers of m_Power limit the count to the array's size. Dropping the loaded flag
// makes the next ProcessChannelData look up the set and convert its channels again.
void CPwrTestAnalysis::ClearResults()
{
    m_bChannelsLoaded = 0;
    m_bPrepared = 0;
    m_Current.clear();
    m_Power.clear();
    FreeTimeAxis();
    FreeTorqueArrays();
}

void CPwrTestAnalysis::FreeTimeAxis()
{
    m_Time.clear();
}

void CPwrTestAnalysis::FreeTorqueArrays()
{
    m_Abscissa.clear();
    m_Measured.clear();
    m_Balanced.clear();
    m_Sine.clear();
}

// Returns 1 even when the test has no "POWER" set; callers tell by m_pAcqSet being null. A missing
// set does not raise the loaded flag, so a later call looks for it again.
int CPwrTestAnalysis::ProcessChannelData(int force)
{
    if (m_bChannelsLoaded && !force)
        return 1;
    m_pAcqSet = m_pTest ? m_pTest->FindAcqSet("POWER") : nullptr;
    if (m_pAcqSet) {
        m_pAcqSet->ConvertChannels();
        m_bChannelsLoaded = 1;
    }
    return 1;
}

namespace {

// count engineering values of the channel; zeros where it has fewer.
std::vector<double> EngineeringValues(CChannel& channel, int count)
{
    // count must not be negative, as the cast would turn it into an enormous size.
    std::vector<double> values(static_cast<size_t>(count), 0.0);
    if (count > 0)
        channel.GetEngineeringSection(values.data(), 0, std::min(count, channel.GetEngineeringCount()), true);
    return values;
}

} // namespace

int CPwrTestAnalysis::PrepareData(int force)
{
    // The owner's samples are already in place, so only the torque is worked out. The 0 returned
    // here is no sign of failure, and Calculate does not look at it.
    if (m_nMode == 1) {
        m_bConstantPower = 0;
        CalcTorqueFromPower(force);
        return 0;
    }
    if (m_nMode != 0)
        return 0;
    if (m_bPrepared && !force)
        return 1;
    // Must come before ClearResults: it sets m_pAcqSet, which ClearResults leaves alone, while the
    // loaded flag it raises is dropped again.
    ProcessChannelData(0);
    m_bPrepared = 0;
    ClearResults();
    CChannel* power = m_pAcqSet ? m_pAcqSet->FindChannel("POWER") : nullptr;
    if (!power) {
        m_nSampleCount = 0;
        m_nStrokeCount = 0;
        return 0;
    }
    m_dSampleRate = power->GetSampleRate();
    // Only samples that have engineering values: a shorter engineering buffer is never read
    // past.
    m_nSampleCount = std::min(power->GetSignalCount(), power->GetEngineeringCount());
    m_Power = EngineeringValues(*power, m_nSampleCount);
    // The set cannot be null here, since the power channel was found in it. Current is optional:
    // without the channel m_Current stays empty and HasCurrentData says so.
    if (CChannel* current = m_pAcqSet->FindChannel("CURRENT"))
        m_Current = EngineeringValues(*current, m_nSampleCount);
    // Must be settled before LocatePowerStroke, because FindStrokeByPeaks chooses its method by
    // this flag.
    m_bConstantPower = IsPowerVarying() ? 0 : 1;
    LocatePowerStroke(force);
    m_bPrepared = 1;
    return 1;
}

// Copies the samples, so the owner may free its arrays afterwards; each array given must hold
// count values. A negative count is taken as zero, and null power leaves an empty stroke.
void CPwrTestAnalysis::SetStrokeSamples(const double* power, const double* current, int count)
{
    count = std::max(count, 0);
    m_Power.assign(power, power + (power ? count : 0));
    if (current)
        m_Current.assign(current, current + count);
    else
        m_Current.clear();
    // A stroke's samples are all this analysis holds: its record and its stroke at once.
    m_nStrokeCount = m_nSampleCount = power ? count : 0;
    m_bPrepared = 0;
}

// Constant means that every sample lies strictly within 10 percent of the mean: with a mean of 10
// kW, 9.2 to 10.8 is constant, while a single 11.5 makes it varying. A mean of zero or below
// cannot meet both tests and counts as varying. No samples gives false, which PrepareData records
// as constant power.
bool CPwrTestAnalysis::IsPowerVarying() const
{
    const int n = static_cast<int>(m_Power.size());
    if (n == 0)
        return false;
    const double mean = MeanOf(m_Power.data(), n);
    const bool constant = MaxOf(m_Power.data(), n) < 1.1 * mean && MinOf(m_Power.data(), n) > 0.9 * mean;
    return !constant;
}

double CPwrTestAnalysis::GetMeanPower() const
{
    return m_nSampleCount > 0 ? MeanOf(m_Power.data(), std::min(m_nSampleCount, static_cast<int>(m_Power.size())))
                              : kMissingValue;
}

// Builds the time axis, finds the stroke and works out its torque, in that order, since the torque
// belongs to the stroke found. The cursor and its step get starting values only while unset, so a
// position already chosen survives another preparation.
int CPwrTestAnalysis::LocatePowerStroke(int force)
{
    FreeTimeAxis();
    m_Time.resize(m_Power.size());
    for (size_t i = 0; i < m_Time.size(); ++i)
        m_Time[i] = static_cast<double>(i) / m_dSampleRate;
    FindStrokeByPeaks();
    CalcTorqueFromPower(force);
    m_bPrepared = 1;
    if (m_nCursorStep == kUnsetInt)
        m_nCursorStep = static_cast<int>(m_dSampleRate * 0.25);
    if (m_nCursor == kUnsetInt)
        m_nCursor = m_nStrokeCount / 2;
    return 1;
}

// Takes the distance between two power peaks, about half a record apart, as the stroke's length.
// Example: 600 samples at 30 a second give h = 300 and w = 15. With the first peak at i0 = 40 the
// second is sought from 325 to 355; found at 338, it gives a stroke of 298 samples.
void CPwrTestAnalysis::FindStrokeByPeaks()
{
    const int count = std::min(m_nSampleCount, static_cast<int>(m_Power.size()));
    const int h = count / 2;
    // A flat record has no peaks to measure by, so half of it stands for the stroke.
    if (m_bConstantPower) {
        m_nStrokeCount = h;
        return;
    }
    m_nStrokeCount = 0;
    if (h < 1)
        return;
    const int w = static_cast<int>(m_dSampleRate / 2);
    const int i0 = IndexOfMax(m_Power.data(), h);
    // The second peak is sought half a record later, within the samples that exist.
    const int from = std::max(h - w + i0, i0 + 1);
    const int to = std::min(h + w + i0, count - 1);
    // No room for a second peak: the stroke count stays 0.
    if (from > to)
        return;
    // IndexOfMax counts from the start of the range it is given, so from is added back.
    const int j0 = from + IndexOfMax(m_Power.data() + from, to - from + 1);
    m_nStrokeCount = j0 - i0;
}

int CPwrTestAnalysis::CheckInputs(std::string& message)
{
    m_strText.clear();
    m_bInputsComplete = 1;
    int missing = 0;
    const CWellData* well = GetWellData();
    // Adds the line for a missing input and counts it unless told not to. The voltage is not
    // counted: missing alone, it leaves a message but the inputs still pass as complete. Without a
    // well record every line appears and the flag drops to 0.
    auto need = [&](bool isMissing, const char* line, bool counts = true) {
        if (!isMissing)
            return;
        m_strText += line;
        if (counts)
            ++missing;
    };
    need(!well || Unset(well->m_pdoFullLoadAmps), "Missing: Full Load Amps\r\n");
    need(!well || Unset(well->m_pdoVoltage),
         "Required input of motor voltage on Surface Equipment screen.\r\nDefaulting to 480 V in the calculations.", false);
    need(!well || Unset(well->m_pdoPowerCostConsumption), "Missing: Power Cost Consumption\r\n");
    need(!well || Unset(well->m_pdoPowerCostDemand), "Missing: Power Cost Demand\r\n");
    need(!well || well->m_pdoHerz == kUnsetInt, "Missing: Motor Hz\r\n");
    need(!well || well->m_pdoPhase == kUnsetInt, "Missing: Motor Phase\r\n");
    if (missing > 0) {
        m_strText += dynastrings::Load(dynastrings::kUnableToAnalysePower);
        m_bInputsComplete = 0;
    }
    // A caller may pass the analysis's own text, which would otherwise be appended to itself.
    if (&message != &m_strText)
        message += m_strText;
    return m_bInputsComplete;
}

int CPwrTestAnalysis::Calculate(int force)
{
    // SetStrokeSamples and ClearResults do not touch m_bCalculated, so an analysis calculated once
    // needs force to take in new samples.
    if (m_bCalculated && !force)
        return 1;
    PrepareData(force);
    ClearCalculatedValues();
    // Done before the results are filled, so the shared items already point at this instance when
    // they arrive.
    BindDataObjects();
    m_bCalculated = 0;
    m_bInputsComplete = 0;
    std::string ignored;
    // The lines also stay in m_strText for GetMessages, so the local copy can be dropped. Missing
    // inputs do not stop the steps below; IsInputsComplete tells the caller about them.
    CheckInputs(ignored);
    BalanceCounterbalance();
    CalcEconomics();
    m_bCalculated = 1;
    return 1;
}

void CPwrTestAnalysis::SetDefaults()
{
    ResetCursorSettings();
    ResetTorqueSettings();
}

void CPwrTestAnalysis::ResetCursorSettings()
{
    // Unset marks tell LocatePowerStroke and MoveCursor to choose a position themselves.
    m_nCursor = kUnsetInt;
    m_nCursorStep = kUnsetInt;
    m_nCursorStepMult = 4;
    m_dCursorCurrent = m_dCursorPower = m_dCursorTorque = m_dCursorTime = kMissingValue;
}

void CPwrTestAnalysis::ClearCalculatedValues()
{
    ClearTorqueResults();
    ClearEconomics();
    // This one lies outside the two groups above and is worked out by CalcConstantTorque alone.
    m_dConstTorque = kMissingValue;
}

void CPwrTestAnalysis::ClearTorqueResults()
{
    // EFF is an input the user enters or the record stores: it stays.
    m_nMarker = kUnsetInt;
    m_dMarkerTorque = kMissingValue;
    m_dMeaUpPeak = m_dMeaDownPeak = m_dBalUpPeak = m_dBalDownPeak = kMissingValue;
    m_dDistanceToMove = m_dCBChangeForBalance = m_dRotaFlexWeight = kMissingValue;
    m_strMovement.clear();
    m_strChange.clear();
}

void CPwrTestAnalysis::Serialize(CArchive& ar)
{
    CTestAnalysis::Serialize(ar);
    if (ar.IsStoring()) {
        // The reading side must take the same fields in the same order and widths; a further field
        // needs a higher kVersion and its own version test there.
        ar << kVersion << static_cast<int32_t>(m_nMode) << m_dEff << m_dSV << static_cast<int32_t>(m_bKeepSV);
        return;
    }
    // Settings start from the defaults, so a record below version 2, from which nothing more is
    // read, keeps them.
    SetDefaults();
    uint32_t version = 0;
    ar >> version;
    if (version >= 2) {
        int32_t mode = 0, keep = 0;
        double eff = 0.0, sv = 0.0;
        // Read into fixed-width locals first, because the members are plain int while the archive
        // holds 32-bit values.
        ar >> mode >> eff >> sv >> keep;
        m_nMode = mode;
        m_dEff = eff;
        m_dSV = sv;
        m_bKeepSV = keep;
    }
}

// ---- the cursor and the constant torque --------------------------------------------------------

double CPwrTestAnalysis::MoveCursor(int direction)
{
    const int n = m_nStrokeCount;
    // A multiplier of zero, or a step not yet set, moves by one sample.
    const int step = m_nCursorStepMult > 0 && m_nCursorStep != kUnsetInt ? m_nCursorStep * m_nCursorStepMult : 1;
    if (m_nCursor == kUnsetInt)
        m_nCursor = n / 2;
    // 1 moves forward, -1 back and 0 to the middle; other values leave the cursor in place. The
    // ends are held off the edges: with 298 samples and a step of 28, forward from 280 stops at
    // 296, and back from 20 stops at 1.
    if (direction == 1)
        m_nCursor = m_nCursor + step < n ? m_nCursor + step : n - 2;
    else if (direction == -1)
        m_nCursor = m_nCursor - step > 1 ? m_nCursor - step : 1;
    else if (direction == 0)
        m_nCursor = n / 2;
    // The cursor counts samples; the caller gets its time in seconds, or 0 when the time axis does
    // not reach it.
    if (m_nCursor >= 0 && m_nCursor < static_cast<int>(m_Time.size()))
        return m_Time[static_cast<size_t>(m_nCursor)];
    return 0.0;
}

int CPwrTestAnalysis::UpdateMarkerValues()
{
    m_dCursorTime = 0.0;
    const int i = m_nCursor;
    // An index outside an array leaves the output as it was, which is why the time is set to zero
    // beforehand.
    auto at = [i](const std::vector<double>& v, double& out) {
        if (i >= 0 && i < static_cast<int>(v.size()))
            out = v[static_cast<size_t>(i)];
    };
    at(m_Current, m_dCursorCurrent);
    at(m_Power, m_dCursorPower);
    at(m_Time, m_dCursorTime);
    // The missing mark must not go through the conversion, which would turn it into an
    // ordinary-looking number.
    m_dCursorTorque = Unset(m_dCursorPower) ? kMissingValue : TorqueFromPower(m_dCursorPower);
    return 1;
}

void CPwrTestAnalysis::CalcConstantTorque()
{
    m_dConstTorque = kMissingValue;
    // An average set through SetAveragePower is used as it is. Otherwise the mean of the samples
    // is taken and stays in m_Econ.powerAvg.
    if (Unset(m_Econ.powerAvg))
        m_Econ.powerAvg = GetMeanPower();
    // Written as a negated comparison so that a speed that is not a number is refused along with
    // zero and negative ones.
    if (Unset(m_Econ.powerAvg) || !(m_dRpm > 0.0) || Unset(m_dDriveEff))
        return;
    // Inch-pounds from kW: 10 kW at an efficiency of 0.8 and 100 RPM give 84500 * 10 * 0.8 / 100 =
    // 6760.
    m_dConstTorque = 84500.0 * m_Econ.powerAvg * m_dDriveEff / m_dRpm;
}
