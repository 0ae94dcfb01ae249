#include "core/parallelprocess.h"

#include "core/cpuinfo.h"

#include <pthread.h>

#include <atomic>

namespace nOS {

namespace {

constexpr int kMaxSlices = 32;

struct cSlice {
    bool created = false;  // a thread was created and not yet joined
    pthread_t handle{};
    int first = 0;
    int last = 0;
    cParallelProcess* process = nullptr;
};

// Set while a run uses the worker threads and the slice table.
std::atomic<bool> sgBusy{false};
cSlice sgThreads[kMaxSlices];

// Joins the started workers and frees the table, also when a slice run on the caller throws.
class cRunGuard {
public:
    ~cRunGuard()
    {
        for (int k = 0; k < mSlices; ++k) {
            if (sgThreads[k].created) {
                pthread_join(sgThreads[k].handle, nullptr);
                sgThreads[k].created = false;
            }
        }
        sgBusy.store(false);
    }
    int mSlices = 0;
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
    guard.mSlices = slices;

    // Slice k starts at first + floor(k * count / slices); each ends where the next begins,
    // so the slices cover the range exactly once.
    for (int k = 0; k < slices; ++k) {
        cSlice& s = sgThreads[k];
        s.first = static_cast<int>(first + k * count / slices);
        s.last = static_cast<int>(first + (k + 1) * count / slices - 1);
        s.process = this;
        s.created = false;
    }
    for (int k = 0; k < slices - 1; ++k) {
        cSlice& s = sgThreads[k];
        if (pthread_create(&s.handle, nullptr, RunThread, &s) == 0)
            s.created = true;
        else
            Run(s.first, s.last);
    }
    const cSlice& tail = sgThreads[slices - 1];
    Run(tail.first, tail.last);
}

} // namespace nOS
