/*
 * Turns one plunger-lift analysis into the texts and graph of the printed report. Calculate is the
 * entry: when CanReport holds, it copies the numbers out of the analysis, wraps them in data
 * objects and reads texts back from those objects; otherwise it empties the texts. The steps must
 * run in that order, because each data object is given the address of a member that
 * CollectMarkerValues fills, and FormatTexts takes the pressures, acoustic values and velocities
 * from the objects. Times and load factors skip the data objects and are formatted directly.
 */
#include "modules/plungerlift/analysis/CPLiftSummary.h"

#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "framework/units/CUnitInfo.h"
#include "framework/units/CUnitsCategory.h"
#include "model/MissingValue.h"
#include "modules/plungerlift/graphs/CCycleLimitsGraph.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "platform/core/TextUtil.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kDouble = 1;

std::string Format(const char* format, double value)
{
    // In the "C" numeric locale whatever the operator's.
    return text::Format(format, value);
}

// Data object names by marker position, in the same order as MarkersInOrder. Position 3 is marker
// [B], hence Primary2 between Secondary2 and Secondary3. A change of order here has to be made in
// the two tables below and in MarkersInOrder as well.
const char* const kTubingNames[CPLiftSummary::kMarkers] = {
    "m_doPrimary1Tubing",    "m_doSecondary1Tubing", "m_doSecondary2Tubing", "m_doPrimary2Tubing",
    "m_doSecondary3Tubing", "m_doSecondary4Tubing", "m_doPrimary3Tubing"};
const char* const kCasingNames[CPLiftSummary::kMarkers] = {
    "m_doPrimary1Casing",    "m_doSecondary1Casing", "m_doSecondary2Casing", "m_doPrimary2Casing",
    "m_doSecondary3Casing", "m_doSecondary4Casing", "m_doPrimary3Casing"};
const char* const kAcousticNames[CPLiftSummary::kMarkers] = {
    "m_doPrimary1Acoustic",    "m_doSecondary1Acoustic", "m_doSecondary2Acoustic", "m_doPrimary2Acoustic",
    "m_doSecondary3Acoustic", "m_doSecondary4Acoustic", "m_doPrimary3Acoustic"};

// What the summary needs of one marker, so that the analysis's separate getters can be walked in a
// loop.
struct MarkerView {
    int index;
    std::string label, description;
};

// The seven markers in time order.
std::array<MarkerView, CPLiftSummary::kMarkers> MarkersInOrder(const CPLiftTestAnalysis& a)
{
    return {{{a.GetMarkerAIndex(), a.GetMarkerALabel(), a.GetMarkerADescription()},
             {a.GetMarker1Index(), a.GetMarker1Label(), a.GetMarker1Description()},
             {a.GetMarker2Index(), a.GetMarker2Label(), a.GetMarker2Description()},
             {a.GetMarkerBIndex(), a.GetMarkerBLabel(), a.GetMarkerBDescription()},
             {a.GetMarker3Index(), a.GetMarker3Label(), a.GetMarker3Description()},
             {a.GetMarker4Index(), a.GetMarker4Label(), a.GetMarker4Description()},
             {a.GetMarkerCIndex(), a.GetMarkerCLabel(), a.GetMarkerCDescription()}}};
}

} // namespace

CPLiftSummary::CPLiftSummary() = default;

CPLiftSummary::~CPLiftSummary()
{
    m_pGraph.reset();
    delete m_pGroup;  // with every data object in it
}

bool CPLiftSummary::AreAllMarkersSet(const CPLiftTestAnalysis& a)
{
    return a.ArePrimaryMarkersSet() && a.AreSecondaryMarkersSet();
}

bool CPLiftSummary::HasTwoCollars(const CPLiftTestAnalysis& a)
{
    return a.GetCollarCount() > 1;
}

// Tests the same conditions as GetReportConditions, so a report is possible exactly when that list
// is empty.
bool CPLiftSummary::CanReport(const CPLiftTestAnalysis& a)
{
    const bool markers = AreAllMarkersSet(a);
    const bool collars = HasTwoCollars(a);
    return markers && collars && a.HasInputs();
}

