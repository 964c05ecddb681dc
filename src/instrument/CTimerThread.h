#pragma once
// The scheduler's clock: a worker thread that posts the timer-period keys (100, 250, 500, 1000
// and 3000 ms) to the main window as message 1234, each at its rate.
//
// The thread counts in steps of 50 ms through a 3000-ms cycle and posts a period whenever the
// step's offset is a multiple of it, so every period is posted in the first step and then
// evenly. A step really takes a little more than 50 ms (a 10-ms look at the stop event, then
// a 50-ms sleep); the rates are approximate and never faster than stated.
//
// The user-interface thread writes the period table while the thread reads it; every entry is
// one atomic word, so no lock is taken. The object always outlives its thread: Stop and the
// destructor join it.
#include "platform/core/CObject.h"
#include "platform/sys/sync/CEvent.h"
#include "platform/sys/CWinThread.h"
#include "platform/ui/windows/WindowHandle.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class CTimerThread : public CObject {
    DECLARE_DYNAMIC(CTimerThread)

public:
    static constexpr int kPeriods = 5;
    static constexpr uint32_t kStepMs = 50;
    static constexpr uint32_t kStopLookMs = 10;
    static constexpr uint32_t kCycleMs = 3000;
    static constexpr uint32_t kJoinWaitMs = 1000;

    CTimerThread();
    ~CTimerThread() override;  // stops the thread
    CTimerThread(const CTimerThread&) = delete;
    CTimerThread& operator=(const CTimerThread&) = delete;

    // Where the period keys go; a window that is gone (or none) swallows them.
    void SetMainWindow(const WindowHandle& window);

    // Enters the period (once) and makes sure the thread runs. 1, or 0 when no thread could
    // be started.
    int AddPeriod(int32_t ms);
    // Clears the period; when no period is left, stops the thread and returns Stop's result,
    // else 0.
    int RemovePeriod(int32_t ms);
    // Stops a running thread and starts a new one on the current table. 1, or 0 when the
    // system gave no thread.
    int Start();
    // Ends the thread and empties the period table, waiting at most kJoinWaitMs. 1 when
    // nothing runs any more (also when nothing ran), 0 when the stop event is missing or
    // cannot be signalled, or the thread has not ended within the wait (it stays asked to
    // stop, and the destructor joins it).
    int Stop();
    // A thread exists and has not ended within the wait.
    bool IsRunning(uint32_t waitMs) const;

    // The entries of the period table in order (0 marks a free entry).
    std::array<int32_t, kPeriods> GetPeriods() const;
    bool HasPeriod(int32_t ms) const;

    // The worker's body; param is the CTimerThread.
    static uint32_t ThreadProc(void* param);

private:
    void Post(int32_t period);
    bool IsTableEmpty() const;

    std::array<std::atomic<int32_t>, kPeriods> m_periods{};
    std::unique_ptr<CWinThread> m_thread;
    std::unique_ptr<CEvent> m_stopEvent;
    mutable std::mutex m_windowLock;  // the window may be set while the thread posts
    WindowHandle m_window;
};
