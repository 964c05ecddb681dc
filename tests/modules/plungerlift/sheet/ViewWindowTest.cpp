// The view window of the analysis pages: the scroll bar's 0..32766 scale over an interval of the
// record in 64 bits, every window kept inside the interval at its width.
#include "modules/plungerlift/sheet/PLiftViewWindow.h"
#include "platform/ui/controls/CScrollBar.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(PLiftViewWindow, AnEightHourRecordScrollsEndToEndWithEveryWindowInside)
{
    constexpr int n = 8 * 3600 * 30;  // 864,000 samples: width x 32767 passes 2^31
    PLiftViewWindow view;
    view.SetInterval(0, n);
    view.Set(0, n / 10);
    ASSERT_GT(static_cast<int64_t>(view.GetWidth()) * PLiftViewWindow::kScale, INT32_MAX);
    EXPECT_EQ(view.PageSize(), 3276);
    EXPECT_EQ(view.LineStep(), 327);
    int p = view.Position(), moves = 0;
    while (p < PLiftViewWindow::kScrollMax) {
        p = view.Scrolled(SB_PAGERIGHT, p, 0);
        view.MoveToPosition(p);
        ASSERT_GE(view.GetStart(), 0);
        ASSERT_LE(view.GetEnd(), n) << "position " << p;
        ASSERT_EQ(view.GetWidth(), n / 10);
        ++moves;
    }
    EXPECT_EQ(moves, 11);
    EXPECT_EQ(view.GetEnd(), n);  // the last window ends at the record end, full width
    view.MoveToPosition(view.Scrolled(SB_LEFT, p, 0));
    EXPECT_EQ(view.GetStart(), 0);
    // A thumb beyond the bar is held at its ends.
    EXPECT_EQ(view.Scrolled(SB_THUMBTRACK, 0, 40000), PLiftViewWindow::kScrollMax);
    EXPECT_EQ(view.Scrolled(SB_LINELEFT, 100, 0), 0);
}

TEST(PLiftViewWindow, CentringStaysInsideAnIntervalThatDoesNotStartAtZero)
{
    // The second interval of a cycle, [B] = 9000 to [C] = 27000, a window of 3000.
    struct Case {
        int marker, start;
    };
    for (const Case c : {Case{9500, 9000}, Case{10500, 9000}, Case{18000, 16500}, Case{26500, 24000},
                         Case{27000, 24000}, Case{-1, 9000}}) {
        PLiftViewWindow view;
        view.SetInterval(9000, 18000);
        view.Set(9000, 3000);
        view.CentreOn(c.marker);
        EXPECT_EQ(view.GetStart(), c.start) << c.marker;
        EXPECT_EQ(view.GetWidth(), 3000) << c.marker;
    }
    PLiftViewWindow view;
    view.SetInterval(9000, 18000);
    view.Set(12000, 3000);
    EXPECT_EQ(view.Position(), 5461);  // (12000 - 9000) x 32767 / 18000
    view.MoveToPosition(5461);
    EXPECT_EQ(view.GetStart(), 11999);
    // Wider than the interval: the interval itself.
    view.Set(12000, 18001);
    EXPECT_EQ(view.GetStart(), 9000);
    EXPECT_EQ(view.GetEnd(), 27000);
}

TEST(PLiftViewWindow, WithoutAnIntervalTheBarIsWholeAndNothingDivides)
{
    PLiftViewWindow view;
    view.Set(5, 10);
    EXPECT_EQ(view.GetWidth(), 0);
    EXPECT_EQ(view.PageSize(), PLiftViewWindow::kScale);
    EXPECT_EQ(view.Position(), 0);
    EXPECT_EQ(view.LineStep(), 0);
    view.MoveToPosition(1000);
    EXPECT_EQ(view.GetStart(), 0);
}

} // namespace
