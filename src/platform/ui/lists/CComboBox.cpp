/*
 * Carries out the Windows-style combo box calls on the QComboBox behind the window. Combo() looks
 * the widget up on each call, so nothing is cached, and a call made without a widget changes
 * nothing and gives its failure value or an empty result. Inserting, deleting, clearing and
 * selecting run with the widget's signals blocked. Both searches go through one helper, which
 * SelectString also reaches by way of FindString.
 */
#include "platform/ui/lists/CComboBox.h"

#include "platform/ui/lists/ListSearch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
constexpr int kDataRole = Qt::UserRole + 1;

// The shared list search over the items' texts; CB_ERR without a window.
int Search(const QComboBox* w, int startAfter, const std::string& text, bool exact)
{
    if (!w)
        return CB_ERR;
    return uidetail::FindInList(w->count(), [w](int i) { return w->itemText(i); }, startAfter,
                                QString::fromStdString(text), exact);
}
} // namespace

QComboBox* CComboBox::Combo() const
{
    // Null when there is no widget or it is of another type, so callers must test it.
    return qobject_cast<QComboBox*>(GetWidget());
}

int CComboBox::AddString(const std::string& text)
{
    QComboBox* c = Combo();
    return c ? InsertString(c->count(), text) : CB_ERR;
}

int CComboBox::InsertString(int index, const std::string& text)
{
    QComboBox* c = Combo();
    if (!c)
        return CB_ERR;
    // An index out of range means append: with 3 items, -1 and 7 both become 3.
    if (index < 0 || index > c->count())
        index = c->count();
    const QSignalBlocker block(c);
    // Taken before the insertion, since clearing the current index below also empties the edit
    // line.
    const QString keepText = c->currentText();
    c->insertItem(index, QString::fromStdString(text), QVariant::fromValue<qulonglong>(0));
    // Adding to an empty list must not select the new item, nor clear what was typed.
    if (c->count() == 1)
        c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(keepText);
    return index;
}

int CComboBox::DeleteString(int index)
{
    QComboBox* c = Combo();
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    const QSignalBlocker block(c);
    c->removeItem(index);
    return c->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* c = Combo()) {
        const QSignalBlocker block(c);
        c->clear();
    }
}

int CComboBox::GetCount() const
{
    QComboBox* c = Combo();
    return c ? c->count() : 0;
}

int CComboBox::GetCurSel() const
{
    QComboBox* c = Combo();
    return c && c->currentIndex() >= 0 ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    QComboBox* c = Combo();
    if (!c)
        return CB_ERR;
    const QSignalBlocker block(c);
    if (index < 0 || index >= c->count()) {
        // A bad index still clears the selection, so CB_ERR is the normal result of SetCurSel(-1).
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
}

std::string CComboBox::GetLBText(int index) const
{
    QComboBox* c = Combo();
    if (!c || index < 0 || index >= c->count())
        return {};
    return c->itemText(index).toStdString();
}

DWORD_PTR CComboBox::GetItemData(int index) const
{
    QComboBox* c = Combo();
    // The error value is CB_ERR cast to the data type, so stored data equal to it looks the same
    // as a bad index.
    if (!c || index < 0 || index >= c->count())
        return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(c->itemData(index, kDataRole).toULongLong());
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    QComboBox* c = Combo();
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    c->setItemData(index, QVariant::fromValue<qulonglong>(data), kDataRole);
    return 0;
}

int CComboBox::FindString(int startAfter, const std::string& prefix) const
{
    return Search(Combo(), startAfter, prefix, false);
}

int CComboBox::FindStringExact(int startAfter, const std::string& text) const
{
    return Search(Combo(), startAfter, text, true);
}

int CComboBox::SelectString(int startAfter, const std::string& prefix)
{
    const int index = FindString(startAfter, prefix);
    // Called only on a hit, because passing CB_ERR on would clear the present selection.
    if (index != CB_ERR)
        SetCurSel(index);
    return index;
}

BOOL CComboBox::LimitText(int maxChars)
{
    QComboBox* c = Combo();
    // A drop-list has no line edit, so there is nothing to limit and the result is FALSE.
    if (!c || !c->lineEdit())
        return FALSE;
    // 32767 is QLineEdit's default maximum, which zero or a negative number restores.
    c->lineEdit()->setMaxLength(maxChars > 0 ? maxChars : 32767);
    return TRUE;
}

void CComboBox::ShowDropDown(BOOL show)
{
    if (QComboBox* c = Combo())
        show ? c->showPopup() : c->hidePopup();
}
