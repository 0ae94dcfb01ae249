// A range of work items spread over the processors.
//
// A derived class overrides exactly one of the two Run operations: Run(int, int) to take
// whole slices, or Run(int) to be handed single items one at a time by the base
// Run(int, int). RunMulti(first, last) returns when every item is done.
//
// Each slice runs once: on its worker, or on a thread that has ended its own slice (the
// caller or another worker) when the worker has not started it yet, so that a short run
// does not wait for workers to wake.
//
// A thread that polls during its runs (core/runpollhooks.h) hands every slice to the
// workers, even with one processor in use, and polls while it waits for them.
//
// Only one run at a time uses worker threads: a run started while another one does (from
// inside a Run, or from another thread) executes wholly on its own calling thread.
#pragma once

#include "core/processlock.h"

#include <cstdint>

namespace nOS {

class cParallelProcess {
public:
    cParallelProcess() = default;
    virtual ~cParallelProcess() = default;
    cParallelProcess(const cParallelProcess&) = delete;
    cParallelProcess& operator=(const cParallelProcess&) = delete;

    // Starts the derived class's own run, as a rule RunMulti(0, count - 1).
    virtual void Apply() = 0;
    // One slice, first and last item inclusive. The base hands out items to Run(int).
    virtual void Run(int first, int last);
    // One item; the base does nothing.
    virtual void Run(int item);

    // Runs items first..last over the processors; returns when all are done.
    // Nothing runs when first > last, unless a single processor is in use, in which case
    // Run(first, last) is called once on the calling thread.
    void RunMulti(int first, int last);

protected:
    cProcessLock mLock;
    int64_t mNext = 0;  // next item handed out by the base Run(int, int)
    int mFirst = 0;
    int mLast = 0;
};

// Entry of a worker thread of RunMulti: runs the slice of its slice record.
void* RunThread(void* slice);

} // namespace nOS
