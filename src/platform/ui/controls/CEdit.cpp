#include "platform/ui/controls/CEdit.h"

#include <QLineEdit>

namespace {
// The longest text an edit takes when no limit was set.
constexpr int kNoLimit = 32767;
}

QLineEdit* CEdit::Edit() const
{
    return qobject_cast<QLineEdit*>(GetWidget());
}

void CEdit::SetSel(int start, int end)
{
    QLineEdit* e = Edit();
    if (!e)
        return;
    if (start < 0) {
        e->deselect();
        return;
    }
    const int length = static_cast<int>(e->text().size());
    if (end < 0 || end > length)
        end = length;
    start = std::min(start, length);
    if (end < start)
        std::swap(start, end);
    e->setSelection(start, end - start);
}

void CEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    QLineEdit* e = Edit();
    if (!e)
        return;
    if (e->hasSelectedText()) {
        start = e->selectionStart();
        end = e->selectionEnd();
    } else {
        start = end = e->cursorPosition();
    }
}

void CEdit::ReplaceSel(const std::string& text)
{
    if (QLineEdit* e = Edit())
        e->insert(QString::fromStdString(text));
}

void CEdit::LimitText(int maxChars)
{
    if (QLineEdit* e = Edit())
        e->setMaxLength(maxChars > 0 ? maxChars : kNoLimit);
}

int CEdit::GetLimitText() const
{
    QLineEdit* e = Edit();
    return e ? e->maxLength() : 0;
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    QLineEdit* e = Edit();
    if (!e)
        return FALSE;
    e->setReadOnly(readOnly != FALSE);
    return TRUE;
}

void CEdit::OnStyleChanged()
{
    QLineEdit* e = Edit();
    if (!e)
        return;
    const DWORD style = GetStyle();
    e->setReadOnly(style & ES_READONLY);
    e->setEchoMode((style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    if (style & ES_RIGHT)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (style & ES_CENTER)
        e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}
