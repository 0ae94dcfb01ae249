#include "core/processlock.h"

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
    std::thread other([&] {
        lock.Lock();
        entered = true;
        lock.Unlock();
    });

    lock.Unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
    std::thread other([&] {
        nOS::cLockGuard g(lock);
        entered = true;
    });
    other.join();
    EXPECT_TRUE(entered);
}
