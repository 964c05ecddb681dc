#include "platform/ui/windows/WidgetBridge.h"

#include "platform/sys/sync/ThreadHandOff.h"
#include "platform/ui/windows/CWnd.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPainter>
#include <QTimer>

namespace uidetail {

namespace {

const char* const kBridgeProperty = "_brindlemark_window";

UINT VirtualKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Insert: return VK_INSERT;
    default: return 0;
    }
}

WPARAM MouseKeys(const QMouseEvent* e)
{
    WPARAM keys = 0;
    if (e->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
    if (e->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
    if (e->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

// The next (or previous) widget in the window's tab order that takes the focus.
void MoveFocus(QWidget* from, bool forward)
{
    for (QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         w && w != from; w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // An editable combo box's line edit is a child whose focus comes back to the box.
        if (w->window() == from->window() && !from->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisible() && w->isEnabled()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace

QEvent::Type WidgetBridge::PostedMessageType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WidgetBridge* WidgetBridge::Of(QWidget* widget, bool create)
{
    if (!widget)
        return nullptr;
    auto* bridge = static_cast<WidgetBridge*>(widget->property(kBridgeProperty).value<void*>());
    if (!bridge && create)
        bridge = new WidgetBridge(widget);
    return bridge;
}

WidgetBridge::WidgetBridge(QWidget* widget)
    : QObject(widget), m_widget(widget), m_link(std::make_shared<WindowLink>())
{
    m_link->receiver = this;
    handle = WindowHandle(m_link);
    widget->setProperty(kBridgeProperty, QVariant::fromValue<void*>(this));
    widget->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        area->viewport()->installEventFilter(this);
    ConnectSignals();
}

WidgetBridge::~WidgetBridge()
{
    // From here on PostMessage through any copy of the handle fails; what is already queued
    // for this object is discarded by QObject's destructor.
    std::lock_guard<std::mutex> guard(m_link->lock);
    m_link->receiver = nullptr;
    m_link->pending.clear();
}

void WidgetBridge::ConnectSignals()
{
    auto notify = [this](UINT code) {
        return [this, code] {
            if (current)
                current->NotifyParent(code);
        };
    };
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        connect(edit, &QLineEdit::textChanged, this, notify(EN_CHANGE));
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(m_widget)) {
        connect(lines, &QPlainTextEdit::textChanged, this, notify(EN_CHANGE));
    } else if (auto* combo = qobject_cast<QComboBox*>(m_widget)) {
        connect(combo, &QComboBox::activated, this, notify(CBN_SELCHANGE));
        if (combo->lineEdit())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, notify(CBN_EDITCHANGE));
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        connect(button, &QAbstractButton::clicked, this, notify(BN_CLICKED));
    } else if (auto* list = qobject_cast<QListWidget*>(m_widget)) {
        connect(list, &QListWidget::itemSelectionChanged, this, notify(LBN_SELCHANGE));
        connect(list, &QListWidget::itemDoubleClicked, this, notify(LBN_DBLCLK));
    }
}

WidgetBridge::Outcome WidgetBridge::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!current)
        return {};
    const bool saved = defaultRequested;
    defaultRequested = false;
    Outcome outcome;
    outcome.answer = current->WindowProc(message, wParam, lParam);
    outcome.defaulted = defaultRequested;
    defaultRequested = saved;
    return outcome;
}

bool WidgetBridge::KeyPress(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    if (auto* dialog = qobject_cast<QDialog*>(m_widget)) {
        // Escape anywhere in a dialog is its Cancel command, so OnCancel decides.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            if (current)
                current->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return true;
        }
        if (dialog != QApplication::focusWidget())
            return false;
    }
    // Only the focused window sees key messages; a key its widget ignores and Qt passes on to
    // the parents is not a second message. With nothing focused (the focused control hidden or
    // disabled) the system sends keys to the active window, which then sees them, so its
    // accelerators still work.
    QWidget* focused = QApplication::focusWidget();
    if ((focused ? m_widget != focused : m_widget != QApplication::activeWindow()) || !current)
        return false;
    MSG msg{current, WM_KEYDOWN, VirtualKey(key->key()), 0};
    for (QWidget* w = m_widget; w; w = w->parentWidget()) {
        if (CWnd* wnd = CWnd::FromWidget(w)) {
            if (wnd->PreTranslateMessage(&msg))
                return true;
            if (msg.wParam == VK_TAB && VirtualKey(key->key()) == VK_RETURN) {
                MoveFocus(m_widget, !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        if (w->isWindow())
            break;
    }
    if (msg.wParam && !Dispatch(WM_KEYDOWN, msg.wParam, 0).defaulted)
        return true;
    for (QChar ch : key->text()) {
        if (!Dispatch(WM_CHAR, ch.unicode(), 0).defaulted)
            return true;
    }
    return false;
}

bool WidgetBridge::eventFilter(QObject* watched, QEvent* event)
{
    if (!current)
        return false;
    const bool onWidget = watched == m_widget;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // A popup (combo list, menu) opening or closing is no focus change of the window.
        if (!onWidget || static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        const bool in = event->type() == QEvent::FocusIn;
        Dispatch(in ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
        UINT code = 0;
        if (qobject_cast<QLineEdit*>(m_widget))
            code = in ? EN_SETFOCUS : EN_KILLFOCUS;
        else if (qobject_cast<QComboBox*>(m_widget))
            code = in ? CBN_SETFOCUS : CBN_KILLFOCUS;
        else if (qobject_cast<QListWidget*>(m_widget))
            code = in ? LBN_SETFOCUS : LBN_KILLFOCUS;
        if (code && current)
            current->NotifyParent(code);
        return false;
    }
    case QEvent::KeyPress:
        return onWidget && KeyPress(event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool dbl = event->type() == QEvent::MouseButtonDblClick;
        UINT message = 0;
        if (mouse->button() == Qt::LeftButton)
            message = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        else if (mouse->button() == Qt::RightButton)
            message = WM_RBUTTONDOWN;
        if (!message)
            return false;
        QPoint p = mouse->position().toPoint();
        if (!onWidget)
            p = static_cast<QWidget*>(watched)->mapTo(m_widget, p);
        return !Dispatch(message, MouseKeys(mouse), MAKELPARAM(p.x(), p.y())).defaulted;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        // Releases and moves with a button held reach only the widget's own object (a chart
        // follows a drag with them).
        if (!onWidget)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        UINT message = WM_MOUSEMOVE;
        if (event->type() == QEvent::MouseButtonRelease) {
            if (mouse->button() == Qt::LeftButton)
                message = WM_LBUTTONUP;
            else if (mouse->button() == Qt::RightButton)
                message = WM_RBUTTONUP;
            else
                return false;
        }
        const QPoint p = mouse->position().toPoint();
        return !Dispatch(message, MouseKeys(mouse), MAKELPARAM(p.x(), p.y())).defaulted;
    }
    case QEvent::Paint: {
        if (!onWidget)
            return false;
        QPainter painter(m_widget);
        return current->OnPaint(painter);
    }
    case QEvent::ApplicationPaletteChange:
        // The desktop's colours changed. Qt tells the top-level windows; each passes it on to
        // the windows inside it, so controls that keep colours of their own take them again.
        if (onWidget && m_widget->isWindow()) {
            current->WindowProc(WM_SYSCOLORCHANGE, 0, 0);
            for (QWidget* child : m_widget->findChildren<QWidget*>()) {
                if (child->isWindow())
                    continue;
                WidgetBridge* bridge = Of(child, false);
                if (bridge && bridge->current)
                    bridge->current->WindowProc(WM_SYSCOLORCHANGE, 0, 0);
            }
        }
        return false;
    case QEvent::Close: {
        // The window closes when its handler reaches DefWindowProc (the default closes it) or
        // answers non-zero; a handler that answers 0 without the default keeps it open, having
        // refused, or hidden or ended the window itself.
        if (!onWidget)
            return false;
        const Outcome outcome = Dispatch(WM_CLOSE, 0, 0);
        if (outcome.defaulted || outcome.answer != 0)
            return false;
        event->ignore();
        return true;
    }
    default:
        return false;
    }
}

bool WidgetBridge::event(QEvent* event)
{
    threadhandoff::Received();
    if (event->type() == PostedMessageType()) {
        auto* posted = static_cast<PostedMessageEvent*>(event);
        WindowLink::Pending entry{};
        {
            // Events reach the object in the order they were posted, so the entry is at
            // the front unless PeekMessage took it out.
            std::lock_guard<std::mutex> guard(m_link->lock);
            auto& pending = m_link->pending;
            auto it = pending.begin();
            while (it != pending.end() && it->serial < posted->serial)
                ++it;
            if (it == pending.end() || it->serial != posted->serial)
                return true;
            entry = *it;
            pending.erase(it);
        }
        if (current)
            current->WindowProc(entry.message, entry.wParam, entry.lParam);
        return true;
    }
    return QObject::event(event);
}

} // namespace uidetail
