/*
 * Draws build-up pressure against a logarithmic abscissa, with the fit window and the fitted line,
 * for either of two methods that differ in axis direction, titles and where a window is stored.
 * BuildGraph reads the method's results, records the plot's range and, for the screen, the
 * rectangle and line elements. A drag runs from the press handler to the release handler and on to
 * SetWindowFromCorners, which clamps to the recorded range, stores the window through the derived
 * class and then refreshes the page. A build must therefore come before a drag.
 */
#include "modules/transient/graphs/CDravSemiLogGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/sheet/CDravSemiLogPage.h"
#include "modules/transient/analysis/CSemiLogAnalysis.h"
#include "modules/transient/graphs/PlotClip.h"
#include "platform/chart/QCStaticData.h"

#include <algorithm>
#include <cmath>


// The set is made from pointers into x and y, so the three are kept together and the vectors are
// not resized once it exists.
struct CDravSemiLogGraph::OwnedSet {
    std::vector<double> x, y;
    std::unique_ptr<QCStaticData> set;
};

CDravSemiLogGraph::CDravSemiLogGraph(CDRAVTestAnalysis* analysis, CSemiLogAnalysis& method)
    : m_pAnalysis(analysis), m_Method(method)
{
    SetPlotAreaFractions(0.15, 0.05, 0.85, 0.9, 15);
}

CDravSemiLogGraph::~CDravSemiLogGraph() = default;

void CDravSemiLogGraph::FreeData(int mode)
{
    m_sets.erase(mode);
}

void CDravSemiLogGraph::BuildGraph(CExQCGraph* chart)
{
    if (!chart)
        return;
    const bool screen = !chart->IsPrintMode();
    // Only the screen's elements are recorded. Clearing them before the early returns leaves
    // ShowFitRect with nothing to act on when no points are drawn.
    if (screen) {
        m_pFitRect = nullptr;
        m_pFitLine = nullptr;
    }
    const CSemiLogAnalysis& s = m_Method;
    if (s.m_dFloor == kMissingValue || s.m_dCeiling == kMissingValue || s.m_nPoints <= 0)
        return;
    auto owned = std::make_unique<OwnedSet>();
    const int n = std::min<int>(s.m_nPoints, static_cast<int>(std::min(s.m_X.size(), s.m_BHP.size())));
    owned->x.assign(s.m_X.begin(), s.m_X.begin() + n);
    owned->y.assign(s.m_BHP.begin(), s.m_BHP.begin() + n);
    if (owned->x.empty())
        return;

    const double low = std::pow(10.0, s.m_dFloor), high = std::pow(10.0, s.m_dCeiling);
    // Horner runs from the large ratio down to the small one: a floor of 0 and a ceiling of 3 give
    // left 1000 and right 1. Code that needs ordered limits has to sort these two first.
    const double left = s.IsHorner() ? high : low;
    const double right = s.IsHorner() ? low : high;
    double ymin = *std::min_element(owned->y.begin(), owned->y.end());
    double ymax = *std::max_element(owned->y.begin(), owned->y.end());
    double ystep = 0.0;
    // Equal pressures would give a range of no height, so it is opened by one unit each way: 2500
    // throughout becomes 2499 to 2501 before NiceRange sees it.
    if (ymax - ymin < 1e-9) {
        ymin -= 1.0;
        ymax += 1.0;
    }
    NiceRange(ymin, ymax, ystep, 4, 7);
    m_dLeftX = left;
    m_dRightX = right;
    m_dBottomY = ymin;
    m_dTopY = ymax;

    chart->ScalePlotArea(left, ymin, right, ymax, QCScaleType::Log, QCScaleType::Linear);
    chart->SetAxesIntercepts(left, ymin);
    ApplyTextAttributes(chart);
    if (!screen) {
        chart->SetTextAttributes(0, "Arial", GetTextAttributes().size, 0);
        chart->GraphTitle(PrintTitle());
    }
    QCAxis* xAxis = chart->LogAxis(1, 0);
    QCAxis* yAxis = chart->LinearAxis(ystep, 1, 1);
    chart->AxisLabels(xAxis, 0, 0, -1, 0, nullptr);
    chart->AxisLabels(yAxis, 1, 0, -1, 0, nullptr);
    owned->set = std::make_unique<QCStaticData>(owned->x.data(), owned->y.data(), static_cast<int32_t>(owned->x.size()));
    chart->AddPlotB(owned->set.get(), 2, 5, 1, 1, 1, 1);

    QCObject* rect = nullptr;
    const double wl = s.GetWindowLeft(), wr = s.GetWindowRight();
    // A window with one edge missing gets no rectangle at all, and rect stays null. A complete
    // window is added even when it is hidden, so ShowFitRect can reveal it without a rebuild.
    if (wl != kMissingValue && wr != kMissingValue && s.m_Window.lower != kMissingValue &&
        s.m_Window.upper != kMissingValue) {
        chart->SetLineAttributes(1, 1, 2);
        rect = chart->AddRectangle(xAxis, yAxis, wl, s.m_Window.lower, wr, s.m_Window.upper);
        chart->ShowObject(rect, s.m_bShowFitWindow ? 1 : 0);
    }
    chart->SetLineAttributes(0, 2, 4);
    // The fitted line, as much of it as lies on the plot.
    double x1 = s.m_dLineStartX, y1 = s.m_dLineStartY, x2 = s.m_dLineEndX, y2 = s.m_dLineEndY;
    // When the fit is missing or lies wholly off the plot, a line of no length at the lower left
    // corner is added in its place.
    QCObject* line = nullptr;
    if (x1 != kMissingValue && plotclip::ClipSegment(x1, y1, x2, y2, left, right, ymin, ymax, true, false))
        line = chart->AddLine(xAxis, yAxis, x1, y1, x2, y2);
    else
        line = chart->AddLine(xAxis, yAxis, left, ymin, left, ymin);
    chart->SetLineAttributes(0, 0, 0);
    chart->AxisTitle(xAxis, 0, XTitle());
    chart->AxisTitle(yAxis, 1, "BHP (psia)");
    if (screen) {
        m_pFitRect = rect;
        m_pFitLine = line;
    }
    // Kept by mode so that the points outlive this call and FreeData can drop the screen's and the
    // printer's apart.
    m_sets[chart->GetMode()].push_back(std::move(owned));
}

