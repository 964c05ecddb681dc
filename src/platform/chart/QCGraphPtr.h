#pragma once
// A pointer to a graph window that knows when the window is gone: it reads null from the
// moment the window is destroyed, even when a new window later takes the same address.
#include "platform/chart/QCGraphWnd.h"

#include <memory>


template <class T>
class QCGraphPtr {
public:
    QCGraphPtr() = default;
    QCGraphPtr(T* graph) { *this = graph; }
    QCGraphPtr& operator=(T* graph)
    {
        m_graph = graph;
        m_alive = graph ? static_cast<const QCGraphWnd*>(graph)->GetLifeToken() : std::weak_ptr<const void>{};
        return *this;
    }
    T* get() const { return m_alive.expired() ? nullptr : m_graph; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_graph = nullptr;
    std::weak_ptr<const void> m_alive;
};
