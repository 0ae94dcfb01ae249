/*
 * Runs real threads through the life of a cThread: naming, start, stop request, join, restart and
 * destruction. Small subclasses supply ThreadEntry, and the tests watch them through atomics,
 * because the test thread reads while the other one writes. Progress is awaited by polling a
 * condition with a time limit, not by one fixed sleep. Subclasses whose thread uses their own
 * members join in their own destructor, before those members go away.
 */
#include "core/thread.h"

#include "core/clock.h"
#include "core/processlock.h"

#include "tests/support/threadwaits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

using nOS::cThread;

namespace nOS {
// Declared here so that a test can work out the next default name from the counter.
extern std::atomic<int> sgThreadCounter;
}

namespace {

// Runs until asked to stop, counting its passes.
class cLooper : public cThread {
public:
    explicit cLooper(const cWString& name = cWString()) : cThread(name) {}
    // The running thread uses mPasses and mSawStop, so it must have ended before they are
    // destroyed; the base destructor would run too late for that.
    ~cLooper() override
    {
        StopASAP();
        Join();
    }
    std::atomic<int> mPasses{0};
    std::atomic<bool> mSawStop{false};

protected:
    void* ThreadEntry() override
    {
        while (!NeedStopASAP()) {
            ++mPasses;
            nOS::SleepMilliSeconds(1);
        }
        // Set only after the loop has seen the stop request, so true means the thread left in the
        // ordinary way.
        mSawStop = true;
        return nullptr;
    }
};

// Does one step and ends by itself.
class cOneShot : public cThread {
public:
    ~cOneShot() override { Join(); }
    std::atomic<int> mRuns{0};

protected:
    void* ThreadEntry() override
    {
        ++mRuns;
        return nullptr;
    }
};

// Polls up to 5000 times with a 1 ms sleep between, so it gives up after roughly five seconds or
// more. The last check catches a condition that came true during the final sleep.
bool WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 5000; ++i) {
        if (done())
            return true;
        nOS::SleepMilliSeconds(1);
    }
    return done();
}

std::wstring Text(const cWString& s)
{
    return std::wstring(s.Chars(), s.Length());
}

// Linux lists one memory mapping per line in this file, so the line count shows whether thread
// stacks stay mapped.
int MappingCount()
{
    std::ifstream maps("/proc/self/maps");
    int lines = 0;
    for (std::string line; std::getline(maps, line);)
        ++lines;
    return lines;
}

} // namespace

TEST(Thread, UnnamedThreadsAreNumberedByEveryConstruction)
{
    // A given name still uses up a number: if the counter is at 40, the first is VLM:40, the named
    // one takes 41 unseen, and the third is VLM:42.
    const int n = nOS::sgThreadCounter.load();
    cLooper first;
    cLooper named(cWString(L"VLM:Remote"));
    cLooper third;
    EXPECT_EQ(Text(first.Name()), L"VLM:" + std::to_wstring(n));
    EXPECT_EQ(Text(named.Name()), L"VLM:Remote");
    EXPECT_EQ(Text(third.Name()), L"VLM:" + std::to_wstring(n + 2));
}

TEST(Thread, StartStopAndJoin)
{
    cLooper t;
    EXPECT_FALSE(t.IsRunning());
    t.StopASAP();
    EXPECT_FALSE(t.NeedStopASAP()) << "a stop request needs a running thread";

    ASSERT_TRUE(t.StartThread());
    EXPECT_TRUE(t.IsRunning());
    EXPECT_FALSE(t.StartThread()) << "already running";
    ASSERT_TRUE(WaitUntil([&] { return t.mPasses.load() > 2; }));

    t.StopASAP();
    EXPECT_TRUE(t.NeedStopASAP());
    t.Join();
    EXPECT_FALSE(t.IsRunning());
    EXPECT_TRUE(t.mSawStop.load());
    EXPECT_FALSE(t.NeedStopASAP()) << "Join clears the request";
    EXPECT_FALSE(t.JoinInProgress());

    // The object can run again.
    t.mSawStop = false;
    // The stop request from the first run must be gone by now, or the new loop would end at once.
    ASSERT_TRUE(t.StartThread());
    EXPECT_FALSE(t.NeedStopASAP());
    t.StopASAP();
    t.Join();
    EXPECT_TRUE(t.mSawStop.load());
}

