#include "platform/sys/sync/CEvent.h"

CEvent::CEvent(bool initiallySignaled, bool manualReset, std::string_view name)
    : CSyncObject(Kind::Event, name, initiallySignaled, manualReset, 0, 0)
{
}

bool CEvent::SetEvent()
{
    return SetEventState(true);
}

bool CEvent::ResetEvent()
{
    return SetEventState(false);
}
