/*
 * Connects window objects to Qt widgets through a WidgetBridge, which holds what belongs to the
 * widget rather than to one object: the current handler, control id, style bits and timers.
 * Objects that take over the same widget form a chain through m_previous, with the newest as the
 * bridge's current. Sent messages, timer ticks and child notifications end in the virtual
 * WindowProc, which offers commands to OnCommand and passes the rest to DefWindowProc. Most other
 * methods read or change the widget directly and do nothing, or return an empty value, once it is
 * gone.
 */
#include "platform/ui/windows/CWnd.h"
#include "platform/ui/controls/CStatic.h"

#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/windows/WidgetBridge.h"
#include "platform/core/TextUtil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <map>
#include <mutex>

using uidetail::WidgetBridge;

CWnd::~CWnd()
{
    // m_widget is a QPointer, so it is already null here if Qt deleted the widget first, and
    // nothing is deleted twice.
    if (m_widget) {
        if (m_owns)
            delete m_widget.data();
        else
            Detach();
    }
}

CWnd* CWnd::FromWidget(const QWidget* widget)
{
    auto* bridge = WidgetBridge::Of(const_cast<QWidget*>(widget), false);
    return bridge ? bridge->current : nullptr;
}

CWnd* CWnd::GetFocus()
{
    return FromWidget(QApplication::focusWidget());
}

void CWnd::Bind(QWidget* widget, int controlId, bool owns)
{
    // Leaves the old chain first. Binding again to the same widget would otherwise make this
    // object its own m_previous, and walks along the chain would not end.
    if (m_widget)
        Detach();
    WidgetBridge* bridge = WidgetBridge::Of(widget, true);
    m_previous = bridge->current;
    bridge->current = this;
    // An id of 0 keeps the one the widget already has; SubclassDlgItem relies on this when it
    // attaches without an id.
    if (controlId)
        bridge->controlId = controlId;
    m_widget = widget;
    m_owns = owns;
    m_handle = bridge->handle;
}

void CWnd::Own(QWidget* widget, int controlId)
{
    Bind(widget, controlId, true);
}

void CWnd::Attach(QWidget* widget, int controlId)
{
    Bind(widget, controlId, false);
}

BOOL CWnd::SubclassDlgItem(int controlId, CWnd* parent)
{
    CWnd* item = parent ? parent->GetDlgItem(controlId) : nullptr;
    if (!item)
        return FALSE;
    Attach(item->GetWidget());
    // The style bits were set before this object took over, so its own class now gets the chance
    // to apply them.
    OnStyleChanged();
    return TRUE;
}

QWidget* CWnd::Detach()
{
    QWidget* widget = m_widget;
    if (WidgetBridge* bridge = WidgetBridge::Of(widget, false)) {
        if (bridge->current == this) {
            bridge->current = m_previous;
        } else {
            // Taken over again by a later object: unlink this one from the chain.
            for (CWnd* w = bridge->current; w; w = w->m_previous) {
                if (w->m_previous == this) {
                    w->m_previous = m_previous;
                    break;
                }
            }
        }
    }
    m_widget = nullptr;
    m_owns = false;
    m_previous = nullptr;
    m_handle = WindowHandle();
    return widget;
}

void CWnd::SendDestroyMessages()
{
    if (!m_widget)
        return;
    // As on the desktop: the window first, then every window inside it, parents before their
    // children, each once, while all of them still exist. A handler may destroy windows
    // inside its own; those are skipped once gone.
    QList<QPointer<QWidget>> windows{QPointer<QWidget>(m_widget)};
    for (QWidget* child : m_widget->findChildren<QWidget*>())
        windows.append(QPointer<QWidget>(child));
    for (const QPointer<QWidget>& window : windows) {
        if (!window)
            continue;
        WidgetBridge* bridge = WidgetBridge::Of(window, false);
        if (!bridge || bridge->destroySent || !bridge->current)
            continue;
        // Set before the send, so a handler that calls DestroyWindow on the same window does not
        // cause a second WM_DESTROY. Only the current object gets the message, not those it took
        // over from.
        bridge->destroySent = true;
        bridge->current->SendMessage(WM_DESTROY);
    }
}

