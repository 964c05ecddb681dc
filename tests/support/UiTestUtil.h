#pragma once
// Helpers for widget tests on the offscreen platform (every layer's widget tests).
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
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

// Runs the event loop until the condition holds or the time is up. Between looks it sleeps
// until the next event or a tick of a millisecond, so a wait of many seconds leaves the cores
// to the threads it waits for (the simulated instrument, the driver) instead of spinning.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 2000)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace uitest
