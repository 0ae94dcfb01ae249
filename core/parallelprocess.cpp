#include "core/parallelprocess.h"

#include "core/cpuinfo.h"
#include "core/runpollhooks.h"

#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

#include <time.h>

namespace nOS {

namespace {

constexpr int kMaxSlices = 32;

// A slice of the run going on. `claim` is 2g while slice k of run g waits for a thread
// and 2g + 1 once one took it: the worker it belongs to, or a thread (the caller or
// another worker) that found it waiting after its own slice. first, last and process
// are written before the claim word is opened, and read only by the thread that took it.
struct alignas(64) cSlice {
    int first = 0;
    int last = 0;
    cParallelProcess* process = nullptr;
    std::atomic<std::uint64_t> claim{1};
};

// Set while a run uses the worker threads and the slice table.
std::atomic<bool> sgBusy{false};
cSlice sgThreads[kMaxSlices];

// How long a worker or a waiting caller polls before it sleeps: short enough to cost
// little when nothing follows, long enough to catch the next row job of a frame. After
// the first part it yields between polls, so that on a busy machine the threads it
// waits for get the processor.
constexpr auto kSpinHot = std::chrono::microseconds(5);
constexpr auto kSpin = std::chrono::microseconds(50);

inline void Relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

void FutexWait(std::atomic<std::uint32_t>* word, std::uint32_t expected)
{
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

// As FutexWait, returning after ms milliseconds at the latest.
void FutexWaitMs(std::atomic<std::uint32_t>* word, std::uint32_t expected, int ms)
{
    timespec timeout{ms / 1000, long(ms % 1000) * 1000000L};
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), FUTEX_WAIT_PRIVATE, expected, &timeout, nullptr, 0);
}

void FutexWake(std::atomic<std::uint32_t>* word)
{
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

// Polls until ready() holds or the spin time is over; answers ready().
template <class Ready>
bool Spin(Ready ready)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (ready())
                return true;
            Relax();
        }
        const auto spent = std::chrono::steady_clock::now() - start;
        if (spent >= kSpin)
            return ready();
        if (spent >= kSpinHot)
            std::this_thread::yield();
    }
}

constexpr std::uint32_t kSleeping = 1; // low bit of a word: its waiter is (about to be) asleep

// Worker threads kept from run to run: worker k runs slice k of each run it is given,
// unless another thread took it first; then each takes the slices still waiting. Each
// waits on a word of its own, which the caller raises by 2 to hand it a slice (the
// low bit tells that the worker sleeps on it). Sleeping workers are woken as a tree: the
// caller wakes workers 0 and 1, worker k wakes 2k + 2 and 2k + 3, so that no thread makes
// more than two wake calls. The workers count themselves out of `remaining`, whose top
// bit tells that the caller sleeps on it. Made by the first run that uses workers and
// never destroyed, so that workers waiting at exit hold nothing torn down under them.
struct cPool {
    struct alignas(64) cWorker {
        std::atomic<std::uint32_t> go{0};
    };
    cWorker worker[kMaxSlices];
    alignas(64) std::atomic<std::uint32_t> remaining{0};
    // The run going on: its number times 64 plus its worker slices (at most 32); stored
    // after the slices, before the words are raised.
    std::atomic<std::uint64_t> run{0};
    int workers = 0; // threads started; changed only by the run that holds sgBusy
};

constexpr std::uint32_t kCallerSleeping = 0x80000000u;

// Published once by the run that holds sgBusy; cleared in a forked child, which has none
// of its parent's threads.
std::atomic<cPool*> sgPool{nullptr};
// In a forked child, the pool its parent had when it forked: never used again, but held,
// so that a child that ends normally has lost nothing of it.
cPool* sgParentPool = nullptr;

// Wakes worker k when it sleeps. Its word has been raised already, so it cannot start to
// sleep after this looked.
void Wake(cPool* pool, int k)
{
    std::atomic<std::uint32_t>& go = pool->worker[k].go;
    if (go.load(std::memory_order_acquire) & kSleeping)
        FutexWake(&go);
}

