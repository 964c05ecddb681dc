/*
 * Plots one stroke's motor current, or its power when the stroke's display choice is 1, against
 * the sample number. BuildGraph copies the chosen samples, scales the plot to them, then layers
 * the curve, the zero line, the stroke landmarks and, for current, the full-load line. With fewer
 * than two samples it writes a message on the page and draws no curve.
 */
#include "modules/dynamometer/graphs/power/CCurPwrGraph.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include "app/graphs/CExQCGraph.h"
#include "model/well/CWellData.h"

CCurPwrGraph::CCurPwrGraph(CDynTestAnalysis* analysis) : CDynGraph(analysis, 0.15, 0.05, 0.98, 0.9, 15) {}

void CCurPwrGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart)
        return;
    CStrokeAnalysis* stroke = m_pAnalysis ? m_pAnalysis->GetCurrentStroke() : nullptr;
    const bool power = stroke && stroke->GetPowerDisplay() == 1;
    std::vector<double> values;
    if (stroke && power) {
        // With power chosen there is no fallback to the current: missing power samples leave
        // values empty and end in the power message below.
        CPwrTestAnalysis* p = stroke->GetPowerAnalysis();
        if (p && p->GetPowerSamples() && p->GetSampleCount() > 0)
            values.assign(p->GetPowerSamples(), p->GetPowerSamples() + p->GetSampleCount());
    } else if (stroke && stroke->HasCurrentData()) {
        values = stroke->GetCurrentSamples();
    }
    // A single sample would put xmax at 0 and leave the x axis without width, so two are the
    // least. This return also leaves m_bBuilt as it was.
    if (values.size() < 2) {
        if (chart->IsPrintMode())
            chart->SetTextAttributes(m_text.colour, m_text.face, m_text.printSize > 0 ? m_text.printSize : 20, m_text.style);
        chart->AddPageText(power ? "NO POWER DATA AVAILABLE" : "NO CURRENT DATA AVAILABLE", 0.15, 0.5, 8, 0);
        return;
    }
    m_bBuilt = 1;
    std::vector<double> samples(values.size());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<double>(i);
    const double xmin = 0.0, xmax = samples.back();
    double ymin = 0.0, ymax = 1.0, ystep = 1.0;
    // The range is taken while values still holds the data, because Make is handed both vectors by
    // move.
    dyngraph::Range(values, ymin, ymax);
    NiceRange(ymin, ymax, ystep, 4, 6);
    QCStaticData* series = m_sets.Make(*this, chart, std::move(samples), std::move(values));
    chart->ScalePlotArea(xmin, ymin, xmax, ymax);
    chart->SetAxesIntercepts(xmin, ymin);
    dyngraph::ApplyAxisText(*this, chart);
    QCAxis* x = chart->LinearAxis(xmax - xmin, 1, 0);
    QCAxis* y = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(y, 1, 0, 1, 0, nullptr);
    chart->SetLineAttributes(0, 0, dyngraph::ScreenColour(chart, 4));
    chart->AddPlotA(series, dyngraph::ScreenColour(chart, 4), 0, 0);
    chart->SetLineAttributes(2, 0, 0);
    if (ymin < 0.0)
        dyngraph::LineAcross(chart, x, y, xmin, xmax, 0.0, "", false);
    chart->SetLineAttributes(0, 0, 0);
    dyngraph::StrokeLandmarks(chart, x, y, xmin, xmax, ymin, ymax);
    // m_pAnalysis needs no check here: values came from a stroke, and only a non-null analysis
    // yields one.
    const CWellData* well = m_pAnalysis->GetWellData();
    if (!power && well && well->m_pdoFullLoadAmps != kMissingValue) {
        chart->SetLineAttributes(1, 0, 0);
        dyngraph::LineAcross(chart, x, y, xmin, xmax, well->m_pdoFullLoadAmps, "  Full Load Amps", false);
    }
    chart->SetLineAttributes(0, 0, 0);
    if (chart->IsPrintMode())
        chart->AxisTitle(y, 1, power ? "Power (KW)" : "Current (Amps)");
}
