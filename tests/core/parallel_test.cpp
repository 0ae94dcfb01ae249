/*
 * Tests how a run over an inclusive range of ints is cut into slices, which threads work on them
 * and when the run stays on its caller. The helper classes override one form of Run to log slices
 * with their threads or to count items, and the tests start them through RunMulti and read the
 * logs once it has returned. Slices run at the same time, so each helper guards its log with a
 * mutex or keeps atomic counts. The processor count, the pool of workers and the poll hooks belong
 * to the whole process: tests set a fake count before a run, and the fixture takes it back
 * afterwards.
 */
#include "core/cpuinfo.h"
#include "core/parallelprocess.h"
#include "core/runparallel.h"
#include "core/runpollhooks.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

using nOS::cParallelProcess;
using nOS::nCPUInfo::ProcessorCount;
using nOS::nCPUInfo::SetFakeProcessorCount;

namespace {

// One call of Run(first, last), both ends included, with the thread it ran on. An empty range
// handed through shows as last == first - 1.
struct Call {
    int first;
    int last;
    std::thread::id thread;
};

// Records every slice it is given.
class cSliceRecorder : public cParallelProcess {
public:
    void Apply() override {}
    // Slices arrive from several threads at once, so the push is made under the lock. Overriding
    // this form hides the other forms of Run, which the using declaration below brings back.
    void Run(int first, int last) override
    {
        std::lock_guard<std::mutex> g(mMutex);
        mCalls.push_back({first, last, std::this_thread::get_id()});
    }
    using cParallelProcess::Run;

    // Slices are logged in the order they got the lock, which differs from run to run; sorting by
    // first gives a fixed order to compare. It copies mCalls without locking, so call it only
    // after RunMulti has returned.
    std::vector<Call> Sorted()
    {
        std::vector<Call> calls = mCalls;
        std::sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) { return a.first < b.first; });
        return calls;
    }

    std::mutex mMutex;
    std::vector<Call> mCalls;
};

// Records its slices as cSliceRecorder, and holds each until `slices` of them have
// started (10 s at most): a thread that has ended its own slice may take a slice still
// waiting for its worker, so only slices that meet show that the workers run them.
class cMeetingRecorder : public cSliceRecorder {
public:
    // The number given must be the number of slices the run will really have: with a larger one
    // each slice sits out the full 10 s, with a smaller one the slices need not all meet.
    explicit cMeetingRecorder(size_t slices) : mSlices(slices) {}
    void Run(int first, int last) override
    {
        std::unique_lock<std::mutex> g(mMutex);
        mCalls.push_back({first, last, std::this_thread::get_id()});
        mMet.notify_all();
        // Waiting gives up the mutex, which lets the other slices enter and log themselves. On a
        // timeout the slice simply returns, so a lack of workers shows up in the caller's checks
        // on threads and not as a hang.
        mMet.wait_for(g, std::chrono::seconds(10), [this] { return mCalls.size() >= mSlices; });
    }
    using cParallelProcess::Run;

    size_t mSlices;
    std::condition_variable mMet;
};

// Counts how often each item of a range is handed to Run(int).
class cItemCounter : public cParallelProcess {
public:
    // The vector gets its full size here because atomics can be neither copied nor moved, so it
    // could not grow later. The range -20..979 gives 979 + 20 + 1 = 1000 counters.
    cItemCounter(int first, int last) : mBase(first), mCounts(last - first + 1) {}
    void Apply() override {}
    // Only the form for a single item is overridden, so the inherited Run(first, last) has to
    // break each slice into items. Item -20 with base -20 lands at index 0. Different slices may
    // count at once, hence the atomics.
    void Run(int item) override { ++mCounts[item - mBase]; }
    using cParallelProcess::Run;

    int mBase;
    std::vector<std::atomic<int>> mCounts;
};

class Parallel : public ::testing::Test {
protected:
    // A fake count of 0 brings back the real one; without this a test's count would carry over
    // into the tests that run after it in the same process.
    void TearDown() override { SetFakeProcessorCount(0); }
};

} // namespace

TEST_F(Parallel, ProcessorCountOverride)
{
    const int actual = nOS::nCPUInfo::SystemProcessorCount();
    // The count is capped at 32 for real processors as for fake ones, so a machine with 64 is
    // expected to answer 32.
    const int expectedActual = actual > 32 ? 32 : actual;

    // Covers both ends of the range: 64 is cut to 32, -4 is raised to 1, and 0 means no override
    // at all, not zero processors.
    const struct {
        int fake;
        int want;
    } cases[] = {{64, 32}, {32, 32}, {3, 3}, {1, 1}, {0, expectedActual}, {-4, 1}};
    for (const auto& c : cases) {
        SetFakeProcessorCount(c.fake);
        EXPECT_EQ(ProcessorCount(), c.want) << "fake " << c.fake;
    }
}