// Runs slice k of run `run` when it still waits for a thread. A worker counts it out of
// `remaining` waking the caller when it sleeps on the last; the caller, which is the one
// that waits, only counts it.
void Take(cPool* pool, int k, std::uint64_t run, bool worker)
{
    std::atomic<std::uint64_t>& claim = sgThreads[k].claim;
    std::uint64_t open = 2 * run;
    if (claim.load(std::memory_order_relaxed) != open ||
        !claim.compare_exchange_strong(open, open + 1, std::memory_order_acquire, std::memory_order_relaxed))
        return;
    // Counted out also when the slice throws on the caller.
    struct cDone {
        cPool* pool;
        bool worker;
        ~cDone()
        {
            const std::uint32_t before = pool->remaining.fetch_sub(1, std::memory_order_acq_rel);
            if (worker && before == (kCallerSleeping | 1))
                FutexWake(&pool->remaining);
        }
    } done{pool, worker};
    RunThread(&sgThreads[k]);
}

void WorkerLoop(cPool* pool, int index)
{
    std::atomic<std::uint32_t>& go = pool->worker[index].go;
    std::uint32_t seen = 0;
    for (;;) {
        if (!Spin([&] { return (go.load(std::memory_order_acquire) & ~kSleeping) != seen; })) {
            std::uint32_t expected = seen;
            if (go.compare_exchange_strong(expected, seen | kSleeping, std::memory_order_acq_rel) ||
                expected == (seen | kSleeping))
                FutexWait(&go, seen | kSleeping);
        }
        const std::uint32_t now = go.load(std::memory_order_acquire);
        if ((now & ~kSleeping) == seen)
            continue; // woken without a slice
        seen = now & ~kSleeping;
        if (now & kSleeping)
            go.fetch_and(~kSleeping, std::memory_order_relaxed);
        const std::uint64_t run = pool->run.load(std::memory_order_acquire);
        const int active = int(run & 63);
        for (int child = 2 * index + 2; child < 2 * index + 4 && child < active; ++child)
            Wake(pool, child);
        if (index < active)
            Take(pool, index, run >> 6, true);
        for (int k = active - 1; k >= 0; --k)
            Take(pool, k, run >> 6, true);
    }
}

void ForgetPoolInChild()
{
    if (cPool* const parent = sgPool.load(std::memory_order_relaxed))
        sgParentPool = parent;
    sgPool.store(nullptr, std::memory_order_relaxed);
    sgBusy.store(false, std::memory_order_relaxed);
}

// Called while holding sgBusy: the pool, made on first use.
cPool* Pool()
{
    cPool* pool = sgPool.load(std::memory_order_acquire);
    if (!pool) {
        static std::once_flag atfork;
        std::call_once(atfork, [] { pthread_atfork(nullptr, nullptr, ForgetPoolInChild); });
        pool = new cPool;
        sgPool.store(pool, std::memory_order_release);
    }
    return pool;
}

// Starts workers until there are `wanted` of them; answers how many there are.
int EnsureWorkers(cPool* pool, int wanted)
{
    while (pool->workers < wanted) {
        try {
            std::thread(WorkerLoop, pool, pool->workers).detach();
        } catch (std::system_error const&) {
            break;
        }
        ++pool->workers;
    }
    return pool->workers;
}

// Hands slices 0 .. workers - 1 to their workers; answers the number of the run. The words are raised from the last
// down, so that a worker that starts at once finds the words of the workers it wakes
// raised already.
// The number of the run, for the claims of its slices.
std::uint64_t Start(cPool* pool, int workers)
{
    const std::uint64_t run = (pool->run.load(std::memory_order_relaxed) >> 6) + 1;
    for (int k = 0; k < workers; ++k)
        sgThreads[k].claim.store(2 * run, std::memory_order_release);
    pool->remaining.store(static_cast<std::uint32_t>(workers), std::memory_order_relaxed);
    pool->run.store(run << 6 | std::uint64_t(workers), std::memory_order_release);
    for (int k = workers - 1; k >= 0; --k)
        pool->worker[k].go.fetch_add(2, std::memory_order_acq_rel);
    for (int k = 0; k < 2 && k < workers; ++k)
        Wake(pool, k);
    return run;
}

