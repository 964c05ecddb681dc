#include "platform/sys/sync/CEvent.h"
#include "platform/sys/CHeap.h"
#include "platform/sys/sync/CMutex.h"
#include "platform/sys/sync/CSemaphore.h"
#include "platform/sys/CWinThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

int64_t MsSince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

TEST(Sync, TimedLockTimesOutWhileAnotherThreadHoldsIt)
{
    CMutex mutex;
    CEvent held(false, true), release(false, true);
    CWinThread owner([&] {
        mutex.Lock();
        held.SetEvent();
        release.Lock();
        mutex.Unlock();
        return 0u;
    });
    ASSERT_TRUE(owner.CreateThread());
    ASSERT_TRUE(held.Lock(2000));

    const auto start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(mutex, 150), WAIT_TIMEOUT);
    const int64_t spent = MsSince(start);
    EXPECT_GE(spent, 140);
    EXPECT_LT(spent, 1500);
    EXPECT_FALSE(mutex.Unlock());   // not the owner

    release.SetEvent();
    EXPECT_EQ(WaitForSingleObject(mutex, 2000), WAIT_OBJECT_0);
    EXPECT_TRUE(mutex.Unlock());
}

TEST(Sync, OwnerTakesItsMutexAgain)
{
    CMutex mutex(true);
    EXPECT_TRUE(mutex.Lock(0));
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_FALSE(mutex.Unlock());   // released as often as taken: no longer owned

    std::atomic<bool> gotIt{false};
    CWinThread other([&] { gotIt = mutex.Lock(1000); mutex.Unlock(); return 0u; });
    ASSERT_TRUE(other.CreateThread());
    other.Join();
    EXPECT_TRUE(gotIt);
}

TEST(Sync, AutoResetEventWakesExactlyOneWaiter)
{
    CEvent event;   // auto reset, not signalled
    std::atomic<int> woken{0};
    auto waiter = [&] {
        if (event.Lock(800))
            ++woken;
        return 0u;
    };
    CWinThread a(waiter), b(waiter), c(waiter);
    ASSERT_TRUE(a.CreateThread() && b.CreateThread() && c.CreateThread());
    Sleep(50);
    event.SetEvent();
    a.Join();
    b.Join();
    c.Join();
    EXPECT_EQ(woken.load(), 1);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);   // the signal was consumed
}

TEST(Sync, ManualResetEventStaysSignalled)
{
    CEvent event(false, true);
    event.SetEvent();
    EXPECT_TRUE(event.Lock(0));
    EXPECT_TRUE(event.Lock(0));
    event.ResetEvent();
    EXPECT_FALSE(event.Lock(0));
}

TEST(Sync, NamedObjectsOpenedTwiceAreOne)
{
    CEvent first(false, true, "KOV_BKGSCHEDTHREAD_ABORT_E");
    EXPECT_FALSE(first.AlreadyExisted());
    {
        CEvent second(true, false, "KOV_BKGSCHEDTHREAD_ABORT_E");   // flags of an open event are ignored
        EXPECT_TRUE(second.AlreadyExisted());
        EXPECT_FALSE(second.Lock(0));
        first.SetEvent();
        EXPECT_TRUE(second.Lock(0));
        EXPECT_TRUE(second.Lock(0));   // still manual reset
        CMutex clash(false, "KOV_BKGSCHEDTHREAD_ABORT_E");
        EXPECT_FALSE(clash.IsValid());
        EXPECT_EQ(WaitForSingleObject(clash, 0), WAIT_FAILED);
    }
    CEvent unnamed1, unnamed2;
    unnamed1.SetEvent();
    EXPECT_FALSE(unnamed2.Lock(0));   // no name: separate objects
}

TEST(Sync, NameIsFreedWithItsLastObject)
{
    {
        CEvent e(true, true, "SaveDataSetBusy");
    }
    CEvent again(false, true, "SaveDataSetBusy");
    EXPECT_FALSE(again.AlreadyExisted());
    EXPECT_FALSE(again.Lock(0));
}

