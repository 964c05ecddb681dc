#pragma once
// Kernel-style synchronisation objects: mutexes, events and semaphores that may carry a name.
// Objects opened with the same name anywhere in the process are one object (found in a
// process-wide registry while any of them is open). Waits take a time-out in milliseconds and
// return the wait results the program was written against.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

constexpr uint32_t INFINITE = 0xFFFFFFFF;
constexpr uint32_t WAIT_OBJECT_0 = 0x00000000;
constexpr uint32_t WAIT_ABANDONED = 0x00000080;
constexpr uint32_t WAIT_TIMEOUT = 0x00000102;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFF;

struct KernelObject;

class CSyncObject {
public:
    virtual ~CSyncObject();
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    // Waits for the object (takes the mutex, consumes an auto-reset event's signal, takes a
    // semaphore count); true when it was obtained within the time-out.
    bool Lock(uint32_t timeoutMs = INFINITE);
    virtual bool Unlock() = 0;

    // False when the name already belongs to an object of another kind.
    bool IsValid() const { return m_object != nullptr; }
    // True when a name was given and an object of that name was already open.
    bool AlreadyExisted() const { return m_alreadyExisted; }
    const std::string& GetName() const { return m_name; }

    enum class Kind { Mutex, Event, Semaphore };

protected:
    // Opens the named object or makes a new one; a new object takes the initial values.
    CSyncObject(Kind kind, std::string_view name, bool initialFlag, bool manualReset, int32_t initialCount,
                int32_t maximumCount);

    bool ReleaseMutex();
    bool SetEventState(bool signaled);
    bool ReleaseSemaphore(int32_t count, int32_t* previous);

private:
    friend uint32_t WaitForMultipleObjects(uint32_t, CSyncObject* const*, bool, uint32_t);
    std::shared_ptr<KernelObject> m_object;
    std::string m_name;
    bool m_alreadyExisted = false;
};

// WAIT_OBJECT_0 when obtained, WAIT_TIMEOUT, or WAIT_FAILED for an invalid object.
uint32_t WaitForSingleObject(CSyncObject& object, uint32_t timeoutMs);
// With waitAll false: WAIT_OBJECT_0 + the index of the first object obtained. With waitAll
// true: WAIT_OBJECT_0 once every object could be obtained at the same moment (none is taken
// before all are free). WAIT_TIMEOUT, or WAIT_FAILED for a null or invalid object or a count
// of 0 or above 64.
uint32_t WaitForMultipleObjects(uint32_t count, CSyncObject* const* objects, bool waitAll, uint32_t timeoutMs);