TEST_F(Parallel, TenItemsOverFourProcessors)
{
    SetFakeProcessorCount(4);
    // All four slices have to be inside Run together before any may end, so no thread can finish
    // its own slice and then take a second one. That is what makes the checks on threads below
    // dependable.
    cMeetingRecorder p(4);
    p.RunMulti(0, 9);

    const std::vector<Call> calls = p.Sorted();
    ASSERT_EQ(calls.size(), 4u);
    // Slice k starts at k * 10 / 4 rounded down: 0, 2, 5 and 7. The sizes are 2, 3, 2, 3, so the
    // remainder is spread over the run and not piled onto the last slice.
    const int want[4][2] = {{0, 1}, {2, 4}, {5, 6}, {7, 9}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(calls[k].first, want[k][0]);
        EXPECT_EQ(calls[k].last, want[k][1]);
    }
    // The last slice runs on the caller, the others on worker threads of their own.
    EXPECT_EQ(calls[3].thread, std::this_thread::get_id());
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(calls[k].thread, std::this_thread::get_id()) << "slice " << k;
    EXPECT_NE(calls[0].thread, calls[1].thread);
}

TEST_F(Parallel, SlicesCoverTheRangeExactlyOnce)
{
    const struct {
        int processors;
        int first;
        int last;
    } cases[] = {
        {4, 0, 9}, {3, 0, 99}, {8, 5, 5}, {8, 0, 2}, {32, 0, 1000}, {7, 13, 1012},
        {2, -2, 2},     // straddles zero
        {5, -103, -1},  // wholly negative
        {32, 0, 31},
    };
    for (const auto& c : cases) {
        SetFakeProcessorCount(c.processors);
        cSliceRecorder p;
        p.RunMulti(c.first, c.last);
        const std::vector<Call> calls = p.Sorted();

        const int count = c.last - c.first + 1;
        // There are no more slices than items: 8 processors over 0..2 make 3 slices of one item,
        // and 8 over 5..5 make a single one.
        const size_t slices = static_cast<size_t>(std::min(c.processors, count));
        SCOPED_TRACE(testing::Message() << c.processors << " processors, " << c.first << ".." << c.last);
        ASSERT_EQ(calls.size(), slices);
        // Walks the sorted slices, each of which must begin right after the one before. For 0..9
        // on four processors next goes 0, 2, 5, 7, 10 and ends at last + 1; a gap or an overlap
        // breaks the chain.
        int next = c.first;
        for (const Call& call : calls) {
            EXPECT_EQ(call.first, next);
            EXPECT_LE(call.first, call.last);
            next = call.last + 1;
        }
        EXPECT_EQ(next, c.last + 1);
        EXPECT_EQ(calls.back().thread, std::this_thread::get_id());
    }
}

TEST_F(Parallel, SingleProcessorAndEmptyRanges)
{
    // The empty range 10..9 is treated in two ways: with one processor it is passed on to Run as
    // it stands, so an override must cope with last < first, while with four processors Run is not
    // called.
    const struct {
        int processors;
        int first;
        int last;
        size_t calls;  // 1 means Run(first, last) once on the caller
    } cases[] = {
        {1, 0, 9, 1},
        {1, 10, 9, 1},
        {4, 10, 9, 0},
        {4, 5, 5, 1},
    };
    for (const auto& c : cases) {
        SetFakeProcessorCount(c.processors);
        cSliceRecorder p;
        p.RunMulti(c.first, c.last);
        SCOPED_TRACE(testing::Message() << c.processors << " processors, " << c.first << ".." << c.last);
        ASSERT_EQ(p.mCalls.size(), c.calls);
        if (c.calls == 1) {
            EXPECT_EQ(p.mCalls[0].first, c.first);
            EXPECT_EQ(p.mCalls[0].last, c.last);
            EXPECT_EQ(p.mCalls[0].thread, std::this_thread::get_id());
        }
    }
}

TEST_F(Parallel, ItemsHandedOutOneAtATimeReachRunOnce)
{
    // One processor is included so that the serial path, too, is shown to hand out single items,
    // beside the runs cut into 3 and 8 slices.
    for (int processors : {1, 3, 8}) {
        SetFakeProcessorCount(processors);
        cItemCounter p(-20, 979);
        p.RunMulti(-20, 979);
        for (size_t i = 0; i < p.mCounts.size(); ++i)
            ASSERT_EQ(p.mCounts[i].load(), 1) << "item " << static_cast<int>(i) - 20 << " with " << processors;
    }
}

