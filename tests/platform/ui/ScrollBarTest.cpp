// The scroll bar reports the operator's arrow, page and thumb actions to its parent and moves
// only where the parent puts it.
#include "platform/ui/CScrollBar.h"

#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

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

} // namespace
