// Rod loading of the stroke by the modified Goodman diagram: the top rod as each standard
// grade and each taper as its own grade, from the load range at the top of the taper.
#include "modules/dynamometer/analysis/cards/CStrokeAnalysis.h"

#include "model/well/CBeamPump.h"
#include "model/well/CRodString.h"
#include "model/well/CWellData.h"

#include <algorithm>
#include <cstring>

namespace {

// The order fixes the columns of every row: values[0] is the loading at 1.0, values[1] at 0.85 and
// values[2] at 0.6, for top rod and taper rows alike.
constexpr double kServiceFactors[3] = {1.0, 0.85, 0.6};
constexpr const char* kTopGrades[4] = {"C", "D", "K", "H"};

void ClearRow(CStrokeAnalysis::RodLoadingRow& row)
{
    std::memset(row.name, 0, sizeof row.name);
    std::fill(std::begin(row.values), std::end(row.values), kMissingValue);
}

void SetName(CStrokeAnalysis::RodLoadingRow& row, const std::string& name)
{
    std::memset(row.name, 0, sizeof row.name);
    // Copies at most one character less than the field holds; the memset before it leaves the last
    // byte zero, so a longer name is cut but stays terminated.
    std::strncpy(row.name, name.c_str(), sizeof row.name - 1);
}

} // namespace

int CStrokeAnalysis::CalcRodLoading()
{
    // Clearing comes first because the calculations below skip what they cannot rate, and a
    // skipped row must read as missing instead of keeping earlier figures.
    ClearRodLoading();
    CalcTopRodGoodman();
    CalcTaperGoodman();
    CalcBeamLoading();
    return 1;
}

void CStrokeAnalysis::ClearRodLoading()
{
    for (RodLoadingRow& row : m_TopRod)
        ClearRow(row);
    for (RodLoadingRow& row : m_TaperRod)
        ClearRow(row);
    m_TaperLowStress.fill(kMissingValue);
    m_TaperHighStress.fill(kMissingValue);
    m_dBeamLoading = kMissingValue;
}

int CStrokeAnalysis::CalcTopRodGoodman()
{
    CWellData* well = GetWellData();
    if (!well || well->GetRodString().GetTaperCount() < 1)
        return 0;
    const CRodString& rods = well->GetRodString();
    double lo = kMissingValue, hi = kMissingValue;
    GetTaperLoadRange(0, &lo, &hi);
    if (lo == kMissingValue || hi == kMissingValue)
        return 0;
    const double diameter = rods.GetTaperDiameter(0);
    // One load range and one diameter are rated under all four grades, whatever grade the top
    // taper has; its own grade is rated in CalcTaperGoodman.
    for (int g = 0; g < 4; ++g) {
        RodLoadingRow& row = m_TopRod[static_cast<size_t>(g)];
        SetName(row, kTopGrades[g]);
        for (int f = 0; f < 3; ++f)
            row.values[f] = rods.CalcStressLoading(lo, hi, kServiceFactors[f], diameter, kTopGrades[g]);
    }
    return 1;
}

int CStrokeAnalysis::CalcTaperGoodman()
{
    CWellData* well = GetWellData();
    if (!well)
        return 0;
    const CRodString& rods = well->GetRodString();
    const int count = std::min(rods.GetTaperCount(), kRodRows);
    int rated = 0;
    for (int i = 0; i < count; ++i) {
        double lo = kMissingValue, hi = kMissingValue;
        GetTaperLoadRange(i, &lo, &hi);
        // A taper without a load range keeps its cleared row, so row i still belongs to taper i.
        if (lo == kMissingValue || hi == kMissingValue)
            continue;
        RodLoadingRow& row = m_TaperRod[static_cast<size_t>(i)];
        const std::string grade = rods.GetTaperGrade(i);
        SetName(row, grade);
        const double diameter = rods.GetTaperDiameter(i);
        for (int f = 0; f < 3; ++f)
            row.values[f] = rods.CalcStressLoading(lo, hi, kServiceFactors[f], diameter, grade);
        const double area = rods.GetTaperArea(i);
        if (area > 0.0) {
            // Loads come in thousands of pounds, hence the 1000: hi = 20 over an area of 0.5 gives
            // 40000. Without a positive area the stresses stay missing, yet the taper still counts
            // as rated.
            m_TaperLowStress[static_cast<size_t>(i)] = lo * 1000.0 / area;
            m_TaperHighStress[static_cast<size_t>(i)] = hi * 1000.0 / area;
        }
        ++rated;
    }
    return rated > 0 ? 1 : 0;
}

int CStrokeAnalysis::CalcBeamLoading()
{
    CWellData* well = GetWellData();
    const double rating = well ? well->GetBeamPump().GetStructureRating() : kMissingValue;
    // The result is a percentage of the rating: a peak load of 21.3 thousand pounds on a rating of
    // 25600 gives about 83.2. The lower bound of 0.1 also keeps a zero rating out of the division.
    if (rating != kMissingValue && rating > 0.1 && m_dPPRL != kMissingValue)
        m_dBeamLoading = m_dPPRL * 1000.0 / rating * 100.0;
    return 1;
}
