#pragma once
// The shot hooks of a worker over its own entry type: the entry being made, its status and
// error (each under the entry's own lock) and the hand-over of the cut trace.
#include "modules/transient/series/CShotAcqThread.h"

#include "model/test/CTest.h"

template <class Entry>
class CSeriesThread : public CShotAcqThread {
public:
    using CShotAcqThread::CShotAcqThread;

protected:
    bool HasShot() const override { return m_pShot != nullptr; }
    void SetShotStatus(int status) override
    {
        if (m_pShot)
            m_pShot->SetStatus(status);
    }
    void SetShotError(int error) override
    {
        if (m_pShot)
            m_pShot->SetError(error);
    }
    int GetShotError() const override { return m_pShot ? m_pShot->GetError() : 0; }
    void HandOverTrace(CTest* test) override
    {
        if (m_pShot)
            m_pShot->SetTest(test);
        else
            delete test;
    }
    // After the worker has ended: a shot in progress is aborted (one whose trace was already
    // cut stays whole), the link goes down (the worker took it down as it ended, unless the
    // caller runs the rounds) and the busy lock is given back; then `finish` finishes the
    // current shot on the manager.
    template <class Finish>
    void EndAfterStop(Finish finish)
    {
        if (IsBusy()) {
            if (!TakeShotEnded())
                SetShotError(7);
            HaltAfterStop();
            ReleaseBusy();
        }
        SetState(kStateIdle);
        finish();
        m_pShot = nullptr;
        NotifyProgress();
    }

    Entry* m_pShot = nullptr;  // the shot being made
};
