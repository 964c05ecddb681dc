/*
 * Turns well depths into a picture: the setters store the geometry, CalcScale derives the scale
 * limits, and ToDevice maps percent and depth to device points for the drawing. Draw works
 * straight in the context in direct mode and otherwise through a bitmap; both routes end in
 * DrawAll, which recalculates the scale and paints from back to front, so later shapes cover
 * earlier ones. SetPrintMode has to come before SetDrawRect, and SetTubingBottomDepth before
 * SetDepthRange, because the later call reads what the earlier one stored.
 */
#include "modules/plungerlift/analysis/CPLiftWellboreData.h"

#include "model/MissingValue.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/resources/PictureResources.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <mutex>

namespace {

// Zero also stands for an absent part: DrawAll leaves out liquid, perforations and slug unless
// their value is above 0.
double Depth(double value)
{
    return value == kMissingValue ? 0.0 : value;
}

int Round(double value)
{
    return static_cast<int>(value + 0.5);
}

// A plunger standing upright: a steel body with a fishing neck on top and sealing grooves.
void DrawPlunger(QPainter& painter, const QRectF& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = area.width(), h = area.height();
    const QRectF neck(area.left() + w * 0.3, area.top(), w * 0.4, h * 0.15);
    const QRectF body(area.left() + w * 0.05, area.top() + h * 0.15, w * 0.9, h * 0.85);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(QColor(110, 110, 120));
    painter.drawRect(neck);
    painter.setBrush(QColor(170, 170, 180));
    painter.drawRect(body);
    painter.setPen(QPen(QColor(70, 70, 80), 0));
    for (int k = 1; k < 8; ++k) {
        const double y = body.top() + body.height() * k / 8.0;
        painter.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
    }
    painter.restore();
}

} // namespace

CPLiftWellboreData::CPLiftWellboreData()
{
    // The picture is registered once for the whole program, however many objects are built.
    static std::once_flag added;
    std::call_once(added, [] { PictureResources::Add(kPlungerPicture, &DrawPlunger); });
}

void CPLiftWellboreData::SetTubingBottomDepth(double depth) { m_dTubingBottom = Depth(depth); }
void CPLiftWellboreData::SetPlungerDepth(double depth) { m_dPlungerDepth = Depth(depth); }
void CPLiftWellboreData::SetLiquidInTubing(double height) { m_dLiquidInTubing = Depth(height); }
void CPLiftWellboreData::SetSlugHeight(double height) { m_dSlugHeight = Depth(height); }
void CPLiftWellboreData::SetGaseousLiquidLevel(double depth) { m_dGaseousLevel = Depth(depth); }
void CPLiftWellboreData::SetGasFreeLiquidLevel(double depth) { m_dGasFreeLevel = Depth(depth); }
void CPLiftWellboreData::SetPerforationDepth(double depth) { m_dPerforationDepth = Depth(depth); }

// Overwrites levels and perforations set earlier. With the tubing bottom at 5000 and d = 6000, the
// perforations go to 5500.
void CPLiftWellboreData::SetDepthRange(double d)
{
    m_dMinScaleDepth = Depth(d);
    m_dGaseousLevel = m_dTubingBottom;
    // One foot below the gaseous level, so DrawAll finds gaseous above gas-free and draws a thin
    // layer.
    m_dGasFreeLevel = m_dTubingBottom + 1.0;
    m_nShowGasFree = 1;
    m_dPerforationDepth = m_dTubingBottom + (m_dMinScaleDepth - m_dTubingBottom) / 2.0;
}

void CPLiftWellboreData::SetDrawRect(int left, int top, int right, int bottom)
{
    m_DrawRect = CRect{left, top, right, bottom};
    // The bitmap has its own origin at 0, 0; Draw applies the left and top offset when it copies
    // the bitmap.
    m_DeviceRect = m_bDirect ? m_DrawRect : CRect{0, 0, right - left, bottom - top};
}

