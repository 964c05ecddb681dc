/*
 * Drives a progress control attached to Qt labels and checks it through its return values, its
 * repaint count and the pixels of a grabbed image. The tests set a range and a position, then
 * compare what the control reports or draws with a table of expected results. Positions outside
 * the range must leave the old one in force, while the painting follows the label's shape and the
 * application palette. Expected colours are read from that palette, so the test that changes it
 * has to put it back for the others.
 */
#include "app/controls/CThinProgressCtrl.h"

#include "AppTestUtil.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Counts its paintings, so a repaint that changes no pixel still shows.
class CountingBar : public CThinProgressCtrl {
public:
    // Tests set this back to 0 once the window has been shown, so that a later count above 0 can
    // come only from the call under test.
    int paints = 0;

protected:
    bool OnPaint(QPainter& painter) override
    {
        ++paints;
        return CThinProgressCtrl::OnPaint(painter);
    }
};

// Read from the palette at call time rather than kept in a constant, because QApplication has no
// palette to give before the test program has created it.
QColor Bar() { return QApplication::palette().color(QPalette::Active, QPalette::Highlight); }
QColor Back() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

TEST(ThinProgressCtrl, PositionChangesOnlyWithinTheBoundsInEitherOrder)
{
    CThinProgressCtrl bar;
    bar.Own(new QLabel);
    struct Step {
        enum { Range, Pos, Offset } op;
        int a, b;
        int returned; // previous position (Pos, Offset)
        int pos;      // position afterwards
    };
    // The steps share one control, so each starts from the position the previous one left. After
    // the range 40,10 the position 0 lies outside it and stays; 25 is then accepted and returns 0,
    // and the offset 15 lands exactly on the bound 40.
    const Step steps[] = {
        {Step::Pos, 50, 0, 0, 50},
        {Step::Pos, 101, 0, 50, 50},
        {Step::Pos, -1, 0, 50, 50},
        {Step::Pos, 100, 0, 50, 100}, // bounds included
        {Step::Offset, 1, 0, 100, 100},
        {Step::Offset, -100, 0, 100, 0},
        {Step::Range, 40, 10, 0, 0},  // reversed bounds; the position is kept as it is
        {Step::Pos, 25, 0, 0, 25},
        {Step::Offset, 15, 0, 25, 40},
        {Step::Offset, 1, 0, 40, 40},
        {Step::Pos, 9, 0, 40, 40},
        {Step::Range, 7, 7, 0, 40},
        {Step::Pos, 7, 0, 40, 7},
        {Step::Offset, 2147483647, 0, 7, 7}, // no overflow into the range
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "op " << s.op << " " << s.a << "," << s.b);
        switch (s.op) {
        // SetRange gives nothing to compare, so the returned column of a Range row is a filler 0;
        // what counts is the position checked after the switch.
        case Step::Range: bar.SetRange(s.a, s.b); break;
        case Step::Pos: EXPECT_EQ(bar.SetPos(s.a), s.returned); break;
        case Step::Offset: EXPECT_EQ(bar.OffsetPos(s.a), s.returned); break;
        }
        EXPECT_EQ(bar.GetPos(), s.pos);
    }
}

TEST(ThinProgressCtrl, RepaintsEvenWhenThePositionIsRefused)
{
    QWidget window;
    window.resize(120, 30);
    CountingBar bar;
    auto* label = new QLabel(&window);
    label->setGeometry(0, 0, 100, 10);
    bar.Attach(label);
    apptest::ShowActive(&window);
    ASSERT_TRUE(apptest::WaitFor([&] { return bar.paints > 0; }));
    bar.paints = 0;
    EXPECT_EQ(bar.SetPos(500), 0);
    EXPECT_TRUE(apptest::WaitFor([&] { return bar.paints > 0; }));
    bar.paints = 0;
    // From position 0 this asks for -5, below the lower bound, so the offset is refused as well
    // and the repaint must come all the same.
    bar.OffsetPos(-5);
    EXPECT_TRUE(apptest::WaitFor([&] { return bar.paints > 0; }));
}

TEST(ThinProgressCtrl, FillsFromTheLeftOrFromTheBottomTruncated)
{
    struct Case {
        int width, height, lower, upper, pos;
        int filled; // columns from the left or rows from the bottom
    };
    const Case cases[] = {
        {100, 10, 0, 100, 30, 30},
        {99, 10, 0, 100, 50, 49},   // 49.5 truncated
        {10, 100, 0, 100, 25, 25},  // taller than wide: from the bottom
        {10, 99, 0, 100, 50, 49},
        {50, 50, 0, 200, 200, 50},  // square: from the left
        {100, 10, 0, 100, 0, 0},
        {100, 10, 1, 1, 1, 100},    // equal bounds: the range counts as 1
        {100, 10, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.lower << ".." << c.upper << " at " << c.pos);
        CThinProgressCtrl bar;
        bar.Own(new QLabel("never drawn"));
        bar.GetWidget()->resize(c.width, c.height);
        bar.SetRange(c.lower, c.upper);
        bar.SetPos(c.pos);
        // Stops here if the position was refused, since the pixel checks below would then compare
        // against a fill that was never asked for.
        ASSERT_EQ(bar.GetPos(), c.pos);
        const QImage image = bar.GetWidget()->grab().toImage();
        const bool vertical = c.height > c.width;
        const int size = vertical ? c.height : c.width;
        auto at = [&](int n) { // n-th column from the left, or row from the bottom
            return QColor(vertical ? image.pixel(c.width / 2, c.height - 1 - n) : image.pixel(n, c.height / 2));
        };
        // Checks both sides of the edge: with 49 filled, pixel 48 must be bar and pixel 49
        // background. An empty bar skips this part, as at(-1) would lie outside the image.
        if (c.filled > 0) {
            EXPECT_EQ(at(0), Bar());
            EXPECT_EQ(at(c.filled - 1), Bar());
        }
        // A full bar has no background pixel, and at(size) would lie outside the image.
        if (c.filled < size) {
            EXPECT_EQ(at(c.filled), Back());
            EXPECT_EQ(at(size - 1), Back());
        }
    }
}

TEST(ThinProgressCtrl, TakesTheColoursAgainWhenTheSystemColoursChange)
{
    QWidget window;
    window.resize(100, 10);
    CWnd frame; // the top-level window passes the colour change on to its controls
    frame.Attach(&window);
    CThinProgressCtrl bar;
    auto* label = new QLabel(&window);
    label->setGeometry(0, 0, 100, 10);
    bar.Attach(label);
    bar.SetPos(50);
    apptest::ShowActive(&window);
    const QPalette saved = QApplication::palette();
    QPalette changed = saved;
    changed.setColor(QPalette::Highlight, QColor(200, 10, 20));
    changed.setColor(QPalette::Button, QColor(10, 200, 30));
    QApplication::setPalette(changed);
    QApplication::processEvents();
    // The image is taken while the changed palette is in force, and the checks wait until the old
    // one is back. Position 50 on 100 columns fills 0 to 49, so column 10 shows the bar and column
    // 90 the background.
    const QImage image = label->grab().toImage();
    QApplication::setPalette(saved);
    QApplication::processEvents();
    EXPECT_EQ(QColor(image.pixel(10, 5)), QColor(200, 10, 20));
    EXPECT_EQ(QColor(image.pixel(90, 5)), QColor(10, 200, 30));
}

} // namespace
