#include "platform/gdi/CEnhMetaFile.h"

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

// Passes every drawing operation of a replayed picture on to a target painter except the
// bitmap transfers.
class BitmapFilterEngine : public QPaintEngine {
public:
    // pictureDpi: the resolution the picture was recorded at.
    BitmapFilterEngine(QPainter& target, int pictureDpi)
        : QPaintEngine(QPaintEngine::AllFeatures), m_target(target), m_base(target.transform()),
          m_hasBaseClip(target.hasClipping()), m_pictureDpi(pictureDpi)
    {
        if (m_hasBaseClip)
            m_baseClip = target.transform().map(target.clipPath());  // in device coordinates
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform)
            m_target.setTransform(state.transform() * m_base);
        if (flags & DirtyPen)
            m_target.setPen(state.pen());
        if (flags & DirtyBrush)
            m_target.setBrush(state.brush());
        if (flags & DirtyBrushOrigin)
            m_target.setBrushOrigin(state.brushOrigin());
        if (flags & DirtyFont)
            m_target.setFont(TargetFont(state.font()));
        if (flags & DirtyBackground)
            m_target.setBackground(state.backgroundBrush());
        if (flags & DirtyBackgroundMode)
            m_target.setBackgroundMode(state.backgroundMode());
        if (flags & DirtyHints)
            m_target.setRenderHints(state.renderHints());
        if (flags & DirtyOpacity)
            m_target.setOpacity(state.opacity());
        if (flags & DirtyCompositionMode)
            m_target.setCompositionMode(state.compositionMode());
        // A picture may narrow the clip but never reach outside the rectangle it plays in. Its
        // own clips replace each other: a picture that clips its curves to the plot and then
        // goes back to its whole area (as a chart does before its axis labels) must not keep
        // the plot's clip, or everything outside the plot is lost.
        if (flags & (DirtyClipPath | DirtyClipRegion)) {
            const Qt::ClipOperation op = state.clipOperation();
            if (op == Qt::NoClip || op == Qt::ReplaceClip)
                ResetClip();
            if (op != Qt::NoClip) {
                if (flags & DirtyClipPath)
                    m_target.setClipPath(state.clipPath(), Qt::IntersectClip);
                else
                    m_target.setClipRegion(state.clipRegion(), Qt::IntersectClip);
            }
        } else if ((flags & DirtyClipEnabled) && !state.isClipEnabled()) {
            ResetClip();
        }
    }

    void drawPath(const QPainterPath& path) override { m_target.drawPath(path); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        switch (mode) {
        case PolylineMode:
            m_target.drawPolyline(points, count);
            break;
        case WindingMode:
            m_target.drawPolygon(points, count, Qt::WindingFill);
            break;
        default:
            m_target.drawPolygon(points, count, Qt::OddEvenFill);
            break;
        }
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        m_target.setFont(TargetFont(item.font()));
        m_target.drawText(p, item.text());
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}

private:
    // A point size means the picture's points. The target resolves it at its own resolution and
    // its transform already maps the picture's units onto it, so the resolution would count
    // twice (text 12.5 times too large on a 1200 dpi page): it is taken back to the picture's.
    // A pixel size is in the picture's units already.
    QFont TargetFont(const QFont& font) const
    {
        const QPaintDevice* device = m_target.device();
        if (font.pointSizeF() <= 0.0 || !device || device->logicalDpiY() <= 0 || m_pictureDpi <= 0 ||
            device->logicalDpiY() == m_pictureDpi)
            return font;
        QFont scaled(font);
        scaled.setPointSizeF(font.pointSizeF() * m_pictureDpi / device->logicalDpiY());
        return scaled;
    }

    // Back to the clip the target had when the playback began.
    void ResetClip()
    {
        const QTransform current = m_target.transform();
        m_target.setTransform(QTransform());
        if (m_hasBaseClip)
            m_target.setClipPath(m_baseClip, Qt::ReplaceClip);
        else
            m_target.setClipping(false);
        m_target.setTransform(current);
    }

    QPainter& m_target;
    QTransform m_base;
    bool m_hasBaseClip;
    QPainterPath m_baseClip;
    int m_pictureDpi;
};

class BitmapFilterDevice : public QPaintDevice {
public:
    BitmapFilterDevice(QPainter& target, int pictureDpi) : m_engine(target, pictureDpi), m_device(target.device()) {}
    QPaintEngine* paintEngine() const override { return const_cast<BitmapFilterEngine*>(&m_engine); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_device->width();
        case PdmHeight:
            return m_device->height();
        case PdmWidthMM:
            return m_device->widthMM();
        case PdmHeightMM:
            return m_device->heightMM();
        case PdmDpiX:
            return m_device->logicalDpiX();
        case PdmDpiY:
            return m_device->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_device->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_device->physicalDpiY();
        case PdmDepth:
            return m_device->depth();
        case PdmNumColors:
            return m_device->colorCount();
        case PdmDevicePixelRatio:
            return static_cast<int>(m_device->devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(m_device->devicePixelRatioF() * QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    BitmapFilterEngine m_engine;
    QPaintDevice* m_device;
};

} // namespace

namespace {

// A picture plays itself scaled by the resolution of the device it is played on over its own
// (a 150 dpi page draws a 96 dpi picture half as large again). The frame is already mapped onto
// the target by our own transform, so that scale is taken back out before it is applied.
void UndoResolutionScale(QPainter& player, const QPicture& picture)
{
    const QPaintDevice* device = player.device();
    if (!device || device->logicalDpiX() <= 0 || device->logicalDpiY() <= 0)
        return;
    const double sx = static_cast<double>(picture.logicalDpiX()) / device->logicalDpiX();
    const double sy = static_cast<double>(picture.logicalDpiY()) / device->logicalDpiY();
    if (sx > 0.0 && sy > 0.0 && (sx != 1.0 || sy != 1.0))
        player.scale(sx, sy);
}

} // namespace

void CEnhMetaFile::Play(QPainter& painter, const QRectF& target, bool skipBitmaps) const
{
    if (IsEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    QTransform t;
    t.translate(target.left(), target.top());
    t.scale(target.width() / m_frame.width(), target.height() / m_frame.height());
    t.translate(-m_frame.left(), -m_frame.top());
    painter.setTransform(t, true);
    if (!skipBitmaps) {
        UndoResolutionScale(painter, m_picture);
        painter.drawPicture(0, 0, m_picture);
    } else {
        BitmapFilterDevice filter(painter, m_picture.logicalDpiY());
        QPainter replay(&filter);
        UndoResolutionScale(replay, m_picture);
        replay.drawPicture(0, 0, m_picture);
        replay.end();
    }
    painter.restore();
}
