#include "platform/ui/controls/CAnimateCtrl.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/lists/CListBox.h"
#include "platform/ui/lists/CListCtrl.h"
#include "platform/ui/controls/CStatic.h"

#include "support/UiTestUtil.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(Controls, ComboSearchesWithoutCaseFromAfterTheStartAndWraps)
{
    CComboBox combo;
    combo.Own(new QComboBox);
    for (const char* text : {"Low", "Mid", "High", "low water"})
        combo.AddString(text);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR) << "adding selects nothing";
    struct Case {
        bool exact;
        int after;
        const char* text;
        int found;
    };
    const Case cases[] = {
        {false, -1, "lo", 0}, {false, 0, "LO", 3}, {false, 3, "lo", 0}, {false, -1, "x", CB_ERR},
        {true, -1, "LOW", 0}, {true, 0, "low", 0}, {true, -1, "lo", CB_ERR}, {true, 1, "mid", 1},
        {false, -1, "", 0},
    };
    for (const Case& c : cases) {
        const int found = c.exact ? combo.FindStringExact(c.after, c.text) : combo.FindString(c.after, c.text);
        EXPECT_EQ(found, c.found) << (c.exact ? "exact " : "prefix ") << c.after << " '" << c.text << "'";
    }
    for (int i = 0; i < combo.GetCount(); ++i)
        combo.SetItemData(i, static_cast<DWORD_PTR>(10 * (i + 1)));
    EXPECT_EQ(combo.SelectString(-1, "hi"), 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.GetItemData(2), DWORD_PTR{30});
    EXPECT_EQ(combo.GetWindowText(), "High");
    EXPECT_EQ(combo.SelectString(-1, "none"), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 2) << "a failed search keeps the selection";
    EXPECT_EQ(combo.SetCurSel(-1), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.DeleteString(0), 3);
    EXPECT_EQ(combo.GetLBText(0), "Mid");
    EXPECT_EQ(combo.GetItemData(0), DWORD_PTR{20});
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST(Controls, EditSelectionAndLimit)
{
    QWidget window;
    CEdit edit;
    edit.Attach(new QLineEdit(&window), 7);
    uitest::ShowActive(&window);
    uitest::Focus(edit.GetWidget());
    edit.SetWindowText("12.50");
    int start = 0, end = 0;
    edit.SetSel(0, -1);
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    edit.SetSel(3, 5);
    edit.ReplaceSel("7");
    EXPECT_EQ(edit.GetWindowText(), "12.7");
    edit.SetWindowText("");
    edit.LimitText(3);
    QTest::keyClicks(edit.GetWidget(), "12345");
    EXPECT_EQ(edit.GetWindowText(), "123");
    edit.ModifyStyle(0, ES_READONLY);
    EXPECT_TRUE(edit.Edit()->isReadOnly());
}

TEST(Controls, ListBoxSelectionsAndSearch)
{
    CListBox list;
    list.Own(new QListWidget);
    list.ModifyStyle(0, LBS_EXTENDEDSEL);
    for (const char* text : {"Well A", "Well B", "well c"})
        list.AddString(text);
    EXPECT_EQ(list.FindStringExact(-1, "WELL C"), 2);
    EXPECT_EQ(list.FindString(0, "well"), 1);
    list.SetSel(0);
    list.SetSel(2);
    EXPECT_EQ(list.GetSelCount(), 2);
    int rows[1] = {};
    EXPECT_EQ(list.GetSelItems(1, rows), 1) << "no more than asked for";
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{0, 2}));
    list.SetSel(-1, FALSE);
    EXPECT_EQ(list.GetSelCount(), 0);
    EXPECT_EQ(list.DeleteString(1), 2);
    EXPECT_EQ(list.DeleteString(5), LB_ERR);
    EXPECT_EQ(list.GetText(1), "well c");
}

