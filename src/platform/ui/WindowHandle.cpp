#include "platform/ui/WindowHandle.h"

#include "platform/ui/WidgetBridge.h"

#include <QCoreApplication>

#include <algorithm>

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
    ++m_link->pending[message].queued;
    QCoreApplication::postEvent(m_link->receiver,
                                new uidetail::PostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

int WindowHandle::RemovePostedMessages(UINT message, int maxCount) const
{
    if (!m_link || maxCount <= 0)
        return 0;
    std::lock_guard<std::mutex> guard(m_link->lock);
    auto it = m_link->pending.find(message);
    if (it == m_link->pending.end())
        return 0;
    // Delivery keeps posting order, so dropping the next n deliveries drops the n oldest.
    const int removable = std::min(maxCount, it->second.queued - it->second.dropped);
    it->second.dropped += removable;
    return removable;
}
