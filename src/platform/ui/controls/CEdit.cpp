#include "platform/ui/controls/CEdit.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <vector>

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

namespace {

// A read-only edit shows the dialog's face behind its text, as the operator knows read-only
// fields: it takes no typing. A disabled one shows that face whatever it is, so it never
// looks like a field that takes typing.
void ShowReadOnly(QLineEdit* e, bool readOnly)
{
    e->setReadOnly(readOnly);
    QPalette palette = e->palette();
    const QPalette standard = QApplication::palette(e);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QPalette::ColorRole face = readOnly ? QPalette::Window : QPalette::Base;
        palette.setColor(group, QPalette::Base, standard.color(group, face));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, standard.color(QPalette::Disabled, QPalette::Window));
    e->setPalette(palette);
}

} // namespace

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    QLineEdit* e = Edit();
    if (!e)
        return FALSE;
    ShowReadOnly(e, readOnly != FALSE);
    return TRUE;
}

void CEdit::WidenToText()
{
    QLineEdit* e = Edit();
    if (!e)
        return;
    const QScreen* screen = e->screen();
    const int most = screen ? screen->availableGeometry().width() * 3 / 4 : 1200;
    // The frame and Qt's text margins either side of the text.
    const int wanted = e->fontMetrics().horizontalAdvance(e->text()) + 16;
    e->setMinimumWidth(std::min(wanted, most));
}

void CEdit::OnStyleChanged()
{
    QLineEdit* e = Edit();
    if (!e)
        return;
    const DWORD style = GetStyle();
    ShowReadOnly(e, (style & ES_READONLY) != 0);
    e->setEchoMode((style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    if (style & ES_RIGHT)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (style & ES_CENTER)
        e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

double CEdit::FitTabStops()
{
    auto* e = qobject_cast<QPlainTextEdit*>(GetWidget());
    if (!e)
        return 0.0;
    // Column k of a line is the text after its k-th tab. Each column starts a gap after the
    // widest text of the column before it, so a value after one tab or after two lands where
    // the same column of every other line does, whatever the font.
    const QFontMetricsF metrics(e->font());
    const double gap = metrics.horizontalAdvance(QStringLiteral("    "));
    std::vector<double> widest;
    for (const QString& line : e->toPlainText().split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        const QStringList cells = line.split('\t');
        // A line's last cell, and a line without tabs, end no column.
        for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
            if (widest.size() <= static_cast<size_t>(i))
                widest.resize(static_cast<size_t>(i) + 1, 0.0);
            widest[static_cast<size_t>(i)] = std::max(widest[static_cast<size_t>(i)], metrics.horizontalAdvance(cells[i]));
        }
    }
    QList<QTextOption::Tab> tabs;
    double at = 0.0;
    for (double width : widest) {
        at += width + gap;
        tabs.append(QTextOption::Tab(at, QTextOption::LeftTab));
    }
    QTextOption option = e->document()->defaultTextOption();
    option.setTabs(tabs);
    e->document()->setDefaultTextOption(option);
    // Tabs past the last column step on by the gap.
    e->setTabStopDistance(gap);
    return at;
}
