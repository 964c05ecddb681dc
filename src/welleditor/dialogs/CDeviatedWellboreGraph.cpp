/*
 * Turns pairs of measured and true vertical depth into a side view of the hole and draws it scaled
 * to the window. SetData stores borrowed pointers, Draw reads the cells through them, BuildProfile
 * adds up the stations in whole feet, and Map converts these to pixels using the world limits that
 * Draw has just set. Draw also writes the two axis labels, so it has an effect even when its
 * output is not shown.
 */
#include "welleditor/dialogs/CDeviatedWellboreGraph.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "platform/gdi/CDC.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;

// Adds half and truncates toward zero, as the profile's integer feet are made.
long long Feet(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<long long>(std::trunc(std::clamp(v + 0.5, -1e15, 1e15)));
}

void SetLabel(CDataObject* o, double value)
{
    if (!o || !o->GetDataInfo())
        return;
    o->GetDataInfo()->SetDouble(value, 0, 0);
    CControlManager::Broadcast(o, WM_DO_UPDATE, nullptr, 1);
}

}  // namespace

// A null object, one without data and an empty cell all read as missing, so callers need only one
// test.
double CDeviatedWellboreGraph::CellValue(const CDataObject* o, int i)
{
    double v = kMissing;
    if (o && o->GetDataInfo() && o->GetDataInfo()->HasValue(i, 0))
        o->GetDataInfo()->GetDouble(v, i, 0);
    return v;
}

CDeviatedWellboreGraph::CDeviatedWellboreGraph() : m_pen(PS_SOLID, 3, RGB(0, 0, 0)), m_brush(RGB(0, 0, 0)) {}

// Takes no ownership: the objects and flags must stay alive until another call replaces them. The
// drawing area is measured only here, so the window must already be attached, and a change of its
// size needs a new call.
void CDeviatedWellboreGraph::SetData(CDataObject* md, CDataObject* tvd, CDataObject* maxX, CDataObject* maxY,
                                     const uint8_t* flags, int rows)
{
    m_pMD = md, m_pTVD = tvd, m_pMaxX = maxX, m_pMaxY = maxY;
    m_pFlags = flags;
    m_nRows = rows;
    m_device = GetClientRect();
    m_device.left += kMargin, m_device.top += kMargin;
    m_device.right -= kMargin, m_device.bottom -= kMargin;
}

std::vector<CDeviatedWellboreGraph::Point> CDeviatedWellboreGraph::BuildProfile(const std::vector<double>& md,
                                                                                const std::vector<double>& tvd,
                                                                                const uint8_t* flags)
{
    std::vector<Point> points{{0, 0}};
    double prevMD = 0, prevTVD = 0;
    const size_t rows = std::min(md.size(), tvd.size());
    for (size_t i = 0; i < rows; ++i) {
        // A skipped station does not move the previous depths, so the next one is measured from
        // the last station used, as in the dialog's validation.
        if (md[i] == kMissing || tvd[i] == kMissing || (flags && !flags[i]))
            continue;
        const double dMD = md[i] - prevMD;
        const double dTVD = tvd[i] - prevTVD;
        // The validation flags such a station; a caller without flags still gets no NaN.
        const double square = dMD * dMD - dTVD * dTVD;
        // Measured depth is the hypotenuse and vertical change one leg. From 1000/1000 to
        // 1500/1400 the steps are 500 and 400, so the hole moves 300 sideways.
        const double h = square > 0 ? std::sqrt(square) : 0.0;
        const Point& last = points.back();
        // The new point is computed before the vector can reallocate; the reference to the last
        // one must not be used after this.
        points.push_back({last.x + Feet(h), last.y + Feet(dTVD)});
        prevMD = md[i], prevTVD = tvd[i];
    }
    return points;
}

// The two axes are scaled independently, so the profile fills the area and its angles are not true
// to scale. A world extent of zero maps to the left or top edge instead of dividing by zero.
CPoint CDeviatedWellboreGraph::Map(const Point& p) const
{
    const double width = m_worldRight - m_worldLeft;
    const double height = m_worldBottom - m_worldTop;
    const double fx = width != 0 ? (static_cast<double>(p.x) - m_worldLeft) / width : 0.0;
    const double fy = height != 0 ? (static_cast<double>(p.y) - m_worldTop) / height : 0.0;
    return {static_cast<int>(m_device.left + fx * m_device.Width() + 0.5),
            static_cast<int>(m_device.top + fy * m_device.Height() + 0.5)};
}

void CDeviatedWellboreGraph::Draw(CDC& dc)
{
    CPen* oldPen = dc.SelectObject(&m_pen);
    CBrush* oldBrush = dc.SelectObject(&m_brush);
    dc.SetBkColor(RGB(255, 255, 255));
    CBrush white(RGB(255, 255, 255));
    dc.FillRect(GetClientRect(), &white);

    std::vector<double> md, tvd;
    for (int i = 0; i < m_nRows; ++i) {
        md.push_back(CellValue(m_pMD, i));
        tvd.push_back(CellValue(m_pTVD, i));
    }
    const std::vector<Point> points = BuildProfile(md, tvd, m_pFlags);
    const Point& last = points.back();
    // The profile always holds the surface point, so there is a last one even for an empty survey.
    // Sideways steps are never negative, so zero here means no displacement at all, and a plain
    // vertical line is drawn.
    if (last.x == 0) {
        dc.MoveTo(m_device.left, m_device.top);
        dc.LineTo(m_device.left, m_device.bottom);
    } else {
        m_worldLeft = 0, m_worldTop = 0;
        m_worldRight = static_cast<double>(last.x);
        // The hole may turn upward, so the greatest depth is searched for over all points rather
        // than taken from the last.
        long long deepest = 0;
        for (const Point& p : points)
            deepest = std::max(deepest, p.y);
        m_worldBottom = static_cast<double>(deepest);  // a zero height maps every depth to the top
        const CPoint start = Map(points.front());
        dc.MoveTo(start.x, start.y);
        for (size_t i = 1; i < points.size(); ++i) {
            const CPoint q = Map(points[i]);
            dc.LineTo(q.x, q.y);
            // Only stations between the two ends get a marker.
            if (i + 1 < points.size()) {
                dc.Ellipse(q.x - kMarkerRadius, q.y - kMarkerRadius, q.x + kMarkerRadius, q.y + kMarkerRadius);
                dc.MoveTo(q.x, q.y);
            }
        }
    }
    SetLabel(m_pMaxX, static_cast<double>(last.x));
    SetLabel(m_pMaxY, static_cast<double>(last.y));
    // The previous pen and brush go back because the selected ones belong to this object, not to
    // the device context.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

bool CDeviatedWellboreGraph::OnPaint(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    CDC dc(&painter);
    Draw(dc);
    return true;
}
