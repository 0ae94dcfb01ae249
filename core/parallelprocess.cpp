#include "core/parallelprocess.h"

#include "core/cpuinfo.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

namespace nOS {

namespace {

constexpr int kMaxSlices = 32;

struct cSlice {
    int first = 0;
    int last = 0;
    cParallelProcess* process = nullptr;
};

// Set while a run uses the worker threads and the slice table.
std::atomic<bool> sgBusy{false};
cSlice sgThreads[kMaxSlices];

// Worker threads kept from run to run: worker k runs slice k of each run it is
// given. Made on first use and never destroyed, so that workers waiting at exit
// hold nothing that is torn down under them.
struct cPool {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    int workers = 0;          // threads started
    uint64_t generation = 0;  // one more at every run handed out
    int assigned = 0;         // workers 0..assigned-1 take part in this run
    int pending = 0;          // of those, the ones not finished yet
    pid_t owner = 0;          // the process whose threads these are
};

cPool* sgPool = nullptr;

void WorkerLoop(cPool* pool, int index)
{
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(pool->mutex);
    for (;;) {
        pool->wake.wait(lock, [&] { return pool->generation != seen; });
        seen = pool->generation;
        if (index >= pool->assigned)
            continue;
        lock.unlock();
        RunThread(&sgThreads[index]);
        lock.lock();
        if (--pool->pending == 0)
            pool->done.notify_all();
    }
}

// A forked child has none of its parent's workers (and no run of its own going
// on): it leaves the parent's pool alone and starts one of its own.
void ForgetPoolOfParent()
{
    if (sgPool && sgPool->owner != getpid()) {
        sgPool = nullptr;
        sgBusy.store(false);
    }
}

// Starts workers until there are wanted of them; answers how many there are.
int EnsureWorkers(int wanted)
{
    if (!sgPool) {
        sgPool = new cPool;
        sgPool->owner = getpid();
    }
    cPool* pool = sgPool;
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

// Waits for the workers of the run and frees the table, also when a slice run on
// the caller throws.
class cRunGuard {
public:
    ~cRunGuard()
    {
        if (mWorkers > 0) {
            std::unique_lock<std::mutex> lock(sgPool->mutex);
            sgPool->done.wait(lock, [] { return sgPool->pending == 0; });
        }
        sgBusy.store(false);
    }
    int mWorkers = 0;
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

    ForgetPoolOfParent();
    bool expected = false;
    if (!sgBusy.compare_exchange_strong(expected, true)) {
        Run(first, last);
        return;
    }
    cRunGuard guard;

    const int processors = nCPUInfo::ProcessorCount();
    if (processors < 2) {
        Run(first, last);
        return;
    }

    const int64_t count = static_cast<int64_t>(last) - first + 1;
    if (count < 1)
        return;
    const int slices = count < processors ? static_cast<int>(count) : processors;

    // Slice k starts at first + floor(k * count / slices); each ends where the next begins,
    // so the slices cover the range exactly once.
    for (int k = 0; k < slices; ++k) {
        cSlice& s = sgThreads[k];
        s.first = static_cast<int>(first + k * count / slices);
        s.last = static_cast<int>(first + (k + 1) * count / slices - 1);
        s.process = this;
    }
    // Every slice but the last goes to a worker; slices no worker could be started
    // for run on the caller, before its own last slice.
    const int workers = std::min(EnsureWorkers(slices - 1), slices - 1);
    if (workers > 0) {
        std::lock_guard<std::mutex> lock(sgPool->mutex);
        sgPool->assigned = workers;
        sgPool->pending = workers;
        ++sgPool->generation;
        guard.mWorkers = workers;
        sgPool->wake.notify_all();
    }
    for (int k = workers; k < slices; ++k)
        Run(sgThreads[k].first, sgThreads[k].last);
}

} // namespace nOS
