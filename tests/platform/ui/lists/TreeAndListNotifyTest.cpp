// The tree control and the list control's image lists and notifications, in a dialog built
// from a template, as a parent window sees them.
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/lists/CImageList.h"
#include "platform/ui/lists/CListBox.h"
#include "platform/ui/lists/CListCtrl.h"
#include "platform/ui/lists/CTreeCtrl.h"

#include "support/UiTestUtil.h"

#include <QDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A dialog with a tree (id 10) and a list (id 20) that keeps every notification it receives.
class NotifyDialog : public CDialog {
public:
    // Values copied out of a notification, because the structure behind lParam belongs to the
    // sender and need not outlast the call. The item starts at -2 so that a note without a row
    // differs from -1, which a click below the rows reports.
    struct Note {
        UINT_PTR id = 0;
        UINT code = 0;
        int item = -2;
        UINT oldState = 0;
        UINT newState = 0;
        int subItem = 0;
        HTREEITEM newItem = nullptr;
    };

    NotifyDialog() : CDialog(MakeTemplate()) {}
    // Static because it runs in the constructor's initialiser list, before the base class exists.
    static DialogTemplate MakeTemplate()
    {
        DialogTemplate t;
        t.id = 900;
        t.cx = 300;
        t.cy = 160;
        t.items = {
            {10, DialogItemKind::TreeView, "", TVS_HASBUTTONS | TVS_LINESATROOT, 5, 5, 120, 150},
            {20, DialogItemKind::ListView, "", LVS_REPORT, 130, 5, 165, 150},
        };
        return t;
    }
    // The cast is unchecked: id 10 has to stay a tree in the template, and Create has to have
    // built the controls first. The same goes for id 20 and the list.
    CTreeCtrl& Tree() { return *static_cast<CTreeCtrl*>(GetDlgItem(10)); }
    CListCtrl& List() { return *static_cast<CListCtrl*>(GetDlgItem(20)); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Notifications end here with the result 0 and are not passed to the base class; other
        // messages are.
        if (message != WM_NOTIFY)
            return CDialog::WindowProc(message, wParam, lParam);
        // Notification structures begin with an NMHDR, so its code tells which larger structure
        // the same address may be read as. Reading the wrong one would pick up unrelated memory.
        const auto& hdr = *reinterpret_cast<const NMHDR*>(lParam);
        Note note{hdr.idFrom, hdr.code};
        if (hdr.code == LVN_ITEMCHANGED || hdr.code == LVN_COLUMNCLICK) {
            const auto& lv = reinterpret_cast<const NMLISTVIEW&>(hdr);
            note.item = lv.iItem;
            note.oldState = lv.uOldState;
            note.newState = lv.uNewState;
            note.subItem = lv.iSubItem;
        } else if ((hdr.code == NM_DBLCLK || hdr.code == NM_CLICK || hdr.code == NM_RCLICK) && hdr.idFrom == 20) {
            // The id test matters because the tree sends the same click codes with a bare NMHDR,
            // which has no iItem to read.
            note.item = reinterpret_cast<const NMITEMACTIVATE&>(hdr).iItem;
        } else if (hdr.code == TVN_SELCHANGED) {
            note.newItem = reinterpret_cast<const NMTREEVIEW&>(hdr).itemNew.hItem;
        } else if (hdr.code == TVN_GETDISPINFO) {
            // The request is answered in place: the tree reads the image numbers back from its own
            // structure, so the const of the header has to be cast away.
            auto& info = const_cast<NMTVDISPINFO&>(reinterpret_cast<const NMTVDISPINFO&>(hdr));
            // An expanded item gets image 2 and a closed one image 3, so a test can see from the
            // number which state was asked about.
            info.item.iImage = (info.item.state & TVIS_EXPANDED) ? 2 : 3;
            info.item.iSelectedImage = info.item.iImage;
        }
        notes.push_back(note);
        return 0;
    }
    // Returns the notes with this code in order of arrival, then empties the whole store, other
    // codes included. Two calls in a row for different codes therefore find nothing the second
    // time; whatever else is to be checked has to be read first.
    std::vector<Note> Take(UINT code)
    {
        std::vector<Note> out;
        for (const Note& n : notes)
            if (n.code == code)
                out.push_back(n);
        notes.clear();
        return out;
    }
    // Public, so that tests can clear it after preparing and read it without the emptying that
    // Take does.
    std::vector<Note> notes;
};

