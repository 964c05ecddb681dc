// The dynamometer analysis's report items (the group "CDynTestAnalysis", bound to the
// current stroke) and the small operations of its pages.
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataObject.h"
#include "framework/data/CGroupObject.h"
#include "model/test/CTest.h"
#include "modules/dynamometer/analysis/AnalysisItems.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include <algorithm>
#include <cstdio>

namespace {

// Supplies the report values of the dynamometer analysis. One static table gives each value its
// name, units, format and a function that finds its storage in the analysis, the current stroke or
// the power analysis. BuildResults creates data objects from the table, and UpdateReportValues
// then binds them to storage by position, so the table and the object list must keep the same
// order. The binding has to be repeated when the current stroke changes. The remaining methods put
// the pump load methods into words, set the Fo limits of the stroke and move the plot cursor.
constexpr int kDouble = CDataInfo::kTypeDouble;
constexpr int kInt = CDataInfo::kTypeInt;
constexpr int kText = CDataInfo::kTypeStr;

// Turns a field's address into the untyped pointer that Source returns. The conversion is
// implicit, so a const field does not compile here and cannot be bound by mistake.
template <class T>
void* Ptr(T* p)
{
    return p;
}

} // namespace

// What an item is bound to: the analysis, the current stroke (or null) and its power
// analysis when it holds power samples (or null) give the storage, null for none.
using Source = void* (*)(CDynTestAnalysis&, CStrokeAnalysis*, CPwrTestAnalysis*);

// One row of the table. Text and integer rows leave unit, category and format null. An empty
// caption means that the printing code writes its own heading.
struct CDynTestAnalysis::ReportItem {
    std::string name, caption;
    int type;
    const char* unit;
    // Given where the unit differs from its category: PPRL is held in KLB under the category LB,
    // while a power in HP leaves this null and registers HP for both.
    const char* category;  // the unit's own when none
    const char* format;
    // Printed rows are also handed to AddDataObject when they are registered; the others are
    // reached through the group by name or through m_Items.
    bool printed;
    // Count of consecutive values behind the storage address: 3 for the Goodman loadings, one per
    // service factor (1.0, 0.85, 0.60), and 1 elsewhere.
    int rows;
    Source source;
};