TEST(Sync, SemaphoreCountsAndRefusesToPassItsMaximum)
{
    CSemaphore sem(1, 2);
    EXPECT_TRUE(sem.Lock(0));
    EXPECT_FALSE(sem.Lock(0));
    int32_t previous = -1;
    EXPECT_TRUE(sem.Unlock(2, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(sem.Unlock(1, nullptr));
    EXPECT_FALSE(CSemaphore(3, 2).IsValid());
}

TEST(Sync, WaitForSeveralObjects)
{
    CEvent a(false, true), b(false, true);
    CSyncObject* both[] = {&a, &b};
    EXPECT_EQ(WaitForMultipleObjects(2, both, false, 0), WAIT_TIMEOUT);
    b.SetEvent();
    EXPECT_EQ(WaitForMultipleObjects(2, both, false, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, true, 20), WAIT_TIMEOUT);
    a.SetEvent();
    EXPECT_EQ(WaitForMultipleObjects(2, both, true, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(0, both, false, 0), WAIT_FAILED);
}

TEST(Threads, SuspendedThreadRunsAfterResumeAndReportsItsExitCode)
{
    std::atomic<bool> ran{false};
    auto thread = AfxBeginThread([](void* p) { *static_cast<std::atomic<bool>*>(p) = true; return 17u; }, &ran,
                                 CREATE_SUSPENDED);
    ASSERT_TRUE(thread);
    EXPECT_EQ(thread->Wait(50), WAIT_TIMEOUT);
    EXPECT_FALSE(ran);
    uint32_t code = 0;
    EXPECT_FALSE(thread->GetExitCode(code));
    EXPECT_EQ(thread->ResumeThread(), 1u);
    EXPECT_EQ(thread->Wait(2000), WAIT_OBJECT_0);
    EXPECT_TRUE(ran);
    ASSERT_TRUE(thread->GetExitCode(code));
    EXPECT_EQ(code, 17u);
    EXPECT_FALSE(thread->CreateThread());   // once only
}

TEST(Threads, AThreadThatDestroysItsOwnObjectIsDetachedNotTerminated)
{
    // The owner lets go of the thread object from inside the thread (say, a worker that
    // closes its own task): the process goes on, and the thread ends on its own.
    std::unique_ptr<CWinThread> owner;
    CEvent done(false, true);
    std::atomic<bool> after{false};
    owner = std::make_unique<CWinThread>([&]() -> uint32_t {
        owner.reset();
        after = true;
        done.SetEvent();
        return 7;
    });
    ASSERT_TRUE(owner->CreateThread(CREATE_SUSPENDED));
    CWinThread* raw = owner.get();
    raw->ResumeThread();
    ASSERT_TRUE(done.Lock(2000));
    EXPECT_TRUE(after);
    EXPECT_EQ(owner, nullptr);
}

TEST(Heap, ZeroFilledBlocksAndReportedFailures)
{
    CHeap* heap = HeapCreate(0, 100 * 4096, 0);
    ASSERT_NE(heap, nullptr);
    auto* block = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 100));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(block[i], 0);
    std::memset(block, 0xAB, 100);
    block = static_cast<unsigned char*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, block, 5000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[99], 0xAB);
    for (int i = 100; i < 5000; ++i)
        ASSERT_EQ(block[i], 0) << i;
    EXPECT_EQ(heap->Size(block), 5000u);

    int outside = 0;
    EXPECT_FALSE(HeapFree(heap, 0, &outside));            // not a block of this heap
    EXPECT_EQ(HeapReAlloc(heap, 0, &outside, 10), nullptr);
    EXPECT_EQ(HeapAlloc(heap, 0, SIZE_MAX), nullptr);     // a corrupt size fails, it does not crash
    EXPECT_EQ(HeapReAlloc(heap, 0, block, SIZE_MAX), nullptr);
    EXPECT_EQ(heap->Size(block), 5000u);                 // the old block stays
    EXPECT_TRUE(HeapFree(heap, 0, block));
    EXPECT_FALSE(HeapFree(heap, 0, block));              // twice is refused
    EXPECT_EQ(heap->GetUsed(), 0u);
    HeapAlloc(heap, 0, 10);                              // left for the heap's end to free
    EXPECT_TRUE(HeapDestroy(heap));
    EXPECT_EQ(HeapAlloc(nullptr, 0, 10), nullptr);
}

TEST(Heap, BoundedHeapRefusesToGrowPastItsMaximum)
{
    CHeap heap(1000);
    void* a = heap.Alloc(600, HEAP_ZERO_MEMORY);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(heap.Alloc(600, 0), nullptr);
    EXPECT_EQ(heap.ReAlloc(a, 1001, 0), nullptr);
    EXPECT_NE(heap.ReAlloc(a, 1000, 0), nullptr);
}

} // namespace
