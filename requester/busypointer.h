// The busy pointer for the life of the object, unless pointer changes are locked
// (cPushMouse); the previous shape comes back at the end.
#pragma once

#include "platform/mousechange.h"
#include "requester/workgauge.h"

class cBusyPointer {
public:
    cBusyPointer() : mLocked(cPushMouse::sgLockChange > 0)
    {
        if (!mLocked)
            mPrevious = MouseChange(2);
    }
    ~cBusyPointer()
    {
        if (!mLocked)
            MouseChange(mPrevious);
    }
    cBusyPointer(cBusyPointer const&) = delete;
    cBusyPointer& operator=(cBusyPointer const&) = delete;

private:
    bool mLocked;
    int mPrevious = 0;
};