// The table is built on the first call and then shared by all analyses, which works because its
// rows hold functions and no addresses of a particular analysis. The position of a row is its
// index in m_Items.
const std::vector<CDynTestAnalysis::ReportItem>& CDynTestAnalysis::ReportItems()
{
    using Item = ReportItem;
    using A = CDynTestAnalysis;
    using S = CStrokeAnalysis;
    using P = CPwrTestAnalysis;
    // The stroke's or the power analysis's field, none without them.
#define STROKE(field) [](A&, S* s, P*) -> void* { return s ? Ptr(&s->field) : nullptr; }
// These lambdas capture nothing, so they convert to the plain function pointer Source. The null
// test lets a value without a stroke or power analysis bind to null instead of an address computed
// from a null pointer.
#define POWER(field) [](A&, S*, P* p) -> void* { return p ? Ptr(&p->field) : nullptr; }
    // An immediately called lambda fills the static, so the rows made in loops can be added before
    // the table becomes const.
    static const std::vector<Item> table = [] {
    std::vector<Item> items{
        {"m_pdoOverlayComment", "Comment", kText, nullptr, nullptr, nullptr, false, 1,
         [](A& a, S*, P*) -> void* { return &a.m_strOverlayComment; }},
        {"m_pdoDynDate", "Dynamometer Date", kText, nullptr, nullptr, nullptr, true, 1,
         [](A& a, S*, P*) -> void* { return &a.m_strDate; }},
        {"m_pdoPPRL", "PPRL", kDouble, "KLB", "LB", "%.0f", true, 1, STROKE(m_dPPRL)},
        {"m_pdoMPRL", "MPRL", kDouble, "KLB", "LB", "%.0f", true, 1, STROKE(m_dMPRL)},
        {"m_pdoPPMPL", "PPMPL", kDouble, "KLB", "LB", "%.0f", true, 1, STROKE(m_dPPUMPL)},
        {"m_pdoMPMPL", "MPMPL", kDouble, "KLB", "LB", "%.0f", true, 1, STROKE(m_dMPUMPL)},
        {"m_pdoPoslishedRodHP", "Polished Rod Power", kDouble, "HP", nullptr, "%.1f", true, 1, STROKE(m_dPolishedRodHP)},
        {"m_pdoCalcFluidLoad", "Calculated Fluid Load", kDouble, "LB", nullptr, "%.0f", false, 1,
         [](A& a, S*, P*) -> void* { return &a.m_dFoMax; }},
        {"m_pdoPolRodMotorEff", "Polished Rod / Motor Eff.", kDouble, "PERCENT", nullptr, "%.1f", true, 1, STROKE(m_dPREfficiency)},
        {"m_pdoPumpMotorEff", "Pump / Motor Eff.", kDouble, "PERCENT", nullptr, "%.1f", false, 1, STROKE(m_dPumpEfficiency)},
        {"m_pdoPlungerStrokeLength", "Plunger Stroke", kDouble, "IN", nullptr, "%.1f", true, 1, STROKE(m_dHighDownholePos)},
        {"m_pdoSPM", "SPM", kDouble, "STROKE_PER_MIN", nullptr, "%.3f", true, 1, STROKE(m_dSpm)},
        {"m_pdoFillage", "Pump Volumetric Fillage", kDouble, "FRACTION", "PERCENT", "%.2f", true, 1, STROKE(m_dPumpFillage)},
        {"m_pdoEffPlungerStroke", "Effective Plunger Stroke", kDouble, "IN", nullptr, "%.1f", true, 1, STROKE(m_dFillagePosition)},
        {"m_pdoPumpCardHP", "Pump Card HP", kDouble, "HP", nullptr, "%.1f", false, 1, STROKE(m_dPumpHP)},
        {"m_pdoPumpCapacity", "Pump Displacement", kDouble, "BBL_D", nullptr, "%.1f", true, 1, STROKE(m_dPumpDisplacement)},
        {"m_pdoPumpIntakePressure", "Pump Intake Pressure", kDouble, "PSIG", nullptr, "%.1f", false, 1, STROKE(m_dPIP)},
        {"m_pdoKr", "Kr", kDouble, "LB_IN", nullptr, "%.0f", false, 1, [](A& a, S*, P*) -> void* { return &a.m_dKr; }},
        {"m_pdoKt", "Kt", kDouble, "LB_IN", nullptr, "%.0f", false, 1, [](A& a, S*, P*) -> void* { return &a.m_dKt; }},
        {"m_pdoUpPLMethod", "Up Stroke Pump Load Method", kText, nullptr, nullptr, nullptr, false, 1,
         [](A& a, S*, P*) -> void* { return &a.m_strUpMethod; }},
        {"m_pdoDownPLMethod", "Down Stroke Pump Load Method", kText, nullptr, nullptr, nullptr, false, 1,
         [](A& a, S*, P*) -> void* { return &a.m_strDownMethod; }},
        {"m_pdoUnAcctFriction", "Unaccounted Friction", kDouble, "LB", nullptr, "%.1f", true, 1, STROKE(m_dUnaccountedFriction)},
        {"m_pdoFoUp", "Fo Up", kDouble, "LB", nullptr, "%.1f", false, 1, STROKE(m_dFoUp)},
        {"m_pdoFoDown", "Fo Down", kDouble, "LB", nullptr, "%.1f", false, 1, STROKE(m_dFoDown)},
        {"m_pdoGBXPeakExisting", "Gearbox Peak Existing", kDouble, "INLB", nullptr, "%.1f", true, 1, STROKE(m_dPeakExistingTorque)},
        {"m_pdoGBXPeakBalanced", "Gearbox Peak Balanced", kDouble, "INLB", nullptr, "%.1f", true, 1, STROKE(m_dPeakBalancedTorque)},
        {"m_pdoCBChangeForBalance", "Counter Balance Change", kDouble, "INLB", nullptr, "%.1f", false, 1, STROKE(m_dCBChange)},
        {"m_pdoDistChangeForBalance", "Move Counterweights to Balance", kDouble, "IN", nullptr, "%.1f", false, 1,
         STROKE(m_dCWDistance)},
        {"m_pdoWeightOfCounterBalance", "Counter Balance Weight", kDouble, "LB", nullptr, "%.1f", false, 1,
         [](A& a, S*, P*) -> void* { return &a.m_dCounterbalanceWeight; }},
        {"m_pdoBeamLoading", "Beam Loading", kDouble, "PERCENT", nullptr, "%.1f", true, 1, STROKE(m_dBeamLoading)},
    };
    // One buffer serves all the generated names; each push_back copies it into the row's
    // std::string before the next snprintf overwrites it.
    char text[64];
    // A lambda that captured the loop index would not convert to Source, so each array element
    // gets its own function with the index written out.
    static constexpr Source kTopRod[4] = {STROKE(m_TopRod[0].values), STROKE(m_TopRod[1].values),
                                          STROKE(m_TopRod[2].values), STROKE(m_TopRod[3].values)};
    // The list is written for six tapers. Raising kTapers without adding entries here and in the
    // two stress arrays would leave null functions at the end, which UpdateReportValues would call
    // without a test; lowering it fails to compile.
    static constexpr Source kTaperRod[kTapers] = {STROKE(m_TaperRod[0].values), STROKE(m_TaperRod[1].values),
                                                  STROKE(m_TaperRod[2].values), STROKE(m_TaperRod[3].values),
                                                  STROKE(m_TaperRod[4].values), STROKE(m_TaperRod[5].values)};
    static constexpr Source kHigh[kTapers] = {STROKE(m_TaperHighStress[0]), STROKE(m_TaperHighStress[1]),
                                              STROKE(m_TaperHighStress[2]), STROKE(m_TaperHighStress[3]),
                                              STROKE(m_TaperHighStress[4]), STROKE(m_TaperHighStress[5])};
    static constexpr Source kLow[kTapers] = {STROKE(m_TaperLowStress[0]), STROKE(m_TaperLowStress[1]),
                                             STROKE(m_TaperLowStress[2]), STROKE(m_TaperLowStress[3]),
                                             STROKE(m_TaperLowStress[4]), STROKE(m_TaperLowStress[5])};
    // Names count from 1 while the arrays count from 0: i = 0 makes m_pdoTopRodLoadCol1 from
    // m_TopRod[0]. PrintRodLoadingSection builds the same names to look the objects up.
    for (int i = 0; i < 4; ++i) {
        std::snprintf(text, sizeof text, "m_pdoTopRodLoadCol%d", i + 1);
        items.push_back({text, "", kDouble, "NOUNITS", nullptr, "%.1f", false, 3, kTopRod[i]});
    }
    for (int i = 0; i < kTapers; ++i) {
        char caption[64];
        // The doubled percent sign prints as one, so i = 1 gives "% of Goodman Taper 2 S.F.",
        // while the first taper is called the top one.
        if (i == 0)
            std::snprintf(caption, sizeof caption, "%% of Goodman Top Taper S.F.");
        else
            std::snprintf(caption, sizeof caption, "%% of Goodman Taper %d S.F.", i + 1);
        std::snprintf(text, sizeof text, "m_pdoRodLoadTpr%d", i + 1);
        items.push_back({text, caption, kDouble, "NOUNITS", nullptr, "%.1f", true, 3, kTaperRod[i]});
    }
    // The highest stresses of all tapers come first and the lowest follow in a loop of their own.
    // The captions stay empty because the rod loading section prints "Max" and "Min" once for the
    // whole row.
    for (int i = 0; i < kTapers; ++i) {
        std::snprintf(text, sizeof text, "m_pdoStressMaxTpr%d", i + 1);
        items.push_back({text, "", kDouble, "PSI", nullptr, "%.0f", false, 1, kHigh[i]});
    }
    for (int i = 0; i < kTapers; ++i) {
        std::snprintf(text, sizeof text, "m_pdoStressMinTpr%d", i + 1);
        items.push_back({text, "", kDouble, "PSI", nullptr, "%.0f", false, 1, kLow[i]});
    }
    // Kept apart from the first list so that these rows follow the generated ones and the
    // registration order stays as the table shows it.
    const std::vector<Item> tail{
        {"m_pdoHeatLoad", "Heat Loading", kDouble, "NOUNITS", nullptr, "%.1f", false, 1, STROKE(m_dRmsPercent)},
        {"m_pdoMechLoad", "Mechanical Loading", kDouble, "NOUNITS", nullptr, "%.1f", false, 1, STROKE(m_dMeanMinPercent)},
        {"m_pdoThermalAmps", "Thermal Amps", kDouble, "NOUNITS", nullptr, "%.1f", true, 1, STROKE(m_dRmsCurrent)},
        {"m_pdoGraphOption", "Graph Option", kInt, nullptr, nullptr, nullptr, false, 1, STROKE(m_nPowerDisplay)},
        {"m_pdoHPRequired", "HP Required/Recommended", kDouble, "HP", nullptr, "%.1f", true, 1, POWER(m_Econ.nemaDMotor)},
        {"m_pdoCostwGenCredit", "Cost w/Gen. Credit", kDouble, "DOLLAR", nullptr, "%.1f", true, 1, POWER(m_Econ.costGenCredit)},
        {"m_pdoCostwNGenCredit", "Cost w/No Gen. Credit", kDouble, "DOLLAR", nullptr, "%.1f", true, 1, POWER(m_Econ.cost)},
        {"m_pdoDemandCost", "Demand Cost", kDouble, "DOLLAR", nullptr, "%.1f", true, 1, POWER(m_Econ.demandCost)},
        {"m_pdoOilProdCost", "Oil Prod. Cost", kDouble, "CENT_BBL", nullptr, "%.1f", true, 1, POWER(m_Econ.costBBLOil)},
        {"m_pdoAveGenCredit", "With Generation Credit", kDouble, "KW", nullptr, "%.1f", true, 1, POWER(m_Econ.powerAvg)},
        {"m_pdoAveNGenCredit", "No Generation Credit", kDouble, "KW", nullptr, "%.1f", true, 1, POWER(m_Econ.posPowerAvg)},
        {"m_pdoAvePowerFactor", "Average Power Factor", kDouble, "PERCENT", nullptr, "%.1f", true, 1, POWER(m_Econ.avgPowerFactor)},
        {"m_pdoAveSystemEff", "System Efficiency", kDouble, "PERCENT", nullptr, "%.1f", true, 1, POWER(m_Econ.systemEfficiency)},
        {"m_pdoMotorInputPower", "Motor Input Power", kDouble, "HP", nullptr, "%.1f", true, 1, POWER(m_Econ.inputHP)},
        {"m_pdoStrokeIndex", "Stroke", kInt, nullptr, nullptr, nullptr, true, 1,
         [](A& a, S*, P*) -> void* { return &a.m_nCurrentStroke; }},
    };
#undef STROKE
#undef POWER
    items.insert(items.end(), tail.begin(), tail.end());
    return items;
    }();
    return table;
}

