#include "platform/sys/sync/CMutex.h"

CMutex::CMutex(bool initiallyOwned, std::string_view name)
    : CSyncObject(Kind::Mutex, name, initiallyOwned, false, 0, 0)
{
}

bool CMutex::Unlock()
{
    return ReleaseMutex();
}
