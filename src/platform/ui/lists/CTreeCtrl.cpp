/*
 * Items are plain QTreeWidgetItem objects whose addresses serve as the HTREEITEM handles, so each
 * method turns its handle back into an item, works on the widget and hands addresses out again.
 * The control itself keeps just the last click point; images, item data, the image list and the
 * flags live on the items and the widget. Drawing pulls pictures through the item's data() into
 * DisplayImage, which may ask the parent. Qt's signals and the mouse messages become WM_NOTIFY
 * messages to the parent, except while an ItemViewQuiet scope is open on the widget. The signals
 * are connected from OnStyleChanged, so selection and expansion are reported only after it has run
 * with a widget.
 */
#include "platform/ui/lists/CTreeCtrl.h"

#include "platform/ui/lists/CImageList.h"
#include "platform/ui/lists/ItemViewQuiet.h"
#include "platform/ui/lists/ListSearch.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {
// Roles under which an item keeps its values in column 0. They must stay distinct, or one value
// would overwrite another.
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelectedImageRole = Qt::UserRole + 3;
const char* const kImages = "_brindlemark_treeimages";
const char* const kNotifying = "_brindlemark_notify";

// Null both for a null tree and for a widget that does not belong to a CTreeCtrl, so callers test
// a single result.
CTreeCtrl* ControlOf(const QTreeWidget* tree)
{
    return tree ? dynamic_cast<CTreeCtrl*>(CWnd::FromWidget(tree)) : nullptr;
}

// An item that takes its picture from the control each time it is drawn, so callback images
// follow the expanded state.
class TreeItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    QVariant data(int column, int role) const override
    {
        // Only the picture of column 0 is computed; text and the custom roles must reach the base
        // class, since DisplayImage reads its image numbers back through this same method.
        if (column != 0 || role != Qt::DecorationRole)
            return QTreeWidgetItem::data(column, role);
        CTreeCtrl* control = ControlOf(treeWidget());
        CImageList* images = control ? control->GetImageList(TVSIL_NORMAL) : nullptr;
        if (!images)
            return {};
        auto* self = const_cast<TreeItem*>(this);
        // treeWidget() cannot be null here: without a tree there is no control, hence no image
        // list, and the method has already returned.
        const QPixmap image = images->GetImage(
            control->DisplayImage(reinterpret_cast<HTREEITEM>(self), treeWidget()->currentItem() == this));
        return image.isNull() ? QVariant() : QVariant(image);
    }
};


// These handles are marker values, not addresses of items, and must never be dereferenced.
bool IsSpecial(HTREEITEM item)
{
    return item == TVI_ROOT || item == TVI_FIRST || item == TVI_LAST || item == TVI_SORT;
}
} // namespace

QTreeWidget* CTreeCtrl::Tree() const
{
    return qobject_cast<QTreeWidget*>(GetWidget());
}

// Null and the markers all give null, which is why a null parent and TVI_ROOT both mean the top
// level. A handle of a deleted item is not detected.
QTreeWidgetItem* CTreeCtrl::ItemOf(HTREEITEM item)
{
    return item && !IsSpecial(item) ? reinterpret_cast<QTreeWidgetItem*>(item) : nullptr;
}

HTREEITEM CTreeCtrl::HandleOf(QTreeWidgetItem* item)
{
    return reinterpret_cast<HTREEITEM>(item);
}

CImageList* CTreeCtrl::SetImageList(CImageList* imageList, int type)
{
    QTreeWidget* t = Tree();
    if (!t || type != TVSIL_NORMAL)
        return nullptr;
    // Read before the property is overwritten, or the caller would get the new list back.
    CImageList* previous = GetImageList(type);
    t->setProperty(kImages, QVariant::fromValue<void*>(imageList));
    t->setIconSize(QSize(16, 16));
    // Items ask for their picture on each draw, so a repaint is enough to show the new list.
    t->viewport()->update();
    return previous;
}