void CPLiftWellboreData::CalcScale()
{
    const double t = m_dTubingBottom;
    const double deepest = std::max({m_dGaseousLevel, m_dGasFreeLevel, m_dPerforationDepth, t});
    // Parts deeper than the minimum push the bottom down with a margin: t = 1000, deepest 1300 and
    // minimum 1200 give 1350, while deepest 1100 leaves 1200.
    const double bottom = deepest > m_dMinScaleDepth ? deepest + 0.05 * t : m_dMinScaleDepth;
    m_nScaleBottom = static_cast<int>(bottom + 0.5);
    // Negative, which leaves room above the surface for sky and flow line: t = 1000 gives -89.
    m_nScaleTop = static_cast<int>(-0.09 * t + 0.5);
}

CPoint CPLiftWellboreData::ToDevice(double x, double depth) const
{
    const CRect& d = m_DeviceRect;
    const double span = m_nScaleBottom - m_nScaleTop;
    const double px = d.left + x / 100.0 * (d.right - d.left);
    // The span is zero before CalcScale has run or when all depths are 0; points then land on the
    // top edge.
    const double py = span != 0.0 ? d.top + (depth - m_nScaleTop) / span * (d.bottom - d.top) : d.top;
    return CPoint{Round(px), Round(py)};
}

void CPLiftWellboreData::DrawBox(CDC& dc, double x1, double depth1, double x2, double depth2) const
{
    const CPoint a = ToDevice(x1, depth1), b = ToDevice(x2, depth2);
    // Corners may come in either order, as the flow line's depths do. The added 1 keeps the far
    // edges in, since a GDI rectangle ends before its right and bottom coordinates.
    dc.Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
}