void CWnd::DestroyWindow()
{
    if (!m_widget)
        return;
    // A local pointer, because the handlers run next may delete the widget; it then turns null and
    // the method returns without touching the members.
    QPointer<QWidget> widget = m_widget;
    SendDestroyMessages();
    if (!widget)
        return;  // a handler destroyed it already
    // A handler may have detached this object or bound it to another widget, which must stay
    // bound.
    if (m_widget == widget)
        Detach();
    delete widget.data();
}

int CWnd::GetDlgCtrlID() const
{
    WidgetBridge* bridge = WidgetBridge::Of(m_widget, false);
    return bridge ? bridge->controlId : 0;
}

CWnd* CWnd::GetParent() const
{
    if (!m_widget)
        return nullptr;
    // Skips ancestors without an object, so a control inside a plain layout widget reports the
    // window around it.
    for (QWidget* w = m_widget->parentWidget(); w; w = w->parentWidget()) {
        if (CWnd* wnd = FromWidget(w))
            return wnd;
    }
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int controlId) const
{
    if (!m_widget || controlId == 0)
        return nullptr;
    // Searches at every depth, not just direct children. With duplicate ids the first one found
    // that has an object wins.
    for (QWidget* child : m_widget->findChildren<QWidget*>()) {
        WidgetBridge* bridge = WidgetBridge::Of(child, false);
        if (bridge && bridge->controlId == controlId && bridge->current)
            return bridge->current;
    }
    return nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    if (!m_widget)
        return 0;
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_handle.PostMessage(message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs)
{
    WidgetBridge* bridge = WidgetBridge::Of(m_widget, false);
    if (!bridge)
        return 0;
    // Refers to the map's own slot, so a new timer is stored by assigning to it; an existing one
    // is reused and start below restarts it with the new interval.
    QTimer*& timer = bridge->timers[id];
    if (!timer) {
        timer = new QTimer(bridge);
        // Looks up current at each tick, so after a takeover the new object receives WM_TIMER. The
        // bridge is the timer's parent and the connection's context, so both end with it.
        QObject::connect(timer, &QTimer::timeout, bridge, [bridge, id] {
            if (bridge->current)
                bridge->current->WindowProc(WM_TIMER, id, 0);
        });
    }
    timer->start(static_cast<int>(elapseMs));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    WidgetBridge* bridge = WidgetBridge::Of(m_widget, false);
    if (!bridge)
        return FALSE;
    auto it = bridge->timers.find(id);
    if (it == bridge->timers.end())
        return FALSE;
    delete it->second;
    bridge->timers.erase(it);
    return TRUE;
}

void CWnd::SetWindowText(const std::string& text)
{
    const QString t = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        edit->setText(t);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(m_widget)) {
        // Line ends are converted here and back in GetWindowText: "a\r\nb" is held as "a\nb" and
        // read as "a\r\nb".
        lines->setPlainText(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else if (auto* combo = qobject_cast<QComboBox*>(m_widget)) {
        // A fixed list can only select an existing item. The match ignores case, and a text not in
        // the list gives index -1, which clears the selection.
        if (combo->isEditable())
            combo->setEditText(t);
        else
            combo->setCurrentIndex(combo->findText(t, Qt::MatchFixedString));
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        button->setText(t);
    } else if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        SetStaticText(label, text, (GetStyle() & SS_NOPREFIX) != 0);
    } else if (auto* group = qobject_cast<QGroupBox*>(m_widget)) {
        group->setTitle(t);
    } else if (m_widget) {
        m_widget->setWindowTitle(t);
    }
}

std::string CWnd::GetWindowText() const
{
    QString t;
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        t = edit->text();
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(m_widget))
        t = lines->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    else if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        t = combo->currentText();
    else if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        t = button->text();
    else if (auto* label = qobject_cast<QLabel*>(m_widget))
        return GetStaticText(label);
    else if (auto* group = qobject_cast<QGroupBox*>(m_widget))
        t = group->title();
    else if (m_widget)
        t = m_widget->windowTitle();
    return t.toStdString();
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_widget)
        return FALSE;
    // Qt also reports a widget as disabled when its parent is, so this can be TRUE for a window
    // that was not disabled itself.
    const BOOL wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