std::vector<std::string> CPLiftSummary::GetReportConditions(const CPLiftTestAnalysis& a)
{
    std::vector<std::string> conditions;
    if (!AreAllMarkersSet(a))
        conditions.emplace_back(kMarkersText);
    if (!HasTwoCollars(a))
        conditions.emplace_back(kCollarsText);
    // The figures of the report need the well's depths.
    for (const std::string& line : a.GetMissingInputLines())
        conditions.push_back(line);
    return conditions;
}

void CPLiftSummary::Calculate(CPLiftTestAnalysis& a)
{
    if (!CanReport(a)) {
        Clear();
        return;
    }
    CollectMarkerValues(a);
    CreateDataObjects();
    FormatTexts();
}

void CPLiftSummary::CollectMarkerValues(CPLiftTestAnalysis& a)
{
    const auto markers = MarkersInOrder(a);
    for (size_t k = 0; k < markers.size(); ++k) {
        const MarkerView& m = markers[k];
        m_strEvent[k] = m.label + " " + m.description;
        m_MarkerTime[k] = a.IndexToTimeSpan(m.index);
        // An index outside the samples gives kMissingValue for the two pressures but 0.0 for the
        // acoustic signal.
        m_dTubing[k] = a.GetTubingValue(m.index);
        m_dCasing[k] = a.GetCasingValue(m.index);
        m_dAcoustic[k] = a.GetAcousticValue(m.index);
    }
    m_ShutIn = a.GetShutInSpan();
    m_ValveOpen = a.GetValveOpenSpan();
    m_Unloading = a.GetUnloadingSpan();
    // These two calls come before the averages are read from the analysis's members below, and
    // they are why the analysis is not passed as const.
    a.CalcGasAvgVelocity();
    a.CalcLiquidAvgVelocity();
    m_dFallGas = a.m_dGasAvgPlungerVel;
    m_dFallLiquid = a.m_dLiqAvgPlungerVel;
    m_dRise = a.GetAvgRiseVelocity();
    m_strBottomFactorCaption = a.GetOnBottomLabel() + " Load Factor";
    m_strOpeningFactorCaption = a.GetUnloadingStartLabel() + " Load Factor";
    const double opening = a.GetLoadFactorAtOpening(), bottom = a.GetLoadFactorAtArrival();
    // Fractions become percentages here, 0.4567 giving 45.67. The missing mark is passed on
    // unscaled, since FormatPercent recognises it by exact equality.
    m_dOpeningFactor = opening == kMissingValue ? kMissingValue : 100.0 * opening;
    m_dBottomFactor = bottom == kMissingValue ? kMissingValue : 100.0 * bottom;
    m_pGraph = std::make_unique<CCycleLimitsGraph>(&a);
}

// Creates one object in the group, binds it to a single double and gives it a unit and a number
// format. The pointer is overwritten even when creation fails, so it is then null and UnitName and
// ValueText answer with an empty text. Callers pass the address of a member, not of a local.
void CPLiftSummary::AddDataObject(CDataObject*& object, double* value, const char* category, const char* unit,
                                  const std::string& name, const char* format)
{
    object = CDataManager::CreateDataObject(m_pGroup, name, name);
    if (!object)
        return;
    object->Bind(kDouble, value, 1, 1);
    object->SetUnit(unit, category);
    object->SetFormatInfo(new CFormatInfo(format));
}

void CPLiftSummary::CreateDataObjects()
{
    CDataManager::CreateRoot();
    // An earlier group goes first, with its data objects, so that overwriting the pointer does not
    // leak it.
    delete m_pGroup;
    m_pGroup = CDataManager::CreateGroup(nullptr, "PliftSummary", "PliftSummary");
    if (!m_pGroup)
        return;
    for (size_t k = 0; k < kMarkers; ++k)
        AddDataObject(m_pTubing[k], &m_dTubing[k], "PRESSURE_G_A", "PSIG", kTubingNames[k], "%.1f");
    for (size_t k = 0; k < kMarkers; ++k)
        AddDataObject(m_pCasing[k], &m_dCasing[k], "PRESSURE_G_A", "PSIG", kCasingNames[k], "%.1f");
    for (size_t k = 0; k < kMarkers; ++k)
        AddDataObject(m_pAcoustic[k], &m_dAcoustic[k], "NOUNITS", "NOUNITS", kAcousticNames[k], "%.5f");
    AddDataObject(m_pFallGas, &m_dFallGas, "VELOCITY", "FT_MIN", "m_doAverageFallGas", "%.1f");
    AddDataObject(m_pFallLiquid, &m_dFallLiquid, "VELOCITY", "FT_MIN", "m_doAverageFallLiquid", "%.1f");
    AddDataObject(m_pRise, &m_dRise, "VELOCITY", "FT_MIN", "m_doAverageRise", "%.1f");
}

