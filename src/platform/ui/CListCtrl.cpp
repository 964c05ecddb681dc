#include "platform/ui/CListCtrl.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {
constexpr int kDataRole = Qt::UserRole + 1;
// Kept on the widget: they belong to the window, whichever object handles it.
const char* const kSelectionMark = "_brindlemark_selmark";
const char* const kExStyle = "_brindlemark_exstyle";

UINT StateImage(const QTreeWidgetItem* item)
{
    const QVariant v = item->data(0, Qt::CheckStateRole);
    if (!v.isValid())
        return 0;
    return v.toInt() == Qt::Checked ? 2 : 1;
}

void SetStateImage(QTreeWidgetItem* item, UINT image)
{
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
    column = std::clamp(column, 0, static_cast<int>(labels.size()));
    labels.insert(column, QString::fromStdString(heading));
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
    auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    t->insertTopLevelItem(index, item);
    if (GetExtendedStyle() & LVS_EX_CHECKBOXES)
        SetStateImage(item, 1);
    return index;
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
    delete it;
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    QTreeWidget* t = Tree();
    if (!t)
        return FALSE;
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

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    QTreeWidget* t = Tree();
    if (!t)
        return FALSE;
    if (item < 0) {
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            SetItemState(i, state, mask);
        return TRUE;
    }
    QTreeWidgetItem* it = Item(item);
    if (!it)
        return FALSE;
    if (mask & LVIS_SELECTED)
        it->setSelected(state & LVIS_SELECTED);
    if (mask & LVIS_FOCUSED) {
        const QModelIndex index = t->indexFromItem(it);
        if (state & LVIS_FOCUSED)
            t->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (t->currentItem() == it)
            t->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (mask & LVIS_STATEIMAGEMASK)
        SetStateImage(it, (state & LVIS_STATEIMAGEMASK) >> 12);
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
    const QPoint inViewport = t->viewport()->mapFrom(t, QPoint(point.x, point.y));
    QTreeWidgetItem* it = t->itemAt(inViewport);
    return it ? t->indexOfTopLevelItem(it) : -1;
}

BOOL CListCtrl::RedrawItems(int, int)
{
    QTreeWidget* t = Tree();
    if (!t)
        return FALSE;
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
    if ((exStyle & LVS_EX_CHECKBOXES) && !(previous & LVS_EX_CHECKBOXES)) {
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            SetStateImage(t->topLevelItem(i), 1);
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
}