// Four 16-pixel images, each one solid colour.
QImage Strip()
{
    // Image i covers x from 16*i to 16*i + 15: 0 is red, 1 green, 2 blue and 3 yellow. The colour
    // of one pixel thus tells which image was drawn.
    QImage strip(64, 16, QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QPainter p(&strip);
    for (int i = 0; i < 4; ++i)
        p.fillRect(i * 16, 0, 16, 16, colours[i]);
    return strip;
}

// The point is in viewport coordinates, so clicks have to be sent to the viewport rather than to
// the tree widget. An item under a closed parent has no visible rectangle, so its parent must be
// expanded first.
QPoint ItemCentre(QTreeWidget* tree, QTreeWidgetItem* item)
{
    return tree->visualItemRect(item).center();
}

} // namespace

TEST(TreeCtrl, SortedInsertDataImagesAndNavigation)
{
    CImageList images;  // outlives the tree that shows it
    NotifyDialog dlg;
    dlg.Create();
    CTreeCtrl& tree = dlg.Tree();
    // The callback value stores no image; the tree asks its parent through TVN_GETDISPINFO when it
    // needs one.
    HTREEITEM north = tree.InsertItem("North", I_IMAGECALLBACK, I_IMAGECALLBACK, TVI_ROOT, TVI_SORT);
    HTREEITEM alpha = tree.InsertItem("alpha", I_IMAGECALLBACK, I_IMAGECALLBACK, TVI_ROOT, TVI_SORT);
    // The name would sort last, so finding it first shows that TVI_FIRST overrides the alphabet.
    HTREEITEM last = tree.InsertItem("Zulu", 1, 1, TVI_ROOT, TVI_FIRST);
    // Image 5 is for the normal state and 4 for the selected one; the item data is 1 on each
    // child.
    for (const char* name : {"Hawk 9", "delta", "Bravo"})
        tree.SetItemData(tree.InsertItem(name, 5, 4, north, TVI_SORT), 1);
    // Sorted without case, each level on its own; TVI_FIRST puts an item in front.
    EXPECT_EQ(tree.GetRootItem(), last);
    EXPECT_EQ(tree.GetNextSiblingItem(last), alpha);
    EXPECT_EQ(tree.GetNextSiblingItem(alpha), north);
    std::vector<std::string> wells;
    for (HTREEITEM i = tree.GetChildItem(north); i; i = tree.GetNextSiblingItem(i))
        wells.push_back(tree.GetItemText(i));
    EXPECT_EQ(wells, (std::vector<std::string>{"Bravo", "delta", "Hawk 9"}));
    EXPECT_EQ(tree.GetParentItem(tree.GetChildItem(north)), north);
    EXPECT_EQ(tree.GetParentItem(north), nullptr);
    EXPECT_EQ(tree.GetItemData(tree.GetChildItem(north)), 1u);
    // Three items at the root and three below "North".
    EXPECT_EQ(tree.GetCount(), 6u);

    // Callback images are asked of the parent with the expanded state.
    ASSERT_TRUE(images.Create(Strip(), 16, 0, qRgb(255, 0, 255)));
    tree.SetImageList(&images, TVSIL_NORMAL);
    // North is still closed, so the dialog's answer is 3; after Expand the same question gives 2.
    EXPECT_EQ(tree.DisplayImage(north, false), 3);
    tree.Expand(north, TVE_EXPAND);
    EXPECT_EQ(tree.GetItemState(north, TVIS_EXPANDED), TVIS_EXPANDED);
    EXPECT_EQ(tree.DisplayImage(north, false), 2);
    // This item has fixed images, so the selected one, 4, comes back without asking the parent.
    EXPECT_EQ(tree.DisplayImage(tree.GetChildItem(north), true), 4);
    EXPECT_EQ(dlg.Take(TVN_ITEMEXPANDED).size(), 1u);
    // The item handle is the Qt item's own address, which allows the cast to look at the picture
    // really drawn.
    const QPixmap shown = reinterpret_cast<QTreeWidgetItem*>(north)->data(0, Qt::DecorationRole).value<QPixmap>();
    // Pixel (8, 8) lies in the middle of the 16-pixel image; blue is image 2, the one for an
    // expanded item.
    EXPECT_EQ(shown.toImage().pixelColor(8, 8), QColor(Qt::blue));

    EXPECT_TRUE(tree.DeleteItem(alpha));
    // With alpha gone, the item before it links straight to the item after it.
    EXPECT_EQ(tree.GetNextSiblingItem(last), north);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST(TreeCtrl, SelectionNotifiesAndTheMouseClicks)
{
    NotifyDialog dlg;
    dlg.Create();
    CTreeCtrl& tree = dlg.Tree();
    auto* widget = tree.Tree();
    HTREEITEM group = tree.InsertItem("MyWells", 0, 0);
    HTREEITEM a = tree.InsertItem("A", 0, 0, group, TVI_SORT);
    HTREEITEM b = tree.InsertItem("B", 0, 0, group, TVI_SORT);
    tree.Expand(group, TVE_EXPAND);
    uitest::ShowActive(dlg.GetWidget());
    // Drops whatever filling, expanding and showing the tree reported, so that later counts start
    // from zero.
    dlg.notes.clear();

    EXPECT_TRUE(tree.SelectItem(a));
    EXPECT_EQ(tree.GetSelectedItem(), a);
    auto sel = dlg.Take(TVN_SELCHANGED);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].newItem, a);

    // A left click selects and tells the parent; a right click tells it and leaves the selection.
    const QPoint atB = ItemCentre(widget, reinterpret_cast<QTreeWidgetItem*>(b));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, atB);
    EXPECT_EQ(tree.GetSelectedItem(), b);
    // Take also throws away the selection change this click caused, so it cannot be mistaken for
    // an effect of the right click.
    EXPECT_EQ(dlg.Take(NM_CLICK).size(), 1u);
    const QPoint atA = ItemCentre(widget, reinterpret_cast<QTreeWidgetItem*>(a));
    QTest::mouseClick(widget->viewport(), Qt::RightButton, {}, atA);
    EXPECT_EQ(tree.GetSelectedItem(), b);
    EXPECT_EQ(dlg.Take(NM_RCLICK).size(), 1u);
    UINT flags = 0;
    // A right click leaves the selection on B, so the row under the mouse has to be found from the
    // click point; the point fits HitTest as it is and gives A.
    const CPoint p = tree.GetLastClickPoint();
    EXPECT_EQ(tree.HitTest(p, &flags), a);
    EXPECT_EQ(flags, UINT{TVHT_ONITEM});
    // Near the lower left corner, below the three rows: no item is hit and the flags say so.
    EXPECT_EQ(tree.HitTest({2, widget->height() - 2}, &flags), nullptr);
    EXPECT_EQ(flags, UINT{TVHT_NOWHERE});
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, atA);
    EXPECT_FALSE(dlg.Take(NM_DBLCLK).empty());

    // The keyboard moves the selection, told as from the mouse.
    tree.SelectItem(a);
    uitest::Focus(widget);
    // Selecting A above has sent a note of its own, which would otherwise be counted with the one
    // from the key.
    dlg.notes.clear();
    QTest::keyClick(widget, Qt::Key_Down);
    sel = dlg.Take(TVN_SELCHANGED);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].newItem, b);

    // Rebuilding the tree reports no selection change.
    tree.DeleteAllItems();
    // B was selected when the items went. The Take before has emptied the store, so a note found
    // here could only come from the rebuilding.
    EXPECT_TRUE(dlg.Take(TVN_SELCHANGED).empty());
}