// Creates the group and its objects without storage; nothing has a value until UpdateReportValues
// binds it.
void CDynTestAnalysis::RegisterDataObjects()
{
    // Registering twice must not leave objects of an earlier group in the lists, so the old set
    // goes first.
    ReleaseDataObjects();
    m_pGroup = analysisitems::CreateGroup(kGroupName, kGroupName);
    // Without a group both lists stay empty, and UpdateReportValues then stops after setting the
    // date.
    if (!m_pGroup)
        return;
    m_Items.clear();
    for (const ReportItem& item : ReportItems()) {
        // The null is the storage, supplied later by Bind. A row without a category passes its
        // unit twice.
        CDataObject* object = analysisitems::AddItem(m_pGroup, item.name, item.caption, item.type, nullptr,
                                                     {item.unit, item.category ? item.category : item.unit, item.format}, item.rows, 1);
        // A null object is stored too: skipping it would shift all later objects against the table
        // and bind them to the wrong fields.
        m_Items.push_back(object);
        if (object && item.printed)
            AddDataObject(object);
    }
}

// Empties both pointer lists before the group is deleted, so neither is left holding pointers to
// its objects. Pointers obtained earlier from FindDataObject must not be used after this.
void CDynTestAnalysis::ReleaseDataObjects()
{
    m_Items.clear();
    m_DataObjects.clear();
    analysisitems::DeleteGroup(m_pGroup, kGroupName);
    m_bResultsBuilt = 0;
}

