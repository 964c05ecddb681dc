#include "modules/transient/series/CUiThreadCall.h"

#include "platform/sys/sync/ThreadHandOff.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

enum class Phase { pending, running, done, cancelled };

struct CallState {
    std::mutex lock;
    std::condition_variable changed;
    Phase phase = Phase::pending;
};

} // namespace

bool CUiThreadCall::OnUiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

bool CUiThreadCall::Run(const std::function<void()>& work, const std::atomic<bool>& stopping)
{
    if (OnUiThread()) {
        work();
        return true;
    }
    auto state = std::make_shared<CallState>();
    // Held from before the post until the wait lets it go: the user-interface thread takes it
    // after that, so everything the worker wrote before the call is seen there.
    std::unique_lock<std::mutex> held(state->lock);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        // The queued call copies the closure into Qt's slot object; the hand-off is the last
        // member copied, so it is marked after everything the user-interface thread reads.
        [state, work, handOff = threadhandoff::PostedCopy{}] {
            threadhandoff::Received();
            (void)handOff;
            {
                std::lock_guard<std::mutex> held(state->lock);
                if (state->phase == Phase::cancelled)
                    return;
                state->phase = Phase::running;
            }
            work();
            std::lock_guard<std::mutex> held(state->lock);
            state->phase = Phase::done;
            state->changed.notify_all();
        },
        Qt::QueuedConnection);
    for (;;) {
        if (state->phase == Phase::done)
            return true;
        if (stopping.load() && state->phase == Phase::pending) {
            state->phase = Phase::cancelled;
            return false;
        }
        state->changed.wait_for(held, std::chrono::milliseconds(20));
    }
}
