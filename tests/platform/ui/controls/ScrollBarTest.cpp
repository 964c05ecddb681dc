// The scroll bar reports the operator's arrow, page and thumb actions to its parent and moves
// only where the parent puts it; its page sizes the thumb and bounds the position.
#include "platform/ui/controls/CScrollBar.h"

#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A parent that keeps the scroll codes it is sent and answers line moves itself.
class BarParent : public CWnd {
public:
    BarParent()
    {
        auto* w = new QWidget;
        w->resize(300, 100);
        Own(w);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL) {
            auto* bar = reinterpret_cast<CScrollBar*>(lParam);
            codes.push_back(LOWORD(wParam));
            seen.push_back(bar->GetScrollPos());
            if (LOWORD(wParam) == SB_LINERIGHT && answer)
                bar->SetScrollPos(bar->GetScrollPos() + 1);
            if (LOWORD(wParam) == SB_THUMBTRACK)
                thumb = static_cast<int>(HIWORD(wParam));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> codes;
    std::vector<int> seen;
    bool answer = true;
    int thumb = -1;
};

TEST(CScrollBar, TheParentDecidesWhereTheBarGoes)
{
    BarParent parent;
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect{0, 0, 200, 16}, &parent, 3393));
    EXPECT_EQ(bar.GetDlgCtrlID(), 3393);
    bar.SetScrollRange(0, 28);
    EXPECT_EQ(bar.SetScrollPos(5), 0);
    EXPECT_EQ(bar.SetScrollPos(40), 5);  // kept inside the range
    EXPECT_EQ(bar.GetScrollPos(), 28);
    bar.SetScrollPos(5);
    EXPECT_TRUE(parent.codes.empty()) << "the program's own moves are not reported";

    auto* widget = qobject_cast<QScrollBar*>(bar.GetWidget());
    ASSERT_NE(widget, nullptr);
    widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the right arrow
    EXPECT_EQ(parent.codes, (std::vector<UINT>{SB_LINERIGHT, SB_ENDSCROLL}));
    EXPECT_EQ(parent.seen.front(), 5);  // not moved before the parent answers
    EXPECT_EQ(bar.GetScrollPos(), 6);

    // A parent that does not answer leaves the bar where it was.
    parent.answer = false;
    parent.codes.clear();
    widget->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(parent.codes, (std::vector<UINT>{SB_PAGELEFT, SB_ENDSCROLL}));
    EXPECT_EQ(bar.GetScrollPos(), 6);

    bar.Scroll(SB_THUMBTRACK, 12);
    EXPECT_EQ(parent.thumb, 12);
}

TEST(CScrollBar, ThePageSizesTheThumbAndBoundsThePosition)
{
    // Range, page and position asked for; the page, limit and position the bar keeps.
    const struct {
        int min, max;
        UINT page;
        int pos;
        UINT keptPage;
        int limit, keptPos;
    } cases[] = {
        {0, 32766, 3276, 32766, 3276, 29491, 29491},  // a tenth shown: the position stops a page early
        {0, 32766, 3276, 100, 3276, 29491, 100},
        {0, 32766, 0, 32766, 0, 32766, 32766},         // no page: the whole range
        {0, 32766, 1, 32766, 1, 32766, 32766},         // a page of one takes nothing off
        {0, 32766, 32767, 5, 32767, 0, 0},             // all shown: nowhere to go
        {0, 99, 500, 50, 100, 0, 0},                   // a page beyond the range is cut to it
        {10, 20, 4, 2, 4, 17, 10},                     // below the minimum
        {-5, 5, 3, 9, 3, 3, 3},
    };
    BarParent parent;
    for (const auto& c : cases) {
        CScrollBar bar;
        ASSERT_TRUE(bar.Create(WS_CHILD | SBS_HORZ, CRect{0, 0, 200, 16}, &parent, 1));
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = c.min;
        info.nMax = c.max;
        info.nPage = c.page;
        info.nPos = c.pos;
        ASSERT_TRUE(bar.SetScrollInfo(&info));
        SCROLLINFO back;
        ASSERT_TRUE(bar.GetScrollInfo(&back));
        const std::string at = std::to_string(c.min) + ".." + std::to_string(c.max) + " page " +
                               std::to_string(c.page) + " at " + std::to_string(c.pos);
        EXPECT_EQ(back.nMin, c.min) << at;
        EXPECT_EQ(back.nMax, c.max) << at;
        EXPECT_EQ(back.nPage, c.keptPage) << at;
        EXPECT_EQ(back.nPos, c.keptPos) << at;
        EXPECT_EQ(bar.GetScrollLimit(), c.limit) << at;
        EXPECT_EQ(bar.SetScrollPos(c.max + 1), c.keptPos) << at;
        EXPECT_EQ(bar.GetScrollPos(), c.limit) << at << ": SetScrollPos stops at the limit too";
        // The thumb is the page's share of the whole range.
        auto* widget = qobject_cast<QScrollBar*>(bar.GetWidget());
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->pageStep(), std::max<int>(static_cast<int>(c.keptPage), 1)) << at;
        EXPECT_EQ(widget->maximum() - widget->minimum() + widget->pageStep(), c.max - c.min + 1) << at;
    }
    EXPECT_TRUE(parent.codes.empty()) << "setting the page moves nothing the parent must hear of";
}

TEST(CScrollBar, ANewRangeCutsThePageAndMovesThePositionInside)
{
    BarParent parent;
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | SBS_HORZ, CRect{0, 0, 200, 16}, &parent, 1));
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 1000;
    info.nPage = 200;
    info.nPos = 801;
    bar.SetScrollInfo(&info);
    EXPECT_EQ(bar.GetScrollPos(), 801);
    bar.SetScrollRange(0, 99);
    SCROLLINFO back;
    bar.GetScrollInfo(&back, SIF_PAGE | SIF_POS);
    EXPECT_EQ(back.nPage, 100u);
    EXPECT_EQ(back.nPos, 0);
    info.fMask = SIF_PAGE;  // the page alone leaves range and position
    info.nPage = 10;
    bar.SetScrollInfo(&info);
    bar.SetScrollPos(95);
    bar.GetScrollInfo(&back);
    EXPECT_EQ(back.nMax, 99);
    EXPECT_EQ(back.nPage, 10u);
    EXPECT_EQ(back.nPos, 90);
}

} // namespace
