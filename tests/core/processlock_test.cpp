/*
 * Checks that a cProcessLock can be taken again by the thread holding it, keeps other threads out
 * until the last Unlock, and is released when a cLockGuard leaves its scope.
 */
#include "core/processlock.h"

#include "tests/support/threadwaits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using nOS::cProcessLock;

TEST(ProcessLock, SameThreadTakesItAgainAndOtherThreadWaits)
{
    cProcessLock lock;
    lock.Lock();
    lock.Lock();

    std::atomic<bool> entered{false};
    std::atomic<int> thread{0};
    std::atomic<long> waits{0};
    lock.Unlock();
    std::thread other([&] {
        // The baseline is stored before the thread id, so whoever sees a nonzero id also sees the
        // count to compare with.
        waits = nThreadWaits::Waits(nThreadWaits::ThisThread());
        thread = nThreadWaits::ThisThread();
        lock.Lock();
        entered = true;
        lock.Unlock();
    });
    // The other thread goes to sleep in its Lock, or (wrongly) gets in.
    EXPECT_TRUE(nThreadWaits::WaitFor(
        [&] { return entered || (thread != 0 && nThreadWaits::Waits(thread) > waits); }, std::chrono::seconds(20)));
    EXPECT_FALSE(entered) << "still held once: the other thread must wait";

    lock.Unlock();
    other.join();
    EXPECT_TRUE(entered);
}

TEST(ProcessLock, GuardReleasesOnScopeExit)
{
    cProcessLock lock;
    {
        nOS::cLockGuard g(lock);
    }
    std::atomic<bool> entered{false};
    // A second thread is needed, since this one could take the lock again even if it were still
    // held.
    std::thread other([&] {
        nOS::cLockGuard g(lock);
        entered = true;
    });
    other.join();
    EXPECT_TRUE(entered);
}
