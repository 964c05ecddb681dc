#pragma once
// A hand-off through Qt's posted-event queue: an event (or a queued call) made on one thread is
// read on the user-interface thread after Qt's queue lock has passed it over. That lock lives
// inside Qt, which is not built for ThreadSanitizer, so the tool cannot see it; the poster marks
// the hand-off just before posting and the receiver takes it before it reads the event, which
// tells the tool what the queue guarantees. Without ThreadSanitizer both are empty.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace threadhandoff {

// One token for the queue: every post is handed to the thread that takes the events.
inline char g_postedEvents = 0;

inline void Posting()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(&g_postedEvents);
#endif
}

inline void Received()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(&g_postedEvents);
#endif
}

// A closure member that marks the hand-off whenever it is copied or moved: captured last in a
// queued call, it is marked after the closure's other members are written into Qt's copy.
struct PostedCopy {
    PostedCopy() = default;
    PostedCopy(const PostedCopy&) { Posting(); }
    PostedCopy(PostedCopy&&) noexcept { Posting(); }
    PostedCopy& operator=(const PostedCopy&) = default;
    PostedCopy& operator=(PostedCopy&&) noexcept = default;
};

} // namespace threadhandoff
