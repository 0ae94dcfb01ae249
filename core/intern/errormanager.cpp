#include "core/intern/errormanager.h"

#include "core/array.h"
#include "core/error.h"

cErrorManager cErrorManager::sInstance;

cErrorManager::cErrorManager()
    : mList(new cVoidArrayPtr)
{
}

cErrorManager::~cErrorManager()
{
    {
        nOS::cLockGuard guard(mLock);
        while (mList->Count() > 0) {
            cError* error = static_cast<cError*>((*mList)[0]);
            mList->Remove(0, 1);
            delete error;
        }
        delete mList;
        // Errors made or deleted after this point are no longer registered.
        mList = nullptr;
    }
}

// A manager that does not exist yet (static initialisation order) or no longer
// exists (after its clean-up) has a null list: errors then live unregistered.
void cErrorManager::Add(cError* error)
{
    if (!mList)
        return;
    nOS::cLockGuard guard(mLock);
    mList->Append(error, 1);
}

void cErrorManager::Remove(cError* error)
{
    if (!mList)
        return;
    nOS::cLockGuard guard(mLock);
    mList->RemoveFirst(error);
}

int cErrorManager::Count() const
{
    if (!mList)
        return 0;
    nOS::cLockGuard guard(mLock);
    return mList->Count();
}

cError* cErrorManager::Get(int index) const
{
    if (!mList)
        return nullptr;
    nOS::cLockGuard guard(mLock);
    if (index < 0 || index >= mList->Count())
        return nullptr;
    return static_cast<cError*>((*mList)[index]);
}
