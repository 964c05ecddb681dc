#include "modules/plungerlift/graphs/PLiftTimeAxis.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/chart/QCTicks.h"

#include <algorithm>
#include <cmath>

namespace plifttimeaxis {

void AddTimeLabels(CExQCGraph* graph, const CPLiftTestAnalysis& analysis, QCAxis* xAxis, double xmin, double xmax,
                   double step, std::vector<std::string>& labels)
{
    labels.clear();
    if (!graph || !xAxis || !(step > 0.0) || !(xmax >= xmin))
        return;
    QCAxisLabels* onAxis = graph->AxisLabels(xAxis, 0, 0, 0, 0, nullptr);
    const auto count = static_cast<size_t>(std::floor((xmax - xmin) / step + 1e-9)) + 1;
    for (size_t k = 0; k < count && k < 1000; ++k) {
        const double x = std::min(xmin + static_cast<double>(k) * step, xmax);
        labels.push_back(analysis.FormatTime(static_cast<int>(x), true));
        onAxis->given.emplace_back(x, labels.back());
    }
}

double TimeStep(const CPLiftTestAnalysis& analysis, double span)
{
    if (!(span > 0.0))
        return 1.0;
    const double rate = analysis.GetSampleRate() > 0.0 ? analysis.GetSampleRate() : 30.0;
    double perUnit = 1.0;  // samples in one unit of the axis
    switch (analysis.GetTimeUnit()) {
    case CPLiftTestAnalysis::kHms:
    case CPLiftTestAnalysis::kClock: {
        const double seconds = QCTicks::TimeStep(span / rate, 8);
        return std::max(1.0, seconds * rate);
    }
    case CPLiftTestAnalysis::kHours: perUnit = 3600.0 * rate; break;
    case CPLiftTestAnalysis::kMinutes: perUnit = 60.0 * rate; break;
    case CPLiftTestAnalysis::kSeconds: perUnit = rate; break;
    default: break;
    }
    const double step = QCTicks::NiceStep(0.0, span / perUnit, 8);
    return step > 0.0 ? std::max(1.0, step * perUnit) : span;
}

std::string UnitName(int unit)
{
    static const char* const names[] = {"H:M:S", "Hours", "Mins", "Secs", "Points", "Clock"};
    return unit >= 0 && unit < 6 ? names[unit] : std::string();
}

} // namespace plifttimeaxis
