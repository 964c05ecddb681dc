#include "platform/sys/sync/CSemaphore.h"

CSemaphore::CSemaphore(int32_t initialCount, int32_t maximumCount, std::string_view name)
    : CSyncObject(Kind::Semaphore, name, false, false, initialCount, maximumCount)
{
}

bool CSemaphore::Unlock(int32_t count, int32_t* previousCount)
{
    return ReleaseSemaphore(count, previousCount);
}
