#include "platform/sys/CWinThread.h"

#include <chrono>
#include <system_error>

CWinThread::CWinThread(AFX_THREADPROC proc, void* param)
    : m_body([proc, param] { return proc ? proc(param) : 0u; })
{
}

CWinThread::CWinThread(std::function<uint32_t()> body) : m_body(std::move(body)) {}

CWinThread::~CWinThread()
{
    ResumeThread();
    Join();
}

bool CWinThread::CreateThread(uint32_t flags)
{
    std::lock_guard guard(m_lock);
    if (m_created || !m_body)
        return false;
    m_suspended = (flags & CREATE_SUSPENDED) != 0;
    if (!m_suspended)
        m_started.SetEvent();
    try {
        m_thread = std::thread([this] {
            m_started.Lock();
            const uint32_t code = m_body();
            {
                std::lock_guard g(m_lock);
                m_exitCode = code;
            }
            m_ended.SetEvent();
        });
    } catch (const std::system_error&) {
        return false;
    }
    m_created = true;
    return true;
}

uint32_t CWinThread::ResumeThread()
{
    std::lock_guard guard(m_lock);
    if (!m_suspended)
        return 0;
    m_suspended = false;
    m_started.SetEvent();
    return 1;
}

uint32_t CWinThread::Wait(uint32_t timeoutMs)
{
    {
        std::lock_guard guard(m_lock);
        if (!m_created)
            return WAIT_FAILED;
    }
    return WaitForSingleObject(m_ended, timeoutMs);
}

void CWinThread::Join()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool CWinThread::GetExitCode(uint32_t& code) const
{
    std::lock_guard guard(m_lock);
    if (!m_created || !m_ended.Lock(0))
        return false;
    code = m_exitCode;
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
