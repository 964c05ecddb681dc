#pragma once
// A worker thread with a start function, an exit code and a join. It may be created
// suspended and started later; the object always outlives its thread (the destructor starts a
// suspended thread and waits for it), so a thread never runs on with freed state.
#include "platform/sys/CEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using AFX_THREADPROC = uint32_t (*)(void* param);
constexpr uint32_t CREATE_SUSPENDED = 0x00000004;

class CWinThread {
public:
    CWinThread(AFX_THREADPROC proc, void* param);
    explicit CWinThread(std::function<uint32_t()> body);
    ~CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread (or creates it waiting for ResumeThread with CREATE_SUSPENDED);
    // false when it was created already or the system refused.
    bool CreateThread(uint32_t flags = 0);
    // Lets a suspended thread run; returns the previous suspend count (1, else 0).
    uint32_t ResumeThread();
    // WAIT_OBJECT_0 once the start function has returned, else WAIT_TIMEOUT.
    uint32_t Wait(uint32_t timeoutMs);
    void Join();
    // False while the thread has not finished.
    bool GetExitCode(uint32_t& code) const;
    // Set when the start function has returned; for waits on several objects.
    CEvent& GetEndEvent() { return m_ended; }

private:
    std::function<uint32_t()> m_body;
    std::thread m_thread;
    mutable std::mutex m_lock;
    CEvent m_started{false, true};
    mutable CEvent m_ended{false, true};
    bool m_created = false;
    bool m_suspended = false;
    uint32_t m_exitCode = 0;
};

// Creates and starts (or, with CREATE_SUSPENDED, creates) a thread; null when it failed.
std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC proc, void* param, uint32_t flags = 0);

// Sleeps the calling thread; 0 gives up the rest of its time slice.
void Sleep(uint32_t ms);