TEST_F(Parallel, NestedRunExecutesOnItsCallingThread)
{
    SetFakeProcessorCount(4);

    class cOuter : public cParallelProcess {
    public:
        void Apply() override {}
        void Run(int first, int last) override
        {
            // The recorder is local to the outer slice, so its calls belong to that slice alone.
            // The outer lock is taken only after the inner run has ended, which leaves the outer
            // slices free to overlap.
            cSliceRecorder inner;
            inner.RunMulti(0, 99);
            std::lock_guard<std::mutex> g(mMutex);
            for (const Call& c : inner.mCalls)
                mInner.push_back({c.first, c.last, c.thread});
            mOuterThreads.push_back(std::this_thread::get_id());
        }
        using cParallelProcess::Run;
        std::mutex mMutex;
        std::vector<Call> mInner;
        std::vector<std::thread::id> mOuterThreads;
    } outer;
    outer.RunMulti(0, 3);

    ASSERT_EQ(outer.mOuterThreads.size(), 4u);
    // Four outer slices of one item each start one inner run each. Had the inner runs been split
    // as well, there would be up to 16 entries here.
    ASSERT_EQ(outer.mInner.size(), 4u) << "every inner run is one call";
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(outer.mInner[k].first, 0);
        EXPECT_EQ(outer.mInner[k].last, 99);
        EXPECT_EQ(outer.mInner[k].thread, outer.mOuterThreads[k]);
    }
}

TEST_F(Parallel, RunFromAnotherThreadDuringARunIsSerial)
{
    SetFakeProcessorCount(2);

    // Holds its worker slices until released, so that the run stays active.
    class cBlocking : public cParallelProcess {
    public:
        void Apply() override {}
        void Run(int first, int last) override
        {
            std::unique_lock<std::mutex> l(mMutex);
            ++mEntered;
            mCv.notify_all();
            mCv.wait(l, [this] { return mRelease; });
        }
        using cParallelProcess::Run;
        std::mutex mMutex;
        std::condition_variable mCv;
        int mEntered = 0;
        bool mRelease = false;
    } blocking;

    // With two processors the range 0..1 gives two slices, one on this runner thread and one on a
    // worker, and both stay in Run until mRelease is set.
    std::thread runner([&] { blocking.RunMulti(0, 1); });
    {
        std::unique_lock<std::mutex> l(blocking.mMutex);
        // Once both slices have entered, the run is certainly under way and its worker taken, so
        // the run started next from this thread meets a busy pool.
        ASSERT_TRUE(blocking.mCv.wait_for(l, std::chrono::seconds(10), [&] { return blocking.mEntered == 2; }));
    }

    cSliceRecorder other;
    other.RunMulti(0, 49);
    ASSERT_EQ(other.mCalls.size(), 1u);
    EXPECT_EQ(other.mCalls[0].first, 0);
    EXPECT_EQ(other.mCalls[0].last, 49);
    EXPECT_EQ(other.mCalls[0].thread, std::this_thread::get_id());

    {
        std::lock_guard<std::mutex> l(blocking.mMutex);
        // Set under the mutex the slices wait with, so that a slice cannot test the flag, miss the
        // change and then sleep through the notification.
        blocking.mRelease = true;
    }
    blocking.mCv.notify_all();
    runner.join();

    // The finished run frees the workers for the next one.
    cSliceRecorder after;
    after.RunMulti(0, 49);
    EXPECT_EQ(after.mCalls.size(), 2u);
}

