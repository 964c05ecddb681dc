// The callback scheduler: slot order, key dispatch, the timer-period bookkeeping, the timer
// thread's posting pattern, the main frame's drop rule and the hard reset.
#include "instrument/CSCH_Mgr.h"

#include "platform/ui/windows/CWnd.h"
#include "support/UiTestUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// Each callback records its argument (an index into tags) in the order it ran.
std::vector<int> g_calls;
std::array<int, CSCH_Mgr::kSlots + 1> g_tags = [] {
    std::array<int, CSCH_Mgr::kSlots + 1> t{};
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = static_cast<int>(i);
    return t;
}();
void* Arg(int i) { return &g_tags[static_cast<size_t>(i)]; }

void RecordA(void* arg) { g_calls.push_back(*static_cast<int*>(arg)); }
void RecordB(void* arg) { g_calls.push_back(100 + *static_cast<int*>(arg)); }

// The main frame's side: hands the scheduler messages of its own window to the scheduler and
// records the others.
class FrameWnd : public CWnd {
public:
    CSCH_Mgr* scheduler = nullptr;
    std::vector<LPARAM> data;    // lParams of 1234 as they arrive
    std::vector<UINT> others;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CSCH_Mgr::kDataMessage)
            data.push_back(lParam);
        else
            others.push_back(message);
        if (scheduler)
            return scheduler->OnFrameMessage(GetSafeHwnd(), message, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class SCH_MgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        frame.Own(new QWidget);
        mgr.SetMainWindow(frame.GetSafeHwnd());
    }
    void TearDown() override { PumpPostedMessages(); }

    CSCH_Mgr mgr;
    FrameWnd frame;
};

TEST_F(SCH_MgrTest, DispatchCallsTheKeysCallbacksInSlotOrder)
{
    EXPECT_EQ(mgr.Register(RecordA, Arg(1), CSCH_Mgr::kKeyNewData), 0);
    EXPECT_EQ(mgr.Register(RecordA, Arg(2), CSCH_Mgr::kKeyCaptureCount), 1);
    EXPECT_EQ(mgr.Register(RecordB, Arg(3), CSCH_Mgr::kKeyNewData), 2);
    // The same pair again keeps its slot and first key; the count rises once.
    EXPECT_EQ(mgr.Register(RecordA, Arg(1), CSCH_Mgr::kKeyCaptureCount), 0);
    EXPECT_EQ(mgr.GetCount(), 3);
    EXPECT_EQ(mgr.Register(nullptr, Arg(9), CSCH_Mgr::kKeyNewData), -1);

    EXPECT_EQ(mgr.Dispatch(CSCH_Mgr::kKeyNewData), 0);
    EXPECT_EQ(g_calls, (std::vector<int>{1, 103}));

    // A later registration takes the lowest free slot, so it runs before older ones.
    EXPECT_EQ(mgr.Unregister(RecordA, Arg(1)), 2);
    EXPECT_EQ(mgr.Register(RecordA, Arg(4), CSCH_Mgr::kKeyNewData), 0);
    g_calls.clear();
    mgr.Dispatch(CSCH_Mgr::kKeyNewData);
    mgr.Dispatch(CSCH_Mgr::kKeyShotDone);  // nobody
    EXPECT_EQ(g_calls, (std::vector<int>{4, 103}));
    EXPECT_TRUE(mgr.IsKeyUsed(CSCH_Mgr::kKeyCaptureCount));
    EXPECT_FALSE(mgr.IsKeyUsed(CSCH_Mgr::kKeyShotDone));

    // Pairs that are not registered change nothing.
    EXPECT_EQ(mgr.Unregister(RecordB, Arg(1)), 3);
    EXPECT_EQ(mgr.UnregisterKey(CSCH_Mgr::kKeyBuildUpDone), 3);
    EXPECT_EQ(mgr.UnregisterKey(CSCH_Mgr::kKeyNewData), 1);
    EXPECT_FALSE(mgr.IsKeyUsed(CSCH_Mgr::kKeyNewData));
}

TEST_F(SCH_MgrTest, FullTableRefusesTheNextPair)
{
    for (int i = 0; i < CSCH_Mgr::kSlots; ++i)
        ASSERT_EQ(mgr.Register(RecordA, Arg(i), CSCH_Mgr::kKeyShotProgress), i);
    EXPECT_EQ(mgr.Register(RecordA, Arg(CSCH_Mgr::kSlots), CSCH_Mgr::kKeyShotProgress), -1);
    EXPECT_EQ(mgr.GetCount(), CSCH_Mgr::kSlots);
    mgr.Dispatch(CSCH_Mgr::kKeyShotProgress);
    EXPECT_EQ(g_calls.size(), static_cast<size_t>(CSCH_Mgr::kSlots));
    EXPECT_EQ(g_calls.back(), CSCH_Mgr::kSlots - 1);
}

