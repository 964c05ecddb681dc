/*
 * Plots shot depth against elapsed minutes, with the deepest value at the bottom, and adds up to
 * two horizontal bound lines. CollectPoints selects the shots, and the virtual ShotDepth and
 * GetBounds let a derived graph change the depth and the bounds while the drawing stays the same.
 * BuildGraph widens the depth range to hold the bounds before scaling, then keeps the plotted
 * buffers by page mode until FreeData.
 */
#include "modules/transient/graphs/CLLTGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "model/MissingValue.h"
#include "modules/transient/series/CLLTMgr.h"
#include "modules/transient/shots/CLLTShotEntry.h"
#include "modules/transient/analysis/CLLTTestAnalysis.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>

// The set is made from pointers into the two vectors, so they are stored with it and filled first.
struct CLLTGraph::OwnedSet {
    std::vector<double> x, y;
    std::unique_ptr<QCStaticData> set;
};

CLLTGraph::CLLTGraph(CLLTTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.15, 0.05, 0.85, 0.8, 15);
}

CLLTGraph::~CLLTGraph() = default;

void CLLTGraph::FreeData(int mode)
{
    m_sets.erase(mode);
}

void CLLTGraph::CollectPoints(std::vector<double>& minutes, std::vector<double>& depths) const
{
    minutes.clear();
    depths.clear();
    // A null analysis counts as no shots, so the code after the next check can use the pointer
    // freely.
    const int n = m_pAnalysis ? m_pAnalysis->GetShotCount() : 0;
    if (n <= 1)
        return;
    // The window counts back from the newest shot: 30 shots with a display count of 12 start at
    // index 18, and a count of 50 is held at 0. Omitted shots inside the window still use up
    // places, so fewer points than the count may be drawn.
    const int first = m_pAnalysis->m_bDisplayWindow == 1 ? std::max(n - m_pAnalysis->m_nShotDisplayCount, 0) : 0;
    for (int i = first; i < n; ++i) {
        const CLLTShotEntry* shot = m_pAnalysis->GetShotEntry(i);
        if (!shot || shot->IsOmitted())
            continue;
        const double depth = ShotDepth(*shot);
        if (depth == kMissingValue)
            continue;
        minutes.push_back(shot->GetElapsedMinutes());
        depths.push_back(depth);
    }
    // Skipped shots can leave a single point even when the test has more, so the minimum is
    // checked again here; callers get either none or at least two.
    if (minutes.size() < 2) {
        minutes.clear();
        depths.clear();
    }
}

double CLLTGraph::ShotDepth(const CLLTShotEntry& shot) const
{
    return shot.GetDepthToLiquid(false);
}

CLLTGraph::Bounds CLLTGraph::GetBounds() const
{
    const CLLTMgr* mgr = CLLTMgr::GetLLTMgr();
    // Without a manager or a current alarm both bounds come back missing and the levels are drawn
    // alone. Depth grows with the value, so the alarm's low bound is the shallow one.
    const CAlarm* alarm = mgr ? mgr->GetAlarm() : nullptr;
    if (!alarm)
        return {kMissingValue, kMissingValue, {}};
    return {alarm->GetLowBound(), alarm->GetHighBound(), alarm->GetName()};
}

void CLLTGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart)
        return;
    auto owned = std::make_unique<OwnedSet>();
    CollectPoints(owned->x, owned->y);
    if (owned->x.empty())
        return;
    const Bounds bounds = GetBounds();
    const double shallow = bounds.shallow;
    const double deep = bounds.deep;

    double xmin = *std::min_element(owned->x.begin(), owned->x.end());
    double xmax = *std::max_element(owned->x.begin(), owned->x.end());
    double xstep = 0.0;
    AutoScale(xmin, xmax, xstep, 0, 0, 1, 1);
    double ymin = *std::min_element(owned->y.begin(), owned->y.end());
    double ymax = *std::max_element(owned->y.begin(), owned->y.end());
    // Both bounds lie on the plot, whichever side of the levels each one is: a shallow bound
    // below every level (or a deep one above them) would otherwise be drawn outside it.
    for (const double bound : {shallow, deep})
        if (bound != kMissingValue) {
            // Levels from 4000 to 4200 with bounds 3500 and 4100 give 3500 to 4200; the deep bound
            // already lies inside and changes nothing.
            ymin = std::min(ymin, bound);
            ymax = std::max(ymax, bound);
        }
    double ystep = 0.0;
    AutoScale(ymin, ymax, ystep, 0, 0, 1, 1);
    // Top is the smaller depth, the reverse of a plot whose values grow upward.
    m_dTop = ymin;
    m_dBottom = ymax;

    // Depth grows downward: the deepest value at the bottom.
    chart->ScalePlotArea(xmin, ymax, xmax, ymin);
    // The axes cross at the largest depth, which is the bottom edge here, so the time axis runs
    // along the bottom.
    chart->SetAxesIntercepts(xmin, ymax);
    ApplyTextAttributes(chart);
    if (chart->IsPrintMode())
        chart->SetTextAttributes(0, "Arial", GetTextAttributes().size, 0);
    QCAxis* xAxis = chart->LinearAxis(xstep, 1, 0);
    QCAxis* yAxis = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(xAxis, 0, 0, -1, 0, nullptr);
    chart->AxisLabels(yAxis, 1, 0, -1, 0, nullptr);
    owned->set = std::make_unique<QCStaticData>(owned->x.data(), owned->y.data(), static_cast<int32_t>(owned->x.size()));
    chart->AddPlotB(owned->set.get(), 1, 6, 4, 4, 1, 1);
    chart->AxisTitle(xAxis, 0, "Time (min)");
    chart->AxisTitle(yAxis, 1, "Liquid Level (ft)");
    // The label joins the word and the bounds' name, as in "Shallow Depth Alarm Bound", and starts
    // one x step in from the left edge.
    auto bound = [&](double depth, const char* word) {
        if (depth == kMissingValue)
            return;
        // The colour follows the first letter of the word: S gives 2 and others give 1, so
        // rewording a label can change its line's colour.
        chart->SetLineAttributes(1, 1, word[0] == 'S' ? 2 : 1);
        chart->AddLine(xAxis, yAxis, xmin, depth, xmax, depth);
        // Above its line; on the plot's top edge it goes below the line instead.
        if (QCObject* label = chart->AddText(xAxis, yAxis, std::string(word) + " " + bounds.name + " Alarm Bound",
                                             xmin + xstep, depth, 8, 0))
            label->keepClear = true;
    };
    bound(shallow, "Shallow");
    bound(deep, "Deep");
    chart->SetLineAttributes(0, 0, 0);
    m_sets[chart->GetMode()].push_back(std::move(owned));
}
