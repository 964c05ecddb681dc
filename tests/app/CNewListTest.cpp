/*
 * Drives a list control with real mouse presses on its Qt tree and checks selection, selection
 * mark, focus, check marks and the notifications its parent receives. With select mode on, right
 * clicks build a selection of several items and left clicks reduce it to one or none. With it off,
 * the list view's own handling applies. The fixture builds the same six-item list for each test,
 * and Press and Selected are the way in and out.
 */
#include "app/controls/CNewList.h"

#include "AppTestUtil.h"

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kListId = 30;
constexpr int kNoItem = -1;

// The list starts with LVS_SINGLESEL and select mode off. Tests that want the special mouse
// handling call SetSelectMode(1) themselves.
class NewListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(320, 260);
        parent.Attach(&window);
        tree = new QTreeWidget(&window);
        tree->setRootIsDecorated(false);
        tree->setGeometry(0, 0, 320, 260);
        list.Attach(tree, kListId);
        list.ModifyStyle(0, LVS_REPORT | LVS_SINGLESEL);
        list.InsertColumn(0, "Data set");
        list.SetExtendedStyle(LVS_EX_CHECKBOXES);
        for (int i = 0; i < 6; ++i)
            list.InsertItem(i, "DS" + std::to_string(i));
        // The window has to be on screen before a press, since Press takes its positions from the
        // laid-out items and one test checks keyboard focus.
        apptest::ShowActive(&window);
    }

    // Presses a button over the item (kNoItem: the empty space below the items).
    void Press(Qt::MouseButton button, Qt::KeyboardModifiers keys, int item)
    {
        // Four pixels above the bottom edge. This counts as empty space only while the six rows
        // end higher up, so adding many rows or shrinking the window would turn it into a hit.
        QPoint at(40, tree->viewport()->height() - 4);
        if (item != kNoItem)
            at = tree->visualItemRect(tree->topLevelItem(item)).center();
        QTest::mousePress(tree->viewport(), button, keys, at);
        QTest::mouseRelease(tree->viewport(), button, keys, at);
        QApplication::processEvents();
    }

    // Walks the selection the way a caller would: each search starts after the row just found, and
    // -1 both begins the walk and ends it.
    std::set<int> Selected() const
    {
        std::set<int> rows;
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i != -1; i = list.GetNextItem(i, LVNI_SELECTED))
            rows.insert(i);
        return rows;
    }

    // Members are destroyed in reverse order, so the list goes before the recorder and the window
    // it is attached to. The tree is a child of the window, which deletes it, so there is no
    // delete here.
    QWidget window;
    apptest::NotifyRecorder parent;
    QTreeWidget* tree = nullptr;
    CNewList list;
};

TEST_F(NewListTest, RightClicksSelectWithCtrlAndShiftFromTheSelectionMark)
{
    list.SetSelectMode(1);
    struct Step {
        Qt::KeyboardModifiers keys;
        int item;
        std::set<int> selected;
        int mark;
    };
    // The steps build on each other, each starting from the selection and mark the previous one
    // left. After {1, 4} with the mark at 1, Ctrl+Shift on 3 adds 1 to 3 and keeps 4. Shift alone
    // on 0 then replaces everything with 0 to 1. Shift never moves the mark, so the next range
    // also starts at 1.
    const Step steps[] = {
        {Qt::NoModifier, 4, {4}, 4},
        {Qt::ControlModifier, 1, {1, 4}, 1},                                  // added, mark moves
        {Qt::ControlModifier | Qt::ShiftModifier, 3, {1, 2, 3, 4}, 1},        // range added, others kept
        {Qt::ShiftModifier, 0, {0, 1}, 1},                                    // range from the mark only
        {Qt::ShiftModifier, 5, {1, 2, 3, 4, 5}, 1},
        {Qt::ControlModifier, 3, {1, 2, 4, 5}, 3},                            // a selected one drops out
        {Qt::NoModifier, 2, {2}, 2},
        {Qt::ControlModifier, kNoItem, {}, 2},                                // nothing hit: none selected
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "item " << s.item << " keys " << s.keys.toInt());
        // Emptied before each press, so that the count of exactly one note below belongs to this
        // step alone.
        parent.notes.clear();
        Press(Qt::RightButton, s.keys, s.item);
        EXPECT_EQ(Selected(), s.selected);
        EXPECT_EQ(list.GetSelectionMark(), s.mark);
        // A press on empty space has no item to take the focus, so the check is skipped for it.
        if (s.item != kNoItem) {
            EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), s.item);
        }
        ASSERT_EQ(parent.notes.size(), 1u);
        EXPECT_EQ(parent.notes[0].code, NM_RCLICK);
        EXPECT_EQ(parent.notes[0].item, s.item);
        EXPECT_EQ(parent.notes[0].from, &list);
        EXPECT_EQ(parent.notes[0].id, UINT_PTR{kListId});
        EXPECT_EQ(parent.notes[0].wParam, WPARAM{kListId});
    }
    EXPECT_FALSE(list.GetStyle() & LVS_SINGLESEL) << "a right click allows several items";
    EXPECT_EQ(list.GetHitItem(), -1) << "only a left press records the hit item";
}

