/*
 * Plots one of the stroke's two mechanical torque arrays against the sample index, chosen by the
 * mode given to the constructor. BuildGraph settles the data first, including an optional torque
 * from the power samples, then widens the y range to hold both curves and the gearbox rating, and
 * draws last. When the torque array is missing or empty, a message takes the place of the plot and
 * the graph is not marked built.
 */
#include "modules/dynamometer/graphs/stroke/CTorqueGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "model/well/CBeamPump.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include <algorithm>

CTorqueGraph::CTorqueGraph(CDynTestAnalysis* analysis, int mode)
    : CDynGraph(analysis, 0.2, 0.05, 0.98, 0.95, 15), m_nMode(mode)
{
}

void CTorqueGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart)
        return;
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    const std::vector<double>* torque = nullptr;
    // Points at the stroke's own array without copying it; a stroke of fewer than two samples is
    // treated like one without torque.
    if (stroke && stroke->GetCount() >= 2)
        torque = m_nMode == kBalanced ? &stroke->GetBalancedTorque() : &stroke->GetExistingTorque();
    if (!torque || torque->empty()) {
        if (chart->IsPrintMode())
            chart->SetTextAttributes(0, "Arial", 18, 1);
        chart->AddPageText(kNotPossible, 0.03, 0.5, 8, 0);
        return;
    }
    m_bBuilt = 1;
    std::vector<double> samples(torque->size());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<double>(i);
    // Existing mode overlays the torque worked out from the stroke's power samples.
    std::vector<double> powerTorque;
    // Balanced mode, an overlay setting other than 1 or a stroke without power data leaves
    // powerTorque empty, and that emptiness later skips the second curve and its legend.
    if (m_nMode == kExisting && m_pAnalysis->GetOverlayPower() == 1 && stroke->HasPowerData()) {
        const CPwrTestAnalysis* power = stroke->GetPowerAnalysis();
        if (power && power->GetMeasuredTorque())
            powerTorque.assign(power->GetMeasuredTorque(), power->GetMeasuredTorque() + power->GetMeasuredTorqueCount());
    }
    double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0, ystep = 1.0;
    dyngraph::Range(samples, xmin, xmax);
    dyngraph::Range(*torque, ymin, ymax);
    double low = 0.0, high = 0.0;
    // The range becomes the union of both curves: mechanical torque from -50 to 300 and power
    // torque from -80 to 280 give -80 to 300.
    if (dyngraph::Range(powerTorque, low, high)) {
        ymin = std::min(ymin, low);
        ymax = std::max(ymax, high);
    }
    if (!(xmax > xmin))
        xmax = xmin + 1.0;
    const CWellData* well = m_pAnalysis->GetWellData();
    const double rating = well ? well->GetBeamPump().GetGearboxRating() : kMissingValue;
    // The rating is a thousand times the axis unit, so 320000 counts as 320. It can raise the top,
    // which keeps its line inside the plot, but it never lowers it.
    if (rating != kMissingValue && rating / 1000.0 > ymax)
        ymax = rating / 1000.0;
    NiceRange(ymin, ymax, ystep, 4, 6);
    QCStaticData* series = m_sets.Make(*this, chart, std::move(samples), *torque);
    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    dyngraph::ApplyAxisText(*this, chart);
    QCAxis* x = chart->LinearAxis(xmax - xmin, 1, 0);
    QCAxis* y = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(y, 1, 0, 1, 0, nullptr);
    chart->SetLineAttributes(0, 0, dyngraph::ScreenColour(chart, 2));
    chart->AddPlotA(series, dyngraph::ScreenColour(chart, 2), 0, 0);
    chart->SetLineAttributes(2, 0, 0);
    // Zero needs a line of its own when the range dips below it; with ymin at 0 the bottom of the
    // plot already marks it.
    if (ymin < 0.0)
        dyngraph::LineAcross(chart, x, y, xmin, xmax, 0.0, "", false);
    if (rating != kMissingValue)
        dyngraph::LineAcross(chart, x, y, xmin, xmax, rating / 1000.0, "  GBX", false);
    if (!powerTorque.empty()) {
        // The sample numbers have to be made before powerTorque is moved into the data set, since
        // its size is not to be relied on afterwards. They start at 0 like the mechanical ones, so
        // a shorter power record ends earlier along x.
        std::vector<double> at(powerTorque.size());
        for (size_t i = 0; i < at.size(); ++i)
            at[i] = static_cast<double>(i);
        QCStaticData* overlay = m_sets.Make(*this, chart, std::move(at), std::move(powerTorque));
        chart->SetLineAttributes(0, 0, dyngraph::ScreenColour(chart, 4));
        chart->AddPlotA(overlay, dyngraph::ScreenColour(chart, 4), 0, 0);
        // The legend low in the plot: a stroke of each pen with its name.
        const double l = 0.15 * (xmax - xmin), c = ymin + 0.08 * (ymax - ymin), h = 0.96 * c;
        const double middle = (xmin + xmax) / 2.0;
        // For x from 0 to 200, l is 30: the mechanical pen stroke runs from 9 to 39 with its name
        // at 45, and the power one from 100 to 130 with its name at 136.
        chart->SetLineAttributes(0, 2, dyngraph::ScreenColour(chart, 2));
        chart->AddLine(x, y, xmin + 0.3 * l, h, xmin + 1.3 * l, h);
        chart->AddText(x, y, "Mechanical", xmin + 1.5 * l, c, 0, 0);
        chart->SetLineAttributes(0, 2, dyngraph::ScreenColour(chart, 4));
        chart->AddLine(x, y, middle, h, middle + l, h);
        chart->AddText(x, y, "Power", middle + 1.2 * l, c, 0, 0);
    }
    chart->SetLineAttributes(0, 0, 0);
    if (chart->IsPrintMode()) {
        chart->GraphTitle(m_nMode == kBalanced ? "Net Torque Balanced" : "Net Torque Existing");
        chart->AxisTitle(y, 1, "Torque (K-in-lbs)");
    }
}
