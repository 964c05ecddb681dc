/*
 * Paints its metafile stretched over a white ground and passes a mouse press to the parent,
 * keeping no picked state itself.
 */
#include "welleditor/guide/CGuidePicture.h"

#include <QPainter>
#include <QWidget>

void CGuidePicture::SetEnhMetaFile(CEnhMetaFile picture)
{
    m_picture = std::move(picture);
    Invalidate();
}

bool CGuidePicture::OnPaint(QPainter& painter)
{
    const QWidget* widget = GetWidget();
    if (!widget)
        return false;
    painter.fillRect(widget->rect(), Qt::white);
    if (!m_picture.IsEmpty())
        m_picture.Play(painter, QRectF(widget->rect()), false);
    return true;
}

LRESULT CGuidePicture::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Fires on the press, not the release; without SS_NOTIFY the message goes to CStatic.
    if (message == WM_LBUTTONDOWN && (GetStyle() & SS_NOTIFY)) {
        NotifyParent(STN_CLICKED);
        return 0;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}
