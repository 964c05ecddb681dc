#pragma once
// The common base of the shot workers: a worker thread started and stopped through an abort
// event, a state word under its own lock (1 idle, 0 waiting for the next shot, 2 acquiring
// a shot), and the three progress notices that reach windows only as message 1236 posted to
// the main frame (552 refresh, 551 reserved, 550 a shot has ended).
#include "platform/core/CObject.h"
#include "platform/sys/sync/CEvent.h"
#include "platform/sys/CWinThread.h"
#include "platform/ui/windows/WindowHandle.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class CBkgSchedThread : public CObject {
public:
    static constexpr int kStateWaiting = 0;
    static constexpr int kStateIdle = 1;
    static constexpr int kStateAcquiring = 2;

    explicit CBkgSchedThread(std::string abortEventName);
    ~CBkgSchedThread() override;
    CBkgSchedThread(const CBkgSchedThread&) = delete;
    CBkgSchedThread& operator=(const CBkgSchedThread&) = delete;

    // 1 when a worker thread object exists; the arguments take no part.
    virtual int Init(int a, int b);
    // 0 without a worker. Sets the abort event; with wait, waits for the worker to end and
    // deletes it (0), else gives 1 while it ends.
    virtual int Stop(int wait);
    // Stops a previous worker, starts a new one on DoWork and gives the previous state (0
    // when the thread could not be made).
    virtual int Start();
    virtual int DoWork() { return 0; }
    virtual void NotifyProgress();
    virtual void NotifyReserved();
    virtual void NotifyShotDone();
    virtual void CreateAbortEvent();

    int GetState() const;
    int SetState(int state);
    int GetWorkResult() const { return m_nWorkResult.load(); }
    // True from a stop request until the next start.
    bool IsStopping() const { return m_bStopping.load(); }
    // Without a thread of its own: the caller runs the worker's rounds (tests, on a stepped
    // clock); Start and Stop then only set the state and the stop request.
    void SetRoundsByCaller(bool byCaller) { m_bRoundsByCaller = byCaller; }
    // Where the notices go: the main frame (taken at each start from the scheduler).
    void SetNotifyWindow(const WindowHandle& window) { m_hNotify = window; }

protected:
    void Post(long key) const;

    std::string m_strAbortName;
    std::unique_ptr<CEvent> m_pAbortEvent;
    std::unique_ptr<CWinThread> m_pThread;
    std::atomic<int> m_nWorkResult{0};
    int m_nState = kStateIdle;
    mutable std::mutex m_StateLock;
    std::atomic<bool> m_bStopping{false};
    bool m_bRoundsByCaller = false;
    WindowHandle m_hNotify;
};
