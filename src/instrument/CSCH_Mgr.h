#pragma once
// The callback scheduler: every periodic or event-driven piece of user-interface work runs
// through it. A window or object registers a callback under a numeric key; whoever produces
// the event (a driver thread, the timer thread, a shot thread, a background process) posts
// message 1234 or 1236 to the main frame with the key in lParam; the frame hands the key to
// Dispatch, which calls every callback of the key in slot order on the user-interface thread.
// So no window is ever touched from a worker thread.
//
// The timer-period keys are posted by the scheduler's own CTimerThread, which runs while at
// least one period key is registered.
//
// User-interface thread only: the slot table has no lock. Fixed tables, no allocation after
// construction. Callers unregister (or StopAll) before their objects go; the scheduler does
// not check.
#include "framework/AppMessages.h"
#include "instrument/CTimerThread.h"
#include "platform/ui/windows/WinDefs.h"
#include "platform/ui/windows/WindowHandle.h"

#include <array>
#include <cstdint>

// A scheduler callback: a free function given the argument it was registered with.
using SCH_CALLBACK = void (*)(void* argument);

class CSCH_Mgr {
public:
    static constexpr int kSlots = 550;

    // Posted to the main frame with wParam 0 and the key in lParam.
    static constexpr UINT kDataMessage = appmsg::kSchedulerData;
    static constexpr UINT kEventMessage = appmsg::kSchedulerEvent;
    // The range StopAll clears from the main window's queue, and how much of it.
    static constexpr UINT kFirstQueuedMessage = 1234;
    static constexpr UINT kLastQueuedMessage = 1238;
    static constexpr int kStopAllDropLimit = 200;
    // Data messages the frame drops before it dispatches each event message.
    static constexpr int kEventDropLimit = 20;

    // Keys.
    static constexpr int32_t kKeyNewData = appmsg::kKeyNewData;
    static constexpr int32_t kKeyCaptureCount = appmsg::kKeyCaptureDone;
    static constexpr int32_t kKeyPeriod100 = 100;
    static constexpr int32_t kKeyPeriod250 = 250;
    static constexpr int32_t kKeyPeriod500 = 500;
    static constexpr int32_t kKeyPeriod1000 = 1000;
    static constexpr int32_t kKeyPeriod3000 = 3000;
    static constexpr int32_t kKeyShotDone = 550;       // a scheduled background shot finished
    static constexpr int32_t kKeyShotPosted = 551;     // posted by the shot threads; unused
    static constexpr int32_t kKeyShotProgress = 552;   // shot-thread progress
    static constexpr int32_t kKeyBuildUpPoint = 730;   // casing-pressure build-up: new point
    static constexpr int32_t kKeyBuildUpDone = 731;    // casing-pressure build-up finished

    // Empty: all slots free, the timer idle.
    CSCH_Mgr();
    virtual ~CSCH_Mgr();
    CSCH_Mgr(const CSCH_Mgr&) = delete;
    CSCH_Mgr& operator=(const CSCH_Mgr&) = delete;

    // The program's scheduler; GetSCH_Mgr() is none before creation and after deletion.
    static CSCH_Mgr* CreateSCH_Mgr();
    static void DeleteSCH_Mgr();
    static CSCH_Mgr* GetSCH_Mgr();

    // The main frame: the target of the timer's posts and the queue StopAll clears.
    void SetMainWindow(const WindowHandle& window);
    const WindowHandle& GetMainWindow() const { return m_mainWindow; }

    // The slot index (0 to 549), or -1 when every slot is taken. A pair already registered
    // keeps its slot and its first key.
    int Register(SCH_CALLBACK function, void* argument, int32_t key);
    // Clears the lowest slot of the pair, or with no function every slot of the argument.
    // Returns the number of occupied slots left.
    int Unregister(SCH_CALLBACK function, void* argument);
    // Clears every slot of the key; returns the number of occupied slots left.
    int UnregisterKey(int32_t key);
    // Calls every callback of the key in slot order. A callback may register and unregister;
    // each slot is read when the pass reaches it. Returns 0.
    int Dispatch(int32_t key);
    // The hard reset: every slot of every caller goes, the timer stops, and the scheduler's
    // messages still queued for the main window are dropped.
    void StopAll();

    static bool IsTimerPeriod(int32_t key);
    bool IsKeyUsed(int32_t key) const;
    int GetCount() const { return m_count; }
    const CTimerThread& GetTimer() const { return m_timer; }

    // The main frame's handling of messages 1234 and 1236 for its own window: an event
    // message first drops up to 20 data messages still queued for the frame (they would only
    // repeat work the event's handlers redo), then both dispatch lParam. Returns 0.
    LRESULT OnFrameMessage(const WindowHandle& frame, UINT message, LPARAM lParam);

    // Takes up to maxCount messages in [first, last] out of the window's queue unhandled;
    // returns how many went.
    static int DropQueuedMessages(const WindowHandle& window, UINT first, UINT last, int maxCount);

private:
    void ClearSlot(int index);
    // Stops the period when no occupied slot holds it any more.
    void ReleasePeriod(int32_t key);

    CTimerThread m_timer;
    std::array<SCH_CALLBACK, kSlots> m_functions{};
    std::array<void*, kSlots> m_arguments{};
    std::array<int32_t, kSlots> m_keys{};
    int32_t m_count = 0;
    WindowHandle m_mainWindow;
};
