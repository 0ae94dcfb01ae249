// Items worked on threads of their own while the thread that made the run takes
// them in their order: frames read from a source one after the other, prepared
// and written at once, and put in place in order.
//
// Each item's work has two parts: the first runs for one item at a time, in the
// items' order (a source that reads forward, under the locks of the model); the
// second for several items at once. Item i is worked in slot i % window and is
// begun only once the item `window` places back was taken and released, so that
// at most `window` items are worked or wait to be taken at once. The threads are
// as many as the slots, at most the processors in use; with one slot, or one
// processor, or when no thread can be started, there are none: Take works the
// item on the taking thread. The row work within an item keeps the parallel
// runner (core/parallelprocess.h), which the run does not hold.
#pragma once

#include <memory>

class cOrderedRun {
public:
    struct cWork {
        void (*first)(void* data, int item, int slot) = nullptr;
        void (*second)(void* data, int item, int slot) = nullptr;
        void* data = nullptr;
    };
    // The slots: at most this many, the processors in use and one more at the most.
    static constexpr int kMaxWindow = 33;

    // Items 0 ... count - 1 in window slots (held to 1 ... kMaxWindow).
    cOrderedRun(int count, int window, cWork const& work);
    // Stops the run.
    ~cOrderedRun();
    cOrderedRun(cOrderedRun const&) = delete;
    cOrderedRun& operator=(cOrderedRun const&) = delete;

    int Window() const;
    // The threads working the items (0: Take works them).
    int Threads() const;
    // The next item in order (the one after the last released) once it is
    // worked; meanwhile wait(data) is called about every nRunPoll::kIntervalMs,
    // and when it answers false the run stops. Whether the item was worked (not
    // after a stop).
    bool Take(int item, bool (*wait)(void* data), void* data);
    // The item taken last is done with: its slot takes the item a window on.
    void Release(int item);
    // No item begins any more; returns once those under way have ended.
    void Stop();

private:
    class cImp;
    std::unique_ptr<cImp> mImp;
};
