#pragma once
// An off-screen context over another one: drawing goes to a bitmap of the rectangle's size
// (its origin at the rectangle's top left), and the destructor copies the bitmap onto the
// target at the rectangle in one step, so a window repaints without flicker. On a printer
// it draws straight onto the target.
#include "platform/gdi/CDC.h"

#include <QImage>
#include <QPainter>

#include <memory>

class CMemDC : public CDC {
public:
    // rect is in the target's device units (pixels of the window).
    CMemDC(CDC* target, const CRect& rect);
    ~CMemDC() override;

    bool IsOffScreen() const { return m_offScreen; }
    const QImage& Bitmap() const { return m_bitmap; }

private:
    CDC* m_target;
    CRect m_rect;
    bool m_offScreen = false;
    QImage m_bitmap;
    std::unique_ptr<QPainter> m_painter;
};
