#include "core/thread.h"

#include "core/printf.h"
#include "core/processlock.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace nOS {

// Numbers unnamed threads; raised at every construction.
std::atomic<int> sgThreadCounter{1};

namespace {

// The thread object whose ThreadEntry runs on this thread, if any.
thread_local const cThread* tCurrentThread = nullptr;

} // namespace

class cThread::cIMP {
public:
    explicit cIMP(cThread* owner) : mOwner(owner) {}

    static void* Start(void* arg);

    cThread* mOwner;
    cProcessLock mLock;
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mJoinInProgress{false};
    std::atomic<bool> mStopRequested{false};
    // Serialises starting and joining; guards the handle and the created mark.
    std::mutex mControl;
    pthread_t mHandle{};
    bool mCreated = false;
    // Rest and Rouse.
    mutable std::mutex mRestLock;
    std::condition_variable mRestWake;
    unsigned mRousings = 0;
};

void* cThread::cIMP::Start(void* arg)
{
    cIMP* imp = static_cast<cIMP*>(arg);
    tCurrentThread = imp->mOwner;
    imp->mOwner->ThreadEntry();
    // The object may have been destroyed by ThreadEntry itself; its destructor then cleared
    // tCurrentThread and the record is gone.
    if (tCurrentThread) {
        tCurrentThread = nullptr;
        imp->mRunning.store(false);
    }
    return nullptr;
}

cThread::cThread(const cWString& name) : mImp(nullptr), mName(name)
{
    const int number = sgThreadCounter.fetch_add(1);
    if (mName.IsEmpty())
        mName = cPrintf(L"VLM:%d", number);
    mImp = new cIMP(this);
}

cThread::~cThread()
{
    if (tCurrentThread == this) {
        // Destroyed from its own thread: it cannot wait for itself.
        std::lock_guard<std::mutex> guard(mImp->mControl);
        if (mImp->mCreated)
            pthread_detach(mImp->mHandle);
        mImp->mCreated = false;
        tCurrentThread = nullptr;
    } else {
        StopASAP();
        Join();
    }
    delete mImp;
}

bool cThread::StartThread()
{
    if (tCurrentThread == this)
        return false;
    std::lock_guard<std::mutex> guard(mImp->mControl);
    if (mImp->mRunning.load())
        return false;
    if (mImp->mCreated) {
        // The earlier thread has left ThreadEntry: this only collects it.
        pthread_join(mImp->mHandle, nullptr);
        mImp->mCreated = false;
    }
    mImp->mStopRequested.store(false);
    mImp->mRunning.store(true);
    if (pthread_create(&mImp->mHandle, nullptr, cIMP::Start, mImp) != 0) {
        mImp->mRunning.store(false);
        return false;
    }
    mImp->mCreated = true;
    return true;
}

bool cThread::IsRunning() const
{
    return mImp->mRunning.load();
}

void cThread::StopASAP()
{
    if (!mImp->mRunning.load())
        return;
    mImp->mStopRequested.store(true);
    Rouse();
}

bool cThread::NeedStopASAP() const
{
    return mImp->mStopRequested.load();
}

void cThread::Join()
{
    if (tCurrentThread == this)
        return;
    std::lock_guard<std::mutex> guard(mImp->mControl);
    if (!mImp->mCreated)
        return;
    mImp->mJoinInProgress.store(true);
    pthread_join(mImp->mHandle, nullptr);
    mImp->mCreated = false;
    mImp->mStopRequested.store(false);
    mImp->mJoinInProgress.store(false);
}

bool cThread::JoinInProgress() const
{
    return mImp->mJoinInProgress.load();
}

cProcessLock& cThread::ThreadLock()
{
    return mImp->mLock;
}

void cThread::Priority(ePriority)
{
}

unsigned cThread::Rousings() const
{
    std::lock_guard<std::mutex> guard(mImp->mRestLock);
    return mImp->mRousings;
}

void cThread::Rest(unsigned seen, double seconds)
{
    std::unique_lock<std::mutex> guard(mImp->mRestLock);
    mImp->mRestWake.wait_for(guard, std::chrono::duration<double>(seconds > 0 ? seconds : 0),
                             [this, seen] { return mImp->mRousings != seen || mImp->mStopRequested.load(); });
}

void cThread::Rouse()
{
    {
        std::lock_guard<std::mutex> guard(mImp->mRestLock);
        ++mImp->mRousings;
    }
    mImp->mRestWake.notify_all();
}

} // namespace nOS
