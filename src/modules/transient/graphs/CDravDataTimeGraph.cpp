/*
 * Plots one shot value over elapsed minutes, if wanted with a second one on a right-hand axis, and
 * lets a press change the selected shot. BuildGraph collects usable and omitted points through
 * CollectSeries, draws the left side and then the right, and keeps the points in m_sets under the
 * chart's mode until FreeData drops them. It also stores the left limits and, on screen, the
 * selection line for MoveSelectionLine. A press runs from OnGraphLButtonDown through SelectAt and
 * ShotAt to the manager, then moves the line and refills the owner page.
 */
#include "modules/transient/graphs/CDravDataTimeGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/series/CDravMgr.h"
#include "modules/transient/sheet/CDravRawDataDispPage.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>
#include <cmath>

namespace {

// Two of the value types passed to CShotEntry::GetValue are drawn specially: 2 has its range
// opened up when nearly flat, and 7 has its axis turned over so that depth grows downward.
constexpr int kCasingPressure = 2;
constexpr int kDepthToLiquid = 7;

} // namespace

// Keeps the point vectors together with the data set made on their buffers. It is held by
// unique_ptr, so handing it on to m_sets leaves the vectors where they are.
struct CDravDataTimeGraph::OwnedSet {
    std::vector<double> x, y;
    std::unique_ptr<QCStaticData> set;
};

CDravDataTimeGraph::CDravDataTimeGraph(CDRAVTestAnalysis* analysis) : m_pAnalysis(analysis)
{
    SetPlotAreaFractions(0.15, 0.05, 0.85, 0.9, 15);
    const int n = analysis ? analysis->GetShotCount() : 0;
    if (n > 0) {
        m_dRangeStart = analysis->GetShotEntry(0)->GetElapsedMinutes();
        m_dRangeEnd = analysis->GetShotEntry(n - 1)->GetElapsedMinutes();
    }
}

CDravDataTimeGraph::~CDravDataTimeGraph() = default;

void CDravDataTimeGraph::FreeData(int mode)
{
    m_sets.erase(mode);
}

void CDravDataTimeGraph::CollectSeries(int type, bool omitted, std::vector<double>& x, std::vector<double>& y) const
{
    x.clear();
    y.clear();
    const int n = m_pAnalysis ? m_pAnalysis->GetShotCount() : 0;
    // Type 0 selects no value, so as the right-hand type it gives an empty series and BuildGraph
    // leaves out the right axis.
    if (n <= 1 || type == 0)
        return;
    for (int i = 0; i < n; ++i) {
        const CShotEntry* s = m_pAnalysis->GetShotEntry(i);
        if (!s || s->IsPreShot() || s->IsOmitted() != omitted)
            continue;
        const double v = s->GetValue(type);
        if (v == kMissingValue)
            continue;
        x.push_back(s->GetElapsedMinutes());
        y.push_back(v);
    }
    // One usable point makes no curve and is dropped, which BuildGraph then treats as no data.
    // Omitted points are drawn unjoined, so a single one is kept.
    if (!omitted && x.size() < 2) {
        x.clear();
        y.clear();
    }
}

void CDravDataTimeGraph::WidenRange(int type, double& low, double& high, double& step, int maxSteps)
{
    const double span = high - low;
    // Casing pressures from 100.0 to 100.1 have a span of 0.1, so the range becomes 99.0 to 101.1
    // before NiceRange sees it, and small noise does not fill the whole height.
    if (type == kCasingPressure && span < 0.2) {
        low -= 10.0 * span;
        high += 10.0 * span;
    }
    NiceRange(low, high, step, 4, maxSteps);
}

void CDravDataTimeGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart || !m_pAnalysis)
        return;
    const bool screen = !chart->IsPrintMode();
    // The selection line and the axis flags describe the screen graph, so a print build leaves
    // them alone.
    if (screen) {
        m_pSelectionLine = nullptr;
        m_bLeftInverted = false;
        m_bRightAxis = false;
    }
    auto make = [](int type, bool omitted, const CDravDataTimeGraph& g) {
        auto set = std::make_unique<OwnedSet>();
        g.CollectSeries(type, omitted, set->x, set->y);
        set->set = std::make_unique<QCStaticData>(set->x.data(), set->y.data(), static_cast<int32_t>(set->x.size()));
        return set;
    };
    auto left = make(m_nLeft, false, *this);
    // The left series is required: without it nothing is drawn, even if the right one has points.
    if (left->x.empty())
        return;
    auto leftOmitted = make(m_nLeft, true, *this);
    auto right = make(m_nRight, false, *this);
    auto rightOmitted = make(m_nRight, true, *this);

    const int n = m_pAnalysis->GetShotCount();
    // While all shots are shown, the range members follow the first and last shot, because ShotAt
    // compares a press with them.
    if (!m_bRangeShown && n > 0) {
        m_dRangeStart = m_pAnalysis->GetShotEntry(0)->GetElapsedMinutes();
        m_dRangeEnd = m_pAnalysis->GetShotEntry(n - 1)->GetElapsedMinutes();
    }
    double xmin = 0.0, xmax = *std::max_element(left->x.begin(), left->x.end());
    for (const auto* o : {leftOmitted.get(), rightOmitted.get()})
        if (!o->x.empty())
            xmax = std::max(xmax, *std::max_element(o->x.begin(), o->x.end()));
    if (m_bRangeShown) {
        xmin = m_dRangeStart;
        xmax = m_dRangeEnd;
    }
    double xstep = 0.0;
    NiceRange(xmin, xmax, xstep, 4, 7);

    // Series a must not be empty, as its smallest and largest values are read unchecked; the left
    // and right usable series are both tested before the call. The omitted series b may be empty.
    auto range = [](const OwnedSet& a, const OwnedSet& b, double& low, double& high) {
        low = *std::min_element(a.y.begin(), a.y.end());
        high = *std::max_element(a.y.begin(), a.y.end());
        if (!b.y.empty()) {
            low = std::min(low, *std::min_element(b.y.begin(), b.y.end()));
            high = std::max(high, *std::max_element(b.y.begin(), b.y.end()));
        }
    };
    double ylow = 0.0, yhigh = 0.0, ystep = 0.0;
    range(*left, *leftOmitted, ylow, yhigh);
    WidenRange(m_nLeft, ylow, yhigh, ystep, 7);
    // Giving the high value as the lower edge turns the axis over. The intercept has to follow it,
    // so that the x axis stays at the bottom, where yhigh now lies.
    const bool invert = m_nLeft == kDepthToLiquid;
    if (invert)
        chart->ScalePlotArea(xmin, yhigh, xmax, ylow);
    else
        chart->ScalePlotArea(xmin, ylow, xmax, yhigh);
    chart->SetAxesIntercepts(xmin, invert ? yhigh : ylow);
    ApplyTextAttributes(chart);
    if (!screen) {
        chart->SetTextAttributes(0, "Arial", GetTextAttributes().size, 0);
        auto name = [](int type) { return type == 0 ? std::string(" ") : CShotEntry::GetShotValueName(type, false); };
        chart->GraphTitle(name(m_nLeft) + ", " + name(m_nRight) + " vs Time");
    }
    QCAxis* xAxis = chart->LinearAxis(xstep, 1, 0);
    QCAxis* yAxis = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(xAxis, 0, 0, -1, 0, nullptr);
    chart->AxisLabels(yAxis, 1, 0, -1, 0, nullptr);
    const CShotEntry* selected = m_pAnalysis->GetShotEntry(m_pAnalysis->GetSelectedShotIndex());
    if (screen && selected) {
        const double at = selected->GetElapsedMinutes();
        chart->SetLineAttributes(1, 1, 2);
        m_pSelectionLine = chart->AddLine(xAxis, yAxis, at, ylow, at, yhigh);
        chart->SetLineAttributes(0, 0, 0);
    }
    if (!leftOmitted->x.empty())
        chart->AddPlotB(leftOmitted->set.get(), 3, 6, 8, 8, 0, 1);
    chart->AddPlotB(left->set.get(), 2, 5, 1, 1, 1, 1);
    chart->AxisTitle(xAxis, 0, "Time (min)");
    chart->AxisTitle(yAxis, 1, CShotEntry::GetShotValueName(m_nLeft, true));
    m_dLeftLow = ylow;
    m_dLeftHigh = yhigh;
    if (screen)
        m_bLeftInverted = invert;

    if (!right->x.empty()) {
        double rlow = 0.0, rhigh = 0.0, rstep = 0.0;
        range(*right, *rightOmitted, rlow, rhigh);
        WidenRange(m_nRight, rlow, rhigh, rstep, 6);
        const bool rinvert = m_nRight == kDepthToLiquid;
        // The right-hand series gets a scaling of its own, with the same x limits so that both
        // series line up in time. Its axis crosses at xmax, the right edge.
        if (rinvert)
            chart->ScalePlotArea(xmin, rhigh, xmax, rlow);
        else
            chart->ScalePlotArea(xmin, rlow, xmax, rhigh);
        chart->SetAxesIntercepts(xmax, rinvert ? rhigh : rlow);
        QCAxis* rAxis = chart->LinearAxis(rstep, 1, 1);
        chart->AxisLabels(rAxis, 2, 0, -1, 0, nullptr);
        if (!rightOmitted->x.empty())
            chart->AddPlotB(rightOmitted->set.get(), 6, 6, 8, 8, 0, 1);
        chart->AddPlotB(right->set.get(), 4, 5, 4, 4, 1, 1);
        chart->AxisTitle(rAxis, 2, CShotEntry::GetShotValueName(m_nRight, true));
        if (screen)
            m_bRightAxis = true;
    }
    // Ownership passes to the list of this mode, so the points outlive this call until FreeData is
    // called for the mode. The early returns above come before the chart has been given a data
    // set.
    auto& sets = m_sets[chart->GetMode()];
    for (auto* owned : {&left, &leftOmitted, &right, &rightOmitted})
        sets.push_back(std::move(*owned));
}

