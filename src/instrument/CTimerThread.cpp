#include "instrument/CTimerThread.h"

#include "framework/CLogFile.h"

#include "instrument/CSCH_Mgr.h"

IMPLEMENT_DYNAMIC(CTimerThread, CObject)

CTimerThread::CTimerThread() : m_stopEvent(std::make_unique<CEvent>(false, false))
{
    for (auto& entry : m_periods)
        entry.store(0);
}

CTimerThread::~CTimerThread()
{
    Stop();
    // Stop leaves a thread that ended on its own, or one that could not be signalled, in
    // the object: the join below waits for it, so no thread runs on with freed state.
    if (m_thread && m_stopEvent)
        m_stopEvent->SetEvent();
    m_thread.reset();
}

void CTimerThread::SetMainWindow(const WindowHandle& window)
{
    std::lock_guard<std::mutex> guard(m_windowLock);
    m_window = window;
}

int CTimerThread::AddPeriod(int32_t ms)
{
    if (ms != 0 && !HasPeriod(ms)) {
        for (auto& entry : m_periods) {
            if (entry.load() == 0) {
                entry.store(ms);
                break;
            }
        }
    }
    if (IsRunning(kStopLookMs))
        return 1;
    return Start();
}

int CTimerThread::RemovePeriod(int32_t ms)
{
    for (auto& entry : m_periods) {
        if (entry.load() == ms)
            entry.store(0);
    }
    if (IsTableEmpty())
        return Stop();
    return 0;
}

int CTimerThread::Start()
{
    if (!Stop())
        return 0;  // the old thread has not ended: never two clocks
    // A thread that ended on its own is joined here, and its stop request dropped.
    m_thread.reset();
    if (m_stopEvent)
        m_stopEvent->ResetEvent();
    m_thread = AfxBeginThread(&CTimerThread::ThreadProc, this);
    return m_thread ? 1 : 0;
}

int CTimerThread::Stop()
{
    if (!IsRunning(kStopLookMs))
        return 1;
    if (!m_stopEvent || !m_stopEvent->SetEvent())
        return 0;
    // The thread looks at the event every step, so it ends within one step. It is never
    // killed (it would be cut off while posting), and this window never waits longer than the
    // join wait: a thread still running then is left, stop requested, for the destructor.
    if (m_thread->Wait(kJoinWaitMs) == WAIT_TIMEOUT) {
        CLogFile::GetLogFile().Print(LogLevel::Error, "CTimerThread::Stop: the clock did not end within %u ms\n",
                                     kJoinWaitMs);
        return 0;
    }
    m_thread.reset();
    for (auto& entry : m_periods)
        entry.store(0);
    m_stopEvent->ResetEvent();
    return 1;
}

bool CTimerThread::IsRunning(uint32_t waitMs) const
{
    return m_thread && m_thread->Wait(waitMs) == WAIT_TIMEOUT;
}

std::array<int32_t, CTimerThread::kPeriods> CTimerThread::GetPeriods() const
{
    std::array<int32_t, kPeriods> out{};
    for (int i = 0; i < kPeriods; ++i)
        out[static_cast<size_t>(i)] = m_periods[static_cast<size_t>(i)].load();
    return out;
}

bool CTimerThread::HasPeriod(int32_t ms) const
{
    for (const auto& entry : m_periods) {
        if (entry.load() == ms)
            return true;
    }
    return false;
}

bool CTimerThread::IsTableEmpty() const
{
    for (const auto& entry : m_periods) {
        if (entry.load() != 0)
            return false;
    }
    return true;
}

void CTimerThread::Post(int32_t period)
{
    WindowHandle window;
    {
        std::lock_guard<std::mutex> guard(m_windowLock);
        window = m_window;
    }
    window.PostMessage(CSCH_Mgr::kDataMessage, 0, period);
}

uint32_t CTimerThread::ThreadProc(void* param)
{
    auto* self = static_cast<CTimerThread*>(param);
    uint32_t offset = 0;
    bool last = false;
    while (!last) {
        // A stop (or a failed wait) ends the loop after this pass.
        if (WaitForSingleObject(*self->m_stopEvent, kStopLookMs) != WAIT_TIMEOUT)
            last = true;
        for (const auto& entry : self->m_periods) {
            const int32_t period = entry.load();
            if (period > 0 && offset % static_cast<uint32_t>(period) == 0)
                self->Post(period);
        }
        offset += kStepMs;
        Sleep(kStepMs);
        if (offset >= kCycleMs)
            offset = 0;
    }
    return 0;
}
