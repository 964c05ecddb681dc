#pragma once
// Whether the texts of a window's controls are whole at the font they are drawn in: labels,
// push buttons, check boxes, option buttons and group-box titles (every layer's page tests).
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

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

} // namespace uitest