// Takes the heading from the category of the object's own unit. A null object, unit or category
// gives an empty heading.
std::string CPLiftSummary::UnitName(const CDataObject* object)
{
    const CUnitInfo* info = object ? object->GetUnitInfo() : nullptr;
    const CUnitsCategory* category = info ? info->GetCategory() : nullptr;
    return category ? category->GetUnitName() : std::string();
}

std::string CPLiftSummary::ValueText(const CDataObject* object)
{
    return object ? object->GetText(0, CDataObject::kTextValue) : std::string();
}

void CPLiftSummary::FormatTexts()
{
    m_strTimeUnit = "Minutes";
    for (size_t k = 0; k < kMarkers; ++k)
        m_strTime[k] = FormatMinutes(m_MarkerTime[k]);
    // One heading serves a whole column: its seven objects are made with the same category and
    // unit, so the first speaks for them all.
    m_strTubingUnit = UnitName(m_pTubing[0]);
    m_strCasingUnit = UnitName(m_pCasing[0]);
    // The acoustic objects are made with NOUNITS, so that column has no unit heading.
    m_strAcousticUnit.clear();
    for (size_t k = 0; k < kMarkers; ++k) {
        m_strTubing[k] = ValueText(m_pTubing[k]);
        m_strCasing[k] = ValueText(m_pCasing[k]);
        m_strAcoustic[k] = ValueText(m_pAcoustic[k]);
    }
    m_strShutIn = FormatPhaseMinutes(m_ShutIn);
    m_strValveOpen = FormatPhaseMinutes(m_ValveOpen);
    m_strUnloading = FormatPhaseMinutes(m_Unloading);
    m_strVelocityUnit = UnitName(m_pFallGas);
    m_strFallGas = ValueText(m_pFallGas);
    m_strFallLiquid = ValueText(m_pFallLiquid);
    m_strRise = ValueText(m_pRise);
    m_strOpeningFactor = FormatPercent(m_dOpeningFactor);
    m_strBottomFactor = FormatPercent(m_dBottomFactor);
}

// Empties the texts only; the numbers, the graph and the data objects stay as they are.
void CPLiftSummary::Clear()
{
    for (auto* texts : {&m_strEvent, &m_strTime, &m_strTubing, &m_strCasing, &m_strAcoustic})
        for (std::string& t : *texts)
            t.clear();
    for (std::string* t : {&m_strTimeUnit, &m_strTubingUnit, &m_strCasingUnit, &m_strAcousticUnit, &m_strShutIn,
                           &m_strValveOpen, &m_strUnloading, &m_strVelocityUnit, &m_strFallGas, &m_strFallLiquid,
                           &m_strRise, &m_strOpeningFactorCaption, &m_strBottomFactorCaption, &m_strOpeningFactor,
                           &m_strBottomFactor})
        t->clear();
}

// Marker times carry three decimals: 100 seconds print as 1.667.
std::string CPLiftSummary::FormatMinutes(const CTimeSpan& span)
{
    return Format("%.3f", static_cast<double>(span.GetTotalSeconds()) / 60.0);
}

// Phase durations carry one decimal: 100 seconds print as 1.7.
std::string CPLiftSummary::FormatPhaseMinutes(const CTimeSpan& span)
{
    return Format("%.1f", static_cast<double>(span.GetTotalSeconds()) / 60.0);
}

// Expects a value already multiplied by 100, so 45.678 prints as 45.68%.
std::string CPLiftSummary::FormatPercent(double value)
{
    // A load factor whose denominator is zero has no value: the report's missing mark.
    if (value == kMissingValue || !std::isfinite(value))
        return "- * -";
    return Format("%.2f", value) + "%";
}
