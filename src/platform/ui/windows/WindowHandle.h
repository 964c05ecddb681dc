#pragma once
// A window's handle: a value that outlives the window. Worker threads keep handles rather
// than window pointers, so a message posted to a window that is already gone is dropped
// instead of touching freed memory.
#include "platform/ui/windows/WinDefs.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace uidetail {
// Shared between the window (user-interface thread) and every copy of its handle. The
// receiver is cleared under the lock when the window is destroyed.
struct WindowLink {
    std::mutex lock;
    QObject* receiver = nullptr;
    // Messages posted and not yet handled, oldest first; PeekMessage may take them out
    // before the event loop reaches them. Each queued event names its entry by serial.
    struct Pending {
        uint64_t serial;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::deque<Pending> pending;
    uint64_t nextSerial = 1;
};
} // namespace uidetail

class WindowHandle {
public:
    WindowHandle() = default;
    explicit WindowHandle(std::shared_ptr<uidetail::WindowLink> link) : m_link(std::move(link)) {}

    // True while the window exists. From another thread the answer may be stale at once.
    bool IsWindow() const;
    // Queues the message for the window's WindowProc on the user-interface thread, after
    // every message queued before it. Safe from any thread; FALSE when the window is gone.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Takes the oldest message still queued for the window whose number lies in
    // [filterMin, filterMax] (both 0: any) into msg; with PM_REMOVE it is also taken out of
    // the queue and will never reach WindowProc. FALSE when there is none. msg->hwnd is left
    // as the caller set it.
    BOOL PeekMessage(MSG* msg, UINT filterMin, UINT filterMax, UINT removeFlags) const;
    // Takes up to maxCount of the oldest still queued messages of this number off the queue
    // (they are never delivered); returns how many. Messages posted later are not touched.
    int RemovePostedMessages(UINT message, int maxCount) const { return RemovePostedMessages(message, message, maxCount); }
    // The same for every message number in [first, last].
    int RemovePostedMessages(UINT first, UINT last, int maxCount) const;
    // Takes up to maxCount of the oldest still queued messages of this number for which the
    // test holds off the queue; the others stay queued in their order.
    int RemovePostedMessagesIf(UINT message, int maxCount, const std::function<bool(const MSG&)>& test) const;

    bool operator==(const WindowHandle& other) const { return m_link == other.m_link; }
    explicit operator bool() const { return IsWindow(); }

private:
    std::shared_ptr<uidetail::WindowLink> m_link;
};
