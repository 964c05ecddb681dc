#pragma once
// Helpers for the application layer's widget tests on the offscreen platform.
#include "platform/ui/CWnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace apptest {

// Shows the window and makes it the active one, so focus changes happen as on a desktop.
inline void ShowActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    QApplication::processEvents();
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

// A parent window that keeps the list-view click notifications it receives.
class NotifyRecorder : public CWnd {
public:
    struct Note {
        CWnd* from = nullptr;
        UINT_PTR id = 0;
        UINT code = 0;
        int item = -2;
        WPARAM wParam = 0;
    };
    std::vector<Note> notes;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* info = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            notes.push_back({info->hdr.hwndFrom, info->hdr.idFrom, info->hdr.code, info->iItem, wParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace apptest
