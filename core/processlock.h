// The program's one lock type: always recursive.
#pragma once

#include <pthread.h>

#include <atomic>

namespace nOS {

class cProcessLock {
public:
    cProcessLock();
    ~cProcessLock();
    cProcessLock(const cProcessLock&) = delete;
    cProcessLock& operator=(const cProcessLock&) = delete;

    void Lock() const;
    void Unlock() const;

private:
    mutable std::atomic<int> mCount{0};  // threads that hold or wait for the lock; never read
    pthread_mutex_t* mMutex;
};

// Holds a lock for the life of a scope.
class cLockGuard {
public:
    explicit cLockGuard(const cProcessLock& lock) : mLock(lock) { mLock.Lock(); }
    ~cLockGuard() { mLock.Unlock(); }
    cLockGuard(const cLockGuard&) = delete;
    cLockGuard& operator=(const cLockGuard&) = delete;

private:
    const cProcessLock& mLock;
};

// Lets a lock the scope's thread holds go for the life of a scope and takes it
// again at its end. A lock held more than once stays held.
class cUnlockGuard {
public:
    explicit cUnlockGuard(const cProcessLock& lock) : mLock(lock) { mLock.Unlock(); }
    ~cUnlockGuard() { mLock.Lock(); }
    cUnlockGuard(const cUnlockGuard&) = delete;
    cUnlockGuard& operator=(const cUnlockGuard&) = delete;

private:
    const cProcessLock& mLock;
};

} // namespace nOS