// A callback that changes the table while the pass runs: it clears slot 2 and fills slot 3.
CSCH_Mgr* g_reentrant = nullptr;
void Meddle(void* arg)
{
    RecordA(arg);
    g_reentrant->Unregister(RecordA, Arg(2));
    g_reentrant->Register(RecordA, Arg(3), CSCH_Mgr::kKeyNewData);
}

TEST_F(SCH_MgrTest, EachSlotIsReadWhenTheDispatchReachesIt)
{
    g_reentrant = &mgr;
    mgr.Register(Meddle, Arg(0), CSCH_Mgr::kKeyNewData);
    mgr.Register(RecordA, Arg(1), CSCH_Mgr::kKeyNewData);
    mgr.Register(RecordA, Arg(2), CSCH_Mgr::kKeyNewData);
    mgr.Dispatch(CSCH_Mgr::kKeyNewData);
    // Slot 2 went before the pass reached it; the new pair landed in slot 2 and ran.
    EXPECT_EQ(g_calls, (std::vector<int>{0, 1, 3}));
}

TEST_F(SCH_MgrTest, TimerPeriodsFollowTheirRegistrations)
{
    EXPECT_TRUE(CSCH_Mgr::IsTimerPeriod(100));
    EXPECT_TRUE(CSCH_Mgr::IsTimerPeriod(3000));
    EXPECT_FALSE(CSCH_Mgr::IsTimerPeriod(4));
    EXPECT_FALSE(CSCH_Mgr::IsTimerPeriod(2000));

    // An empty scheduler touches nothing.
    EXPECT_EQ(mgr.Unregister(nullptr, Arg(0)), 0);
    EXPECT_EQ(mgr.UnregisterKey(1000), 0);
    EXPECT_FALSE(mgr.GetTimer().IsRunning(10));

    mgr.Register(RecordA, Arg(1), 1000);
    mgr.Register(RecordB, Arg(2), 1000);
    mgr.Register(RecordA, Arg(2), 500);
    mgr.Register(RecordB, Arg(1), CSCH_Mgr::kKeyNewData);
    EXPECT_TRUE(mgr.GetTimer().IsRunning(10));
    EXPECT_EQ(mgr.GetTimer().GetPeriods(), (std::array<int32_t, 5>{1000, 500, 0, 0, 0}));

    // One of two users of 1000 goes: the period stays.
    mgr.Unregister(RecordA, Arg(1));
    EXPECT_TRUE(mgr.GetTimer().HasPeriod(1000));
    // Every registration of object 2, under all keys: both periods are unused now, and the
    // last one stops the thread.
    EXPECT_EQ(mgr.Unregister(nullptr, Arg(2)), 1);
    EXPECT_EQ(mgr.GetTimer().GetPeriods(), (std::array<int32_t, 5>{}));
    EXPECT_FALSE(mgr.GetTimer().IsRunning(10));

    // A later period starts it again.
    mgr.Register(RecordA, Arg(3), 3000);
    EXPECT_TRUE(mgr.GetTimer().IsRunning(10));
    EXPECT_EQ(mgr.UnregisterKey(3000), 1);
    EXPECT_FALSE(mgr.GetTimer().IsRunning(10));
}

TEST_F(SCH_MgrTest, TimerPostsEveryPeriodFirstThenEachAtItsRate)
{
    frame.scheduler = &mgr;
    const auto start = std::chrono::steady_clock::now();
    mgr.Register(RecordA, Arg(1), 100);
    mgr.Register(RecordB, Arg(2), 250);
    // Steps 0 (both), 2, 4, 5 (250), 6, 8, 10 (both): the pattern does not depend on timing.
    const std::vector<LPARAM> expected = {100, 250, 100, 100, 250, 100, 100, 100, 250};
    ASSERT_TRUE(uitest::WaitFor([&] { return frame.data.size() >= expected.size(); }, 10000));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(std::vector<LPARAM>(frame.data.begin(), frame.data.begin() + 9), expected);
    // The ninth post comes in step 10: at least ten steps of 60 ms (a 10-ms look at the stop
    // event and a 50-ms sleep), and well within a loaded machine's margin.
    EXPECT_GE(elapsed, std::chrono::milliseconds(600));
    EXPECT_LT(elapsed, std::chrono::milliseconds(6000));
    // The frame's dispatch of those keys reached the callbacks.
    EXPECT_FALSE(g_calls.empty());
}

