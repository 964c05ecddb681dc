/*
 * Walks the axis from xmin by the step and hands each tick's time text both to the axis and to the
 * caller's list.
 */
#include "modules/plungerlift/graphs/PLiftTimeAxis.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/chart/QCAxisLabels.h"

#include <algorithm>
#include <cmath>

namespace plifttimeaxis {

void AddTimeLabels(CExQCGraph* graph, const CPLiftTestAnalysis& analysis, QCAxis* xAxis, double xmin, double xmax,
                   double step, std::vector<std::string>& labels)
{
    labels.clear();
    // The negated comparisons also reject NaN, which would otherwise reach the tick count.
    if (!graph || !xAxis || !(step > 0.0) || !(xmax >= xmin))
        return;
    QCAxisLabels* onAxis = graph->AxisLabels(xAxis, 0, 0, 0, 0, nullptr);
    // From the window's start by the step; none beyond the axis' end.
    const auto count = static_cast<size_t>(std::floor((xmax - xmin) / step + 1e-9)) + 1;
    // From 0 to 1000 by 250 there are five ticks. The small addition to the quotient keeps the
    // last one when the division falls just short, and the minimum stops it from passing xmax.
    for (size_t k = 0; k < count && k < 1000; ++k) {
        const double x = std::min(xmin + static_cast<double>(k) * step, xmax);
        labels.push_back(analysis.FormatTime(static_cast<int>(x), true));
        onAxis->given.emplace_back(x, labels.back());
    }
}

std::string UnitName(int unit)
{
    static const char* const names[] = {"H:M:S", "Hours", "Mins", "Secs", "Points", "Clock"};
    return unit >= 0 && unit < 6 ? names[unit] : std::string();
}

} // namespace plifttimeaxis