// Waits for the workers of the run and frees the table, also when a slice run on the
// caller throws. A polling caller wakes for its polls while it waits.
class cRunGuard {
public:
    ~cRunGuard()
    {
        if (mPool) {
            std::atomic<std::uint32_t>& remaining = mPool->remaining;
            if (!Spin([&] { return (remaining.load(std::memory_order_acquire) & ~kCallerSleeping) == 0; })) {
                for (;;) {
                    std::uint32_t left = remaining.load(std::memory_order_acquire);
                    if ((left & ~kCallerSleeping) == 0)
                        break;
                    if (!(left & kCallerSleeping) &&
                        !remaining.compare_exchange_strong(left, left | kCallerSleeping, std::memory_order_acq_rel))
                        continue;
                    if (!mPoll) {
                        FutexWait(&remaining, left | kCallerSleeping);
                    } else if (int const ms = nRunPoll::MsUntilDue(); ms > 0) {
                        FutexWaitMs(&remaining, left | kCallerSleeping, ms);
                    } else {
                        nRunPoll::PollIfDue();
                    }
                }
            }
        }
        sgBusy.store(false, std::memory_order_release);
    }
    cPool* mPool = nullptr;
    bool mPoll = false;
};

} // namespace

void* RunThread(void* slice)
{
    cSlice* s = static_cast<cSlice*>(slice);
    s->process->Run(s->first, s->last);
    return nullptr;
}

void cParallelProcess::Run(int first, int last)
{
    for (;;) {
        int64_t item;
        mLock.Lock();
        item = mNext++;
        mLock.Unlock();
        if (item > mLast)
            break;
        Run(static_cast<int>(item));
    }
}

void cParallelProcess::Run(int item)
{
}

void cParallelProcess::RunMulti(int first, int last)
{
    mNext = first;
    mFirst = first;
    mLast = last;

    bool expected = false;
    if (!sgBusy.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
        Run(first, last);
        return;
    }
    cRunGuard guard;

    // A thread that polls (the interface thread, for the user's stop) hands every slice
    // to the workers, one at least, and polls while it waits for them.
    const bool poll = nRunPoll::Wanted();
    const int processors = nCPUInfo::ProcessorCount();
    const int64_t count = static_cast<int64_t>(last) - first + 1;
    if (processors < 2 && (!poll || count < 1)) {
        Run(first, last);
        return;
    }
    if (count < 1)
        return;
    const int slices = count < processors ? static_cast<int>(count) : std::max(processors, 1);
    if (poll)
        nRunPoll::PollIfDue();

    // Slice k starts at first + floor(k * count / slices); each ends where the next begins,
    // so the slices cover the range exactly once.
    for (int k = 0; k < slices; ++k) {
        cSlice& s = sgThreads[k];
        s.first = static_cast<int>(first + k * count / slices);
        s.last = static_cast<int>(first + (k + 1) * count / slices - 1);
        s.process = this;
    }
    // Every slice but the last goes to a worker (every one when polling); slices no worker
    // could be started for run on the caller, before its own last slice. Only the workers
    // the run uses are woken.
    cPool* pool = Pool();
    const int toWorkers = poll ? slices : slices - 1;
    const int workers = std::min(EnsureWorkers(pool, toWorkers), toWorkers);
    std::uint64_t run = 0;
    if (workers > 0) {
        guard.mPool = pool;
        guard.mPoll = poll;
        run = Start(pool, workers);
    }
    for (int k = workers; k < slices; ++k)
        Run(sgThreads[k].first, sgThreads[k].last);
    // Then the worker slices no worker has taken yet, the last woken first: a short run
    // ends without waiting for workers to wake, and one whose worker is held off the
    // processor does not wait for it. A polling caller takes none: it keeps to its polls.
    if (!poll)
        for (int k = workers - 1; k >= 0; --k)
            Take(pool, k, run, false);
}

} // namespace nOS
