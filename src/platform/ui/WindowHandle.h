#pragma once
// A window's handle: a value that outlives the window. Worker threads keep handles rather
// than window pointers, so a message posted to a window that is already gone is dropped
// instead of touching freed memory.
#include "platform/ui/WinDefs.h"

#include <map>
#include <memory>
#include <mutex>

class QObject;

namespace uidetail {
// Shared between the window (user-interface thread) and every copy of its handle. The
// receiver is cleared under the lock when the window is destroyed.
struct WindowLink {
    std::mutex lock;
    QObject* receiver = nullptr;
    // Per message number: posted and not yet delivered, and how many of the next deliveries
    // are to be dropped (removed from the queue by RemovePostedMessages).
    struct Pending {
        int queued = 0;
        int dropped = 0;
    };
    std::map<UINT, Pending> pending;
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

    // Takes up to maxCount of the oldest still queued messages of this number off the queue
    // (they are never delivered); returns how many. Messages posted later are not touched.
    int RemovePostedMessages(UINT message, int maxCount) const;

    bool operator==(const WindowHandle& other) const { return m_link == other.m_link; }
    explicit operator bool() const { return IsWindow(); }

private:
    std::shared_ptr<uidetail::WindowLink> m_link;
};