void CDravDataTimeGraph::MoveSelectionLine()
{
    CExQCGraph* chart = GetChart();
    const CShotEntry* s = m_pAnalysis ? m_pAnalysis->GetShotEntry(m_pAnalysis->GetSelectedShotIndex()) : nullptr;
    if (!chart || !m_pSelectionLine || !s)
        return;
    const double at = s->GetElapsedMinutes();
    chart->MoveObject(m_pSelectionLine, at, m_dLeftLow, at, m_dLeftHigh);
    chart->UpdateChart();
}

void CDravDataTimeGraph::CenterRange()
{
    const int n = m_pAnalysis ? m_pAnalysis->GetShotCount() : 0;
    if (n <= 0)
        return;
    const int s = std::clamp(m_pAnalysis->GetSelectedShotIndex(), 0, n - 1);
    // With 20 shots, a range size of 5 and shot 10 selected, half is 2 and the range runs from
    // shot 8 to shot 12. Near an end it is cut and not shifted: shot 1 gives shots 0 to 3.
    const int half = m_nRangeSize / 2;
    m_dRangeStart = m_pAnalysis->GetShotEntry(std::max(0, s - half))->GetElapsedMinutes();
    m_dRangeEnd = m_pAnalysis->GetShotEntry(std::min(n - 1, s + half))->GetElapsedMinutes();
    m_bRangeShown = 1;
}

int CDravDataTimeGraph::ShotAt(double x) const
{
    const int n = m_pAnalysis ? m_pAnalysis->GetShotCount() : 0;
    if (n <= 0)
        return -1;
    auto minutes = [this](int i) { return m_pAnalysis->GetShotEntry(i)->GetElapsedMinutes(); };
    auto exactly = [&](double at) {
        for (int i = 0; i < n; ++i)
            if (minutes(i) == at)
                return i;
        return -1;
    };
    // A press at or beyond an end of the range picks the shot at that end. The ends are copied
    // from shot times, so an exact comparison can find them; if none matches, the search below
    // decides.
    if (x >= m_dRangeEnd)
        if (const int i = exactly(m_dRangeEnd); i >= 0)
            return i;
    if (x <= m_dRangeStart)
        if (const int i = exactly(m_dRangeStart); i >= 0)
            return i;
    int i = 0;
    // Stops at the first shot not earlier than x, which relies on the shots being in time order.
    // With shots at 10 and 20 minutes and x at 14, the distances are 6 and 4, so the earlier shot
    // wins; it also wins a tie at 15.
    while (i < n && minutes(i) < x)
        ++i;
    if (i == 0)
        return 0;
    if (i == n)
        return n - 1;
    return minutes(i) - x < x - minutes(i - 1) ? i : i - 1;
}

void CDravDataTimeGraph::SelectAt(double x)
{
    const int shot = ShotAt(x);
    CDravMgr* mgr = CDravMgr::GetDravMgr();
    if (shot < 0 || !mgr)
        return;
    // The selection has to change before the line moves, as MoveSelectionLine reads the selected
    // index from the analysis.
    mgr->SelectShot(shot);
    MoveSelectionLine();
    if (m_pOwnerPage)
        m_pOwnerPage->FillValues();
}

int CDravDataTimeGraph::OnGraphLButtonDown()
{
    CExQCGraph* chart = GetChart();
    // Only x matters for a press, and both scalings share their x limits, so the first scale is
    // enough even when a right axis is drawn.
    const QCScale* first = chart && !chart->GetScales().empty() ? chart->GetScales().front().get() : nullptr;
    double x = 0.0, y = 0.0;
    if (chart && chart->GetPressPosition(first, x, y))
        SelectAt(x);
    return 1;
}
