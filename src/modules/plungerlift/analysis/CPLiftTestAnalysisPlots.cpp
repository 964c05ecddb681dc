// The plot series of the cycle analysis: the catalogue of the quantities the Plots page draws
// against the cycle position (one on each axis), their captions and units, which two may share
// one scale, and the window the page opens on.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "framework/data/CDataObject.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a plot type number into a curve, a single value or a caption by looking up its row in one
// table. BuildSeries and GetSeriesValue check the row, refresh the current values, evaluate
// SeriesValueAt and, on request, convert to the display unit of the row's data object. Positions
// are sample offsets from marker A, while the plot window holds absolute record indices. Missing
// values pass through unconverted so that callers can still recognise them.
struct PlotType {
    const char* caption;
    // GetSeriesName tries this before the data object. Row 0 has neither, and GetSeriesName
    // returns before it would look one up.
    const char* suffix;      // a fixed unit text, or null
    const char* dataObject;  // the data object whose unit the values are shown in, or null
    // False gives an empty series and a missing single value, although the caption can still be
    // read.
    bool hasValues;
};

// By type number 0-23.
constexpr PlotType kPlotTypes[] = {
    {" ", nullptr, nullptr, false},
    {"Casing Gas Volume", " - (scf)", nullptr, true},
    {"Casing Gas Flow Rate", nullptr, "m_pdoCasingFlowRate", true},
    {"Tubing Gas Volume", " - (scf)", nullptr, true},
    {"Tubing Gas Flow Rate", nullptr, "m_pdoTubingFlowRate", true},
    {"Tubing Inlet Gas Flow Rates", " - (***)", nullptr, false},
    {"Formation Gas Volume", " - (scf)", nullptr, true},
    {"Gas Volume Slips by Plunger", " - (scf)", nullptr, true},
    {"Flow Line Gas Volume", " - (scf)", nullptr, true},
    {"Flow Line Gas Rate", nullptr, "m_pdoFlowLineFlowRate", true},
    {"Amount of Liquid in Bottom of Tubing", nullptr, "m_pdoGasLiquidLevel", true},
    {"Producing Bottom Hole Pressure", nullptr, "m_pdoPBHP", true},
    {"Formation Gas Flow Rates", nullptr, "m_pdoFormationFlowRate", true},
    {"Formation Liquid Flow Rates", " - (***)", nullptr, false},
    {"Tubing Gas Flow Velocities", " - (***)", nullptr, false},
    {"Tubing Gas Flow Regime", " - (***)", nullptr, false},
    {"Plunger Depth", nullptr, "m_pdoPlungerDepth", true},
    {"Plunger Velocity", nullptr, "m_pdoPlungerVelocity", true},
    {"Dynamic IPR - Gas Flow Rate vs Producing", " - (***)", nullptr, false},
    {"Tubing Intake Pressure", nullptr, "m_pdoTubingIntake", true},
    {"Tubing Pressures", nullptr, "m_pdoTubingPressure", true},
    {"Casing Pressures", nullptr, "m_pdoCasingPressure", true},
    // The acoustic channel holds volts.
    {"Acoustic Values", " - (V)", nullptr, true},
    {"Percent Liquid", " - (%)", nullptr, true},
};
// Follows the table, so the range checks adapt when a row is added. The switches in AxisGroup and
// SeriesValueAt go by the same numbers and have to be extended by hand.
constexpr int kTypeCount = static_cast<int>(sizeof kPlotTypes / sizeof kPlotTypes[0]);

int AxisGroup(int type)
{
    switch (type) {
    case 1: case 3: case 6: case 7: case 8: return 1;  // gas volumes
    case 2: case 4: case 9: case 12: return 2;         // gas rates
    case 10: case 16: return 3;                        // lengths
    case 11: case 19: case 20: case 21: return 4;      // pressures
    // Zero means that the type shares its scale with no other, as for velocity (17), volts (22)
    // and percent (23).
    default: return 0;
    }
}

} // namespace

int CPLiftTestAnalysis::PlotStep() const
{
    // The increment is in seconds and the rate in samples per second: 2 s at 30 gives 60 samples.
    // The minimum of 1 matters at low rates, where 1 s at 0.5 truncates to 0 and the series loops
    // would never advance.
    return std::max(1, static_cast<int>(m_nStepIncrement * m_dSampleRate));
}

void CPLiftTestAnalysis::BuildTimeSeries(std::vector<double>& out, int from, int to) const
{
    out.clear();
    const int step = PlotStep();
    // Uses the same start, end and step as BuildSeries, so entry n of both vectors belongs to the
    // same position. From 0 to 100 in steps of 30 gives 0, 30, 60 and 90; the end is excluded.
    for (int p = from; p < to; p += step)
        out.push_back(p);
}

double CPLiftTestAnalysis::SeriesValueAt(int type, int p)
{
    // The recorded channels are read by absolute index, whereas the calculated quantities take the
    // offset and CalcPBHP adds marker A itself.
    const int i = GetMarkerAIndex() + p;
    switch (type) {
    case 1: return GetCasingGasVolume(p);
    case 2: return GetCasingGasRate(p);
    case 3: return GetTubingGasVolume(p);
    case 4: return GetTubingGasRate(p);
    case 6: return GetFormationGasVolume(p, 1);
    case 7: return GetSlipGasVolume(p);
    case 8: return GetFlowLineGasVolume(p);
    case 9: return GetFlowLineGasRate(p);
    case 10: return GetLiquidInTubing(p);
    case 11: return CalcPBHP(p);
    case 12: return GetFormationGasRate(p);
    case 16: return GetPlungerDepth(p);
    case 17: return GetPlungerVelocity(p);
    case 19: {
        // The intake pressure is only available as a side effect of CalcPBHP, which writes it to
        // the member. Saving and restoring it keeps the plotting of this type from changing that
        // member.
        const double kept = m_dTubingIntake;
        CalcPBHP(p);
        const double intake = m_dTubingIntake;
        m_dTubingIntake = kept;
        return intake;
    }
    case 20: return GetTubingValue(i);
    case 21: return GetCasingValue(i);
    case 22: return GetAcousticValue(i);
    case 23: return GetPercentLiquid(p);
    default: return kMissingValue;
    }
}