CImageList* CTreeCtrl::GetImageList(int type) const
{
    QTreeWidget* t = Tree();
    return t && type == TVSIL_NORMAL ? static_cast<CImageList*>(t->property(kImages).value<void*>()) : nullptr;
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after)
{
    QTreeWidget* t = Tree();
    if (!t)
        return nullptr;
    QTreeWidgetItem* under = ItemOf(parent);
    const int count = under ? under->childCount() : t->topLevelItemCount();
    auto childAt = [&](int i) { return under ? under->child(i) : t->topLevelItem(i); };
    const QString label = QString::fromStdString(text);
    // Appending is the fallback: it serves TVI_LAST, a null handle and a sibling that is not a
    // child of this parent.
    int position = count;
    if (after == TVI_FIRST) {
        position = 0;
    } else if (after == TVI_SORT) {
        // The scan stops at the first child that sorts after the label, so the siblings must
        // already be in order. With "Apple" and "cherry" present, "Banana" passes the first, stops
        // at the second and gets position 1.
        position = uidetail::SortedPosition(count, [&](int i) { return childAt(i)->text(0); }, label);
    } else if (QTreeWidgetItem* sibling = ItemOf(after)) {
        const int index = under ? under->indexOfChild(sibling) : t->indexOfTopLevelItem(sibling);
        if (index >= 0)
            position = index + 1;
    }
    auto* item = new TreeItem(QStringList{label});
    // Set before the item joins the tree, so that its first draw already finds its image numbers.
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    // Lasts until the return, so a change of the current item that Qt makes during the insertion
    // is not reported to the parent.
    uidetail::ItemViewQuiet quiet(t);
    if (under)
        under->insertChild(position, item);
    else
        t->insertTopLevelItem(position, item);
    return HandleOf(item);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item)
{
    QTreeWidgetItem* it = ItemOf(item);
    if (!it)
        return FALSE;
    // Must be open before the delete: removing the current item makes Qt choose another one, which
    // would otherwise go out as TVN_SELCHANGED. Deleting an item also deletes its descendants, so
    // their handles end with it.
    uidetail::ItemViewQuiet quiet(Tree());
    delete it;
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    QTreeWidget* t = Tree();
    if (!t)
        return FALSE;
    uidetail::ItemViewQuiet quiet(t);
    t->clear();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const
{
    QTreeWidget* t = Tree();
    if (!t)
        return 0;
    UINT count = 0;
    // Visits the whole tree, including items inside closed branches, so the cost grows with the
    // number of items.
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        ++count;
    return count;
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const
{
    QTreeWidgetItem* it = ItemOf(item);
    return it ? it->text(0).toStdString() : std::string();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, const std::string& text)
{
    QTreeWidgetItem* it = ItemOf(item);
    if (!it)
        return FALSE;
    it->setText(0, QString::fromStdString(text));
    return TRUE;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    QTreeWidgetItem* it = ItemOf(item);
    if (!it)
        return FALSE;
    // Stored as an unsigned 64-bit number so that a pointer passed as item data survives. An item
    // that was never given data reads back as 0.
    it->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    QTreeWidgetItem* it = ItemOf(item);
    return it ? static_cast<DWORD_PTR>(it->data(0, kDataRole).toULongLong()) : 0;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    QTreeWidgetItem* it = ItemOf(item);
    if (!it)
        return FALSE;
    // These are the stored numbers, so I_IMAGECALLBACK comes back as it is; DisplayImage resolves
    // it. On FALSE both outputs keep their old values.
    image = it->data(0, kImageRole).toInt();
    selectedImage = it->data(0, kSelectedImageRole).toInt();
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    QTreeWidgetItem* it = ItemOf(item);
    if (!it)
        return 0;
    UINT state = 0;
    // Selected means Qt's current item, as in GetSelectedItem and when drawing; Qt's own selection
    // flag is not consulted.
    if (Tree()->currentItem() == it)
        state |= TVIS_SELECTED;
    if (it->isExpanded())
        state |= TVIS_EXPANDED;
    return state & mask;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    QTreeWidget* t = Tree();
    return t && t->topLevelItemCount() > 0 ? HandleOf(t->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const
{
    QTreeWidgetItem* it = ItemOf(item);
    return it ? HandleOf(it->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const
{
    QTreeWidgetItem* it = ItemOf(item);
    return it && it->childCount() > 0 ? HandleOf(it->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    QTreeWidgetItem* it = ItemOf(item);
    QTreeWidget* t = Tree();
    if (!it || !t)
        return nullptr;
    // A top-level item has no parent item, so its siblings are found through the widget below. In
    // both cases the last sibling gives null.
    if (QTreeWidgetItem* parent = it->parent()) {
        const int next = parent->indexOfChild(it) + 1;
        return next < parent->childCount() ? HandleOf(parent->child(next)) : nullptr;
    }
    const int next = t->indexOfTopLevelItem(it) + 1;
    return next < t->topLevelItemCount() ? HandleOf(t->topLevelItem(next)) : nullptr;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    QTreeWidgetItem* it = ItemOf(item);
    return it && it->childCount() > 0;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    QTreeWidgetItem* it = ItemOf(item);
    if (!it)
        return FALSE;
    switch (code) {
    case TVE_EXPAND: it->setExpanded(true); break;
    case TVE_COLLAPSE: it->setExpanded(false); break;
    case TVE_TOGGLE: it->setExpanded(!it->isExpanded()); break;
    // An unknown code leaves the item alone. The known ones return TRUE even if the item was
    // already in that state.
    default: return FALSE;
    }
    return TRUE;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item)
{
    QTreeWidget* t = Tree();
    if (!t)
        return FALSE;
    QTreeWidgetItem* it = ItemOf(item);
    // Not in a quiet scope, so a real change sends TVN_SELCHANGED before this call returns. A null
    // or marker handle clears the current item and still returns TRUE.
    t->setCurrentItem(it);
    if (it)
        it->setSelected(true);
    return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    QTreeWidget* t = Tree();
    return t ? HandleOf(t->currentItem()) : nullptr;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item)
{
    QTreeWidgetItem* it = ItemOf(item);
    if (!it)
        return FALSE;
    // A row inside a closed branch cannot be scrolled to, so every ancestor is opened first. Each
    // one that was closed sends its own TVN_ITEMEXPANDED.
    for (QTreeWidgetItem* p = it->parent(); p; p = p->parent())
        p->setExpanded(true);
    Tree()->scrollToItem(it);
    return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const
{
    QTreeWidget* t = Tree();
    QTreeWidgetItem* it = nullptr;
    // itemAt expects viewport coordinates, while the point is relative to the whole widget. If the
    // viewport starts 1 pixel in from the left and top, (10, 20) becomes (9, 19).
    if (t)
        it = t->itemAt(t->viewport()->mapFrom(t, QPoint(point.x, point.y)));
    if (flags)
        *flags = it ? TVHT_ONITEM : TVHT_NOWHERE;
    return HandleOf(it);
}

int CTreeCtrl::DisplayImage(HTREEITEM item, bool selected) const
{
    QTreeWidgetItem* it = ItemOf(item);
    if (!it)
        return -1;
    int image = it->data(0, selected ? kSelectedImageRole : kImageRole).toInt();
    if (image != I_IMAGECALLBACK)
        return image;
    // The answer is not stored on the item, so the parent is asked again on each draw and can
    // follow the item's current state.
    CWnd* parent = GetParent();
    if (!parent)
        return -1;
    NMTVDISPINFO info;
    info.hdr = {const_cast<CTreeCtrl*>(this), static_cast<UINT_PTR>(GetDlgCtrlID()), TVN_GETDISPINFO};
    // The mask names the one image wanted, and only that field is read back after the call.
    info.item.mask = selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
    info.item.hItem = item;
    info.item.state = GetItemState(item, TVIS_SELECTED | TVIS_EXPANDED);
    info.item.stateMask = TVIS_SELECTED | TVIS_EXPANDED;
    // Preset so that a parent that does not answer yields -1, the same result as having no parent.
    info.item.iImage = -1;
    info.item.iSelectedImage = -1;
    info.item.lParam = static_cast<LPARAM>(GetItemData(item));
    parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    return selected ? info.item.iSelectedImage : info.item.iImage;
}

LRESULT CTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        // Stored before the notification, because the parent reads GetLastClickPoint while
        // handling it. The macros take signed 16-bit halves: an lParam of 0x0014000A gives x 10, y
        // 20.
        m_lastClick = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Sent ahead of the default handling, so a parent that asks for the selected item here
        // gets the one from before this press takes effect.
        SendNotify(NM_CLICK);
        return DefWindowProc(message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
        m_lastClick = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        SendNotify(NM_DBLCLK);
        return DefWindowProc(message, wParam, lParam);
    case WM_RBUTTONDOWN:
        // The selection stays where it is.
        m_lastClick = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        SendNotify(NM_RCLICK);
        // DefWindowProc is skipped on purpose; that is what keeps a right press from moving the
        // selection.
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CTreeCtrl::SendNotify(UINT code)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    NMHDR hdr{this, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    parent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

void CTreeCtrl::OnStyleChanged()
{
    QTreeWidget* t = Tree();
    if (!t)
        return;
    const DWORD style = GetStyle();
    // Either style alone turns on the expand controls of top-level items.
    t->setRootIsDecorated(style & (TVS_HASBUTTONS | TVS_LINESATROOT));
    t->setHeaderHidden(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // May run on every style change, since it does nothing for a widget that is already connected.
    ConnectNotifications();
}

void CTreeCtrl::ConnectNotifications()
{
    QTreeWidget* t = Tree();
    // The mark sits on the widget rather than the control, so a new widget gets its connections
    // and an old one is not connected twice, which would double each notification.
    if (!t || t->property(kNotifying).toBool())
        return;
    t->setProperty(kNotifying, true);
    // The handler captures the widget and looks the control up each time, so it does not hold a
    // control pointer that could go stale. With the widget as context, the connection ends when
    // the widget is destroyed.
    QObject::connect(t, &QTreeWidget::currentItemChanged, t, [t](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        CTreeCtrl* control = ControlOf(t);
        CWnd* parent = control ? control->GetParent() : nullptr;
        if (!parent || uidetail::ItemViewQuiet::IsQuiet(t))
            return;
        NMTREEVIEW info;
        info.hdr = {control, static_cast<UINT_PTR>(control->GetDlgCtrlID()), TVN_SELCHANGED};
        info.itemOld.hItem = HandleOf(before);
        // Either item may be null, for example before on the first selection; its handle is then
        // null and its data 0.
        info.itemOld.lParam = static_cast<LPARAM>(control->GetItemData(info.itemOld.hItem));
        info.itemNew.hItem = HandleOf(now);
        info.itemNew.lParam = static_cast<LPARAM>(control->GetItemData(info.itemNew.hItem));
        parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    });
    // Serves both opening and closing. The item already has its new state when the signal arrives,
    // so isExpanded tells which it was: opened gives TVE_EXPAND with TVIS_EXPANDED, closed gives
    // TVE_COLLAPSE with state 0.
    auto expanded = [t](QTreeWidgetItem* item) {
        CTreeCtrl* control = ControlOf(t);
        CWnd* parent = control ? control->GetParent() : nullptr;
        if (!parent || uidetail::ItemViewQuiet::IsQuiet(t))
            return;
        NMTREEVIEW info;
        info.hdr = {control, static_cast<UINT_PTR>(control->GetDlgCtrlID()), TVN_ITEMEXPANDED};
        info.action = item->isExpanded() ? TVE_EXPAND : TVE_COLLAPSE;
        info.itemNew.hItem = HandleOf(item);
        info.itemNew.state = item->isExpanded() ? static_cast<UINT>(TVIS_EXPANDED) : 0u;
        parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    };
    QObject::connect(t, &QTreeWidget::itemExpanded, t, expanded);
    QObject::connect(t, &QTreeWidget::itemCollapsed, t, expanded);
}
