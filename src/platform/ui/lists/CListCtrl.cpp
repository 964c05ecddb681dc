/*
 * Runs a Windows-style report list on a QTreeWidget whose top-level items are the rows. Each row's
 * data, image index, state image and last reported state are kept in item roles; the extended
 * style, image lists and selection mark are properties of the widget. A state change made by
 * SetItemState, or by the user through the signals joined in ConnectNotifications, ends in
 * ReportStates, which sends the parent LVN_ITEMCHANGED only if the row differs from what was last
 * told. Clicks take two steps: DefWindowProc marks the press and a filter on the viewport reports
 * the release.
 */
#include "platform/ui/lists/CListCtrl.h"

#include "platform/ui/lists/CImageList.h"
#include "platform/ui/lists/ItemViewQuiet.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace {
// Per-row values are stored in column 0 under these roles, apart from the roles Qt draws from.
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
// Written while a state image list is set; otherwise the state goes into the row's check box.
constexpr int kStateRole = Qt::UserRole + 3;
// Kept on the widget: they belong to the window, whichever object handles it.
const char* const kSelectionMark = "_brindlemark_selmark";
const char* const kExStyle = "_brindlemark_exstyle";
const char* const kSmallImages = "_brindlemark_smallimages";
const char* const kStateImages = "_brindlemark_stateimages";
const char* const kNotifying = "_brindlemark_notify";
// The button of a press the widget handled, until its release is reported.
const char* const kPressed = "_brindlemark_pressed";
// The state (LVIS_ bits) the parent was last told of, on each item.
constexpr int kToldRole = Qt::UserRole + 4;

// Hands each mouse release on the list's viewport to the list before the widget sees it.
class ReleaseWatcher : public QObject {
public:
    // The viewport becomes the parent and so deletes the filter; nobody has to keep the pointer.
    ReleaseWatcher(QWidget* viewport, std::function<bool(QMouseEvent*)> onRelease)
        : QObject(viewport), m_onRelease(std::move(onRelease))
    {
        viewport->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // True stops the event, so the viewport does not receive a release for which the callback
        // returned true; other events pass.
        return event->type() == QEvent::MouseButtonRelease && m_onRelease(static_cast<QMouseEvent*>(event));
    }

private:
    std::function<bool(QMouseEvent*)> m_onRelease;
};

CImageList* ImagesOf(const QTreeWidget* tree, const char* which)
{
    // The property holds a bare pointer that the list does not own: an image list must stay alive
    // while it is set here.
    return tree ? static_cast<CImageList*>(tree->property(which).value<void*>()) : nullptr;
}

// A row whose first column shows its state image and small image from the list's image lists.
class ListItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    QVariant data(int column, int role) const override
    {
        // Only the icon of column 0 is made up here. It is built at each request from the current
        // lists and indexes, so no finished picture is stored that could go stale.
        if (column != 0 || role != Qt::DecorationRole)
            return QTreeWidgetItem::data(column, role);
        const QTreeWidget* tree = treeWidget();
        CImageList* small = ImagesOf(tree, kSmallImages);
        CImageList* state = ImagesOf(tree, kStateImages);
        const QVariant imageValue = QTreeWidgetItem::data(0, kImageRole);
        // A row that was never given an image index has no small image, which differs from index
        // 0.
        const QPixmap smallImage = small && imageValue.isValid() ? small->GetImage(imageValue.toInt()) : QPixmap();
        const QPixmap stateImage = state ? state->GetImage(QTreeWidgetItem::data(0, kStateRole).toInt()) : QPixmap();
        if (!state)
            return smallImage.isNull() ? QVariant() : QVariant(smallImage);
        // The state picture keeps its place even when empty, so the texts line up.
        QPixmap both(small ? 32 : 16, 16);
        // With both lists the icon is 32 wide, the state image at x 0 and the small image at x 16;
        // a missing picture leaves its half transparent.
        both.fill(Qt::transparent);
        QPainter painter(&both);
        if (!stateImage.isNull())
            painter.drawPixmap(0, 0, stateImage);
        if (!smallImage.isNull())
            painter.drawPixmap(16, 0, smallImage);
        painter.end();
        return both;
    }
};