TEST(Thread, JoinInProgressWhileJoinWaits)
{
    cLooper t;
    ASSERT_TRUE(t.StartThread());
    // Join blocks until the looper ends, so it runs on a second thread while this one observes it
    // and then asks for the stop.
    std::thread joiner([&] { t.Join(); });
    ASSERT_TRUE(WaitUntil([&] { return t.JoinInProgress(); }));
    EXPECT_TRUE(t.IsRunning());
    t.StopASAP();
    joiner.join();
    EXPECT_FALSE(t.JoinInProgress());
    EXPECT_FALSE(t.IsRunning());
}

TEST(Thread, ThreadThatEndedByItselfRestarts)
{
    cOneShot t;
    ASSERT_TRUE(t.StartThread());
    ASSERT_TRUE(WaitUntil([&] { return !t.IsRunning(); }));
    // The join of a thread that has ended waits for nothing (once at most, for
    // the thread's last step out).
    int const self = nThreadWaits::ThisThread();
    long const waits = nThreadWaits::Waits(self);
    t.Join();
    EXPECT_LE(nThreadWaits::Waits(self) - waits, 1);
    ASSERT_TRUE(t.StartThread());
    ASSERT_TRUE(WaitUntil([&] { return !t.IsRunning(); }));
    EXPECT_EQ(t.mRuns.load(), 2);
}

TEST(Thread, FinishedThreadsAreReleased)
{
    // Threads that end by themselves and are restarted or destroyed without Join must not
    // keep their stacks: each unreleased thread would leave its stack mapped.
    const int before = MappingCount();
    {
        // Restarting 100 times without Join tests release on restart; the destructor's Join covers
        // only the last run.
        cOneShot restarted;
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(restarted.StartThread());
            ASSERT_TRUE(WaitUntil([&] { return !restarted.IsRunning(); }));
        }
    }
    for (int i = 0; i < 100; ++i) {
        // Has no Join of its own, so releasing the ended thread is left to the base class. That is
        // sound here because ThreadEntry touches no members and the thread has ended before the
        // object is destroyed.
        class cBare : public cThread {
        protected:
            void* ThreadEntry() override { return nullptr; }
        } t;
        ASSERT_TRUE(t.StartThread());
        ASSERT_TRUE(WaitUntil([&] { return !t.IsRunning(); }));
    }
    // 200 threads have run, so keeping every stack would add at least 200 mappings; the limit of
    // 50 leaves room for unrelated growth.
    EXPECT_LT(MappingCount() - before, 50);
}

TEST(Thread, DestructorStopsAndJoinsARunningThread)
{
    // These flags live outside the thread object so they can be read after it is destroyed.
    std::atomic<bool> entered{false};
    std::atomic<bool> ended{false};
    std::atomic<bool> endedBeforeBase{false};
    class cPolling : public cThread {
    public:
        cPolling(std::atomic<bool>& entered, std::atomic<bool>& ended, std::atomic<bool>& endedBeforeBase)
            : mEntered(entered), mEnded(ended), mEndedBeforeBase(endedBeforeBase)
        {
        }
        // The thread runs this class's code: it is stopped and joined while this
        // class still exists, and the base destructor finds it ended.
        ~cPolling() override
        {
            StopASAP();
            Join();
            // Evaluated in the derived destructor's body, thus before the base destructor starts.
            mEndedBeforeBase = !IsRunning() && mEnded.load();
        }

    protected:
        void* ThreadEntry() override
        {
            mEntered = true;
            while (!NeedStopASAP())
                nOS::SleepMilliSeconds(1);
            mEnded = true;
            return nullptr;
        }
        std::atomic<bool>& mEntered;
        std::atomic<bool>& mEnded;
        std::atomic<bool>& mEndedBeforeBase;
    };
    {
        cPolling t(entered, ended, endedBeforeBase);
        ASSERT_TRUE(t.StartThread());
        // Without this wait the destructor could ask for the stop before ThreadEntry had begun,
        // and no running thread would be tested.
        ASSERT_TRUE(WaitUntil([&] { return entered.load(); }));
    }
    EXPECT_TRUE(ended.load()) << "destruction waited for the thread to end";
    EXPECT_TRUE(endedBeforeBase.load()) << "the thread ended before its class was destroyed";
}

TEST(Thread, ThreadLockIsTheObjectsOwn)
{
    cLooper a, b;
    EXPECT_NE(&a.ThreadLock(), &b.ThreadLock());
    // Held while another thread takes b's lock. If both objects shared one lock, that thread would
    // block and other.join() would not return.
    a.ThreadLock().Lock();
    std::atomic<bool> got{false};
    std::thread other([&] {
        b.ThreadLock().Lock();  // another object's lock is free
        got = true;
        b.ThreadLock().Unlock();
    });
    other.join();
    a.ThreadLock().Unlock();
    EXPECT_TRUE(got.load());
}
