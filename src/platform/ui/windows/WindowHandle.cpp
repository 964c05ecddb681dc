/*
 * Posts, inspects and withdraws a window's messages through a link shared with its WidgetBridge. A
 * post adds an entry to the link's pending list and queues a Qt event carrying only the entry's
 * serial; WidgetBridge::event later looks the entry up and delivers it, so erasing the entry is
 * enough to withdraw a message. The link's mutex guards both the list and the receiver pointer,
 * which the bridge's destructor clears.
 */
#include "platform/ui/windows/WindowHandle.h"

#include "platform/sys/sync/ThreadHandOff.h"
#include "platform/ui/windows/WidgetBridge.h"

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
    // Numbered and appended under one lock, so the list stays in ascending serial order, which the
    // receiver's search relies on.
    const uint64_t serial = m_link->nextSerial++;
    m_link->pending.push_back({serial, message, wParam, lParam});
    auto* event = new uidetail::PostedMessageEvent(serial);
    threadhandoff::Posting();  // after the event is made: the receiver reads it
    QCoreApplication::postEvent(m_link->receiver, event);
    return TRUE;
}

BOOL WindowHandle::PeekMessage(MSG* msg, UINT filterMin, UINT filterMax, UINT removeFlags) const
{
    if (!m_link || !msg)
        return FALSE;
    std::lock_guard<std::mutex> guard(m_link->lock);
    if (!m_link->receiver)
        return FALSE;
    // Two zero bounds match every message; otherwise both ends count, so 0x0200 to 0x0202 covers
    // moves, left presses and left releases.
    const bool any = filterMin == 0 && filterMax == 0;
    auto& pending = m_link->pending;
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (!any && (it->message < filterMin || it->message > filterMax))
            continue;
        msg->message = it->message;
        msg->wParam = it->wParam;
        msg->lParam = it->lParam;
        if (removeFlags & PM_REMOVE)
            pending.erase(it);  // its queued event finds no entry and does nothing
        return TRUE;
    }
    return FALSE;
}

int WindowHandle::RemovePostedMessages(UINT first, UINT last, int maxCount) const
{
    int removed = 0;
    MSG msg{};
    // Each pass locks anew and takes the oldest match, so messages posted meanwhile can be removed
    // too, up to maxCount.
    while (removed < maxCount && PeekMessage(&msg, first, last, PM_REMOVE))
        ++removed;
    return removed;
}

// The test runs with the link locked, so it must not call this window's handle: the mutex is not
// recursive.
int WindowHandle::RemovePostedMessagesIf(UINT message, int maxCount,
                                         const std::function<bool(const MSG&)>& test) const
{
    if (!m_link || !test)
        return 0;
    std::lock_guard<std::mutex> guard(m_link->lock);
    if (!m_link->receiver)
        return 0;
    int removed = 0;
    auto& pending = m_link->pending;
    for (auto it = pending.begin(); it != pending.end() && removed < maxCount;) {
        MSG msg{};
        msg.message = it->message;
        msg.wParam = it->wParam;
        msg.lParam = it->lParam;
        if (it->message == message && test(msg)) {
            it = pending.erase(it); // its queued event finds no entry and does nothing
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}
