#include "instrument/CSCH_Mgr.h"

namespace {
CSCH_Mgr* g_pSCH_Mgr = nullptr;
}

CSCH_Mgr::CSCH_Mgr() = default;

CSCH_Mgr::~CSCH_Mgr() = default;  // the timer's destructor stops and joins its thread

CSCH_Mgr* CSCH_Mgr::CreateSCH_Mgr()
{
    if (!g_pSCH_Mgr)
        g_pSCH_Mgr = new CSCH_Mgr;
    return g_pSCH_Mgr;
}

void CSCH_Mgr::DeleteSCH_Mgr()
{
    delete g_pSCH_Mgr;
    g_pSCH_Mgr = nullptr;
}

CSCH_Mgr* CSCH_Mgr::GetSCH_Mgr()
{
    return g_pSCH_Mgr;
}

void CSCH_Mgr::SetMainWindow(const WindowHandle& window)
{
    m_mainWindow = window;
    m_timer.SetMainWindow(window);
}

int CSCH_Mgr::Register(SCH_CALLBACK function, void* argument, int32_t key)
{
    int free = -1;
    for (int i = 0; i < kSlots; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (m_functions[slot] && m_functions[slot] == function && m_arguments[slot] == argument)
            return i;
        if (free < 0 && !m_functions[slot])
            free = i;
    }
    // A slot without a function is free: a null function takes none.
    if (free < 0 || !function)
        return -1;
    const auto slot = static_cast<size_t>(free);
    m_functions[slot] = function;
    m_arguments[slot] = argument;
    m_keys[slot] = key;
    ++m_count;
    if (IsTimerPeriod(key))
        m_timer.AddPeriod(key);
    return free;
}

int CSCH_Mgr::Unregister(SCH_CALLBACK function, void* argument)
{
    if (m_count == 0)
        return 0;
    for (int i = 0; i < kSlots; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (!m_functions[slot] || m_arguments[slot] != argument)
            continue;
        if (function && m_functions[slot] != function)
            continue;
        const int32_t key = m_keys[slot];
        ClearSlot(i);
        ReleasePeriod(key);
        if (function)
            break;
    }
    return m_count;
}

int CSCH_Mgr::UnregisterKey(int32_t key)
{
    if (m_count == 0)
        return 0;
    for (int i = 0; i < kSlots; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (m_functions[slot] && m_keys[slot] == key)
            ClearSlot(i);
    }
    m_timer.RemovePeriod(key);
    return m_count;
}

int CSCH_Mgr::Dispatch(int32_t key)
{
    for (size_t slot = 0; slot < static_cast<size_t>(kSlots); ++slot) {
        const SCH_CALLBACK function = m_functions[slot];
        if (function && m_keys[slot] == key)
            function(m_arguments[slot]);
    }
    return 0;
}

void CSCH_Mgr::StopAll()
{
    m_functions.fill(nullptr);
    m_arguments.fill(nullptr);
    m_keys.fill(0);
    m_timer.Stop();
    m_count = 0;
    // After the timer has stopped, so its last pass cannot leave a key queued behind.
    DropQueuedMessages(m_mainWindow, kFirstQueuedMessage, kLastQueuedMessage, kStopAllDropLimit);
}

bool CSCH_Mgr::IsTimerPeriod(int32_t key)
{
    switch (key) {
    case kKeyPeriod100:
    case kKeyPeriod250:
    case kKeyPeriod500:
    case kKeyPeriod1000:
    case kKeyPeriod3000:
        return true;
    default:
        return false;
    }
}

bool CSCH_Mgr::IsKeyUsed(int32_t key) const
{
    for (size_t slot = 0; slot < static_cast<size_t>(kSlots); ++slot) {
        if (m_functions[slot] && m_keys[slot] == key)
            return true;
    }
    return false;
}

LRESULT CSCH_Mgr::OnFrameMessage(const WindowHandle& frame, UINT message, LPARAM lParam)
{
    if (message == kEventMessage)
        DropQueuedMessages(frame, kDataMessage, kDataMessage, kEventDropLimit);
    if (message == kDataMessage || message == kEventMessage)
        Dispatch(static_cast<int32_t>(lParam));
    return 0;
}

int CSCH_Mgr::DropQueuedMessages(const WindowHandle& window, UINT first, UINT last, int maxCount)
{
    return window.RemovePostedMessages(first, last, maxCount);
}

void CSCH_Mgr::ClearSlot(int index)
{
    const auto slot = static_cast<size_t>(index);
    m_functions[slot] = nullptr;
    m_arguments[slot] = nullptr;
    m_keys[slot] = 0;
    --m_count;
}

void CSCH_Mgr::ReleasePeriod(int32_t key)
{
    if (IsTimerPeriod(key) && !IsKeyUsed(key))
        m_timer.RemovePeriod(key);
}
