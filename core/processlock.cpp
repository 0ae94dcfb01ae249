/*
 * Wraps a heap-allocated recursive pthread mutex, so a thread may lock again what it holds, with
 * one Unlock for each Lock.
 */
#include "core/processlock.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace nOS {

cProcessLock::cProcessLock()
    : mMutex(static_cast<pthread_mutex_t*>(std::calloc(1, sizeof(pthread_mutex_t))))
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    while (pthread_mutex_init(mMutex, &attr) == EAGAIN)
        sleep(1);
    pthread_mutexattr_destroy(&attr);
}

cProcessLock::~cProcessLock()
{
    pthread_mutex_destroy(mMutex);
    std::free(mMutex);
}

void cProcessLock::Lock() const
{
    // Counted before blocking, so waiting threads are included; Unlock lowers the count only after
    // release.
    mCount.fetch_add(1, std::memory_order_relaxed);
    pthread_mutex_lock(mMutex);
}

void cProcessLock::Unlock() const
{
    pthread_mutex_unlock(mMutex);
    mCount.fetch_sub(1, std::memory_order_relaxed);
}

} // namespace nOS