TEST(Controls, SortedListBoxPutsEachAddedTextInOrderWithoutCase)
{
    struct Case {
        std::vector<std::string> added, shown;
    };
    const Case cases[] = {
        {{"South", "North.Field", "east"}, {"east", "North.Field", "South"}},
        {{"b", "B", "a", "A"}, {"a", "A", "b", "B"}},  // equal without case: in the order added
        {{"W2", "W10", "W1"}, {"W1", "W10", "W2"}},    // by character, not by number
        {{"z", "", "Zeta", ""}, {"", "", "z", "Zeta"}},
    };
    for (const Case& c : cases) {
        CListBox list;
        list.Own(new QListWidget);
        list.ModifyStyle(0, LBS_SORT | LBS_EXTENDEDSEL);
        for (size_t i = 0; i < c.added.size(); ++i)
            EXPECT_EQ(list.SetItemData(list.AddString(c.added[i]), i), 0);
        std::vector<std::string> shown;
        for (int i = 0; i < list.GetCount(); ++i) {
            shown.push_back(list.GetText(i));
            EXPECT_EQ(c.added[list.GetItemData(i)], shown.back()) << "the item data follow their text";
        }
        EXPECT_EQ(shown, c.shown);
    }
    CListBox list;
    list.Own(new QListWidget);
    list.ModifyStyle(0, LBS_SORT);
    list.AddString("b");
    EXPECT_EQ(list.InsertString(1, "a"), 1) << "an insert at an index keeps its index";
    EXPECT_EQ(list.GetText(1), "a");
}

TEST(Controls, ListViewItemStatesHitTestAndSelectionMark)
{
    QWidget window;
    window.resize(300, 200);
    CListCtrl list;
    auto* tree = new QTreeWidget(&window);
    tree->setRootIsDecorated(false);
    tree->setGeometry(0, 0, 300, 200);
    list.Attach(tree, 20);
    list.ModifyStyle(0, LVS_REPORT | LVS_SINGLESEL);
    EXPECT_EQ(tree->selectionMode(), QAbstractItemView::SingleSelection);
    list.ModifyStyle(LVS_SINGLESEL, 0);
    EXPECT_EQ(tree->selectionMode(), QAbstractItemView::ExtendedSelection);
    list.InsertColumn(0, "Data set");
    list.InsertColumn(1, "Date");
    EXPECT_EQ(tree->columnCount(), 2);
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.InsertItem(i, "DS" + std::to_string(i)), i);
        list.SetItemText(i, 1, "2024-01-0" + std::to_string(i + 1));
    }
    uitest::ShowActive(&window);
    EXPECT_EQ(list.GetItemText(2, 1), "2024-01-03");
    EXPECT_EQ(list.GetItemState(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));

    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED | INDEXTOSTATEIMAGEMASK(2),
                      LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
    // Losing the selection and the state image: no box at all.
    list.SetItemState(1, 0, LVIS_SELECTED | LVIS_STATEIMAGEMASK);
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED | LVIS_STATEIMAGEMASK), 0u);
    EXPECT_FALSE(tree->topLevelItem(1)->data(0, Qt::CheckStateRole).isValid());
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 0u);

    EXPECT_EQ(list.GetSelectionMark(), -1);
    list.SetSelectionMark(2);
    EXPECT_EQ(list.GetSelectionMark(), 2);

    const QRect row = tree->visualItemRect(tree->topLevelItem(1));
    const QPoint inList = tree->viewport()->mapTo(tree, row.center());
    EXPECT_EQ(list.HitTest({inList.x(), inList.y()}), 1);
    EXPECT_EQ(list.HitTest({5, 195}), -1);
}

TEST(Controls, AStaticThatPaintsItselfReplacesTheLabel)
{
    // Half filled from the left, as a thin progress bar draws itself.
    class Bar : public CStatic {
    protected:
        bool OnPaint(QPainter& painter) override
        {
            const CRect r = GetClientRect();
            painter.fillRect(0, 0, r.Width() / 2, r.Height(), Qt::blue);
            painter.fillRect(r.Width() / 2, 0, r.Width() - r.Width() / 2, r.Height(), Qt::white);
            return true;
        }
    } bar;
    bar.Own(new QLabel("text that is never drawn"));
    bar.GetWidget()->resize(100, 10);
    const QImage image = bar.GetWidget()->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(10, 5)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(90, 5)), QColor(Qt::white));
}

