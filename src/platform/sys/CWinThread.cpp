/*
 * Runs a start function on a std::thread and passes start, exit code and end through a State that
 * the object and the thread own jointly. CreateThread launches a thread that first blocks on the
 * started event, which is set right there or later by ResumeThread. When the body returns, the
 * thread stores its exit code and sets the ended event, which Wait and GetExitCode look at.
 */
#include "platform/sys/CWinThread.h"

#include <chrono>
#include <system_error>

// A null proc still gives a body, one that returns 0, so CreateThread accepts it.
CWinThread::CWinThread(AFX_THREADPROC proc, void* param)
    : CWinThread(std::function<uint32_t()>([proc, param] { return proc ? proc(param) : 0u; }))
{
}

CWinThread::CWinThread(std::function<uint32_t()> body) : m_state(std::make_shared<State>())
{
    m_state->body = std::move(body);
}

CWinThread::~CWinThread()
{
    // A thread still blocked on its started event would never end, and Join would wait for ever.
    ResumeThread();
    if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();  // destroyed by its own thread: it ends on its own
    else
        Join();
}

bool CWinThread::CreateThread(uint32_t flags)
{
    std::lock_guard guard(m_state->lock);
    if (m_state->created || !m_state->body)
        return false;
    m_state->suspended = (flags & CREATE_SUSPENDED) != 0;
    if (!m_state->suspended)
        m_state->started.SetEvent();
    try {
        // The thread holds the state, not the object: the object may go while it runs.
        m_thread = std::thread([state = m_state] {
            state->started.Lock();
            const uint32_t code = state->body();
            {
                std::lock_guard g(state->lock);
                state->exitCode = code;
            }
            // Set after the code is stored, so whoever sees the end reads the final code.
            state->ended.SetEvent();
        });
    } catch (const std::system_error&) {
        return false;
    }
    m_state->created = true;
    return true;
}

uint32_t CWinThread::ResumeThread()
{
    std::lock_guard guard(m_state->lock);
    if (!m_state->suspended)
        return 0;
    m_state->suspended = false;
    m_state->started.SetEvent();
    return 1;
}

uint32_t CWinThread::Wait(uint32_t timeoutMs)
{
    {
        // The lock is dropped before the wait because the thread needs it to store its exit code;
        // waiting under it would hold up the very end that is awaited.
        std::lock_guard guard(m_state->lock);
        if (!m_state->created)
            return WAIT_FAILED;
    }
    return WaitForSingleObject(m_state->ended, timeoutMs);
}

void CWinThread::Join()
{
    // A thread cannot join itself, so a call from the thread's own body does nothing.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool CWinThread::GetExitCode(uint32_t& code) const
{
    std::lock_guard guard(m_state->lock);
    if (!m_state->created || !m_state->ended.Lock(0))
        return false;
    code = m_state->exitCode;
    return true;
}

std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC proc, void* param, uint32_t flags)
{
    auto thread = std::make_unique<CWinThread>(proc, param);
    if (!thread->CreateThread(flags))
        return nullptr;
    return thread;
}

void Sleep(uint32_t ms)
{
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
