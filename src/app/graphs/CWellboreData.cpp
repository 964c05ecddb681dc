/*
 * Paints a cross-section of a well from a few depths. Layout fixes the plot bounds, the setters
 * store the depths, and Draw calls WorkOutAxis before any shape, because ToDevice divides by the
 * axis height. The shapes go down from back to front (liquid, oil, perforations, tubing, bubbles,
 * walls), so each may cover what came before it, and changing the order changes the picture.
 */
#include "app/graphs/CWellboreData.h"

#include "framework/datainfo/CDataInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Across the picture: the casing and the tubing, in the 0..100 world.
constexpr double kCasingLeft = 5;
constexpr double kCasingRight = 95;
constexpr double kTubingLeft = 40;
constexpr double kTubingRight = 60;

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(125, 125, 125);
const COLORREF kBlue = RGB(0, 0, 255);

bool IsMissing(double v)
{
    // The negated comparison makes NaN count as missing too.
    return !(v > CDataInfo::kMissingDouble);
}

// A value the picture cannot place (the missing mark, NaN, infinity) counts as none.
double Stored(double v, double none)
{
    return IsMissing(v) || !std::isfinite(v) ? none : v;
}

// Truncates toward zero like the integer conversion, but keeps far-off points (a depth
// outside the axis, a bubble grown huge) inside the int range.
int ToInt(double v)
{
    // Only NaN differs from itself; converting it to int would be undefined.
    if (!(v == v))
        return 0;
    // The bound leaves headroom in a 32-bit int for the sums callers make, such as a centre plus a
    // radius plus 1.
    return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
}

} // namespace

// The pens and brushes of one paint; pen widths depend on whether the context prints.
struct CWellboreData::Tools {
    // Width 0 is GDI's one-pixel pen; a printer's finer pixels need the larger widths for lines of
    // similar weight.
    explicit Tools(bool printing)
        : heavy(PS_SOLID, printing ? 10 : 2, RGB(0, 0, 0)),
          fluid(PS_SOLID, printing ? 5 : 0, RGB(0, 0, 0)),
          wall(PS_SOLID, printing ? 10 : 2, RGB(0, 0, 0)),
          thin(PS_SOLID, 0, RGB(0, 0, 0)),
          bubble(PS_SOLID, 0, RGB(0, 0, 0)),
          white(kWhite),
          grey(kGrey),
          blue(kBlue)
    {
    }
    CPen heavy, fluid, wall, thin, bubble;
    CBrush white, grey, blue;
};

void CWellboreData::Layout(int left, int top, int right, int bottom)
{
    m_rcClient = {left, top, right, bottom};
    m_nPlotLeft = left + m_nMargin;
    m_nPlotRight = right - m_nMargin;
    m_nPlotTop = top + m_nMargin;
    m_nPlotBottom = bottom - m_nMargin;
}

void CWellboreData::SetLiquidLevel(double depth) { m_dLiquidLevel = Stored(depth, 0); }
void CWellboreData::SetOilColumnBottom(double depth) { m_dOilColumnBottom = Stored(depth, 0); }
void CWellboreData::SetFormationDepth(double depth) { m_dFormationDepth = Stored(depth, 0); }
void CWellboreData::SetTubingDepth(double depth) { m_dTubingDepth = Stored(depth, 0); }
void CWellboreData::SetOilBelowTubing(double percent) { m_dOilPercent = Stored(percent, 0); }
void CWellboreData::SetWaterBelowTubing(double percent) { m_dWaterPercent = Stored(percent, 100); }

bool CWellboreData::WorkOutAxis()
{
    // Zero means no depth, so leading zeros are skipped until a first depth seeds both limits;
    // after that, values of 0.1 or less cannot lower the minimum.
    const double depths[] = {m_dLiquidLevel, m_dOilColumnBottom, m_dFormationDepth, m_dTubingDepth};
    bool found = false;
    double minimum = 0;
    double maximum = 0;
    for (double d : depths) {
        if (!found) {
            if (d != 0) {
                minimum = maximum = d;
                found = true;
            }
            continue;
        }
        if (d < minimum && d > 0.1)
            minimum = d;
        if (d > maximum)
            maximum = d;
    }
    if (!(maximum > 0.001))
        return false;
    const double span = maximum - minimum;
    const double e = span / maximum * 0.8;
    // The axis height a comes to maximum / 0.8, with a tenth of it below the deepest point. Depths
    // from 3000 to 5000 give e = 0.32 and a = 6250, so the axis runs from -624 to 5625. A single
    // depth has no span and would divide zero by zero, so its own value serves as the height: 5000
    // gives 500 to 5500.
    const double a = span > 0 ? span / e : maximum;
    m_dAxisTop = std::trunc(minimum - a * (1 - (e + 0.1)) + 0.5);
    m_dAxisBottom = std::trunc(maximum + a * 0.1 + 0.5);
    // A depth of a few thousandths of a foot rounds to an axis with no height.
    return std::isfinite(m_dAxisTop) && std::isfinite(m_dAxisBottom) && m_dAxisBottom > m_dAxisTop;
}

