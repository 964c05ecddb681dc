// The stroke's downhole pump card: the wave-equation card of the whole string, its velocity,
// gross stroke and extremes, and the load range at the top of each taper.
#include "modules/dynamometer/analysis/CStrokeAnalysis.h"

#include "model/CRodString.h"
#include "model/CWellData.h"
#include "model/MissingValue.h"
#include "modules/dynamometer/analysis/DownholeCard.h"
#include "modules/dynamometer/analysis/RodFluidLoads.h"
#include "modules/dynamometer/analysis/StrokeArrays.h"
#include "modules/dynamometer/analysis/TaperTable.h"

#include <algorithm>
#include <vector>

// Collects the damping and the buoyant weight for the free function of the same name. Without a
// well, both keep the defaults of the input structure.
int CStrokeAnalysis::CalcDownholeCard(int n, double* position, const double* load, double* downholePosition,
                                      double* downholeLoad, const TaperTable& tapers, double tubingPressureLoad)
{
    CWellData* well = GetWellData();
    DownholeCardInput in;
    in.sampleRate = m_dSampleRate;
    in.tubingPressureLoad = tubingPressureLoad;
    if (well) {
        const CRodString& rods = well->GetRodString();
        in.damping = rods.GetDampUp() + rods.GetDampDown();
        double W = kMissingValue;
        // The taper count goes along because GetTaperLoadRange passes a table for only the upper
        // part of the string.
        CalcBuoyantRodWeight(*well, &W, nullptr, tapers.count);
        in.buoyantWeight = W == kMissingValue ? 0.0 : W;
    }
    // The leading colons are needed: inside the class, the member of this name hides the free
    // function.
    return ::CalcDownholeCard(in, tapers, n, position, load, downholePosition, downholeLoad);
}

// Every early return comes before the members are touched, so a card from an earlier call stays as
// it was.
int CStrokeAnalysis::CalcPumpCard()
{
    CWellData* well = GetWellData();
    const int n = std::min({m_nCount, static_cast<int>(m_Position.size()), static_cast<int>(m_Load.size())});
    if (!well || well->GetRodString().GetTaperCount() < 1 || n < 2)
        return 0;
    const TaperTable tapers = TaperTable::FromRodString(well->GetRodString());
    if (!tapers.HasMaterialValues())
        return 0;
    // The five spare elements exist only during the calculation and are cut off right after it.
    m_DownholePosition.assign(static_cast<size_t>(n) + 5, 0.0);
    m_DownholeLoad.assign(static_cast<size_t>(n) + 5, 0.0);
    m_DownholeVelocity.assign(static_cast<size_t>(n) + 5, 0.0);
    std::vector<double> feet(m_Position.begin(), m_Position.begin() + n), lbf(m_Load.begin(), m_Load.begin() + n);
    // The conversion to feet and pounds works on copies, so the surface record keeps its own
    // units.
    MultiplyValues(feet.data(), n, 1.0 / 12.0);
    MultiplyValues(lbf.data(), n, 1000.0);
    const int result = CalcDownholeCard(n, feet.data(), lbf.data(), m_DownholePosition.data(), m_DownholeLoad.data(),
                                        tapers, well->GetTubingPressureLoad());
    m_DownholePosition.resize(static_cast<size_t>(n));
    m_DownholeLoad.resize(static_cast<size_t>(n));
    m_DownholeVelocity.resize(static_cast<size_t>(n));
    // The velocity is a central difference over two sample intervals, which is 0.04 s at 50 Hz.
    const double h = 2.0 / m_dSampleRate;
    const std::vector<double>& pos = m_DownholePosition;
    for (int i = 0; i < n; ++i) {
        // The stroke is treated as a closed cycle, so the ends borrow from each other. With four
        // samples, sample 0 uses samples 3 and 1.
        const int a = i == 0 ? n - 1 : i - 1, b = i == n - 1 ? 0 : i + 1;
        m_DownholeVelocity[static_cast<size_t>(i)] = (pos[static_cast<size_t>(b)] - pos[static_cast<size_t>(a)]) / h;
    }
    const double lowest = MinOf(m_DownholePosition.data(), n);
    m_dGrossPumpStroke = MaxOf(m_DownholePosition.data(), n) - lowest;
    // Shifts the card so that its lowest position is zero. The extremes are taken afterwards and
    // therefore describe the shifted card.
    SubtractValue(m_DownholePosition.data(), n, lowest);
    CalcDownholeExtremes();
    return result;
}

void CStrokeAnalysis::CalcDownholeExtremes()
{
    m_nCardFlag = 0;
    const int n = static_cast<int>(std::min(m_DownholePosition.size(), m_DownholeLoad.size()));
    // Without samples the flag stays 0 and the extremes keep their former values, so the flag has
    // to be looked at first.
    if (n == 0)
        return;
    m_nCardFlag = 1;
    m_dLowDownholePos = MinOf(m_DownholePosition.data(), n);
    m_dHighDownholePos = MaxOf(m_DownholePosition.data(), n);
    m_dPPUMPL = MaxOf(m_DownholeLoad.data(), n);
    m_dMPUMPL = MinOf(m_DownholeLoad.data(), n);
}

bool CStrokeAnalysis::IsCardValid() const
{
    // A NaN fails both comparisons and so counts as out of range. Only the first sample of each
    // array is tested.
    auto inRange = [](double v) { return v >= -1e31 && v <= 1e31; };
    return !m_DownholePosition.empty() && !m_DownholeLoad.empty() && inRange(m_DownholePosition[0]) &&
           inRange(m_DownholeLoad[0]);
}

int CStrokeAnalysis::GetTaperLoadRange(int taper, double* lowest, double* highest)
{
    CWellData* well = GetWellData();
    if (!well || taper < 0 || taper >= well->GetRodString().GetTaperCount())
        return 0;
    const int n = std::min({m_nCount, static_cast<int>(m_Position.size()), static_cast<int>(m_Load.size())});
    if (n < 1)
        return 0;
    // Nothing lies above the first taper, so its range is that of the measured surface load and no
    // wave calculation is needed.
    if (taper == 0) {
        if (lowest)
            *lowest = MinOf(m_Load.data(), n);
        if (highest)
            *highest = MaxOf(m_Load.data(), n);
        return 0;
    }
    // The table takes in just the tapers above the one asked for, so the bottom of that shortened
    // string is the top of this taper. For taper 2 these are tapers 0 and 1.
    const TaperTable tapers = TaperTable::FromRodString(well->GetRodString(), taper);
    if (!tapers.HasMaterialValues())
        return 0;
    std::vector<double> feet(m_Position.begin(), m_Position.begin() + n), lbf(m_Load.begin(), m_Load.begin() + n);
    MultiplyValues(feet.data(), n, 1.0 / 12.0);
    MultiplyValues(lbf.data(), n, 1000.0);
    // Local buffers keep the stroke's own pump card untouched.
    std::vector<double> pos(static_cast<size_t>(n) + 5), load(static_cast<size_t>(n) + 5);
    const int result = CalcDownholeCard(n, feet.data(), lbf.data(), pos.data(), load.data(), tapers,
                                        well->GetTubingPressureLoad());
    if (lowest)
        *lowest = MinOf(load.data(), n);
    if (highest)
        *highest = MaxOf(load.data(), n);
    return result;
}
