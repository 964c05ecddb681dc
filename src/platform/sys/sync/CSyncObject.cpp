#include "platform/sys/sync/CSyncObject.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// All objects share one lock; each wait has a condition of its own, entered in the waiter
// list of every object it waits on. A change of an object wakes only the waits on it, so a
// signal costs the same however many other threads are blocked elsewhere, and a wait on
// several objects needs no more machinery than a wait on one.
struct Waiter {
    std::condition_variable changed;
};

struct KernelObject {
    CSyncObject::Kind kind;
    std::string name;
    // mutex
    std::thread::id owner;
    uint32_t recursion = 0;
    // event
    bool signaled = false;
    bool manualReset = false;
    // semaphore
    int32_t count = 0;
    int32_t maximum = 0;
    // The waits blocked on this object (under the kernel lock).
    std::vector<Waiter*> waiters;

    void WakeWaiters()
    {
        for (Waiter* w : waiters)
            w->changed.notify_one();
    }
};

namespace {

struct Kernel {
    std::mutex lock;
    std::map<std::string, std::weak_ptr<KernelObject>> names;
};

// Never destroyed: a sync object that outlives the statics (a manager still held when the
// process calls exit(), say when the display goes away) still finds its registry.
Kernel& TheKernel()
{
    static Kernel* const kernel = new Kernel;
    return *kernel;
}

bool IsFree(const KernelObject& o)
{
    switch (o.kind) {
    case CSyncObject::Kind::Mutex:
        return o.recursion == 0 || o.owner == std::this_thread::get_id();
    case CSyncObject::Kind::Event:
        return o.signaled;
    case CSyncObject::Kind::Semaphore:
        return o.count > 0;
    }
    return false;
}

void Take(KernelObject& o)
{
    switch (o.kind) {
    case CSyncObject::Kind::Mutex:
        o.owner = std::this_thread::get_id();
        ++o.recursion;
        break;
    case CSyncObject::Kind::Event:
        if (!o.manualReset)
            o.signaled = false;
        break;
    case CSyncObject::Kind::Semaphore:
        --o.count;
        break;
    }
}

} // namespace

CSyncObject::CSyncObject(Kind kind, std::string_view name, bool initialFlag, bool manualReset,
                         int32_t initialCount, int32_t maximumCount)
    : m_name(name)
{
    Kernel& k = TheKernel();
    std::lock_guard guard(k.lock);
    if (!m_name.empty()) {
        auto it = k.names.find(m_name);
        if (it != k.names.end()) {
            if (auto existing = it->second.lock()) {
                m_alreadyExisted = true;
                if (existing->kind == kind)
                    m_object = existing;
                return;   // a name held by another kind of object leaves this one invalid
            }
        }
    }
    auto o = std::make_shared<KernelObject>();
    o->kind = kind;
    o->name = m_name;
    switch (kind) {
    case Kind::Mutex:
        if (initialFlag) {
            o->owner = std::this_thread::get_id();
            o->recursion = 1;
        }
        break;
    case Kind::Event:
        o->signaled = initialFlag;
        o->manualReset = manualReset;
        break;
    case Kind::Semaphore:
        if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount)
            return;
        o->count = initialCount;
        o->maximum = maximumCount;
        break;
    }
    if (!m_name.empty())
        k.names[m_name] = o;
    m_object = std::move(o);
}

CSyncObject::~CSyncObject()
{
    Kernel& k = TheKernel();
    std::lock_guard guard(k.lock);
    if (m_object && !m_name.empty() && m_object.use_count() == 1) {
        auto it = k.names.find(m_name);
        if (it != k.names.end() && it->second.lock() == m_object)
            k.names.erase(it);
    }
    m_object.reset();
}

bool CSyncObject::Lock(uint32_t timeoutMs)
{
    return WaitForSingleObject(*this, timeoutMs) == WAIT_OBJECT_0;
}

bool CSyncObject::ReleaseMutex()
{
    if (!m_object)
        return false;
    Kernel& k = TheKernel();
    {
        std::lock_guard guard(k.lock);
        if (m_object->recursion == 0 || m_object->owner != std::this_thread::get_id())
            return false;
        if (--m_object->recursion > 0)
            return true;
        m_object->owner = {};
        m_object->WakeWaiters();
    }
    return true;
}

bool CSyncObject::SetEventState(bool signaled)
{
    if (!m_object)
        return false;
    Kernel& k = TheKernel();
    {
        std::lock_guard guard(k.lock);
        m_object->signaled = signaled;
        if (signaled)
            m_object->WakeWaiters();
    }
    return true;
}

bool CSyncObject::ReleaseSemaphore(int32_t count, int32_t* previous)
{
    if (!m_object || count <= 0)
        return false;
    Kernel& k = TheKernel();
    {
        std::lock_guard guard(k.lock);
        if (count > m_object->maximum - m_object->count)
            return false;
        if (previous)
            *previous = m_object->count;
        m_object->count += count;
        m_object->WakeWaiters();
    }
    return true;
}

uint32_t WaitForSingleObject(CSyncObject& object, uint32_t timeoutMs)
{
    CSyncObject* one[1] = {&object};
    return WaitForMultipleObjects(1, one, false, timeoutMs);
}

uint32_t WaitForMultipleObjects(uint32_t count, CSyncObject* const* objects, bool waitAll, uint32_t timeoutMs)
{
    if (count == 0 || count > 64 || !objects)
        return WAIT_FAILED;
    for (uint32_t i = 0; i < count; ++i)
        if (!objects[i] || !objects[i]->m_object)
            return WAIT_FAILED;

    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> deadline;
    if (timeoutMs != INFINITE)
        deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);

    Kernel& k = TheKernel();
    std::unique_lock guard(k.lock);
    KernelObject* waitedOn[64];
    for (uint32_t i = 0; i < count; ++i)
        waitedOn[i] = objects[i]->m_object.get();
    Waiter self;
    bool entered = false;
    // Leaves every waiter list on each way out.
    struct Leave {
        KernelObject* const* objects;
        uint32_t count;
        Waiter* self;
        const bool& entered;
        ~Leave()
        {
            if (!entered)
                return;
            for (uint32_t i = 0; i < count; ++i) {
                auto& list = objects[i]->waiters;
                list.erase(std::remove(list.begin(), list.end(), self), list.end());
            }
        }
    } leave{waitedOn, count, &self, entered};
    for (;;) {
        if (waitAll) {
            bool all = true;
            for (uint32_t i = 0; i < count && all; ++i)
                all = IsFree(*objects[i]->m_object);
            if (all) {
                for (uint32_t i = 0; i < count; ++i)
                    Take(*objects[i]->m_object);
                return WAIT_OBJECT_0;
            }
        } else {
            for (uint32_t i = 0; i < count; ++i) {
                if (IsFree(*objects[i]->m_object)) {
                    Take(*objects[i]->m_object);
                    return WAIT_OBJECT_0 + i;
                }
            }
        }
        if (deadline && Clock::now() >= *deadline)
            return WAIT_TIMEOUT;
        if (!entered) {
            for (uint32_t i = 0; i < count; ++i)
                waitedOn[i]->waiters.push_back(&self);
            entered = true;
        }
        if (!deadline)
            self.changed.wait(guard);
        else
            self.changed.wait_until(guard, *deadline);
    }
}