CPoint CWellboreData::ToDevice(double x, double depth) const
{
    // The added 0.5 turns truncation into rounding for positive results. With the plot from 5 to
    // 205, x = 50 gives 105.5 and so 105.
    const double dx = (x - m_dHMin) / (m_dHMax - m_dHMin) * (m_nPlotRight - m_nPlotLeft) + m_nPlotLeft + 0.5;
    const double dy =
        (depth - m_dAxisTop) / (m_dAxisBottom - m_dAxisTop) * (m_nPlotBottom - m_nPlotTop) + m_nPlotTop + 0.5;
    return {ToInt(dx), ToInt(dy)};
}

void CWellboreData::DrawRectangle(CDC& dc, double x1, double d1, double x2, double d2) const
{
    const CPoint a = ToDevice(x1, d1);
    const CPoint b = ToDevice(x2, d2);
    // GDI leaves out the right and bottom edges of a rectangle, so 1 is added to include the far
    // corner.
    dc.Rectangle(a.x, a.y, b.x + 1, b.y + 1);
}

void CWellboreData::DrawFill(CDC& dc, const CBrush& brush, double x1, double d1, double x2, double d2) const
{
    const CPoint a = ToDevice(x1, d1);
    const CPoint b = ToDevice(x2, d2);
    dc.FillRect(CRect{a.x, a.y, b.x, b.y + 1}, &brush);
}

void CWellboreData::DrawOutline(CDC& dc, double x1, double d1, double x2, double d2) const
{
    const CPoint a = ToDevice(x1, d1);
    const CPoint b = ToDevice(x2, d2);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.LineTo(a.x, b.y);
    // LineTo does not draw its end point, so the last side runs one unit past the start to close
    // the corner.
    dc.LineTo(a.x, a.y - 1);
}

int CWellboreData::BubbleSpacing(double radius) const
{
    // A tenth or so of the plot height, tightened by the density: height 405 gives 44, and density
    // 4 leaves 26. A radius of 15 needs 30 and overrides that.
    const int packed = ToInt(std::trunc(std::fabs((m_nPlotBottom - m_nPlotTop) * 0.11)) *
                             (1 - m_nBubbleDensity / 10.0));
    const int spacing = 2 * radius > packed ? ToInt(2 * radius) : packed;
    // Bubbles always climb, or a tiny control would stack them forever.
    return std::max(spacing, 1);
}

void CWellboreData::DrawBubbleColumn(CDC& dc, double x, double offset) const
{
    // Bubbles stop at the shallower of the two depths; if that one is absent (0) the other serves,
    // and with neither there is no column.
    double gasTop = std::min(m_dLiquidLevel, m_dOilColumnBottom);
    if (gasTop < 0.1)
        gasTop = std::max(m_dLiquidLevel, m_dOilColumnBottom);
    if (gasTop <= 0.1)
        return;
    // With liquid in the tubing and the formation above the tubing's end, the bubbles start from
    // the tubing's end instead.
    const double gasBottom =
        m_nFlowPathCase == 1 && m_dFormationDepth < m_dTubingDepth ? m_dTubingDepth : m_dFormationDepth;
    const CPoint top = ToDevice(x, gasTop);
    CPoint centre = ToDevice(x, gasBottom - offset);
    double r = 0.04 * (m_nPlotRight - m_nPlotLeft);
    if (!(r > 0))
        return;
    const int s = m_nPlotBottom >= m_nPlotTop ? 1 : -1;
    // The climb is compared along the axis' direction, so a rectangle that straddles y = 0
    // stops at the gas top too; each step climbs, and the count is bounded all the same.
    const long limit = std::labs(long{m_nPlotBottom} - m_nPlotTop) + 2;
    for (long n = 0; n < limit && s * (centre.y - r) >= s * top.y; ++n) {
        const int ri = ToInt(r);
        dc.Ellipse(centre.x - ri, centre.y - ri, centre.x + ri + 1, centre.y + ri + 1);
        // Each bubble is 5% larger than the one below. The spacing uses the new radius and is at
        // least twice that, so neighbours do not overlap.
        r *= 1.05;
        centre.y = ToInt(static_cast<double>(centre.y) - s * BubbleSpacing(r));
    }
}