TEST_F(SCH_MgrTest, EventMessageDropsUpToTwentyQueuedDataMessagesFirst)
{
    mgr.Register(RecordA, Arg(4), CSCH_Mgr::kKeyNewData);
    mgr.Register(RecordA, Arg(50), CSCH_Mgr::kKeyShotDone);
    mgr.Register(RecordA, Arg(52), CSCH_Mgr::kKeyShotProgress);
    frame.scheduler = &mgr;
    FrameWnd other;  // another window's data messages are not the frame's to drop
    other.Own(new QWidget);

    frame.PostMessage(CSCH_Mgr::kEventMessage, 0, CSCH_Mgr::kKeyShotDone);
    for (int i = 0; i < 30; ++i) {
        frame.PostMessage(CSCH_Mgr::kDataMessage, 0, CSCH_Mgr::kKeyNewData);
        other.PostMessage(CSCH_Mgr::kDataMessage, 0, CSCH_Mgr::kKeyNewData);
    }
    frame.PostMessage(CSCH_Mgr::kEventMessage, 0, CSCH_Mgr::kKeyShotProgress);
    PumpPostedMessages();

    std::vector<int> expected = {50};
    expected.insert(expected.end(), 10, 4);
    expected.push_back(52);
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(other.data.size(), 30u);
    EXPECT_EQ(frame.others.size(), 2u);  // both event messages were handled
}

TEST_F(SCH_MgrTest, StopAllEmptiesEverythingAndClearsTheFramesQueue)
{
    FrameWnd other;
    other.Own(new QWidget);
    mgr.Register(RecordA, Arg(1), CSCH_Mgr::kKeyNewData);
    mgr.Register(RecordA, Arg(2), 250);
    mgr.Register(RecordB, Arg(3), 1000);
    for (UINT m = CSCH_Mgr::kFirstQueuedMessage; m <= CSCH_Mgr::kLastQueuedMessage; ++m) {
        for (int i = 0; i < 30; ++i)
            frame.PostMessage(m, 0, CSCH_Mgr::kKeyNewData);
    }
    frame.PostMessage(CSCH_Mgr::kLastQueuedMessage + 1, 0, 0);
    other.PostMessage(CSCH_Mgr::kDataMessage, 0, CSCH_Mgr::kKeyNewData);

    mgr.StopAll();
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_FALSE(mgr.IsKeyUsed(CSCH_Mgr::kKeyNewData));
    EXPECT_FALSE(mgr.GetTimer().IsRunning(10));
    EXPECT_EQ(mgr.GetTimer().GetPeriods(), (std::array<int32_t, 5>{}));

    PumpPostedMessages();
    EXPECT_TRUE(frame.data.empty());
    EXPECT_EQ(frame.others, (std::vector<UINT>{CSCH_Mgr::kLastQueuedMessage + 1}));
    EXPECT_EQ(other.data.size(), 1u);
    EXPECT_TRUE(g_calls.empty());

    // At most 200 go; the rest are handled as usual.
    for (int i = 0; i < 210; ++i)
        frame.PostMessage(CSCH_Mgr::kDataMessage, 0, 0);
    mgr.StopAll();
    PumpPostedMessages();
    EXPECT_EQ(frame.data.size(), 10u);
}

TEST(SCH_MgrGlobal, CreateGetDeleteWithARunningTimer)
{
    EXPECT_EQ(CSCH_Mgr::GetSCH_Mgr(), nullptr);
    CSCH_Mgr* mgr = CSCH_Mgr::CreateSCH_Mgr();
    EXPECT_EQ(CSCH_Mgr::CreateSCH_Mgr(), mgr);
    EXPECT_EQ(CSCH_Mgr::GetSCH_Mgr(), mgr);
    mgr->Register(RecordA, Arg(1), 100);
    ASSERT_TRUE(mgr->GetTimer().IsRunning(10));
    // Deleting it stops and joins the timer thread (the sanitiser builds see a leak or a
    // use after free otherwise); the window it would post to never existed.
    CSCH_Mgr::DeleteSCH_Mgr();
    EXPECT_EQ(CSCH_Mgr::GetSCH_Mgr(), nullptr);
}

} // namespace
