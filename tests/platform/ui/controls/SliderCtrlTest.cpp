/*
 * These tests drive a trackbar control through its program interface and through real key presses,
 * and check what its parent hears. A recording parent stores each scroll message together with the
 * slider's position at that moment, so both the order of the codes and the timing of the move can
 * be compared. Moves made by setting the position stay silent, while scroll commands and keys are
 * reported and close with an end code.
 */
#include "platform/ui/controls/CSliderCtrl.h"

#include "support/UiTestUtil.h"

#include <QSlider>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A parent that keeps the trackbar messages it is sent: (message, code, position).
class ScrollParent : public CWnd {
public:
    struct Got {
        UINT message;
        UINT code;
        int position;
        bool operator==(const Got&) const = default;
    };
    ScrollParent()
    {
        auto* w = new QWidget;
        w->resize(300, 200);
        Own(w);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A horizontal slider reports with WM_HSCROLL and a vertical one with WM_VSCROLL. The
        // position is read while the message is being handled, so the list shows whether the thumb
        // had already moved. A message without a control is kept as -1.
        if (message == WM_HSCROLL || message == WM_VSCROLL) {
            auto* slider = reinterpret_cast<CSliderCtrl*>(lParam);
            got.push_back({message, LOWORD(wParam), static_cast<int>(HIWORD(wParam))});
            positions.push_back(slider ? slider->GetPos() : -1);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<Got> got;
    std::vector<int> positions;
};

TEST(CSliderCtrl, EveryMoveEndsWithEndTrack)
{
    ScrollParent parent;
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect{10, 10, 210, 40}, &parent, 2001));
    EXPECT_EQ(slider.GetDlgCtrlID(), 2001);
    slider.SetRange(0, 100);
    slider.SetLineSize(5);
    slider.SetPageSize(20);
    slider.SetPos(50);
    EXPECT_TRUE(parent.got.empty()) << "the program's own moves are not reported";
    using G = ScrollParent::Got;
    // The rows build on each other because the slider is not reset: from 50 the positions run 55,
    // 50, 70, 100, 0 and 100. Reordering or inserting a row changes the later results.
    struct Case {
        UINT code;
        int position;
        int after;
        std::vector<G> got;
    } cases[] = {
        {TB_LINEDOWN, 0, 55, {{WM_HSCROLL, TB_LINEDOWN, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}},
        {TB_LINEUP, 0, 50, {{WM_HSCROLL, TB_LINEUP, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}},
        {TB_PAGEDOWN, 0, 70, {{WM_HSCROLL, TB_PAGEDOWN, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}},
        {TB_BOTTOM, 0, 100, {{WM_HSCROLL, TB_BOTTOM, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}},
        {TB_TOP, 0, 0, {{WM_HSCROLL, TB_TOP, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}},
        // A thumb position outside the range is held to it; the thumb codes carry it.
        {TB_THUMBPOSITION, 140, 100, {{WM_HSCROLL, TB_THUMBPOSITION, 100}, {WM_HSCROLL, TB_ENDTRACK, 0}}},
    };
    for (const Case& c : cases) {
        parent.got.clear();
        slider.Scroll(c.code, c.position);
        EXPECT_EQ(slider.GetPos(), c.after) << c.code;
        EXPECT_EQ(parent.got, c.got) << c.code;
    }
    // The end of a move is reported with the thumb already at its new place.
    parent.positions.clear();
    // The last row left the slider at 100, and one line of 5 takes it to 95.
    slider.Scroll(TB_LINEUP);
    EXPECT_EQ(parent.positions.back(), 95);
}

TEST(CSliderCtrl, KeysAndTheVerticalForm)
{
    ScrollParent parent;
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_VERT, CRect{10, 10, 40, 190}, &parent, 2002));
    EXPECT_TRUE(slider.IsVertical());
    slider.SetRange(0, 10);
    slider.SetPos(3);
    uitest::ShowActive(parent.GetWidget());
    QTest::keyClick(slider.GetWidget(), Qt::Key_Up);
    using G = ScrollParent::Got;
    // Line-down means a growing value, not a direction on the screen: the up key lifts the
    // vertical thumb from 3 to 4.
    EXPECT_EQ(parent.got, (std::vector<G>{{WM_VSCROLL, TB_LINEDOWN, 0}, {WM_VSCROLL, TB_ENDTRACK, 0}}));
    EXPECT_EQ(slider.GetPos(), 4);
    // Range limits: a range given upside down becomes empty at its minimum.
    slider.SetRange(20, 5);
    EXPECT_EQ(slider.GetRangeMin(), 20);
    EXPECT_EQ(slider.GetRangeMax(), 20);
    // The old position 4 lies below the new minimum, so it is raised to 20.
    EXPECT_EQ(slider.GetPos(), 20);
}

} // namespace