// Gives the state image index of a row: a stored index comes first, then the check box, read as 2
// when ticked and 1 when not. A row with neither gives 0.
UINT StateImage(const QTreeWidgetItem* item)
{
    const QVariant own = item->data(0, kStateRole);
    if (own.isValid())
        return own.toUInt();
    const QVariant v = item->data(0, Qt::CheckStateRole);
    if (!v.isValid())
        return 0;
    return v.toInt() == Qt::Checked ? 2 : 1;
}

// With a state image list the index is simply stored, to be drawn from that list. Without one it
// becomes a check box: 0 removes the box, 2 ticks it and another number leaves it unticked.
void SetStateImage(QTreeWidgetItem* item, UINT image)
{
    if (ImagesOf(item->treeWidget(), kStateImages)) {
        item->setData(0, kStateRole, image);
        return;
    }
    if (image == 0) {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setData(0, Qt::CheckStateRole, QVariant());
    } else {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, image == 2 ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace

QTreeWidget* CListCtrl::Tree() const
{
    return qobject_cast<QTreeWidget*>(GetWidget());
}

// Null covers both a bad index and a missing widget, so callers need only one test.
QTreeWidgetItem* CListCtrl::Item(int index) const
{
    QTreeWidget* t = Tree();
    if (!t || index < 0 || index >= t->topLevelItemCount())
        return nullptr;
    return t->topLevelItem(index);
}

int CListCtrl::InsertColumn(int column, const std::string& heading, int width)
{
    QTreeWidget* t = Tree();
    if (!t)
        return -1;
    QStringList labels;
    QTreeWidgetItem* header = t->headerItem();
    for (int i = 0; i < t->columnCount(); ++i)
        labels << header->text(i);
    // A fresh tree has one unnamed column; the first inserted column takes its place.
    if (t->property("_brindlemark_cols").toInt() == 0)
        labels.clear();
    // The position is limited to the columns present: asking for 9 when there are two inserts at
    // 2, and the caller gets 2 back.
    column = std::clamp(column, 0, static_cast<int>(labels.size()));
    labels.insert(column, QString::fromStdString(heading));
    // Counts the columns inserted here, because columnCount() is 1 even before the first.
    t->setProperty("_brindlemark_cols", static_cast<int>(labels.size()));
    t->setColumnCount(static_cast<int>(labels.size()));
    t->setHeaderLabels(labels);
    if (width >= 0)
        t->setColumnWidth(column, width);
    return column;
}

int CListCtrl::InsertItem(int index, const std::string& text)
{
    QTreeWidget* t = Tree();
    if (!t)
        return -1;
    if (index < 0 || index > t->topLevelItemCount())
        index = t->topLevelItemCount();
    auto* item = new ListItem(QStringList{QString::fromStdString(text)});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    {
        // Quiet, because the new check box would otherwise reach the itemChanged handler and be
        // reported as a change by the user.
        uidetail::ItemViewQuiet quiet(t);
        t->insertTopLevelItem(index, item);
        if (GetExtendedStyle() & LVS_EX_CHECKBOXES)
            SetStateImage(item, 1);
    }
    // The starting state counts as already told, so a fresh row with a check box sends no
    // LVN_ITEMCHANGED and the next change is measured from here.
    KeepToldState(item);
    return index;
}

int CListCtrl::InsertItem(int index, const std::string& text, int image)
{
    const int item = InsertItem(index, text);
    // This raises itemChanged, but the row's state is still as last told, so nothing is sent.
    if (QTreeWidgetItem* it = Item(item))
        it->setData(0, kImageRole, image);
    return item;
}

BOOL CListCtrl::SetItem(int item, int subItem, UINT mask, const std::string& text, int image, UINT state,
                        UINT stateMask, LPARAM lParam)
{
    QTreeWidgetItem* it = Item(item);
    if (!it || subItem < 0)
        return FALSE;
    if (mask & LVIF_TEXT)
        it->setText(subItem, QString::fromStdString(text));
    // An image asked for on another sub-item is passed over, and the call still returns TRUE.
    if ((mask & LVIF_IMAGE) && subItem == 0)
        it->setData(0, kImageRole, image);
    if (mask & LVIF_PARAM)
        SetItemData(item, static_cast<DWORD_PTR>(lParam));
    // State goes last: SetItemState notifies the parent, and the message carries the row's data,
    // which must be the new value by then.
    if (mask & LVIF_STATE)
        SetItemState(item, state, stateMask);
    return TRUE;
}

int CListCtrl::GetItemImage(int item) const
{
    QTreeWidgetItem* it = Item(item);
    const QVariant v = it ? it->data(0, kImageRole) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

CImageList* CListCtrl::SetImageList(CImageList* imageList, int type)
{
    QTreeWidget* t = Tree();
    if (!t || (type != LVSIL_SMALL && type != LVSIL_STATE))
        return nullptr;
    CImageList* previous = GetImageList(type);
    const char* which = type == LVSIL_SMALL ? kSmallImages : kStateImages;
    t->setProperty(which, QVariant::fromValue<void*>(imageList));
    if (type == LVSIL_STATE && imageList) {
        // Rows keep their state image index; it is drawn from the list from now on.
        uidetail::ItemViewQuiet quiet(t);
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = t->topLevelItem(i);
            // Read before the check box is removed below: a ticked row gives 2, which is then
            // stored as its index.
            const UINT image = StateImage(it);
            it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            it->setData(0, Qt::CheckStateRole, QVariant());
            it->setData(0, kStateRole, image);
        }
    }
    // Each list needs 16 pixels: 32 with both, and 16 is kept as the least with none.
    const int width = (GetImageList(LVSIL_STATE) ? 16 : 0) + (GetImageList(LVSIL_SMALL) ? 16 : 0);
    t->setIconSize(QSize(std::max(width, 16), 16));
    t->viewport()->update();
    return previous;
}

CImageList* CListCtrl::GetImageList(int type) const
{
    return ImagesOf(Tree(), type == LVSIL_SMALL ? kSmallImages : type == LVSIL_STATE ? kStateImages : "");
}

void CListCtrl::SetRedraw(BOOL redraw)
{
    QTreeWidget* t = Tree();
    if (!t)
        return;
    // Only painting stops; rows can still be added and changed meanwhile.
    t->setUpdatesEnabled(redraw != FALSE);
    if (redraw)
        t->viewport()->update();
}

bool CListCtrl::IsRedrawSuspended() const
{
    QTreeWidget* t = Tree();
    return t && !t->updatesEnabled();
}

LRESULT CListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDBLCLK) {
        // The parent hears of the double-click before the default handling; the row is -1 when
        // none lies under the pointer.
        SendNotify(NM_DBLCLK, HitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), 0);
        return DefWindowProc(message, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Marks the button, and only a release of the same button then counts as a click; a press that
    // does not get here gives none.
    if (QTreeWidget* t = Tree(); t && (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN))
        t->setProperty(kPressed, static_cast<int>(message == WM_LBUTTONDOWN ? Qt::LeftButton : Qt::RightButton));
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// Sends the parent a WM_NOTIFY with the record that fits the code, NMITEMACTIVATE for clicks and
// NMLISTVIEW otherwise, because the receiver casts lParam by the code. The record lives on this
// stack, so the receiver must not keep the pointer.
void CListCtrl::SendNotify(UINT code, int item, int subItem)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    if (code == NM_DBLCLK || code == NM_CLICK || code == NM_RCLICK) {
        NMITEMACTIVATE info;
        info.hdr = {this, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
        info.iItem = item;
        info.iSubItem = subItem;
        parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
        return;
    }
    NMLISTVIEW info;
    info.hdr = {this, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    info.iItem = item;
    info.iSubItem = subItem;
    parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// Passes on the old and the new state, so that a handler can work out which bits differ: 0x1000 to
// 0x2000 is a box being ticked. Equal states send nothing.
void CListCtrl::NotifyItemChanged(int item, UINT oldState, UINT newState)
{
    CWnd* parent = GetParent();
    if (!parent || oldState == newState)
        return;
    NMLISTVIEW info;
    info.hdr = {this, static_cast<UINT_PTR>(GetDlgCtrlID()), LVN_ITEMCHANGED};
    info.iItem = item;
    info.uOldState = oldState;
    info.uNewState = newState;
    info.uChanged = LVIF_STATE;
    info.lParam = static_cast<LPARAM>(GetItemData(item));
    parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// Records the row's present state as told without sending anything, for rows whose first state
// comes from the list itself.
void CListCtrl::KeepToldState(QTreeWidgetItem* item)
{
    QTreeWidget* t = Tree();
    const int row = t ? t->indexOfTopLevelItem(item) : -1;
    if (row < 0)
        return;
    // Writing the role raises itemChanged, which would otherwise lead back into ReportStates.
    uidetail::ItemViewQuiet quiet(t);
    item->setData(0, kToldRole, GetItemState(row, ~UINT{0}));
}

// Compares each row with its stored state and tells the parent the difference. One user action can
// raise several signals; the first to show a change reports it, and later ones find only what is
// still untold.
void CListCtrl::ReportStates(const std::vector<QTreeWidgetItem*>& items)
{
    QTreeWidget* t = Tree();
    if (!t)
        return;
    for (QTreeWidgetItem* item : items) {
        // A parent's handler may have removed rows meanwhile: an item no longer listed is
        // skipped (looking it up compares the pointer only).
        const int row = item ? t->indexOfTopLevelItem(item) : -1;
        if (row < 0)
            continue;
        const UINT now = GetItemState(row, ~UINT{0});
        const UINT told = item->data(0, kToldRole).toUInt();
        if (now == told)
            continue;
        {
            uidetail::ItemViewQuiet quiet(t);
            // Stored before the parent is told, so a handler that changes the same row again
            // starts from this state and does not get this change twice.
            item->setData(0, kToldRole, now);
        }
        // The item must not be touched after this call, as the handler may have deleted it.
        NotifyItemChanged(row, told, now);
    }
}

// Joins the widget's signals to the notifications, once per widget: the mark on the widget
// prevents a second set, and so double messages, when OnStyleChanged runs again.
void CListCtrl::ConnectNotifications()
{
    QTreeWidget* t = Tree();
    if (!t || t->property(kNotifying).toBool())
        return;
    t->setProperty(kNotifying, true);
    t->header()->setSectionsClickable(true);
    // The object that handles the widget when the signal comes, not the one connecting.
    auto current = [t]() { return dynamic_cast<CListCtrl*>(CWnd::FromWidget(t)); };
    QObject::connect(t->header(), &QHeaderView::sectionClicked, t, [current](int column) {
        if (CListCtrl* list = current())
            list->SendNotify(LVN_COLUMNCLICK, -1, column);
    });
    // What the user changed with the mouse or the keyboard; the list's own changes are told
    // by the operation that made them.
    auto report = [t, current](std::vector<QTreeWidgetItem*> items) {
        CListCtrl* list = current();
        if (list && !uidetail::ItemViewQuiet::IsQuiet(t))
            list->ReportStates(items);
    };
    QObject::connect(t->selectionModel(), &QItemSelectionModel::selectionChanged, t,
                     [t, report](const QItemSelection& selected, const QItemSelection& deselected) {
                         std::vector<QTreeWidgetItem*> items;
                         // Deselected rows go first, so the parent hears of the row left before
                         // the row entered. A selected row turns up once per column, and the
                         // column 0 test keeps one of them.
                         for (const QItemSelection* part : {&deselected, &selected})
                             for (const QModelIndex& index : part->indexes())
                                 if (index.column() == 0 && !index.parent().isValid())
                                     items.push_back(t->topLevelItem(index.row()));
                         report(items);
                     });
    QObject::connect(t->selectionModel(), &QItemSelectionModel::currentChanged, t,
                     [t, report](const QModelIndex& now, const QModelIndex& before) {
                         // The focus moved: the row that lost it is reported before the row that
                         // gained it, and either may be missing.
                         std::vector<QTreeWidgetItem*> items;
                         for (const QModelIndex& index : {before, now})
                             if (index.isValid() && !index.parent().isValid())
                                 items.push_back(t->topLevelItem(index.row()));
                         report(items);
                     });
    // A check box ticked by the user.
    QObject::connect(t, &QTreeWidget::itemChanged, t, [report](QTreeWidgetItem* item, int column) {
        // Text changes in column 0 come through here too and are dropped by the comparison in
        // ReportStates.
        if (column == 0)
            report({item});
    });
    // A press the list handled (DefWindowProc) is a click when it is released; the selection
    // it changed has been told by then.
    new ReleaseWatcher(t->viewport(), [t, current](QMouseEvent* release) {
        const int pressed = t->property(kPressed).toInt();
        // Cleared before the tests, so one press gives at most one click, and releasing another
        // button cancels it.
        t->setProperty(kPressed, 0);
        if (!pressed || pressed != static_cast<int>(release->button()))
            return false;
        CListCtrl* list = current();
        if (!list)
            return false;
        const QPoint at = release->position().toPoint();
        // HitTest takes a point in the list's coordinates, while columnAt wants the viewport's own
        // x.
        const QPoint inList = t->viewport()->mapTo(t, at);
        const QPointer<QTreeWidget> alive(t);
        // columnAt gives -1 to the right of the last column, which is reported as column 0.
        list->SendNotify(pressed == Qt::LeftButton ? NM_CLICK : NM_RCLICK, list->HitTest({inList.x(), inList.y()}),
                         std::max(0, t->columnAt(at.x())));
        // A handler that closed the list's window leaves nothing for the widget to do.
        return alive.isNull();
    });
}

BOOL CListCtrl::SetItemText(int item, int subItem, const std::string& text)
{
    QTreeWidgetItem* it = Item(item);
    if (!it || subItem < 0)
        return FALSE;
    it->setText(subItem, QString::fromStdString(text));
    return TRUE;
}

std::string CListCtrl::GetItemText(int item, int subItem) const
{
    QTreeWidgetItem* it = Item(item);
    return it ? it->text(subItem).toStdString() : std::string();
}

int CListCtrl::GetItemCount() const
{
    QTreeWidget* t = Tree();
    return t ? t->topLevelItemCount() : 0;
}

BOOL CListCtrl::DeleteItem(int item)
{
    QTreeWidgetItem* it = Item(item);
    if (!it)
        return FALSE;
    // Deleting an item also takes it out of its tree, and the selection or focus it held would
    // change and be reported.
    uidetail::ItemViewQuiet quiet(Tree());
    delete it;
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    QTreeWidget* t = Tree();
    if (!t)
        return FALSE;
    uidetail::ItemViewQuiet quiet(t);
    t->clear();
    return TRUE;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    QTreeWidgetItem* it = Item(item);
    if (!it)
        return FALSE;
    it->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    QTreeWidgetItem* it = Item(item);
    return it ? static_cast<DWORD_PTR>(it->data(0, kDataRole).toULongLong()) : 0;
}

// Changes only the bits named in mask, then reports the row if its state differs from the one last
// told. A negative item applies the call to every row in turn.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    QTreeWidget* t = Tree();
    if (!t)
        return FALSE;
    if (item < 0) {
        // The count is read again each round, since a parent's handler may remove rows.
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            SetItemState(i, state, mask);
        return TRUE;
    }
    QTreeWidgetItem* it = Item(item);
    if (!it)
        return FALSE;
    {
        uidetail::ItemViewQuiet quiet(t);
        if (mask & LVIS_SELECTED)
            it->setSelected(state & LVIS_SELECTED);
        if (mask & LVIS_FOCUSED) {
            const QModelIndex index = t->indexFromItem(it);
            // NoUpdate moves the focus and leaves the selection alone. Focus is taken away only
            // from the row that has it, so another row's focus is kept.
            if (state & LVIS_FOCUSED)
                t->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            else if (t->currentItem() == it)
                t->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        // The index sits in bits 12 to 15: 0x2000 >> 12 gives 2, a ticked box.
        if (mask & LVIS_STATEIMAGEMASK)
            SetStateImage(it, (state & LVIS_STATEIMAGEMASK) >> 12);
    }
    // Done outside the quiet scope, so that signals count again while the parent's handler runs.
    ReportStates({it});
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    QTreeWidgetItem* it = Item(item);
    if (!it)
        return 0;
    UINT state = INDEXTOSTATEIMAGEMASK(StateImage(it));
    if (it->isSelected())
        state |= LVIS_SELECTED;
    // Qt's current item stands for the focused row.
    if (Tree()->currentItem() == it)
        state |= LVIS_FOCUSED;
    return state & mask;
}

BOOL CListCtrl::GetCheck(int item) const
{
    QTreeWidgetItem* it = Item(item);
    return it && StateImage(it) == 2;
}

BOOL CListCtrl::SetCheck(int item, BOOL check)
{
    // Goes through SetItemState, so the parent is told, and item -1 sets every row.
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::GetSelectionMark() const
{
    QTreeWidget* t = Tree();
    if (!t)
        return -1;
    const QVariant v = t->property(kSelectionMark);
    return v.isValid() ? v.toInt() : -1;
}

int CListCtrl::SetSelectionMark(int item)
{
    const int previous = GetSelectionMark();
    if (QTreeWidget* t = Tree())
        t->setProperty(kSelectionMark, item);
    return previous;
}

UINT CListCtrl::GetSelectedCount() const
{
    QTreeWidget* t = Tree();
    return t ? static_cast<UINT>(t->selectedItems().size()) : 0;
}

int CListCtrl::GetNextItem(int start, UINT flags) const
{
    const int count = GetItemCount();
    // The row start itself is left out, so calls can be chained from -1: with rows 1 and 3
    // selected, LVNI_SELECTED gives 1, then 3, then -1. With both flags a row must meet both.
    for (int i = start < 0 ? 0 : start + 1; i < count; ++i) {
        const UINT state = GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED);
        if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED))
            continue;
        if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED))
            continue;
        return i;
    }
    return -1;
}

int CListCtrl::HitTest(CPoint point) const
{
    QTreeWidget* t = Tree();
    if (!t)
        return -1;
    // The point counts from the list's corner, header included, while itemAt expects the
    // viewport's: under a header 20 high, y 30 becomes 10.
    const QPoint inViewport = t->viewport()->mapFrom(t, QPoint(point.x, point.y));
    QTreeWidgetItem* it = t->itemAt(inViewport);
    return it ? t->indexOfTopLevelItem(it) : -1;
}

BOOL CListCtrl::RedrawItems(int, int)
{
    QTreeWidget* t = Tree();
    if (!t)
        return FALSE;
    // The range is not used; repainting the whole viewport covers it.
    t->viewport()->update();
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int item)
{
    QTreeWidgetItem* it = Item(item);
    if (!it)
        return FALSE;
    Tree()->scrollToItem(it);
    return TRUE;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    QTreeWidget* t = Tree();
    return t ? t->property(kExStyle).toUInt() : 0;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle)
{
    QTreeWidget* t = Tree();
    if (!t)
        return 0;
    const DWORD previous = GetExtendedStyle();
    t->setProperty(kExStyle, exStyle);
    // Only switching the style on adds boxes; passing it again must not untick rows already
    // ticked.
    if ((exStyle & LVS_EX_CHECKBOXES) && !(previous & LVS_EX_CHECKBOXES)) {
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            {
                uidetail::ItemViewQuiet quiet(t);
                SetStateImage(t->topLevelItem(i), 1);
            }
            // These boxes come from the list and not the user, so they are recorded as told and
            // send nothing.
            KeepToldState(t->topLevelItem(i));
        }
    }
    return previous;
}

void CListCtrl::OnStyleChanged()
{
    QTreeWidget* t = Tree();
    if (!t)
        return;
    const DWORD style = GetStyle();
    t->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                : QAbstractItemView::ExtendedSelection);
    t->setHeaderHidden(style & LVS_NOCOLUMNHEADER);
    // Styles can change repeatedly; the connections are made the first time only.
    ConnectNotifications();
}
