/*
 * Cuts a strip picture into pixmaps of equal width, which GetImage then hands out by position.
 */
#include "platform/ui/lists/CImageList.h"

BOOL CImageList::Create(const QImage& strip, int cx, int, QRgb mask)
{
    m_images.clear();
    if (strip.isNull() || cx < 1)
        return FALSE;
    QImage all = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < all.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(all.scanLine(y));
        for (int x = 0; x < all.width(); ++x) {
            // Alpha is left out of the comparison.
            if ((line[x] & 0xFFFFFF) == (mask & 0xFFFFFF))
                line[x] = 0;
        }
    }
    // Only whole images are kept: a strip 50 wide with cx 16 gives three, and its last 2 pixel
    // columns are dropped.
    for (int x = 0; x + cx <= all.width(); x += cx)
        m_images.push_back(QPixmap::fromImage(all.copy(x, 0, cx, all.height())));
    return m_images.empty() ? FALSE : TRUE;
}

QPixmap CImageList::GetImage(int index) const
{
    if (index < 0 || index >= GetImageCount())
        return {};
    return m_images[static_cast<size_t>(index)];
}
