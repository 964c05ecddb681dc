#pragma once
// Work that a shot worker hands to the user-interface thread and waits for, so that the shot
// list and the data set are only ever changed there. A worker that is being stopped gives
// up the wait: work that has not begun by then never runs, and the user-interface thread,
// which may be the one stopping the worker, is never waited for while it waits itself.
#include <atomic>
#include <functional>

class CUiThreadCall {
public:
    // True when the work ran. On the user-interface thread (or with no event loop at all)
    // the work runs at once.
    static bool Run(const std::function<void()>& work, const std::atomic<bool>& stopping);
    static bool OnUiThread();
};
