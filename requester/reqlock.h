// The requester lock guards the depth order and the shown flags; the gadget
// lock guards the gadget arrays of requesters. Both are recursive.
#pragma once

void AIReq_Lock();
void AIReq_Unlock();
void AIMenu_Lock();
void AIMenu_Unlock();

// Holds the requester lock for a scope.
class cReqLockGuard {
public:
    cReqLockGuard() { AIReq_Lock(); }
    ~cReqLockGuard() { AIReq_Unlock(); }
    cReqLockGuard(const cReqLockGuard&) = delete;
    cReqLockGuard& operator=(const cReqLockGuard&) = delete;
};

// Holds the gadget lock for a scope.
class cMenuLockGuard {
public:
    cMenuLockGuard() { AIMenu_Lock(); }
    ~cMenuLockGuard() { AIMenu_Unlock(); }
    cMenuLockGuard(const cMenuLockGuard&) = delete;
    cMenuLockGuard& operator=(const cMenuLockGuard&) = delete;
};