TEST(Controls, AnimationPlaysItsFramesAndRepeats)
{
    CAnimateCtrl::AddClip(9001, {3, 5, [](QPainter& p, const QRect& r, int frame) {
                                     p.fillRect(r, frame == 0 ? Qt::red : Qt::green);
                                 }});
    QWidget window;
    window.resize(100, 100);
    CWnd parent;
    parent.Attach(&window);
    CAnimateCtrl anim;
    ASSERT_TRUE(anim.Create(WS_CHILD | WS_VISIBLE, {10, 10, 42, 42}, &parent, 7));
    EXPECT_EQ(anim.GetDlgCtrlID(), 7);
    EXPECT_EQ(anim.GetWidget()->geometry(), QRect(10, 10, 32, 32));
    EXPECT_FALSE(anim.Open(9999)) << "no such clip";
    EXPECT_FALSE(anim.Play(0, ACS_LASTFRAME, ACS_REPEATFOREVER));
    ASSERT_TRUE(anim.Open(9001));
    EXPECT_EQ(QColor(anim.GetWidget()->grab().toImage().pixel(16, 16)), QColor(Qt::red));

    // Once through: 0, 1, 2 and it stays on the last frame.
    ASSERT_TRUE(anim.Play(0, ACS_LASTFRAME, 1));
    EXPECT_TRUE(uitest::WaitFor([&] { return !anim.IsPlaying(); }));
    EXPECT_EQ(anim.CurrentFrame(), 2);
    // Repeating: back to the first frame after the last.
    ASSERT_TRUE(anim.Play(1, ACS_LASTFRAME, ACS_REPEATFOREVER));
    EXPECT_TRUE(uitest::WaitFor([&] { return anim.CurrentFrame() == 2; }));
    EXPECT_TRUE(uitest::WaitFor([&] { return anim.CurrentFrame() == 1; }));
    EXPECT_TRUE(anim.IsPlaying());
    anim.Stop();
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_FALSE(anim.Play(2, 1, 1)) << "an empty range";
}

TEST(Controls, APaletteChangeReachesTheWindowsAsSysColorChange)
{
    struct Window : CWnd {
        int changes = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_SYSCOLORCHANGE)
                ++changes;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } wnd, child, grandChild;
    wnd.Own(new QWidget);
    auto* inner = new QWidget(wnd.GetWidget());
    child.Attach(inner);
    grandChild.Attach(new QLabel(inner));
    const QPalette saved = QApplication::palette();
    QPalette changed = saved;
    changed.setColor(QPalette::Highlight, QColor(12, 34, 56));
    QApplication::setPalette(changed);
    QApplication::processEvents();
    QApplication::setPalette(saved);
    QApplication::processEvents();
    EXPECT_EQ(wnd.changes, 2);
    EXPECT_EQ(child.changes, 2) << "once for each change, passed on by the window";
    EXPECT_EQ(grandChild.changes, 2);
}

// A field that takes no typing shows the dialog's face, never the white of one that does:
// disabled (before or after its style was set) and read-only alike.
TEST(Controls, OnlyAnEditThatTakesTypingLooksLikeOne)
{
    QWidget window;
    window.resize(200, 40);
    CEdit edit;
    edit.Attach(new QLineEdit(&window), 7);
    edit.GetWidget()->setGeometry(10, 10, 100, 20);
    uitest::ShowActive(&window);
    const auto face = [&] {
        return edit.GetWidget()->grab().toImage().pixelColor(edit.GetWidget()->width() / 2, edit.GetWidget()->height() / 2);
    };
    const QPalette standard = QApplication::palette(edit.GetWidget());
    const QColor typing = standard.color(QPalette::Active, QPalette::Base);
    const QColor dialogFace = standard.color(QPalette::Disabled, QPalette::Window);
    ASSERT_NE(typing, dialogFace);
    const struct {
        const char* state;
        DWORD addStyle, removeStyle;
        BOOL enabled;
        QColor shows;
    } cases[] = {
        {"enabled", ES_RIGHT, 0, TRUE, typing},
        {"disabled after its style was set", 0, 0, FALSE, dialogFace},
        {"read-only", ES_READONLY, 0, TRUE, standard.color(QPalette::Active, QPalette::Window)},
        {"read-only and disabled", 0, 0, FALSE, dialogFace},
        {"enabled again, typing again", 0, ES_READONLY, TRUE, typing},
    };
    for (const auto& c : cases) {
        edit.ModifyStyle(c.removeStyle, c.addStyle);
        edit.EnableWindow(c.enabled);
        QApplication::processEvents();
        EXPECT_EQ(face().name(), c.shows.name()) << c.state;
    }
}
