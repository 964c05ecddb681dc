#pragma once
// The per-widget state behind a window: control id, style bits, timers, the handle that
// posted messages go through, and the object that currently handles the widget's messages.
// It is a child of the widget, so it dies with it and Qt drops the messages still queued for
// it. It also turns the widget's Qt events and signals into messages and notifications.
#include "platform/ui/windows/WinDefs.h"
#include "platform/ui/windows/WindowHandle.h"

#include <QEvent>
#include <QObject>

#include <map>
#include <memory>

class CWnd;
class QTimer;
class QWidget;

namespace uidetail {

class WidgetBridge : public QObject {
public:
    // The bridge of the widget, made on first use.
    static WidgetBridge* Of(QWidget* widget, bool create);
    static QEvent::Type PostedMessageType();

    explicit WidgetBridge(QWidget* widget);
    ~WidgetBridge() override;

    QWidget* widget() const { return m_widget; }
    CWnd* current = nullptr;
    int controlId = 0;
    DWORD style = WS_CHILD | WS_VISIBLE;
    WindowHandle handle;
    std::map<UINT_PTR, QTimer*> timers;
    // Set by DefWindowProc while an input message is dispatched.
    bool defaultRequested = false;
    // WM_DESTROY has gone to the widget's object (each window receives it once).
    bool destroySent = false;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // What the handler of a dispatched message did: its answer, and whether it reached
    // DefWindowProc (let the widget do its own handling).
    struct Outcome {
        LRESULT answer = 0;
        bool defaulted = true;
    };
    Outcome Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    bool KeyPress(QEvent* event);
    void ConnectSignals();

    QWidget* m_widget;
    std::shared_ptr<WindowLink> m_link;
};

// A message queued by PostMessage: the serial of its entry in the window's pending list.
class PostedMessageEvent : public QEvent {
public:
    explicit PostedMessageEvent(uint64_t s) : QEvent(WidgetBridge::PostedMessageType()), serial(s) {}
    uint64_t serial;
};

} // namespace uidetail
