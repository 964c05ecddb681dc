#include "platform/ui/windows/InputGuard.h"

#include "platform/sys/sync/ThreadHandOff.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

InputGuard::InputGuard(Hook hook)
    : m_hook(std::move(hook)),
      m_pageKeys{QKeyCombination(Qt::ControlModifier, Qt::Key_Tab),
                 QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab),
                 QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp),
                 QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown)}
{
    qApp->installEventFilter(this);
}

InputGuard::~InputGuard()
{
    qApp->removeEventFilter(this);
}

bool InputGuard::Allowed()
{
    // Input inside the hook (its message box) is never checked again.
    if (m_inHook || !m_hook)
        return true;
    m_inHook = true;
    const int result = m_hook();
    m_inHook = false;
    return result != 0;
}

bool InputGuard::IsPageKey(const QKeyEvent* key) const
{
    const QKeyCombination pressed = key->keyCombination();
    for (const QKeyCombination& k : m_pageKeys) {
        if (k == pressed)
            return true;
    }
    return false;
}

namespace {

// True when the press lands in the focused widget (or a part of it, such as the edit of a
// combo box), in a popup, or nowhere: nothing that takes the focus away.
bool KeepsFocus(const QWidget* target)
{
    if (!target)
        return true;
    if (target->window()->windowType() == Qt::Popup)
        return true;
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == target || focus->isAncestorOf(target));
}

QWidget* WidgetAt(QWindow* window, QPointF position)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) {
            QWidget* child = top->childAt(position.toPoint());
            return child ? child : top;
        }
    }
    return nullptr;
}

} // namespace

bool InputGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Every event passes here first, also those posted from other threads.
    threadhandoff::Received();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QWidget* target = nullptr;
        if (watched->isWindowType())
            target = WidgetAt(static_cast<QWindow*>(watched), mouse->position());
        else if (watched->isWidgetType() && !event->spontaneous())
            target = static_cast<QWidget*>(watched);
        else
            return false; // checked already where it entered the window
        if (KeepsFocus(target))
            return false;
        return !Allowed();
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // Once, at the focused widget; not again as the key travels up to its parents.
        if (!watched->isWidgetType() || watched != QApplication::focusWidget())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsPageKey(key))
            return false;
        if (event->type() == QEvent::KeyPress && m_refusedKey == key->key()) {
            m_refusedKey = 0;
            return true;
        }
        if (Allowed()) {
            m_refusedKey = 0;
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepting the override keeps the key from firing a shortcut; the key press that
            // follows is then dropped.
            event->accept();
            m_refusedKey = key->key();
        }
        return true;
    }
    default:
        return false;
    }
}
