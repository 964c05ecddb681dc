#pragma once
// Helpers for widget tests on the offscreen platform (every layer's widget tests).
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <functional>

namespace uitest {

// Shows the window and makes it the active one, so focus changes happen as on a desktop.
inline void ShowActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    QApplication::processEvents();
}

inline void Focus(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// Where an operator clicks the widget: a check box or radio button on its box (a click beside
// its caption hits nothing), anything else in its middle.
inline QPoint ClickPoint(QWidget* widget)
{
    const bool radio = qobject_cast<QRadioButton*>(widget) != nullptr;
    if (radio || qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(widget);
        return widget->style()
            ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, widget)
            .center();
    }
    return widget->rect().center();
}

// Runs the event loop until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 2000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace uitest