void CWellboreData::Draw(CDC* pDC)
{
    if (!pDC)
        return;
    CDC& dc = *pDC;
    Tools tools(dc.IsPrinting() != 0);
    // Undone by RestoreDC on both ways out, so the clip and colours do not leak to the caller.
    const int saved = dc.SaveDC();
    // Nothing of the picture lands outside its rectangle, whatever the depths.
    dc.IntersectClipRect(m_rcClient);

    dc.SetBkColor(kWhite);
    dc.FillRect(m_rcClient, &tools.white);

    const double L = m_dLiquidLevel;
    const double B = m_dOilColumnBottom;
    const double F = m_dFormationDepth;
    const double T = m_dTubingDepth;
    // A picture never laid out (or laid out too small) has no room to draw into.
    const bool room = m_nPlotRight > m_nPlotLeft && m_nPlotBottom != m_nPlotTop;
    // WorkOutAxis comes last in the test, so a picture without room or depths keeps its previous
    // axis.
    if (!room || !(L > 0.001 || B > 0.001 || F > 0.001 || T > 0.001) || !WorkOutAxis()) {
        dc.RestoreDC(saved);
        return;
    }

    const bool noSizes = m_dCasingID < 0.001 && m_dTubingOD < 0.001;
    // The sizes count only as present or absent: the tubing step further down needs both of them
    // and a tubing depth.
    const bool partial = !noSizes && (m_dCasingID < 0.001 || m_dTubingOD < 0.001 || T < 0.001);

    CBrush* oldBrush = dc.SelectObject(&tools.blue);
    CPen* oldPen = dc.SelectObject(&tools.fluid);

    // Liquid.
    if (L > 0) {
        switch (m_nFlowPathCase) {
        case 0:
            DrawFill(dc, tools.blue, kCasingLeft, L, kCasingRight, m_dAxisBottom);
            break;
        case 1:
            // Without a tubing depth the tubing's bottom is unknown: leave it out.
            if (T > 0) {
                dc.SelectObject(&tools.white);
                dc.SelectObject(&tools.thin);
                DrawRectangle(dc, kTubingLeft, m_dAxisTop, kTubingRight, T);
            }
            dc.SelectObject(&tools.blue);
            dc.SelectObject(&tools.fluid);
            // A level below the tubing's end fills the whole casing width. Otherwise the liquid
            // stands in the tubing from L to T and fills the casing only below T.
            if (T < L) {
                DrawFill(dc, tools.blue, kCasingLeft, L, kCasingRight, m_dAxisBottom);
            } else {
                DrawRectangle(dc, kTubingLeft, L, kTubingRight, T);
                DrawRectangle(dc, kCasingLeft, T, kCasingRight, m_dAxisBottom);
            }
            break;
        default:
            DrawRectangle(dc, kCasingLeft, L, kCasingRight, m_dAxisBottom);
            break;
        }
    }

    // Oil band.
    if (L > 0 && m_bShowOil) {
        dc.SelectObject(&tools.grey);
        dc.SelectObject(&tools.fluid);
        // Equal depths leave no band between L and B, so here the grey reaches from the level down
        // to the tubing's end.
        if (m_nFlowPathCase == 0 && B == L && T > 0)
            DrawRectangle(dc, kCasingLeft, L, kCasingRight, T);
        if (B > L) {
            if (m_nFlowPathCase == 1) {
                if (T < L)
                    DrawRectangle(dc, kCasingLeft, L, kCasingRight, B);
                else
                    DrawFill(dc, tools.grey, kTubingLeft, L, kTubingRight, B);
            } else {
                DrawRectangle(dc, kCasingLeft, L, kCasingRight, B);
            }
        }
    }

    // Perforations, sticking out beyond both walls.
    if (F > 0) {
        dc.SelectObject(&tools.heavy);
        // Half the length of a stub separates its three lines: on a plot 200 wide a stub is 20
        // long and the lines lie 10 apart.
        const int p = (ToDevice(10, F).x - ToDevice(0, F).x) / 2;
        const int y = ToDevice(0, F).y;
        for (const auto& [x1, x2] : {std::pair{0.0, 10.0}, std::pair{90.0, 100.0}}) {
            const int left = ToDevice(x1, F).x;
            const int right = ToDevice(x2, F).x;
            for (int h : {y, y - p, y + p}) {
                dc.MoveTo(left, h);
                dc.LineTo(right, h);
            }
        }
    }

    // Tubing.
    if (!noSizes && !partial && (m_nFlowPathCase != 1 || L <= 0)) {
        // White hides the liquid behind the tubing. Flow path case 1 with a liquid level is
        // excluded, as this would paint over the liquid standing inside.
        dc.SelectObject(&tools.white);
        dc.SelectObject(&tools.thin);
        DrawRectangle(dc, kTubingLeft, m_dAxisTop, kTubingRight, T);
    }

    // Gas rising through the liquid.
    if (m_bGaseousColumn) {
        dc.SelectObject(&tools.white);
        dc.SelectObject(&tools.bubble);
        if (m_nFlowPathCase == 1) {
            // Case 1 keeps its columns between the tubing walls at 40 and 60, the other cases
            // outside them. The offset of 20 feet staggers neighbouring columns.
            DrawBubbleColumn(dc, 45, 0);
            DrawBubbleColumn(dc, 55, 20);
        } else {
            DrawBubbleColumn(dc, 15, 0);
            DrawBubbleColumn(dc, 30, 20);
            DrawBubbleColumn(dc, 85, 0);
            DrawBubbleColumn(dc, 70, 20);
        }
    }

    // Casing walls.
    dc.SelectObject(&tools.white);
    // Last, so that the walls stay visible over the edges of the fills.
    dc.SelectObject(&tools.wall);
    DrawOutline(dc, kCasingLeft, m_dAxisTop, kCasingRight, m_dAxisBottom);

    // The caller's brush and pen go back in before the tools are destroyed on return, since a GDI
    // object must not be deleted while selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.RestoreDC(saved);
}