void CDravSemiLogGraph::ShowFitRect(int show)
{
    CExQCGraph* chart = GetChart();
    if (!chart || !m_pFitRect)
        return;
    chart->ShowObject(m_pFitRect, show ? 1 : 0);
    chart->UpdateChart();
}

bool CDravSemiLogGraph::IsFitRectShown() const
{
    return m_pFitRect && m_pFitRect->visible;
}

int CDravSemiLogGraph::OnGraphLButtonDown()
{
    CExQCGraph* chart = GetChart();
    // Remembers whether the press gave a position; without one, the release that follows sets no
    // window.
    m_bPressed = chart && chart->GetPressPosition(nullptr, m_dPressX, m_dPressY);
    return 1;
}

int CDravSemiLogGraph::OnGraphLButtonUp()
{
    CExQCGraph* chart = GetChart();
    double x = 0.0, y = 0.0;
    if (!m_bPressed || !chart || !chart->GetReleasePosition(nullptr, x, y))
        return 1;
    m_bPressed = false;
    SetWindowFromCorners(m_dPressX, m_dPressY, x, y);
    return 1;
}

void CDravSemiLogGraph::SetWindowFromCorners(double x1, double y1, double x2, double y2)
{
    // Sorted because Horner's left limit is the larger one and std::clamp needs its low bound
    // first. On a Horner plot from 1000 to 1, corners at 50 and 2000 give small 50 and large 1000,
    // stored as left 1000 and right 50.
    const double lowX = std::min(m_dLeftX, m_dRightX), highX = std::max(m_dLeftX, m_dRightX);
    double small = std::clamp(std::min(x1, x2), lowX, highX);
    double large = std::clamp(std::max(x1, x2), lowX, highX);
    const double top = std::min(std::max(y1, y2), m_dTopY);
    const double bottom = std::max(std::min(y1, y2), m_dBottomY);
    // The window's left edge is the one drawn on the left.
    if (m_Method.IsHorner())
        StoreWindow(large, small, top, bottom);
    else
        StoreWindow(small, large, top, bottom);
    // Comes after StoreWindow so that the page works from the new window.
    if (m_pOwnerPage)
        m_pOwnerPage->Refresh();
}
