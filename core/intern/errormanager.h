// The register of live error records; frees those still alive at exit.
#pragma once

#include "core/processlock.h"

class cError;
class cVoidArrayPtr;

class cErrorManager {
public:
    cErrorManager();
    // Frees every error still registered, the oldest first.
    ~cErrorManager();
    cErrorManager(cErrorManager const&) = delete;
    cErrorManager& operator=(cErrorManager const&) = delete;

    void Add(cError* error);
    // Removes the first occurrence; nothing when the error is not registered.
    void Remove(cError* error);

    // Live errors, in order of registration.
    int Count() const;
    cError* Get(int index) const;

    static cErrorManager sInstance;

private:
    nOS::cProcessLock mLock;
    cVoidArrayPtr* mList;
};
