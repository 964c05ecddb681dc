#pragma once
// Holds a synchronisation object for one scope: taken by a timed wait on construction, given
// back on destruction. Test the lock before touching what it guards; a wait that timed out
// holds nothing and releases nothing.
#include "platform/sys/sync/CSyncObject.h"

#include <cstdint>

class CSingleLock {
public:
    // A null object is never held.
    CSingleLock(CSyncObject* object, uint32_t timeoutMs) : m_object(object)
    {
        m_held = m_object != nullptr && m_object->Lock(timeoutMs);
    }
    CSingleLock(CSyncObject& object, uint32_t timeoutMs) : CSingleLock(&object, timeoutMs) {}
    ~CSingleLock() { Unlock(); }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    [[nodiscard]] bool IsLocked() const { return m_held; }
    explicit operator bool() const { return m_held; }

    // Gives the object back early; the destructor then does nothing.
    void Unlock()
    {
        if (m_held) {
            m_object->Unlock();
            m_held = false;
        }
    }

private:
    CSyncObject* m_object;
    bool m_held = false;
};