// Taking an item out of the selection with Ctrl also removes its state image altogether, which is
// not the same as unchecking it: the state becomes 0, while an unchecked item has image 1.
TEST_F(NewListTest, CtrlRightClickOnASelectedItemUnselectsItAndClearsItsCheckMark)
{
    list.SetSelectMode(1);
    Press(Qt::RightButton, Qt::NoModifier, 2);
    list.SetCheck(2, TRUE);
    list.SetCheck(3, TRUE);
    Press(Qt::RightButton, Qt::ControlModifier, 3);
    ASSERT_EQ(Selected(), (std::set<int>{2, 3}));
    Press(Qt::RightButton, Qt::ControlModifier, 2);
    EXPECT_EQ(Selected(), (std::set<int>{3}));
    EXPECT_FALSE(list.GetCheck(2));
    EXPECT_EQ(list.GetItemState(2, LVIS_STATEIMAGEMASK), 0u);
    EXPECT_TRUE(list.GetCheck(3)) << "the item left selected keeps its mark";
    // Clearing the whole selection takes the state images of the selected items only.
    Press(Qt::RightButton, Qt::NoModifier, kNoItem);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(list.GetItemState(3, LVIS_STATEIMAGEMASK), 0u);
    // Item 4 was not selected, so it still has image 1, the empty check box.
    EXPECT_EQ(list.GetItemState(4, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
}

TEST_F(NewListTest, LeftClickLeavesExactlyOneItemOrNone)
{
    list.SetSelectMode(1);
    Press(Qt::RightButton, Qt::NoModifier, 1);
    // Shift extends from the mark at 1 to item 4, giving the four selected items that the left
    // click has to reduce.
    Press(Qt::RightButton, Qt::ShiftModifier, 4);
    ASSERT_EQ(Selected().size(), 4u);
    // The modifier keys must make no difference to a left press, so the same checks run without
    // any and with Ctrl+Shift.
    for (Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(Qt::NoModifier),
                                       Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        parent.notes.clear();
        Press(Qt::LeftButton, keys, 5);
        EXPECT_EQ(Selected(), (std::set<int>{5}));
        EXPECT_EQ(list.GetHitItem(), 5);
        EXPECT_EQ(list.GetSelectionMark(), 5);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 5);
        EXPECT_TRUE(list.GetStyle() & LVS_SINGLESEL);
        ASSERT_FALSE(parent.notes.empty());
        EXPECT_EQ(parent.notes[0].code, NM_CLICK);
        EXPECT_EQ(parent.notes[0].item, 5);
        // Adds item 0 to the selection, so the next round again starts with several items, {0, 5},
        // and without LVS_SINGLESEL. After the last round it gives the click on empty space
        // something to clear.
        Press(Qt::RightButton, Qt::ControlModifier, 0);
    }
    parent.notes.clear();
    Press(Qt::LeftButton, Qt::NoModifier, kNoItem);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(list.GetHitItem(), -1);
    ASSERT_FALSE(parent.notes.empty());
    EXPECT_EQ(parent.notes[0].code, NM_CLICK);
    EXPECT_EQ(parent.notes[0].item, -1);
    EXPECT_TRUE(tree->hasFocus());
}

// With no usable mark there is no range to build, and the clicked item is taken alone.
TEST_F(NewListTest, ShiftRightClickWithoutASelectionMarkSelectsTheItemAlone)
{
    list.SetSelectMode(1);
    ASSERT_EQ(list.GetSelectionMark(), -1);
    Press(Qt::RightButton, Qt::ShiftModifier, 3);
    EXPECT_EQ(Selected(), (std::set<int>{3}));
    // A mark left past the end by deleted items does the same.
    list.SetSelectionMark(40);
    // The mark at 40 is beyond the six items, so no range is made. Ctrl still keeps what was
    // selected, which is why 3 stays beside 1.
    Press(Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier, 1);
    EXPECT_EQ(Selected(), (std::set<int>{1, 3}));
}

// Recording the hit item does not depend on select mode: a left press sets it, and a press on
// empty space sets it back to -1.
TEST_F(NewListTest, WithoutSelectModeTheListViewHandlesTheMouseButLeftPressesRecordTheHit)
{
    Press(Qt::LeftButton, Qt::NoModifier, 2);
    EXPECT_EQ(list.GetHitItem(), 2);
    EXPECT_EQ(Selected(), (std::set<int>{2})) << "the list view's own selection";
    Press(Qt::LeftButton, Qt::NoModifier, kNoItem);
    EXPECT_EQ(list.GetHitItem(), -1);
    Press(Qt::RightButton, Qt::NoModifier, 4);
    // The list view's own clicks, each told once: none of the select mode's besides.
    std::vector<std::pair<UINT, int>> clicks;
    // Only code and item are compared, in order of arrival. A second note for the same click would
    // make the list longer and fail the test.
    for (const auto& note : parent.notes)
        clicks.emplace_back(note.code, note.item);
    EXPECT_EQ(clicks, (std::vector<std::pair<UINT, int>>{{NM_CLICK, 2}, {NM_CLICK, -1}, {NM_RCLICK, 4}}));
    EXPECT_TRUE(list.GetStyle() & LVS_SINGLESEL) << "style left alone";
}

} // namespace
