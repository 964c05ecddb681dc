#pragma once
// Whether the texts of a window's controls are whole at the font they are drawn in: labels,
// push buttons, check boxes, option buttons and group-box titles (every layer's page tests).
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace uitest {

// The pixels the label's text needs: its width on one line, or its height broken at words
// within the label's width when the label wraps; and the pixels the label has for it.
inline std::pair<int, int> LabelTextRoom(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    const QRect room = label.contentsRect();
    if (label.wordWrap())
        return {metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label.text()).height(),
                room.height()};
    return {metrics.horizontalAdvance(label.text()), room.width()};
}

// The width the button's caption needs and the button's width: a push button's caption
// between its frame and the style's button margin, a check box's or option button's beside
// its mark.
inline std::pair<int, int> ButtonTextRoom(const QAbstractButton& button)
{
    if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button))
        return {button.sizeHint().width(), button.width()};
    const QStyle* style = button.style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    const QFontMetrics metrics(button.font());
    return {metrics.size(Qt::TextShowMnemonic, button.text()).width() + margin + 2 * frame, button.width()};
}

// The window's visible controls whose text does not fit, each as its text followed by the
// pixels it needs and has ("Leakage Interval 97/92 px"). Tool buttons, such as a tab bar's
// arrows, are left out.
inline std::vector<std::string> CutOffTexts(const QWidget* window)
{
    std::vector<std::string> cut;
    const auto check = [&](const QWidget* w, const QString& text, std::pair<int, int> room) {
        if (!text.isEmpty() && w->isVisibleTo(window) && room.first > room.second)
            cut.push_back(text.toStdString() + " " + std::to_string(room.first) + "/" + std::to_string(room.second) +
                          " px");
    };
    for (const QLabel* label : window->findChildren<QLabel*>())
        check(label, label->text(), LabelTextRoom(*label));
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!qobject_cast<const QToolButton*>(button))
            check(button, button->text(), ButtonTextRoom(*button));
    for (const QGroupBox* box : window->findChildren<QGroupBox*>())
        check(box, box->title(), {box->minimumSizeHint().width(), box->width()});
    return cut;
}

// The width a line edit's text needs and the width the edit shows it in, inside its frame and
// text margins.
inline std::pair<int, int> EditTextRoom(const QLineEdit& edit)
{
    const QFontMetrics metrics(edit.font());
    const QMargins margins = edit.textMargins();
    const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
    // Qt keeps a further 2 pixels each side of the text in a line edit.
    const int room = edit.contentsRect().width() - margins.left() - margins.right() - 2 * frame - 4;
    return {metrics.horizontalAdvance(edit.text()), room};
}

// The window's visible line edits whose value is wider than the edit, as CutOffTexts reports.
inline std::vector<std::string> CutOffValues(const QWidget* window)
{
    std::vector<std::string> cut;
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (edit->text().isEmpty() || !edit->isVisibleTo(window) || qobject_cast<const QComboBox*>(edit->parent()))
            continue;
        const auto [need, room] = EditTextRoom(*edit);
        if (need > room)
            cut.push_back(edit->text().toStdString() + " " + std::to_string(need) + "/" + std::to_string(room) + " px");
    }
    return cut;
}

// The window's visible combo boxes with an item wider than the closed box's text field, as
// CutOffTexts reports: whichever item is chosen must show whole without opening the list.
inline std::vector<std::string> CutOffComboItems(const QWidget* window)
{
    std::vector<std::string> cut;
    for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!combo->isVisibleTo(window))
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const int room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
        // The style draws the chosen item a pixel in from each side of that field.
        const QFontMetrics metrics(combo->font());
        for (int i = 0; i < combo->count(); ++i) {
            const int need = metrics.horizontalAdvance(combo->itemText(i));
            if (need > room)
                cut.push_back(combo->itemText(i).toStdString() + " " + std::to_string(need) + "/" +
                              std::to_string(room) + " px");
        }
    }
    return cut;
}

// Controls of the window that lie over one another, each pair as "first | second" (a
// control's text, else its class). Among the window's visible labels, buttons, edits, combo
// boxes and group boxes: two controls that overlap, except that a group box may hold a control
// wholly inside it; a control that crosses a group box's edge counts, and so do two group
// boxes that overlap without one holding the other.
inline std::vector<std::string> OverlappingControls(const QWidget* window)
{
    std::vector<const QWidget*> controls;
    const auto consider = [&](const QWidget* w) {
        if (w->isVisibleTo(window) && w->width() > 0 && w->height() > 0)
            controls.push_back(w);
    };
    for (const QLabel* w : window->findChildren<QLabel*>())
        if (!w->text().isEmpty())
            consider(w);
    for (const QAbstractButton* w : window->findChildren<QAbstractButton*>())
        if (!qobject_cast<const QToolButton*>(w))
            consider(w);
    for (const QLineEdit* w : window->findChildren<QLineEdit*>())
        if (!qobject_cast<const QComboBox*>(w->parent()))
            consider(w);
    for (const QComboBox* w : window->findChildren<QComboBox*>())
        consider(w);
    for (const QGroupBox* w : window->findChildren<QGroupBox*>())
        consider(w);
    const auto name = [](const QWidget* w) -> std::string {
        if (const auto* l = qobject_cast<const QLabel*>(w))
            return l->text().toStdString();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text().toStdString();
        if (const auto* g = qobject_cast<const QGroupBox*>(w))
            return g->title().toStdString();
        if (const auto* e = qobject_cast<const QLineEdit*>(w); e && !e->text().isEmpty())
            return e->text().toStdString();
        return w->metaObject()->className();
    };
    // Where a control lies, in the window's coordinates.
    const auto box = [&](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    std::vector<std::string> found;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra = box(a), rb = box(b);
            if (!ra.intersects(rb))
                continue;
            const auto* groupA = qobject_cast<const QGroupBox*>(a);
            const auto* groupB = qobject_cast<const QGroupBox*>(b);
            // A group box holds what lies wholly inside it, below its title.
            const auto holds = [](const QGroupBox* group, const QRect& outer, const QRect& inner) {
                if (!group || !outer.contains(inner))
                    return false;
                if (group->title().isEmpty())
                    return true;
                const QFontMetrics metrics(group->font());
                const QRect title(outer.left(), outer.top(), metrics.horizontalAdvance(group->title()) + 16,
                                  metrics.height());
                return !title.intersected(inner).isValid() || title.intersected(inner).height() <= 1;
            };
            if (holds(groupA, ra, rb) || holds(groupB, rb, ra))
                continue;
            // Neighbours that share a pixel's edge do not overlap.
            const QRect common = ra.intersected(rb);
            if (common.width() <= 1 || common.height() <= 1)
                continue;
            found.push_back(name(a) + " | " + name(b));
        }
    return found;
}

} // namespace uitest