// Full rebuild: drop, create, bind. The flag is set last because ReleaseDataObjects, which also
// runs inside RegisterDataObjects, resets it to 0.
void CDynTestAnalysis::BuildResults()
{
    ReleaseDataObjects();
    RegisterDataObjects();
    UpdateReportValues();
    m_bResultsBuilt = 1;
}

// After this FindDataObject has nothing to offer until BuildResults runs again.
void CDynTestAnalysis::InvalidateResults()
{
    ReleaseDataObjects();
}

CDataObject* CDynTestAnalysis::FindDataObject(const std::string& name) const
{
    // Gives null when there is no group, no child of that name, or a child that is not a data
    // object; the printing helpers turn null into the missing mark.
    return m_pGroup ? dynamic_cast<CDataObject*>(m_pGroup->FindChild(name)) : nullptr;
}

// Call this after the current stroke changes or its values are worked out again, as the print
// sections do, since the addresses passed to Bind belong to the stroke that is current now.
void CDynTestAnalysis::UpdateReportValues()
{
    // Set before the early return, so the date is up to date even when no items are registered.
    m_strDate = m_pTest ? m_pTest->FormatTime("%m/%d/%y - %H:%M") : std::string();
    if (m_Items.empty())
        return;
    CStrokeAnalysis* stroke = GetCurrentStroke();
    // With no stroke or no power data the related rows get null storage, while rows kept in the
    // analysis itself, such as Kr and the date, are still bound.
    CPwrTestAnalysis* power = stroke && stroke->HasPowerData() ? stroke->GetPowerAnalysis() : nullptr;
    const std::vector<ReportItem>& items = ReportItems();
    // Row i belongs to object i. The second bound covers an object list shorter than the table.
    for (size_t i = 0; i < items.size() && i < m_Items.size(); ++i) {
        // The counterbalance weight is passed over and keeps the null storage from registration;
        // the torque section prints the well data catalogue's object of that name.
        if (!m_Items[i] || items[i].name == "m_pdoWeightOfCounterBalance")
            continue;
        m_Items[i]->Bind(items[i].type, items[i].source(*this, stroke, power), items[i].rows, 1);
    }
}

