#include "platform/ui/WindowHandle.h"

#include "platform/ui/WidgetBridge.h"

#include <QCoreApplication>

bool WindowHandle::IsWindow() const
{
    if (!m_link)
        return false;
    std::lock_guard<std::mutex> guard(m_link->lock);
    return m_link->receiver != nullptr;
}

BOOL WindowHandle::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!m_link)
        return FALSE;
    // Held while posting, so the window cannot be destroyed between the check and the post.
    std::lock_guard<std::mutex> guard(m_link->lock);
    if (!m_link->receiver)
        return FALSE;
    QCoreApplication::postEvent(m_link->receiver,
                                new uidetail::PostedMessageEvent(message, wParam, lParam));
    return TRUE;
}