TEST(ListCtrl, StateAndSmallImagesShareTheFirstColumn)
{
    CImageList small, states;  // outlive the list that shows them
    NotifyDialog dlg;
    dlg.Create();
    CListCtrl& list = dlg.List();
    list.InsertColumn(0, "Date/Time", 100);
    ASSERT_TRUE(small.Create(Strip(), 16, 0, qRgb(255, 0, 255)));
    ASSERT_TRUE(states.Create(Strip(), 16, 0, qRgb(255, 0, 255)));
    list.SetImageList(&small, LVSIL_SMALL);
    list.SetImageList(&states, LVSIL_STATE);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &small);
    EXPECT_EQ(list.InsertItem(0, "row", 3), 0);
    EXPECT_EQ(list.GetItemImage(0), 3);
    // The state image number sits in bits 12 to 15 of the item state, so 2 is stored as 0x2000.
    // The mask limits the change to those bits.
    list.SetItemState(0, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    EXPECT_EQ(list.GetItemState(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    // No check box: the state picture is drawn from the list, left of the row's own image.
    QTreeWidgetItem* item = list.Tree()->topLevelItem(0);
    EXPECT_FALSE(item->data(0, Qt::CheckStateRole).isValid());
    const QImage shown = item->data(0, Qt::DecorationRole).value<QPixmap>().toImage();
    // Two 16-pixel pictures side by side. The middles are at x = 8 for the state picture and x =
    // 24 for the row's own image 3, yellow.
    ASSERT_EQ(shown.width(), 32);
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(24, 8), QColor(Qt::yellow));
    // The mask names text, image and data but not state, so the two zeros for state and state mask
    // change nothing. Image 1 then turns the right half green.
    EXPECT_TRUE(list.SetItem(0, 0, LVIF_IMAGE | LVIF_TEXT | LVIF_PARAM, "other", 1, 0, 0, 77));
    EXPECT_EQ(list.GetItemText(0, 0), "other");
    EXPECT_EQ(list.GetItemData(0), 77u);
    EXPECT_EQ(item->data(0, Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(24, 8), QColor(Qt::green));
}

TEST(ListCtrl, ChangesClicksAndRedrawReachTheParent)
{
    NotifyDialog dlg;
    dlg.Create();
    CListCtrl& list = dlg.List();
    QTreeWidget* widget = list.Tree();
    list.InsertColumn(0, "Date/Time", 100);
    list.InsertColumn(1, "Test Data", 60);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, "row " + std::to_string(i));
    uitest::ShowActive(dlg.GetWidget());
    dlg.notes.clear();

    // By the program: one note per real change, with the states before and after.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    auto changed = dlg.Take(LVN_ITEMCHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].item, 1);
    // Compares the selection bit alone, since a state can carry other bits such as the focus.
    EXPECT_EQ(changed[0].oldState & LVIS_SELECTED, 0u);
    EXPECT_EQ(changed[0].newState & LVIS_SELECTED, UINT{LVIS_SELECTED});
    // The row is selected already, so nothing changes and nothing is sent.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(dlg.Take(LVN_ITEMCHANGED).empty());

    // By the user: the row left and the row chosen.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, ItemCentre(widget, widget->topLevelItem(2)));
    changed = dlg.Take(LVN_ITEMCHANGED);
    std::vector<std::pair<int, bool>> seen;
    // The exclusive or keeps the notes in which the selection bit flipped and skips those about
    // the focus alone. Row 1 has to report its loss before row 2 reports its gain.
    for (const auto& n : changed)
        if ((n.oldState ^ n.newState) & LVIS_SELECTED)
            seen.emplace_back(n.item, (n.newState & LVIS_SELECTED) != 0);
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));

    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, ItemCentre(widget, widget->topLevelItem(0)));
    auto dbl = dlg.Take(NM_DBLCLK);
    ASSERT_EQ(dbl.size(), 1u);
    EXPECT_EQ(dbl[0].item, 0);

    const QHeaderView* header = widget->header();
    // Ten pixels into column 1, at half the header's height. The header has a viewport of its own,
    // which is where the click must go.
    QTest::mouseClick(widget->header()->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    auto column = dlg.Take(LVN_COLUMNCLICK);
    ASSERT_EQ(column.size(), 1u);
    EXPECT_EQ(column[0].subItem, 1);

    // Each FALSE needs a later TRUE, or the list stays suspended; a text may be set in between.
    list.SetRedraw(FALSE);
    EXPECT_TRUE(list.IsRedrawSuspended());
    list.SetItemText(0, 1, "A--------");
    list.SetRedraw(TRUE);
    EXPECT_FALSE(list.IsRedrawSuspended());

    // Emptying the list is no change of choice.
    list.DeleteAllItems();
    EXPECT_TRUE(dlg.Take(LVN_ITEMCHANGED).empty());
}