// ---- the pages' operations ---------------------------------------------------------------------

void CDynTestAnalysis::InitOverlayComment()
{
    // Only an empty comment is filled from the test's description, so text already entered is
    // kept.
    if (m_strOverlayComment.empty() && m_pTest)
        m_strOverlayComment = m_pTest->GetDescription();
}

// Matching is exact, including case and the space in "US_Fill Line". An empty or unknown key gives
// the "not made" text, so the result is never empty.
std::string CDynTestAnalysis::DescribeUpStrokeMethod(const std::string& key)
{
    if (key == "US_Average")
        return "Average of Up Stroke Loads";
    if (key == "US_Maximum")
        return "Maximum Up Stroke Load";
    if (key == "US_Fill Line")
        return "Load at Pump Fillage Line";
    if (key == "US_User")
        return "User Input";
    return "A selection was not made";
}

std::string CDynTestAnalysis::DescribeDownStrokeMethod(const std::string& key)
{
    if (key == "DS_Zero Line")
        return "Zero Load Line";
    if (key == "DS_Minimum")
        return "Minimum Down Stroke Load";
    if (key == "DS_Average")
        return "Average of Down Stroke Load";
    if (key == "DS_User")
        return "User Input";
    return "A selection was not made";
}

std::string CDynTestAnalysis::GetUpStrokeMethodText() const
{
    // Reports that need words call this; the item m_pdoUpPLMethod is bound to the key itself.
    return DescribeUpStrokeMethod(m_strUpMethod);
}