BOOL CWnd::ShowWindow(int command)
{
    if (!m_widget)
        return FALSE;
    const BOOL wasVisible = !m_widget->isHidden();
    // Any command other than SW_HIDE just shows the window.
    m_widget->setVisible(command != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    // Shown itself, whether or not its top-level window is on screen yet.
    return m_widget && !m_widget->isHidden();
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_widget) {
        m_widget->activateWindow();
        m_widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

void CWnd::Invalidate()
{
    if (m_widget)
        m_widget->update();
}

void CWnd::UpdateWindow()
{
    // repaint paints before returning, whereas the update in Invalidate waits for the event loop.
    if (m_widget && m_widget->isVisible())
        m_widget->repaint();
}

CRect CWnd::GetClientRect() const
{
    if (!m_widget)
        return {};
    return {0, 0, m_widget->width(), m_widget->height()};
}

CRect CWnd::GetWindowRect() const
{
    if (!m_widget)
        return {};
    // Maps the widget's own corner, so a top-level window's frame and title bar are not included.
    // A 200 by 80 widget at (100, 50) gives {100, 50, 300, 130}.
    const QPoint origin = m_widget->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), origin.x() + m_widget->width(), origin.y() + m_widget->height()};
}

CPoint CWnd::ClientToScreen(CPoint p) const
{
    if (!m_widget)
        return p;
    const QPoint g = m_widget->mapToGlobal(QPoint(p.x, p.y));
    return {g.x(), g.y()};
}

DWORD CWnd::GetStyle() const
{
    WidgetBridge* bridge = WidgetBridge::Of(m_widget, false);
    if (!bridge)
        return 0;
    // These two bits are taken from the widget's present state, so stored copies of them are
    // ignored.
    DWORD style = bridge->style & ~(WS_VISIBLE | WS_DISABLED);
    if (!m_widget->isHidden())
        style |= WS_VISIBLE;
    if (!m_widget->isEnabled())
        style |= WS_DISABLED;
    return style;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    WidgetBridge* bridge = WidgetBridge::Of(m_widget, false);
    if (!bridge)
        return FALSE;
    const DWORD before = bridge->style;
    // Removal comes first, so a bit in both arguments ends up set: 5 with remove 3 and add 2 gives
    // 6. OnStyleChanged runs only if the stored value differs.
    bridge->style = (before & ~remove) | add;
    if (bridge->style != before)
        OnStyleChanged();
    return TRUE;
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT type)
{
    return ShowMessageBox(this, text, caption, type);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handled command stops here; overrides that do not call this base also bypass OnCommand.
    if (message == WM_COMMAND && OnCommand(wParam, lParam))
        return 0;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM)
{
    // Records on the bridge that the handler let the message through; the widget's own handling is
    // not run from here.
    if (WidgetBridge* bridge = WidgetBridge::Of(m_widget, false))
        bridge->defaultRequested = true;
    return 0;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CWnd::NotifyParent(UINT code)
{
    if (OnChildNotify(code))
        return;
    // The parent is the nearest ancestor with an object. lParam carries this object's address, so
    // the handler can tell which control sent the command.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID()), code),
                            reinterpret_cast<LPARAM>(this));
}

BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT)
{
    return FALSE;
}

bool CWnd::OnPaint(QPainter&)
{
    return false;
}

void PumpPostedMessages()
{
    // Delivers everything posted to this thread's objects, not just window messages, but does not
    // fetch new input.
    QCoreApplication::sendPostedEvents();
}

void PumpWaitingMessages(int count)
{
    // Handlers run inside this call and may change or destroy windows, so callers must recheck
    // what they hold afterwards.
    for (int i = 0; i < count; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

UINT RegisterWindowMessage(const std::string& name)
{
    static std::mutex lock;
    static std::map<std::string, UINT> numbers;
    std::lock_guard<std::mutex> guard(lock);
    const std::string key = text::ToLower(name);
    auto it = numbers.find(key);
    if (it != numbers.end())
        return it->second;
    // Entries are not removed, so the map's size is the next free offset: "Foo" gets +0, "Bar" +1,
    // and "FOO" finds +0 again.
    const UINT number = WM_REGISTERED_FIRST + static_cast<UINT>(numbers.size());
    numbers.emplace(key, number);
    return number;
}
