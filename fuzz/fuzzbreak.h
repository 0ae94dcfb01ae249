// The user's break for harnesses whose work, as in the program, only that
// break bounds (a long particle re-simulation): the flags watched are raised
// once the input has run for its budget, so that one input stays well inside
// the harness's timeout.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class cFuzzBreak {
public:
    explicit cFuzzBreak(std::chrono::milliseconds budget)
        : mDeadline(std::chrono::steady_clock::now() + budget), mThread([this] { Wait(); })
    {
        Watch(&flag);
    }
    ~cFuzzBreak()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mEnd = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    cFuzzBreak(cFuzzBreak const&) = delete;
    cFuzzBreak& operator=(cFuzzBreak const&) = delete;

    // Raised when the budget is spent, at once when it already is.
    void Watch(std::atomic<bool>* watched)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mSpent)
            watched->store(true);
        else
            mWatched.push_back(watched);
    }
    void Unwatch(std::atomic<bool>* watched)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mWatched.erase(std::remove(mWatched.begin(), mWatched.end(), watched), mWatched.end());
    }

    // Watched from the start.
    std::atomic<bool> flag{false};

private:
    void Wait()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        if (mWake.wait_until(lock, mDeadline, [this] { return mEnd; }))
            return;
        mSpent = true;
        for (std::atomic<bool>* watched : mWatched)
            watched->store(true);
        mWatched.clear();
    }

    std::chrono::steady_clock::time_point const mDeadline;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::vector<std::atomic<bool>*> mWatched;
    bool mEnd = false;
    bool mSpent = false;
    std::thread mThread;
};
