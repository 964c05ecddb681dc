/*
 * Hands the whole client rectangle to PictureResources::Draw on each paint; SetPicture changes the
 * stored number and invalidates the control so the new picture appears.
 */
#include "platform/ui/controls/CPictureStatic.h"

#include "platform/ui/resources/PictureResources.h"

#include <QPainter>

void CPictureStatic::SetPicture(int pictureId)
{
    m_nPicture = pictureId;
    Invalidate();
}

bool CPictureStatic::OnPaint(QPainter& painter)
{
    const CRect r = GetClientRect();
    painter.setRenderHint(QPainter::Antialiasing, true);
    PictureResources::Draw(m_nPicture, painter, QRectF(r.left, r.top, r.Width(), r.Height()));
    return true;
}
