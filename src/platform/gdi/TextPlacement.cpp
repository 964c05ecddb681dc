#include "platform/gdi/TextPlacement.h"

#include "platform/gdi/CDC.h"

#include <QFontMetricsF>

namespace textplacement {

QRectF TextOutBox(const CDC& dc, int x, int y, const std::string& text)
{
    const QFontMetricsF fm(dc.RealizeFont());
    const double width = fm.horizontalAdvance(QString::fromStdString(text));
    const QPointF at = dc.LPtoDP(x, y);
    const UINT align = dc.GetTextAlign();
    double left = at.x();
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (align & TA_RIGHT)
        left -= width;
    double top = at.y();
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= fm.ascent();
    else if (align & TA_BOTTOM)
        top -= fm.ascent() + fm.descent();
    return {left, top, width, fm.ascent() + fm.descent()};
}

} // namespace textplacement