double CPLiftTestAnalysis::ConvertSeriesValue(int type, double value) const
{
    // Converting the missing marker would turn it into an ordinary-looking number that later
    // comparisons no longer catch. Types without a data object are already in the unit their
    // caption names.
    if (value == kMissingValue || !std::isfinite(value) || type < 0 || type >= kTypeCount ||
        !kPlotTypes[type].dataObject)
        return value;
    const CDataObject* object = FindDataObject(kPlotTypes[type].dataObject);
    return object ? object->StorageToDisplay(value) : value;
}

bool CPLiftTestAnalysis::IsRecordedSeries(int type)
{
    return type == 20 || type == 21 || type == 22;
}

void CPLiftTestAnalysis::BuildSeries(int type, std::vector<double>& out, bool convert, int from, int to)
{
    // Cleared before any check, so a refused type leaves an empty curve and not the previous one.
    out.clear();
    if (type < 1 || type >= kTypeCount || !kPlotTypes[type].hasValues)
        return;
    // Has to precede the loop, which reads figures this call refreshes. It can also set the
    // current step back to 0 when that step lies beyond marker C.
    CalcCurrentValues(1);
    // Without the depths only the recorded traces are drawn.
    if (!IsRecordedSeries(type) && !HasInputs())
        return;
    const int step = PlotStep();
    for (int p = from; p < to; p += step) {
        double value = SeriesValueAt(type, p);
        // The curve carries the value at the hit where the percent liquid has none.
        if (type == 23 && value == kMissingValue)
            value = m_dPercentLiquidAtHit;
        out.push_back(convert ? ConvertSeriesValue(type, value) : value);
    }
}

void CPLiftTestAnalysis::BuildLeftSeries(std::vector<double>& out, bool convert, int from, int to)
{
    BuildSeries(m_nLeftPlotType, out, convert, from, to);
}

void CPLiftTestAnalysis::BuildRightSeries(std::vector<double>& out, bool convert, int from, int to)
{
    BuildSeries(m_nRightPlotType, out, convert, from, to);
}

double CPLiftTestAnalysis::GetSeriesValue(int type, int position, bool convert)
{
    if (type < 1 || type >= kTypeCount || !kPlotTypes[type].hasValues)
        return kMissingValue;
    CalcCurrentValues(1);
    if (!IsRecordedSeries(type) && !HasInputs())
        return kMissingValue;
    // Unlike BuildSeries, this puts no value at the hit in place of a missing percent liquid; the
    // caller gets the missing value.
    const double value = SeriesValueAt(type, position);
    return convert ? ConvertSeriesValue(type, value) : value;
}

std::string CPLiftTestAnalysis::GetSeriesName(int type, bool withUnit) const
{
    if (type < 0 || type >= kTypeCount)
        return {};
    const PlotType& t = kPlotTypes[type];
    std::string name = t.caption;
    if (!withUnit || type == 0)
        return name;
    if (t.suffix)
        return name + t.suffix;
    // Type 1 never gets here and reads "Casing Gas Volume - (scf)". A type whose data object is
    // not found ends in empty brackets.
    const CDataObject* object = FindDataObject(t.dataObject);
    return name + " - (" + (object ? object->GetText(0, CDataObject::kTextUnit) : std::string()) + ")";
}

bool CPLiftTestAnalysis::IsSameAxisPair() const
{
    const int group = AxisGroup(m_nLeftPlotType);
    // Types 11 and 20 are both pressures and share a scale. The same type on both sides does not
    // count as a pair, nor do two types of group 0.
    return group != 0 && m_nLeftPlotType != m_nRightPlotType && group == AxisGroup(m_nRightPlotType);
}

void CPLiftTestAnalysis::CalcPlotWindow()
{
    double start = 0.0, end = 0.0;
    if (IsCycleReady() && IsMarkerASet() && IsMarkerCSet()) {
        start = GetMarkerAIndex();
        end = GetMarkerCIndex();
    } else if (!m_Collars.empty()) {
        // The order of the list decides which collar opens the window and which closes it.
        start = m_Collars.front()->GetIndex();
        end = m_Collars.back()->GetIndex();
    } else {
        // With neither a cycle nor collars the previous window stays untouched.
        return;
    }
    m_dPlotStart = start;
    m_dPlotEnd = end;
    // A window from 1200 to 4200 has a span of 3000 and a half span of 1500, all in samples.
    m_dPlotSpan = end - start;
    m_dPlotHalfSpan = m_dPlotSpan / 2.0;
}

void CPLiftTestAnalysis::SetPrintTab(int n, int position)
{
    // Each call moves one column and passes the other back unchanged; any other n does nothing.
    if (n == 0)
        SetColumns(position, GetUnitColumn());
    else if (n == 1)
        SetColumns(GetValueColumn(), position);
}
