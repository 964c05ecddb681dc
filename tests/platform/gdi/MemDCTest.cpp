// The off-screen context: drawing lands on the target only when the context goes, at the
// rectangle; on a printer it goes straight to the target.
#include "platform/gdi/CMemDC.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(CMemDC, DrawsOffScreenAndCopiesToTheRectangleAtTheEnd)
{
    QImage target(100, 80, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    CDC dc(&painter);
    {
        CMemDC mem(&dc, CRect{20, 10, 60, 50});
        ASSERT_TRUE(mem.IsOffScreen());
        // Drawn in the target's coordinates, at the rectangle's corner.
        mem.GetPainter()->fillRect(QRect(20, 10, 40, 40), Qt::red);
        painter.end();
        EXPECT_EQ(target.pixel(30, 20), qRgb(255, 255, 255)) << "nothing on the target yet";
        painter.begin(&target);
    }
    painter.end();
    EXPECT_EQ(target.pixel(30, 20), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(59, 49), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(61, 20), qRgb(255, 255, 255)) << "outside the rectangle";
    EXPECT_EQ(target.pixel(10, 5), qRgb(255, 255, 255));
}

TEST(CMemDC, PrinterDrawsStraightOntoTheTarget)
{
    QImage target(50, 50, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    CDC dc(&painter);
    dc.SetPrinting(1);
    CMemDC mem(&dc, CRect{0, 0, 50, 50});
    EXPECT_FALSE(mem.IsOffScreen());
    EXPECT_EQ(mem.GetPainter(), &painter);
}