TEST_F(Parallel, RunsStartedAtOnceFromManyThreadsEachCoverTheirRange)
{
    SetFakeProcessorCount(3);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&failures] {
            // Each thread repeats short runs so that many of them collide, some getting the
            // workers and others finding them taken. Either way each of the 64 items must be
            // counted exactly once.
            for (int i = 0; i < 50; ++i) {
                cItemCounter p(0, 63);
                p.RunMulti(0, 63);
                for (auto& c : p.mCounts)
                    if (c.load() != 1)
                        ++failures;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(Parallel, SliceThatThrowsStillEndsTheRun)
{
    SetFakeProcessorCount(2);
    class cThrowing : public cParallelProcess {
    public:
        void Apply() override {}
        void Run(int first, int last) override
        {
            // Two processors cut 0..9 into 0..4 and 5..9, so only the second slice throws; the
            // other one sets the flag.
            if (first == 5)
                throw std::runtime_error("slice failed");
            mRanWorker = true;
        }
        using cParallelProcess::Run;
        std::atomic<bool> mRanWorker{false};
    } p;
    EXPECT_THROW(p.RunMulti(0, 9), std::runtime_error);  // the caller's slice is 5-9
    // The flag is read as soon as the exception has arrived, so RunMulti must not let it out
    // before the worker's slice is done. The worker is still using p until then.
    EXPECT_TRUE(p.mRanWorker.load());

    cSliceRecorder next;
    next.RunMulti(0, 9);
    EXPECT_EQ(next.mCalls.size(), 2u) << "a failed run must not leave the workers marked busy";
}

TEST_F(Parallel, AForkedChildRunsOnWorkersOfItsOwn)
{
    // Every worker the pool can hold exists now and has run, also those an earlier
    // run started for more processors: none is still starting (a thread start may
    // hold a lock of the allocator, which a child would then wait for).
    SetFakeProcessorCount(32);
    cMeetingRecorder warm(32);
    // 32 items on 32 processors are 32 slices of one item, and they must all meet, so 32 threads
    // are in use at once: the caller and 31 workers.
    warm.RunMulti(0, 31);
    ASSERT_EQ(warm.mCalls.size(), 32u);
    SetFakeProcessorCount(4);

    // fork copies only the calling thread. The child inherits the pool's memory but none of its
    // worker threads, so it has to start its own.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        alarm(10);  // a run waiting on the parent's workers would hang
        cMeetingRecorder p(4);
        p.RunMulti(0, 9);
        const std::vector<Call> calls = p.Sorted();
        // The size is tested first because the indexing after it relies on four entries. The child
        // answers through its exit status, and _exit ends it without running the parent's exit
        // handlers or the remaining tests.
        bool ok = calls.size() == 4 && calls[0].first == 0 && calls[3].last == 9;
        for (int k = 0; ok && k < 3; ++k)
            ok = calls[k].thread != calls[3].thread;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // If the alarm goes off, SIGALRM ends the child, WIFEXITED is false and the signal's number is
    // printed.
    EXPECT_TRUE(WIFEXITED(status)) << "child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace {

// Several threads start runs at the same moment; answers the number of items not run
// exactly once.
int RunTogether(int threads, int runs)
{
    std::atomic<int> failures{0};
    std::atomic<int> ready{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            ready.fetch_add(1);
            // Each thread spins until all have arrived, so that their first calls of RunMulti fall
            // as close together as possible.
            while (ready.load() < threads)
                std::this_thread::yield();
            for (int i = 0; i < runs; ++i) {
                cItemCounter p(0, 63);
                p.RunMulti(0, 63);
                for (auto& c : p.mCounts)
                    if (c.load() != 1)
                        failures.fetch_add(1);
            }
        });
    }
    for (std::thread& t : pool)
        t.join();
    return failures.load();
}

} // namespace

