#include "platform/ui/controls/CProgressCtrl.h"

#include <QProgressBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Parent : CWnd {
    Parent()
    {
        auto* w = new QWidget;
        w->resize(300, 100);
        Own(w);
    }
};

// Positions stay inside the range; a step past the upper end starts again from the lower.
TEST(ProgressCtrl, StepsInsideItsRangeAndWrapsPastTheEnd)
{
    Parent parent;
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD, CRect{4, 4, 204, 24}, &parent, 7));
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(bar.GetDlgCtrlID(), 7);
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);

    bar.SetRange(0, 3);
    EXPECT_EQ(bar.SetStep(1), 10);
    for (int before : {0, 1, 2, 3})
        EXPECT_EQ(bar.StepIt(), before);
    EXPECT_EQ(bar.GetPos(), 1);
    EXPECT_EQ(bar.SetPos(9), 1);
    EXPECT_EQ(bar.GetPos(), 3);
    bar.SetRange(5, 2);  // an upper end below the lower one is the lower one
    bar.GetRange(lower, upper);
    EXPECT_EQ(upper, 5);
    EXPECT_EQ(bar.GetPos(), 5);
    EXPECT_EQ(qobject_cast<QProgressBar*>(bar.GetWidget())->value(), 5);
}

} // namespace