// What a real click, double-click and key on the list's viewport tell the parent: each change
// of a row's state once, then the click with the row under the mouse; the program's selection
// mark stays where the program put it.
TEST(ListCtrl, RealClicksAndKeysTellEachChangeOnceThenTheClick)
{
    NotifyDialog dlg;
    dlg.Create();
    CListCtrl& list = dlg.List();
    list.ModifyStyle(0, LVS_SINGLESEL);
    QTreeWidget* widget = list.Tree();
    list.InsertColumn(0, "Data Files", 100);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, "row " + std::to_string(i));
    // Put on row 0 so that the click on row 1 below can show that user input leaves the mark
    // alone.
    list.SetSelectionMark(0);
    uitest::ShowActive(dlg.GetWidget());
    uitest::Focus(widget);
    dlg.notes.clear();
    // Every note of a row leaves from the state its previous note arrived at.
    auto expectChained = [](const std::vector<NotifyDialog::Note>& notes) {
        // Holds the latest state seen for each row. If row 1 goes from 0 to focused, its next note
        // has to start at focused; one that starts at 0 again fails. The map is returned so the
        // caller can check where each changed row ended up.
        std::map<int, UINT> last;
        for (const auto& n : notes) {
            EXPECT_NE(n.oldState, n.newState);
            // The first note of a row has no forerunner to compare with. Asking count first
            // matters, because indexing the map would create an entry of 0.
            if (last.count(n.item)) {
                EXPECT_EQ(n.oldState, last[n.item]) << "row " << n.item;
            }
            last[n.item] = n.newState;
        }
        return last;
    };
    // Lists the rows of the notes with this code and leaves the store untouched, unlike Take.
    // Hence the calls to it come before Take in each step.
    auto clicks = [&](UINT code) {
        std::vector<int> items;
        for (const auto& n : dlg.notes)
            if (n.code == code)
                items.push_back(n.item);
        return items;
    };

    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, ItemCentre(widget, widget->topLevelItem(1)));
    ASSERT_FALSE(dlg.notes.empty());
    // Has to be read before Take below empties the store.
    EXPECT_EQ(dlg.notes.back().code, UINT{NM_CLICK}) << "the click comes after the changes it made";
    EXPECT_EQ(clicks(NM_CLICK), std::vector<int>{1});
    std::map<int, UINT> states = expectChained(dlg.Take(LVN_ITEMCHANGED));
    EXPECT_EQ(states[1], UINT{LVIS_SELECTED | LVIS_FOCUSED});
    EXPECT_EQ(list.GetSelectionMark(), 0);
    dlg.notes.clear();

    // The keyboard: the focus and the selection move down a row.
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_TRUE(clicks(NM_CLICK).empty()) << "a key is no click";
    states = expectChained(dlg.Take(LVN_ITEMCHANGED));
    // Row 1 loses both selection and focus, leaving no state bits, while row 2 gains both.
    EXPECT_EQ(states[1], 0u);
    EXPECT_EQ(states[2], UINT{LVIS_SELECTED | LVIS_FOCUSED});

    // A right click on a row, a left click below the rows, a double click.
    QTest::mouseClick(widget->viewport(), Qt::RightButton, {}, ItemCentre(widget, widget->topLevelItem(0)));
    EXPECT_EQ(clicks(NM_RCLICK), std::vector<int>{0});
    dlg.notes.clear();
    // Three pixels above the viewport's lower edge, below the three rows. The list still reports
    // the click, with -1 for no row.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, QPoint(10, widget->viewport()->height() - 3));
    EXPECT_EQ(clicks(NM_CLICK), std::vector<int>{-1});
    dlg.notes.clear();
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, ItemCentre(widget, widget->topLevelItem(2)));
    EXPECT_EQ(clicks(NM_DBLCLK), std::vector<int>{2});
    dlg.notes.clear();

    // A check box the user ticks is a change of the row's state image.
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    EXPECT_TRUE(dlg.Take(LVN_ITEMCHANGED).empty()) << "the boxes come unticked, as the rows were";
    dlg.notes.clear();
    // Space acts on the row with the focus, so row 0 is given it first, and the note about that is
    // dropped before the key is sent.
    list.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    dlg.notes.clear();
    QTest::keyClick(widget, Qt::Key_Space);
    std::vector<NotifyDialog::Note> ticked;
    // A key may also change selection or focus; only notes in which the state image differs count
    // as ticking.
    for (const auto& n : dlg.Take(LVN_ITEMCHANGED))
        if ((n.oldState ^ n.newState) & LVIS_STATEIMAGEMASK)
            ticked.push_back(n);
    ASSERT_EQ(ticked.size(), 1u);
    EXPECT_EQ(ticked[0].item, 0);
    // State image 1 is an empty box and 2 a ticked one.
    EXPECT_EQ(ticked[0].newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
    EXPECT_TRUE(list.GetCheck(0));
}

