#pragma once
// A worker thread with a start function, an exit code and a join. It may be created
// suspended and started later. The destructor starts a suspended thread and waits for it; a
// thread that destroys its own object (from its start function) is detached instead, and what
// it still touches after the start function (exit code, end event) lives on with it.
#include "platform/sys/sync/CEvent.h"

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

    CEvent& GetEndEvent() { return m_state->ended; }

private:
    // Shared with the running thread.
    struct State {
        std::function<uint32_t()> body;
        mutable std::mutex lock;
        CEvent started{false, true};
        mutable CEvent ended{false, true};
        bool created = false;
        bool suspended = false;
        uint32_t exitCode = 0;
    };
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

// Creates and starts (or, with CREATE_SUSPENDED, creates) a thread; null when it failed.
std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC proc, void* param, uint32_t flags = 0);

// Sleeps the calling thread; 0 gives up the rest of its time slice.
void Sleep(uint32_t ms);
