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
    // Real seconds the user-interface thread waits for a stopped worker, the window painting
    // and a box saying so, before it tells the operator and lets the worker end by itself.
    static constexpr int kStopWaitSeconds = 5;
    static constexpr const char* kStoppingCaption = "Stopping the Test";
    static constexpr const char* kStoppingText = "Stopping the test: waiting for the instrument...";
    static constexpr const char* kNotStoppedText =
        "NOTE:\n\nThe instrument did not stop within %d seconds.\n\n"
        "The test is stopped without waiting for it; the instrument is let go as soon as it answers.";
    static constexpr const char* kStillStoppingText =
        "NOTE:\n\nThe instrument has not stopped yet from the last run.\n\nStart the test again once it has.";

    // 0 without a worker. Sets the abort event; with wait, waits for the worker to end and
    // deletes it (0), else gives 1 while it ends. On the user-interface thread the wait is the
    // bounded one above: a worker still running after it gives 1, ends by itself and then
    // finishes the stop there (OnStopCompleted).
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
    // True while a stopped worker that outlasted the stop's wait has not ended yet.
    bool IsEnding() const { return m_bEndPending.load(); }
    // Without a thread of its own: the caller runs the worker's rounds (tests, on a stepped
    // clock); Start and Stop then only set the state and the stop request.
    void SetRoundsByCaller(bool byCaller) { m_bRoundsByCaller = byCaller; }
    // Where the notices go: the main frame (taken at each start from the scheduler).
    void SetNotifyWindow(const WindowHandle& window) { m_hNotify = window; }
    // The program's end: from now on a stop waits for the worker however long it takes, with
    // no box and no letting go, since nothing the worker uses may be freed before it has
    // ended (user-interface thread).
    void WaitWithoutLimit() { m_bWaitWithoutLimit = true; }

protected:
    void Post(long key) const;
    // On the worker thread once DoWork has returned (a stopped worker lets its instrument go).
    virtual void OnWorkerExit() {}
    // On the user-interface thread when a worker that outlasted the stop's wait has ended.
    virtual void OnStopCompleted() {}
    // Sets the abort event and waits for the worker without a limit (destruction).
    void StopAndJoin();

    std::string m_strAbortName;
    std::unique_ptr<CEvent> m_pAbortEvent;
    std::unique_ptr<CWinThread> m_pThread;
    std::atomic<int> m_nWorkResult{0};
    int m_nState = kStateIdle;
    mutable std::mutex m_StateLock;
    std::atomic<bool> m_bStopping{false};
    bool m_bRoundsByCaller = false;
    WindowHandle m_hNotify;

private:
    // The bounded wait of a stop on the user-interface thread; true when the worker ended.
    bool WaitForWorker();
    void CompleteStop();

    std::atomic<bool> m_bEndPending{false};
    bool m_bWaiting = false;  // a stop is waiting (user-interface thread)
    bool m_bWaitWithoutLimit = false;  // the program ends (user-interface thread)
    // Lives as long as the object: a worker's last notice reaches it only while it is there.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
