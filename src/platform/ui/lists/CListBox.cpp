/*
 * Carries out the Windows-style list box calls on a QListWidget that List() looks up on each call;
 * without one, a call changes nothing and gives LB_ERR, zero or an empty result. The calls that
 * add, remove or select rows block the widget's signals while they work. The window style steers
 * two things: AddString reads LBS_SORT at each addition, while OnStyleChanged turns the selection
 * bits into a Qt selection mode, within which the selection calls then work.
 */
#include "platform/ui/lists/CListBox.h"

#include "platform/ui/lists/ListSearch.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace {
constexpr int kDataRole = Qt::UserRole + 1;

// The shared list search over the items' texts; LB_ERR without a window.
int Search(const QListWidget* w, int startAfter, const std::string& text, bool exact)
{
    if (!w)
        return LB_ERR;
    return uidetail::FindInList(w->count(), [w](int i) { return w->item(i)->text(); }, startAfter,
                                QString::fromStdString(text), exact);
}
} // namespace

QListWidget* CListBox::List() const
{
    return qobject_cast<QListWidget*>(GetWidget());
}

int CListBox::AddString(const std::string& text)
{
    QListWidget* l = List();
    if (!l)
        return LB_ERR;
    if (!(GetStyle() & LBS_SORT))
        return InsertString(l->count(), text);
    // The position is worked out from the rows as they stand, so the order holds only while the
    // earlier rows are sorted too; InsertString can put a row anywhere.
    return InsertString(
        uidetail::SortedPosition(l->count(), [l](int i) { return l->item(i)->text(); }, QString::fromStdString(text)),
        text);
}

int CListBox::InsertString(int index, const std::string& text)
{
    QListWidget* l = List();
    if (!l)
        return LB_ERR;
    if (index < 0 || index > l->count())
        index = l->count();
    const QSignalBlocker block(l);
    l->insertItem(index, QString::fromStdString(text));
    return index;
}

int CListBox::DeleteString(int index)
{
    QListWidget* l = List();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    const QSignalBlocker block(l);
    // takeItem only detaches the item and passes its ownership here, so it must be deleted.
    delete l->takeItem(index);
    return l->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* l = List()) {
        const QSignalBlocker block(l);
        l->clear();
    }
}

int CListBox::GetCount() const
{
    QListWidget* l = List();
    return l ? l->count() : 0;
}

std::string CListBox::GetText(int index) const
{
    QListWidget* l = List();
    if (!l || index < 0 || index >= l->count())
        return {};
    return l->item(index)->text().toStdString();
}

DWORD_PTR CListBox::GetItemData(int index) const
{
    QListWidget* l = List();
    if (!l || index < 0 || index >= l->count())
        return static_cast<DWORD_PTR>(LB_ERR);
    // Data that was never set reads as 0, unlike a bad index, which gives LB_ERR cast to the data
    // type.
    return static_cast<DWORD_PTR>(l->item(index)->data(kDataRole).toULongLong());
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    QListWidget* l = List();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    l->item(index)->setData(kDataRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

int CListBox::FindString(int startAfter, const std::string& prefix) const
{
    return Search(List(), startAfter, prefix, false);
}

int CListBox::FindStringExact(int startAfter, const std::string& text) const
{
    return Search(List(), startAfter, text, true);
}

int CListBox::GetCurSel() const
{
    QListWidget* l = List();
    if (!l)
        return LB_ERR;
    // Asks for the selected items and not the current row, which can exist with nothing selected.
    const QList<QListWidgetItem*> selected = l->selectedItems();
    return selected.isEmpty() ? LB_ERR : l->row(selected.front());
}

int CListBox::SetCurSel(int index)
{
    QListWidget* l = List();
    if (!l)
        return LB_ERR;
    const QSignalBlocker block(l);
    // Cleared before the index is checked, so -1 or a bad index leaves nothing selected and
    // returns LB_ERR.
    l->clearSelection();
    if (index < 0 || index >= l->count())
        return LB_ERR;
    l->setCurrentRow(index);
    // Where several selections are allowed, setCurrentRow moves only the current row, so the row
    // is selected explicitly.
    l->item(index)->setSelected(true);
    return index;
}

int CListBox::GetSel(int index) const
{
    QListWidget* l = List();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    return l->item(index)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select)
{
    QListWidget* l = List();
    if (!l || index >= l->count())
        return LB_ERR;
    const QSignalBlocker block(l);
    for (int i = 0; i < l->count(); ++i) {
        // A negative index matches every row: SetSel(-1, FALSE) deselects all, while SetSel(2,
        // TRUE) is applied to row 2 only.
        if (index < 0 || i == index)
            l->item(i)->setSelected(select != FALSE);
    }
    return 0;
}

int CListBox::GetSelCount() const
{
    QListWidget* l = List();
    return l ? static_cast<int>(l->selectedItems().size()) : LB_ERR;
}

std::vector<int> CListBox::GetSelItems() const
{
    std::vector<int> rows;
    if (QListWidget* l = List()) {
        for (int i = 0; i < l->count(); ++i) {
            if (l->item(i)->isSelected())
                rows.push_back(i);
        }
    }
    return rows;
}

int CListBox::GetSelItems(int maxItems, int* indexes) const
{
    const std::vector<int> rows = GetSelItems();
    int n = 0;
    // Stops at the smaller count: with rows 1, 4 and 6 selected and maxItems 2 it writes 1 and 4
    // and returns 2.
    for (; n < maxItems && n < static_cast<int>(rows.size()); ++n)
        indexes[n] = rows[static_cast<size_t>(n)];
    return n;
}

void CListBox::OnStyleChanged()
{
    QListWidget* l = List();
    if (!l)
        return;
    const DWORD style = GetStyle();
    // LBS_EXTENDEDSEL is tested first and wins when both bits are set.
    if (style & LBS_EXTENDEDSEL)
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (style & LBS_MULTIPLESEL)
        l->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        l->setSelectionMode(QAbstractItemView::SingleSelection);
}