void CPLiftWellboreData::Draw(CDC& dc)
{
    const double t = m_dTubingBottom;
    // With nothing to show, direct mode still whitens its rectangle, while the bitmap route leaves
    // the context untouched.
    const bool empty = m_dGaseousLevel <= 0.001 && m_dGasFreeLevel <= 0.001 && m_dPerforationDepth <= 0.001 &&
                       t <= 0.001;
    const bool printing = dc.IsPrinting() != 0;
    if (m_bDirect) {
        CBrush white(RGB(255, 255, 255));
        dc.FillRect(m_DrawRect, &white);
        if (!empty)
            DrawAll(dc, printing);
        return;
    }
    if (empty || m_DrawRect.Width() <= 0 || m_DrawRect.Height() <= 0)
        return;
    // Drawn into a bitmap of the device rectangle, then copied onto the context in one step.
    QImage bitmap(m_DeviceRect.Width(), m_DeviceRect.Height(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::white);
    {
        // The painter must end before the bitmap is drawn onto the target, hence the inner block.
        QPainter painter(&bitmap);
        CDC memory(&painter);
        memory.SetPrinting(dc.IsPrinting());
        DrawAll(memory, printing);
    }
    if (QPainter* target = dc.GetPainter())
        target->drawImage(QPoint(m_DrawRect.left, m_DrawRect.top), bitmap);
}

void CPLiftWellboreData::DrawAll(CDC& dc, bool printing)
{
    const double t = m_dTubingBottom;
    CalcScale();
    const double b = m_nScaleBottom;
    CPen thick(PS_SOLID, printing ? 10 : 2, RGB(0, 0, 0));
    CPen thin(PS_SOLID, printing ? 5 : 0, RGB(0, 0, 0));
    CPen hair(PS_SOLID, 0, RGB(0, 0, 0));
    CPen whitePen(PS_SOLID, printing ? 10 : 0, RGB(255, 255, 255));
    CBrush white(RGB(255, 255, 255));
    CBrush liquid(m_nGaseousColour ? kGaseousColour : kGaseousColourFlagOff);
    CBrush blue(m_nGasFreeColour ? kGasFreeColour : kGasFreeColourFlagOff);
    CBrush earth(kEarthColour);
    CBrush sky(kSkyColour);
    CPen* oldPen = dc.SelectObject(&hair);
    CBrush* oldBrush = dc.SelectObject(&sky);

    // For t = 1000 the sky spans -100 to 90, the earth covers it from 40 down, and the casing
    // starts at 30, a little above the ground.
    DrawBox(dc, -7.0, -0.1 * t, 107.0, 0.09 * t);
    dc.SelectObject(&earth);
    DrawBox(dc, -7.0, 0.04 * t, 107.0, b + 0.015 * t);
    dc.SelectObject(&thick);
    dc.SelectObject(&white);
    DrawBox(dc, 5.0, 0.03 * t, 95.0, b);
    dc.SelectObject(&thin);
    const bool gasFree = m_dGasFreeLevel > 0.0 && m_nShowGasFree;
    if (gasFree) {
        dc.SelectObject(&blue);
        DrawBox(dc, 5.0, m_dGasFreeLevel, 95.0, b);
    }
    if (m_dGaseousLevel > 0.0) {
        dc.SelectObject(&liquid);
        // Levels 800 and 900 with b = 1000 give gaseous liquid from 800 to 900 above gas-free down
        // to 1000; with gas-free hidden, gaseous fills 800 to 1000.
        if (!gasFree)
            DrawBox(dc, 5.0, m_dGaseousLevel, 95.0, b);
        else if (m_dGaseousLevel < m_dGasFreeLevel)
            DrawBox(dc, 5.0, m_dGaseousLevel, 95.0, m_dGasFreeLevel);
    }
    if (m_dPerforationDepth > 0.0) {
        dc.SelectObject(&thick);
        const int y = ToDevice(0.0, m_dPerforationDepth).y;
        const int h = (ToDevice(10.0, 0.0).x - ToDevice(0.0, 0.0).x) / 2;
        for (int dy : {-h, 0, h})
            for (const auto& [from, to] : {std::pair{0.0, 10.0}, std::pair{90.0, 100.0}}) {
                dc.MoveTo(ToDevice(from, 0.0).x, y + dy);
                dc.LineTo(ToDevice(to, 0.0).x, y + dy);
            }
    }
    if (t > 0.0 && m_dTubingShown != 0.0) {
        const double plungerLength = 0.08 * t;
        dc.SelectObject(&hair);
        dc.SelectObject(&white);
        DrawBox(dc, 40.0, m_nScaleTop + 0.01 * t, 60.0, t);
        DrawBox(dc, 60.0, 0.0, 90.0, -0.045 * t);
        dc.SelectObject(&whitePen);
        // Painted white over the tubing wall at 60 %, this opens the tubing into the flow line.
        DrawBox(dc, 50.0, -0.005 * t, 89.0, -0.04 * t);
        dc.SelectObject(&thin);
        dc.SelectObject(&liquid);
        if (m_dLiquidInTubing > 0.0)
            DrawBox(dc, 40.0, t - m_dLiquidInTubing, 60.0, t);
        if (QPainter* painter = dc.GetPainter()) {
            // The plunger's lower end is at its depth: t = 1000 and depth 600 put it from 520 to
            // 600, and a slug of 100 then fills 420 to 520.
            const CPoint topLeft = ToDevice(41.0, m_dPlungerDepth - plungerLength);
            const CPoint bottomRight = ToDevice(60.0, m_dPlungerDepth);
            const QRectF area = dc.LPtoDP(CRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            PictureResources::Draw(kPlungerPicture, *painter, area);
            painter->restore();
        }
        if (m_dSlugHeight > 0.0) {
            // The slug is cut at the surface.
            const double top = std::max(0.0, m_dPlungerDepth - plungerLength - m_dSlugHeight);
            DrawBox(dc, 40.0, top, 60.0, m_dPlungerDepth - plungerLength);
        }
    }
    // The pens and brushes above die with this function, so the context must get its own back
    // first.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}
