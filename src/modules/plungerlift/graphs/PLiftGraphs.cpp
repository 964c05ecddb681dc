/*
 * Gathers the calculations that several plunger-lift graphs need, with no state of its own. A
 * series is cut from a channel point by point, padded where the channel has no samples and, for
 * pressures, passed through the unit conversion, whose target is read from the units manager.
 */
#include "modules/plungerlift/graphs/PLiftGraphs.h"

#include "app/graphs/CExQCGraph.h"
#include "framework/units/CUnits.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/units/CUnitsManager.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "platform/chart/QCObject.h"

#include <algorithm>

namespace pliftgraphs {

int ReductionFactor(int n)
{
    // Tested from the largest size down, so the first match wins: 150,000 points give 8, which
    // leaves about 18,750.
    if (n >= 200001)
        return 12;
    if (n >= 100001)
        return 8;
    if (n >= 60001)
        return 5;
    return n > 30000 ? 3 : 1;
}

std::string PressureUnit()
{
    const CUnitsManager* units = CUnitsManager::GetUnitsManager();
    const CUnitsCategory* category = units ? units->FindCategory("PRESSURE_G_A") : nullptr;
    // The fallback is the stored unit itself, so ToPressureUnit then returns values unchanged.
    return category && category->GetUnit() ? category->GetUnit()->GetKey() : std::string("PSIG");
}

double ToPressureUnit(double psig, const std::string& unit)
{
    const CUnitsManager* units = CUnitsManager::GetUnitsManager();
    return units && unit != "PSIG" ? units->ConvertByKey(psig, "PSIG", unit) : psig;
}

void FillSeries(const float* samples, int count, int first, int len, double rate, bool seconds, bool pressure,
                std::vector<double>& x, std::vector<double>& y)
{
    // A negative length would turn into a huge size in the casts below.
    len = std::max(len, 0);
    x.resize(static_cast<size_t>(len));
    y.resize(static_cast<size_t>(len));
    const std::string unit = pressure ? PressureUnit() : std::string();
    for (int k = 0; k < len; ++k) {
        // An index before or past the channel keeps its x and gets 0, which is still converted
        // when it is a pressure.
        const int i = first + k;
        x[static_cast<size_t>(k)] = seconds ? i / rate : static_cast<double>(i);
        // A channel never reads past its own samples.
        const double v = samples && i >= 0 && i < count ? samples[i] : 0.0;
        y[static_cast<size_t>(k)] = pressure ? ToPressureUnit(v, unit) : v;
    }
}

std::vector<QCObject*> MarkAnnotations(CExQCGraph* graph, const QCAxis* xAxis, const QCAxis* yAxis,
                                       const CPLiftTestAnalysis* analysis, const std::function<double(int)>& x,
                                       double xmin, double xmax, double ytop, double ybottom)
{
    std::vector<QCObject*> lines;
    if (!graph || !analysis)
        return lines;
    graph->SetLineAttributes(0, 1, kMarkGrey);
    for (const auto& annotation : analysis->GetAnnotations()) {
        const double at = x(annotation->GetIndex());
        if (at < xmin || at > xmax)
            continue;
        // Only lines the chart really made are returned, so callers get no null entries.
        if (QCObject* line = graph->AddLine(xAxis, yAxis, at, ytop, at, ybottom))
            lines.push_back(line);
    }
    return lines;
}

} // namespace pliftgraphs