// The list box and the combo box tell the user's choices, not the program's.
TEST(ListBoxAndCombo, RealClicksAndKeysNotifyAndTheProgramsChoicesDoNot)
{
    class Boxes : public CDialog {
    public:
        Boxes() : CDialog(Template()) {}
        static DialogTemplate Template()
        {
            DialogTemplate t;
            t.id = 901;
            t.cx = 200;
            t.cy = 120;
            t.items = {
                {30, DialogItemKind::ListBox, "", 0, 5, 5, 90, 100},
                {40, DialogItemKind::ComboBox, "", CBS_DROPDOWNLIST, 100, 5, 90, 60},
            };
            return t;
        }
        std::vector<std::pair<int, UINT>> notes;
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            // The high word of wParam holds the notification code and the low word the control's
            // id.
            const UINT code = HIWORD(wParam);
            // LBN_SELCHANGE and CBN_SELCHANGE have the same value, 1, so the code alone does not
            // tell the two controls apart; the id stored beside it does. Other codes, such as
            // those about the focus, are left out of the record.
            if (code == LBN_SELCHANGE || code == LBN_DBLCLK || code == CBN_SELCHANGE)
                notes.emplace_back(LOWORD(wParam), code);
            return CDialog::OnCommand(wParam, lParam);
        }
    };
    Boxes dlg;
    dlg.Create();
    auto& list = *static_cast<CListBox*>(dlg.GetDlgItem(30));
    auto& combo = *static_cast<CComboBox*>(dlg.GetDlgItem(40));
    for (const char* text : {"MyWells", "South Lease", "North"}) {
        list.AddString(text);
        combo.AddString(text);
    }
    uitest::ShowActive(dlg.GetWidget());
    list.SetCurSel(0);
    combo.SetCurSel(0);
    // Both controls now have a selection, set by the program, and the parent has heard of neither.
    EXPECT_TRUE(dlg.notes.empty());

    QListWidget* rows = list.List();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(1)).center());
    EXPECT_EQ(list.GetCurSel(), 1);
    uitest::Focus(rows);
    QTest::keyClick(rows, Qt::Key_Down);
    EXPECT_EQ(list.GetCurSel(), 2);
    // A double click: the first press and release, then the second press.
    const QPoint first = rows->visualItemRect(rows->item(0)).center();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, first);
    uitest::Focus(combo.GetWidget());
    QTest::keyClick(combo.GetWidget(), Qt::Key_Down);
    EXPECT_EQ(combo.GetCurSel(), 1);
    // The list goes from row 0 to 1 by mouse, to 2 by key and back to 0 by mouse, which makes
    // three changes. The double click lands on the row already chosen and so adds only LBN_DBLCLK.
    // The combo box's move from 0 to 1 comes last.
    const std::vector<std::pair<int, UINT>> expected = {
        {30, LBN_SELCHANGE}, {30, LBN_SELCHANGE}, {30, LBN_SELCHANGE}, {30, LBN_DBLCLK}, {40, CBN_SELCHANGE}};
    EXPECT_EQ(dlg.notes, expected);
}
