/*
 * Holds the steps that several dynamometer graphs share: keeping plotted arrays alive, finding a
 * range, and drawing cards, reference lines and stroke marks. DataSets ties each array pair to its
 * page, and a graph hands the resulting set to the chart. The drawing helpers take loads in klbf
 * and a range that the caller has already settled.
 */
#include "modules/dynamometer/graphs/DynGraphKit.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "model/MissingValue.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>
#include <cmath>

namespace dyngraph {

QCStaticData* DataSets::Make(CBaseGraph& graph, const CExQCGraph* chart, std::vector<double> x, std::vector<double> y)
{
    // The arrays and the set built on their pointers share one heap object, so they keep their
    // addresses when the page's list grows. The set is declared last in Owned and is therefore
    // destroyed before the arrays.
    auto owned = std::make_unique<Owned>();
    owned->x = std::move(x);
    owned->y = std::move(y);
    const auto n = static_cast<int32_t>(std::min(owned->x.size(), owned->y.size()));
    owned->set = std::make_unique<QCStaticData>(owned->x.data(), owned->y.data(), n);
    QCStaticData* set = owned->set.get();
    graph.AddDataSet(set);
    // Without a chart the set is filed under the visible page.
    m_pages[Slot(chart ? chart->GetMode() : kGraphPageVisible)].push_back(std::move(owned));
    return set;
}

void DataSets::Free(CBaseGraph& graph, int mode)
{
    // Each set leaves the graph's list before it is destroyed, or the graph would keep a dangling
    // pointer.
    for (auto& owned : m_pages[Slot(mode)])
        graph.RemoveDataSet(owned->set.get());
    m_pages[Slot(mode)].clear();
}

int ScreenColour(const CExQCGraph* chart, int colour) { return chart && chart->IsPrintMode() ? 0 : colour; }

void ApplyAxisText(CBaseGraph& graph, CExQCGraph* chart)
{
    if (!chart)
        return;
    graph.ApplyTextAttributes(chart);
    // This comes after the graph's own attributes so that the print font replaces them; a print
    // size of 0 or less becomes 20.
    if (chart->IsPrintMode()) {
        const GraphTextAttributes& t = graph.GetTextAttributes();
        chart->SetTextAttributes(0, "Arial", t.printSize > 0 ? t.printSize : 20, 1);
    }
}

bool Range(const std::vector<double>& values, double& low, double& high)
{
    // Low and high are written only once a usable value is found, so callers can preset defaults.
    // The values 3, missing, -1 and NaN give -1 to 3.
    bool any = false;
    for (double v : values) {
        if (!std::isfinite(v) || v == kMissingValue)
            continue;
        if (!any)
            low = high = v, any = true;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    return any;
}

CardAxes PlotCard(CBaseGraph& graph, CExQCGraph* chart, QCStaticData* card, double xmin, double ymin, double xmax,
                  double ymax, double ystep)
{
    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    ApplyAxisText(graph, chart);
    CardAxes axes;
    axes.x = chart->LinearAxis(xmax - xmin, 1, 0);
    axes.y = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(axes.x, 0, 0, 1, 0, nullptr);
    chart->AxisLabels(axes.y, 1, 0, -1, 0, nullptr);
    chart->SetLineAttributes(0, 0, ScreenColour(chart, 4));
    chart->AddPlotA(card, ScreenColour(chart, 4), 0, 0);
    return axes;
}

QCObject* LineAcross(CExQCGraph* chart, QCAxis* x, QCAxis* y, double xmin, double xmax, double at,
                     const std::string& text, bool textRight)
{
    if (!chart || at == kMissingValue || !std::isfinite(at))
        return nullptr;
    QCObject* line = chart->AddLine(x, y, xmin, at, xmax, at);
    if (!text.empty()) {
        // Above its line where there is room; below it where it would meet a stroke bar, the
        // plot's top edge or another line's text.
        if (QCObject* label = chart->AddText(x, y, text, textRight ? xmax : xmin, at, textRight ? 10 : 8, 0))
            label->keepClear = true;
    }
    return line;
}

void RodStretchLine(CExQCGraph* chart, QCAxis* x, QCAxis* y, CDynTestAnalysis& analysis,
                    const CStrokeAnalysis& stroke, double ymax)
{
    if (!chart || !analysis.GetStretchOnSurfaceCard())
        return;
    // The constant has to be calculated before Kr is read.
    analysis.CalcCombinedStretchConstant();
    const double kr = analysis.GetKr();
    if (kr == kMissingValue || !(kr > 0.0))
        return;
    // The line is worked out in lbf and drawn in klbf. With Kr 200, a mean load of 10000 and a
    // mean position of 30, the intercept is 4000; for a top of 15 klbf the line ends at (15000 -
    // 4000) / 200 = 55 inches.
    const double intercept = stroke.GetMeanLoadBeforePeak() - kr * stroke.GetMeanPositionBeforePeak();  // lbf
    const double end = (ymax * 1000.0 - intercept) / kr;
    chart->SetLineAttributes(0, 0, 0);
    chart->AddLine(x, y, 0.0, intercept / 1000.0, end, ymax);
    chart->AddText(x, y, analysis.IsTubingUnanchored() ? "Kr & Kt" : "Kr", end, ymax, 10, 0);
}

void StrokeLandmarks(CExQCGraph* chart, QCAxis* x, QCAxis* y, double xmin, double xmax, double ymin, double ymax)
{
    if (!chart)
        return;
    const double span = xmax - xmin, height = ymax - ymin;
    chart->AddText(x, y, "BOTTOM", xmin, ymin, 0, 0);
    chart->AddText(x, y, "TOP", (xmin + xmax) / 2.0, ymin, 6, 0);
    chart->AddText(x, y, "BOTTOM", xmax, ymin, 2, 0);
    // Each bar covers a quarter of the width: on a range of 0 to 200 they run from 25 to 75 and
    // from 125 to 175.
    chart->AddBand(x, y, xmin + 0.125 * span, ymax + 0.05 * height, xmin + 0.375 * span, ymax, 0);
    chart->AddBand(x, y, xmin + 0.625 * span, ymax + 0.05 * height, xmin + 0.875 * span, ymax, 0);
}

} // namespace dyngraph
