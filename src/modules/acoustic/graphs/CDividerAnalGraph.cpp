/*
 * Plots the depth window samples of the analysis against their times and lays evenly spaced
 * upright marks over them. BuildGraph fixes the vertical span of the marks and stores it, so
 * MoveDividerMarks can later shift them sideways from the current start and spacing without a
 * rebuild. With no samples only the frame is drawn and there are no marks to move.
 */
#include "modules/acoustic/graphs/CDividerAnalGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

CDividerAnalGraph::CDividerAnalGraph(CQFTestAnalysis* analysis) : CAcuGraph(analysis)
{
    SetPlotAreaFractions(0.0, 0.08, 1.0, 0.95, 15);
}

void CDividerAnalGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    CQFTestAnalysis& a = *m_pAnalysis;
    const bool keep = KeepsHandles(chart);
    const CQFTestAnalysis::Depth& d = a.m_Depth;
    // The two vectors may differ in length; the shorter one sets the count, which keeps both
    // copies within bounds.
    const size_t count = std::min(d.window.size(), d.windowTime.size());
    QCStaticData* set = nullptr;
    double x1 = 0.0;
    if (count > 0) {
        set = MakeDataSet(chart, std::vector<double>(d.windowTime.begin(), d.windowTime.begin() + static_cast<std::ptrdiff_t>(count)),
                          std::vector<double>(d.window.begin(), d.window.begin() + static_cast<std::ptrdiff_t>(count)));
        double hi = 0;
        set->GetXRange(x1, hi);
    }
    // The width follows the configured window length, at least 1, and not the last time in the
    // data.
    const double x2 = x1 + std::max(d.windowLength, 1);
    double ymax = 0, ymin = 0, range = 0;
    a.GetDividerScaleRange(0, ymax, ymin, range);
    // The negated comparison also catches a range that is not a number, which a plain "less than"
    // would let through.
    if (!(range >= 1e-7))
        ymax = 0.1, ymin = -0.1, range = 0.2;
    chart->ScalePlotArea(x1, ymin, x2, ymax);
    chart->SetAxesIntercepts(x1, ymin);
    ApplyAxisText(chart);
    QCAxis* xAxis = chart->LinearAxis(x2 - x1, 1, 0);
    chart->SetAxisOption(xAxis, 0);
    QCAxis* yAxis = chart->LinearAxis(range, 1, 1);
    chart->SetAxisOption(yAxis, 0);
    m_bBuilt = 1;
    m_dMarkY1 = ymin + 0.5 * range;
    m_dMarkY2 = ymax;
    std::array<QCObject*, kMarks> marks{};
    if (set) {
        chart->SetLineAttributes(0, 0, ScreenColour(chart, 1));
        chart->AddPlotA(set, ScreenColour(chart, 1), 0, 1);
        chart->SetLineAttributes(0, 1, 0);
        const double s = a.GetDividerStart(), sp = a.GetDividerSpacing();
        for (int i = 0; i < kMarks; ++i)
            marks[static_cast<size_t>(i)] = chart->AddLine(xAxis, yAxis, s + i * sp, m_dMarkY1, s + i * sp, m_dMarkY2);
    }
    if (keep)
        m_marks = marks;
}

void CDividerAnalGraph::MoveDividerMarks()
{
    CExQCGraph* chart = GetChart();
    // The marks are created all together or not at all, so testing the first is enough.
    if (!chart || !m_marks[0])
        return;
    const double s = m_pAnalysis->GetDividerStart(), sp = m_pAnalysis->GetDividerSpacing();
    // Start 100 and spacing 40 put the first mark at 100 and the last at 100 + 10 * 40 = 500.
    for (int i = 0; i < kMarks; ++i)
        chart->MoveObject(m_marks[static_cast<size_t>(i)], s + i * sp, m_dMarkY1, s + i * sp, m_dMarkY2);
    chart->UpdateChart();
}
