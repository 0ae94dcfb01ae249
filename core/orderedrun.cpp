/*
 * Worker threads draw item numbers from one counter, pass a turn along for the first part, run the
 * second side by side and note the finished item in its slot. The taking thread waits for that
 * note and then releases the item, which frees the slot for the item one window on. The counters
 * and the stop flag are shared under mLock, and one condition variable announces their changes.
 * The caller goes Take(0), Release(0), Take(1) and so on.
 */
#include "core/orderedrun.h"

#include "core/cpuinfo.h"
#include "core/runpollhooks.h"
#include "core/thread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

class cOrderedRun::cImp {
public:
    cImp(int count, int window, cWork const& work)
        : mCount(std::max(count, 0)), mWindow(std::clamp(window, 1, kMaxWindow)), mWork(work),
          mDone(std::size_t(mWindow), -1)
    {
        int const threads = std::min({mWindow, nOS::nCPUInfo::ProcessorCount(), mCount});
        if (mWindow < 2 || threads < 2)
            return;
        for (int k = 0; k < threads; ++k) {
            auto worker = std::make_unique<cWorker>(this);
            if (!worker->StartThread())
                break;
            mThreads.push_back(std::move(worker));
        }
    }

    ~cImp() { Stop(); }

    void Stop()
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            // Set under the lock, so that a worker between its test and its sleep cannot miss the
            // wake-up.
            mStopped = true;
        }
        mChange.notify_all();
        // Each thread ends once the item it works is done.
        for (auto& thread : mThreads)
            thread->Join();
    }

    bool Take(int item, bool (*wait)(void*), void* data)
    {
        if (item < 0 || item >= mCount || item != mReleased)
            return false;
        int const slot = item % mWindow;
        if (mThreads.empty()) {
            if (mStopped)
                return false;
            if (mWork.first)
                mWork.first(mWork.data, item, slot);
            if (mWork.second)
                mWork.second(mWork.data, item, slot);
            return true;
        }
        std::unique_lock<std::mutex> lock(mLock);
        auto const period = std::chrono::milliseconds(nRunPoll::kIntervalMs);
        while (!mStopped && mDone[std::size_t(slot)] != item) {
            if (mChange.wait_for(lock, period, [&] { return mStopped || mDone[std::size_t(slot)] == item; }))
                break;
            if (!wait)
                continue;
            // Unlocked, so that the workers can go on while wait runs; a false answer stops the
            // run even when the item was finished meanwhile.
            lock.unlock();
            bool const goOn = wait(data);
            lock.lock();
            if (!goOn)
                mStopped = true;
        }
        // A stop wins over a finished item. The workers are woken here but not joined, so one may
        // still be in its work until Stop returns.
        if (mStopped) {
            lock.unlock();
            mChange.notify_all();
            return false;
        }
        return true;
    }

    void Release(int item)
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            if (item != mReleased)
                return;
            mReleased = item + 1;
        }
        mChange.notify_all();
    }

    int Window() const { return mWindow; }
    int Threads() const { return int(mThreads.size()); }

private:
    class cWorker : public nOS::cThread {
    public:
        explicit cWorker(cImp* run) : mRun(run) {}
        // Joined here, while mRun and the override that the thread uses still exist.
        ~cWorker() override { Join(); }

    protected:
        void* ThreadEntry() override
        {
            mRun->Work();
            return nullptr;
        }

    private:
        cImp* mRun;
    };

    // A thread's loop: the next item, once its slot is free; its first part in
    // turn, its second at once.
    void Work()
    {
        for (;;) {
            int item;
            {
                std::unique_lock<std::mutex> lock(mLock);
                if (mStopped || mNext >= mCount)
                    return;
                item = mNext++;
                // With a window of 4 and nothing released, item 4 waits here until Release(0)
                // makes 4 < 1 + 4 true.
                mChange.wait(lock, [&] { return mStopped || item < mReleased + mWindow; });
                if (mStopped)
                    return;
                // The turn, not mLock, keeps the first parts apart, so a long one does not hold up
                // Take or Release.
                mChange.wait(lock, [&] { return mStopped || mTurn == item; });
                if (mStopped)
                    return;
            }
            int const slot = item % mWindow;
            if (mWork.first)
                mWork.first(mWork.data, item, slot);
            {
                std::lock_guard<std::mutex> guard(mLock);
                mTurn = item + 1;
            }
            mChange.notify_all();
            if (mWork.second)
                mWork.second(mWork.data, item, slot);
            {
                std::lock_guard<std::mutex> guard(mLock);
                // The item number tells a fresh result from an old one: while Take waits for item
                // 6 in a window of 4, slot 2 may still hold 2.
                mDone[std::size_t(slot)] = item;
            }
            mChange.notify_all();
        }
    }

    int const mCount;
    int const mWindow;
    // A copy, but what its data points at must outlive the threads.
    cWork const mWork;
    std::mutex mLock;
    std::condition_variable mChange;
    // The item each slot last finished; the next item handed out, the next one
    // whose first part may run, the items released.
    std::vector<int> mDone;
    int mNext = 0;
    int mTurn = 0;
    int mReleased = 0;
    bool mStopped = false;
    std::vector<std::unique_ptr<cWorker>> mThreads;
};

cOrderedRun::cOrderedRun(int count, int window, cWork const& work) : mImp(std::make_unique<cImp>(count, window, work)) {}

// Defaulted here because unique_ptr needs the whole of cImp to delete it.
cOrderedRun::~cOrderedRun() = default;

int cOrderedRun::Window() const
{
    return mImp->Window();
}

int cOrderedRun::Threads() const
{
    return mImp->Threads();
}

bool cOrderedRun::Take(int item, bool (*wait)(void*), void* data)
{
    return mImp->Take(item, wait, data);
}

void cOrderedRun::Release(int item)
{
    mImp->Release(item);
}

void cOrderedRun::Stop()
{
    mImp->Stop();
}
