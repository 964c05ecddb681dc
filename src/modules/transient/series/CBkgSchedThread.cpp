#include "modules/transient/series/CBkgSchedThread.h"

#include "app/dialogs/CProgressBox.h"
#include "framework/CLogFile.h"
#include "instrument/CSCH_Mgr.h"
#include "modules/transient/series/CUiThreadCall.h"
#include "platform/sys/sync/ThreadHandOff.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

CBkgSchedThread::CBkgSchedThread(std::string abortEventName) : m_strAbortName(std::move(abortEventName))
{
    CreateAbortEvent();
}

CBkgSchedThread::~CBkgSchedThread()
{
    StopAndJoin();
    m_pAbortEvent.reset();
}

void CBkgSchedThread::StopAndJoin()
{
    m_bStopping = true;
    if (!m_pThread)
        return;
    m_pAbortEvent->SetEvent();
    m_pThread->Join();
    m_pThread.reset();
    m_bEndPending = false;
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
    if (!WaitForWorker())
        return 1;
    m_pThread->Join();
    m_pThread.reset();
    m_bEndPending = false;
    return 0;
}

bool CBkgSchedThread::WaitForWorker()
{
    // Off the user-interface thread, without windows, without the frame or at the program's
    // end the wait is the plain one.
    if (!CUiThreadCall::OnUiThread() || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        !m_hNotify.IsWindow() || m_bWaitWithoutLimit) {
        m_pThread->Join();
        return true;
    }
    if (m_pThread->Wait(50) == WAIT_OBJECT_0)
        return true;
    if (m_bWaiting)
        return false;  // a stop already waits further out
    m_bWaiting = true;
    // The window goes on painting while the worker lets the instrument go; the box says why
    // nothing else can be done meanwhile, and its Cancel stops the waiting at once.
    constexpr int kStepMs = 20;
    constexpr int kSteps = kStopWaitSeconds * 1000 / kStepMs;
    const auto start = std::chrono::steady_clock::now();
    bool ended = false;
    {
        CProgressBox box(kStoppingCaption, kStoppingText);
        box.Open(kSteps);
        for (;;) {
            if (m_pThread->Wait(kStepMs) == WAIT_OBJECT_0) {
                ended = true;
                break;
            }
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            const int done = static_cast<int>(ms.count() / kStepMs);
            if (done >= kSteps || !box.StepTo(done))
                break;
        }
        box.Close();
    }
    m_bWaiting = false;
    if (ended)
        return true;
    // Let go: the worker finishes the stop on this thread when it ends. It may have ended
    // just now, before the note was taken.
    m_bEndPending = true;
    if (m_pThread->Wait(0) == WAIT_OBJECT_0 && m_bEndPending.exchange(false))
        return true;
    CLogFile::GetLogFile().Print(LogLevel::Error, "%s: the worker did not stop within %d s; it ends by itself\n",
                                 m_strAbortName.c_str(), kStopWaitSeconds);
    char text[256];
    std::snprintf(text, sizeof text, kNotStoppedText, kStopWaitSeconds);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    return false;
}

void CBkgSchedThread::CompleteStop()
{
    if (m_pThread) {
        m_pThread->Join();
        m_pThread.reset();
    }
    OnStopCompleted();
}

int CBkgSchedThread::Start()
{
    if (Stop(1) != 0 && m_pThread) {
        // The last run's worker has still not ended: no second one beside it.
        CLogFile::GetLogFile().Print(LogLevel::Error, "%s: not started, the last worker has not ended\n",
                                     m_strAbortName.c_str());
        return 0;
    }
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        m_hNotify = scheduler->GetMainWindow();
    m_bStopping = false;
    m_pAbortEvent->ResetEvent();
    if (m_bRoundsByCaller)
        return SetState(kStateWaiting);
    std::weak_ptr<int> life = m_life;
    auto thread = std::make_unique<CWinThread>([this, life]() -> uint32_t {
        m_nWorkResult = DoWork();
        OnWorkerExit();
        // A stop that stopped waiting for this worker is finished on the user-interface
        // thread now (while this object is still there).
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                // The hand-off is captured last, so it is marked after the closure is copied.
                [this, life, handOff = threadhandoff::PostedCopy{}] {
                    threadhandoff::Received();
                    (void)handOff;
                    if (life.lock() && m_bEndPending.exchange(false))
                        CompleteStop();
                },
                Qt::QueuedConnection);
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
