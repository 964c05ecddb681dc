#include "modules/plungerlift/graphs/PLiftTimeAxis.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/chart/QCAxis.h"
#include "platform/chart/QCAxisLabels.h"
#include "platform/chart/QCTicks.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <cmath>

namespace plifttimeaxis {

namespace {

// Samples in one unit of a decimal time unit (hours, minutes, seconds); 0 for the others.
double SamplesPerUnit(const CPLiftTestAnalysis& analysis)
{
    const double rate = analysis.GetSampleRate() > 0.0 ? analysis.GetSampleRate() : 30.0;
    switch (analysis.GetTimeUnit()) {
    case CPLiftTestAnalysis::kHours: return 3600.0 * rate;
    case CPLiftTestAnalysis::kMinutes: return 60.0 * rate;
    case CPLiftTestAnalysis::kSeconds: return rate;
    default: return 0.0;
    }
}

} // namespace

void AddTimeLabels(CExQCGraph* graph, const CPLiftTestAnalysis& analysis, QCAxis* xAxis, double xmin, double xmax,
                   double step, std::vector<std::string>& labels)
{
    labels.clear();
    if (!graph || !xAxis || !(step > 0.0) || !(xmax >= xmin))
        return;
    QCAxisLabels* onAxis = graph->AxisLabels(xAxis, 0, 0, 0, 0, nullptr);
    // Ticks and labels on the whole multiples of the step (round times from the start of the
    // recording), wherever the window begins.
    xAxis->onMultiples = true;
    const double perUnit = SamplesPerUnit(analysis);
    const int decimals = perUnit > 0.0 ? QCTicks::DecimalsFor(step / perUnit) : 0;
    const double first = std::ceil(xmin / step - 1e-9) * step;
    for (int k = 0; k < 1000; ++k) {
        const double x = first + k * step;
        if (x > xmax + 1e-9 * step)
            break;
        // A decimal unit shows as many decimals as the step needs (1.5, 2.0, 2.5 minutes).
        labels.push_back(perUnit > 0.0 ? text::Format("%.*f", decimals, x / perUnit)
                                       : analysis.FormatTime(static_cast<int>(std::lround(x)), true));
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