// The first runs of a process, started at once from many threads, share one set of
// workers (run under ThreadSanitizer by hand): in this process and in fresh children,
// which start with no workers at all.
TEST_F(Parallel, ConcurrentFirstRunsShareOneSetOfWorkers)
{
    SetFakeProcessorCount(4);
    EXPECT_EQ(RunTogether(6, 30), 0);
    // The children are forked one after another, when the threads of RunTogether have been joined.
    // Each gives the race for the first start of the workers another chance to occur.
    for (int round = 0; round < 8; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            alarm(20);
            _exit(RunTogether(6, 30) == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "round " << round << " ended by signal "
                                       << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round;
    }
}

TEST_F(Parallel, WorkersAsleepWakeForTheNextRun)
{
    // Between the runs the workers fall asleep; every run still uses them all.
    SetFakeProcessorCount(4);
    for (int i = 0; i < 3; ++i) {
        cMeetingRecorder p(4);
        p.RunMulti(0, 99);
        const std::vector<Call> calls = p.Sorted();
        ASSERT_EQ(calls.size(), 4u);
        for (int k = 0; k < 3; ++k)
            EXPECT_NE(calls[k].thread, std::this_thread::get_id()) << "run " << i << " slice " << k;
        // A pause between runs gives the workers time to go to sleep; runs in close succession
        // could find them still awake and would not test the waking.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

namespace {

struct BandLog {
    std::mutex mutex;
    std::vector<std::tuple<void*, int, int>> bands;
};

// Called from several threads at once, hence the lock around the shared log. The runner pointer is
// kept so that the test can compare it with the object that made the call.
int LogBand(void* runner, int first, int last, void* data)
{
    BandLog* log = static_cast<BandLog*>(data);
    std::lock_guard<std::mutex> g(log->mutex);
    log->bands.emplace_back(runner, first, last);
    return 1;
}

} // namespace

TEST_F(Parallel, RunParallelCallsTheFunctionWithItselfAndTheData)
{
    SetFakeProcessorCount(3);
    BandLog log;
    cRunParallel run(LogBand, 0, 29, &log);
    // Here Apply starts the run over the range given to the constructor. The log is read right
    // after without its lock, so all bands must have ended when it returns.
    run.Apply();

    ASSERT_EQ(log.bands.size(), 3u);
    std::sort(log.bands.begin(), log.bands.end(),
              [](const auto& a, const auto& b) { return std::get<1>(a) < std::get<1>(b); });
    const int want[3][2] = {{0, 9}, {10, 19}, {20, 29}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(std::get<0>(log.bands[k]), static_cast<void*>(&run));
        EXPECT_EQ(std::get<1>(log.bands[k]), want[k][0]);
        EXPECT_EQ(std::get<2>(log.bands[k]), want[k][1]);
    }
}

namespace {

// Records its slices and sleeps in each.
class cSleepySlices : public cSliceRecorder {
public:
    // The slice is logged first, and the recorder's lock is released before the sleep, so the
    // slices sleep side by side and a run lasts about 350 ms whether it has one slice or four.
    void Run(int first, int last) override
    {
        cSliceRecorder::Run(first, last);
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
    }
    using cParallelProcess::Run;
};

// The hooks below capture nothing, so what they share with the test is kept here. Atomics are
// needed because a hook may be called on a thread other than the polling one.
std::atomic<std::thread::id> sgPoller{};
std::atomic<int> sgPolls{0};
std::atomic<int> sgPollsElsewhere{0};

} // namespace

TEST_F(Parallel, APollingCallerHandsEverySliceToTheWorkersAndPollsWhileItWaits)
{
    sgPoller = std::this_thread::get_id();
    cRunPollHooks hooks;
    hooks.wanted = [] { return std::this_thread::get_id() == sgPoller.load(); };
    // The thread that polls chooses the counter. sgPollsElsewhere is not reset between cases, so a
    // single poll on a wrong thread anywhere in the test shows at its end.
    hooks.poll = [] { ++(std::this_thread::get_id() == sgPoller.load() ? sgPolls : sgPollsElsewhere); };
    SetRunPollHooks(hooks);
    // With one processor the only slice still goes to a worker, unlike a run without polling,
    // because the caller must be free to poll.
    const struct {
        int processors;
        std::vector<std::pair<int, int>> slices;
    } cases[] = {
        {1, {{0, 9}}},
        {4, {{0, 1}, {2, 4}, {5, 6}, {7, 9}}},
    };
    for (const auto& c : cases) {
        SetFakeProcessorCount(c.processors);
        sgPolls = 0;
        cSleepySlices p;
        const auto start = std::chrono::steady_clock::now();
        p.RunMulti(0, 9);
        const auto spent = std::chrono::steady_clock::now() - start;
        const std::vector<Call> calls = p.Sorted();
        ASSERT_EQ(calls.size(), c.slices.size()) << c.processors;
        for (size_t k = 0; k < calls.size(); ++k) {
            EXPECT_EQ(calls[k].first, c.slices[k].first) << c.processors;
            EXPECT_EQ(calls[k].last, c.slices[k].second) << c.processors;
            EXPECT_NE(calls[k].thread, std::this_thread::get_id()) << c.processors;
        }
        // About every 100 ms, never more often.
        EXPECT_GE(sgPolls.load(), 2) << c.processors;
        // The division drops the fraction: a run of 353 ms gives 3, plus 1 allows 4 polls.
        // Measuring the time really spent keeps the bound right on a slow machine.
        EXPECT_LE(sgPolls.load(), spent / std::chrono::milliseconds(100) + 1) << c.processors;
    }
    // A run started on another thread works as ever: its last slice on that thread, no poll.
    SetFakeProcessorCount(4);
    // wanted answers false on this thread, so the run keeps its usual form, with the last slice on
    // the thread that started it.
    std::thread other([] {
        cSleepySlices p;
        p.RunMulti(0, 9);
        EXPECT_EQ(p.Sorted().back().thread, std::this_thread::get_id());
    });
    other.join();
    EXPECT_EQ(sgPollsElsewhere.load(), 0);
    // Hooks set to their defaults end the polling for the process; otherwise later runs on this
    // thread would still hand their last slice to a worker.
    SetRunPollHooks(cRunPollHooks());
}
