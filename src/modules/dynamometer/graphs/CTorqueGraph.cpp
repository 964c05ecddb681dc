/*
 * Plots the net gearbox torque of the current stroke, balanced or existing by m_nMode, against the
 * sample number, with the gearbox rating as a reference line. BuildGraph picks the torque array
 * first and shows a text on the page when there is none. Otherwise it sets the range from the data
 * and the rating, then draws.
 */
#include "modules/dynamometer/graphs/CTorqueGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "model/CBeamPump.h"
#include "model/CWellData.h"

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
    // With fewer than two samples torque stays null, which leads to the text below.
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
    // These limits stand when Range finds no usable value, so the plot still has an extent.
    double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0, ystep = 1.0;
    dyngraph::Range(samples, xmin, xmax);
    dyngraph::Range(*torque, ymin, ymax);
    if (!(xmax > xmin))
        xmax = xmin + 1.0;
    const CWellData* well = m_pAnalysis->GetWellData();
    const double rating = well ? well->GetBeamPump().GetGearboxRating() : kMissingValue;
    // The rating is divided by 1000 to match the K-in-lbs axis: 228000 becomes 228 and raises the
    // top if the torque stays below it.
    if (rating != kMissingValue && rating / 1000.0 > ymax)
        ymax = rating / 1000.0;
    NiceRange(ymin, ymax, ystep, 4, 6);
    // The samples are moved away here, so their range has to be taken before this call.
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
    // A zero line is needed only when the range goes below zero, as the x axis crosses at ymin and
    // not at zero.
    if (ymin < 0.0)
        dyngraph::LineAcross(chart, x, y, xmin, xmax, 0.0, "", false);
    if (rating != kMissingValue)
        dyngraph::LineAcross(chart, x, y, xmin, xmax, rating / 1000.0, "  GBX", false);
    chart->SetLineAttributes(0, 0, 0);
    if (chart->IsPrintMode()) {
        chart->GraphTitle(m_nMode == kBalanced ? "Net Torque Balanced" : "Net Torque Existing");
        chart->AxisTitle(y, 1, "Torque (K-in-lbs)");
    }
}
