#include "modules/transient/series/CBkgSchedThread.h"

#include "instrument/CSCH_Mgr.h"

CBkgSchedThread::CBkgSchedThread(std::string abortEventName) : m_strAbortName(std::move(abortEventName))
{
    CreateAbortEvent();
}

CBkgSchedThread::~CBkgSchedThread()
{
    Stop(1);
    m_pAbortEvent.reset();
}

void CBkgSchedThread::CreateAbortEvent()
{
    m_pAbortEvent = std::make_unique<CEvent>(true, false, m_strAbortName);
}

int CBkgSchedThread::Init(int, int)
{
    return m_pThread ? 1 : 0;
}

int CBkgSchedThread::Stop(int wait)
{
    if (m_bRoundsByCaller)
        m_bStopping = true;
    if (!m_pThread)
        return 0;
    m_bStopping = true;
    m_pAbortEvent->SetEvent();
    if (!wait)
        return 1;
    m_pThread->Join();
    m_pThread.reset();
    return 0;
}

int CBkgSchedThread::Start()
{
    Stop(1);
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        m_hNotify = scheduler->GetMainWindow();
    m_bStopping = false;
    m_pAbortEvent->ResetEvent();
    if (m_bRoundsByCaller)
        return SetState(kStateWaiting);
    auto thread = std::make_unique<CWinThread>([this]() -> uint32_t {
        m_nWorkResult = DoWork();
        return static_cast<uint32_t>(m_nWorkResult.load());
    });
    if (!thread->CreateThread(CREATE_SUSPENDED))
        return 0;
    m_pThread = std::move(thread);
    // The state is set before the worker runs, so its first round sees it.
    const int previous = SetState(kStateWaiting);
    m_pThread->ResumeThread();
    return previous;
}

int CBkgSchedThread::GetState() const
{
    std::lock_guard<std::mutex> held(m_StateLock);
    return m_nState;
}

int CBkgSchedThread::SetState(int state)
{
    std::lock_guard<std::mutex> held(m_StateLock);
    const int previous = m_nState;
    m_nState = state;
    return previous;
}

void CBkgSchedThread::Post(long key) const
{
    if (m_hNotify.IsWindow())
        m_hNotify.PostMessage(CSCH_Mgr::kEventMessage, 0, key);
}

void CBkgSchedThread::NotifyProgress() { Post(CSCH_Mgr::kKeyShotProgress); }
void CBkgSchedThread::NotifyReserved() { Post(CSCH_Mgr::kKeyShotPosted); }
void CBkgSchedThread::NotifyShotDone() { Post(CSCH_Mgr::kKeyShotDone); }