std::string CDynTestAnalysis::GetDownStrokeMethodText() const
{
    return DescribeDownStrokeMethod(m_strDownMethod);
}

// Raises the upper Fo limit to the largest of the stroke's peak pump load and the three estimates
// of Fo, so none of them lies above it. The lower limit is passed back unchanged.
void CDynTestAnalysis::SetFoUpLimit()
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    if (!stroke)
        return;
    // The estimates are in pounds and the limit is in thousands, the scale in which the peak is
    // used directly. With a peak of 4.2, estimates of 5000 and 4800 and one missing, the
    // candidates are 4.2, 5.0, 4.8 and 0, and the limit becomes 5.0.
    const auto klbs = [](double lbf) { return lbf == kMissingValue ? 0.0 : lbf / 1000.0; };
    const double peak = stroke->GetPeakPumpLoad() == kMissingValue ? 0.0 : stroke->GetPeakPumpLoad();
    const double limit = std::max({peak, klbs(CalcFoFromFluidLevel()), klbs(GetFoFromValve()), klbs(m_dFoMax)});
    stroke->SetFoLimits(limit, stroke->GetFoDownLimit());
}

void CDynTestAnalysis::SetFoDownLimit()
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    if (!stroke)
        return;
    const double minimum = stroke->GetMinPumpLoad() == kMissingValue ? 0.0 : stroke->GetMinPumpLoad();
    // The lower limit is never above zero: a minimum load of 0.7 gives 0, and one of -0.3 gives
    // -0.3. The upper limit is kept.
    stroke->SetFoLimits(stroke->GetFoUpLimit(), std::min(minimum, 0.0));
}

CPwrTestAnalysis* CDynTestAnalysis::GetCurrentPowerAnalysis() const
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    // The same choice as in UpdateReportValues, so the pages and the bound items refer to the same
    // power analysis.
    return stroke && stroke->HasPowerData() ? stroke->GetPowerAnalysis() : nullptr;
}

// Moves the cursor forward for 1, back for -1 and to the middle for 0; other directions change
// nothing but a negative cursor. The return value is 0.0 in every case, so callers read
// m_nPlotCursor for the result.
double CDynTestAnalysis::MoveCursor(int direction)
{
    CStrokeAnalysis* stroke = GetCurrentStroke();
    if (!stroke)
        return 0.0;
    // A step of zero or less counts as 1, so the cursor still moves.
    const int step = m_nPlotCursorStep > 0 ? m_nPlotCursorStep : 1;
    // The steps stop at the ends: with 200 points, a cursor at 195 and a step of 10, forward gives
    // 199; from 5, back gives 0.
    const int n = stroke->GetCount();
    if (direction == 1)
        m_nPlotCursor = m_nPlotCursor + step < n ? m_nPlotCursor + step : n - 1;
    else if (direction == -1)
        m_nPlotCursor = m_nPlotCursor - step > 1 ? m_nPlotCursor - step : 0;
    else if (direction == 0)
        m_nPlotCursor = n / 2;
    // With no points the forward branch yields -1; this brings it back to 0.
    m_nPlotCursor = std::max(m_nPlotCursor, 0);
    return 0.0;
}
