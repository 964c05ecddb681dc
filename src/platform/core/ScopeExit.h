#pragma once
// Runs an action when the scope ends, on every path out of it, an exception included:
//
//   busy.ResetEvent();
//   const ScopeExit done([&] { busy.SetEvent(); });
#include <utility>

template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ~ScopeExit()
    {
        if (m_armed)
            m_action();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    // The action will not run.
    void Dismiss() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};
