/*
 * Ties the work gauge and the busy pointer to the lifetime of an object. The gauge lock is held
 * between calls and dropped just around the object's own gauge calls, which would otherwise do
 * nothing.
 */
#include "requester/aigauge.h"

#include "core/mbstring.h"
#include "platform/mousechange.h"
#include "requester/gaugelock.h"
#include "requester/workgauge.h"

cAIGauge::cAIGauge(cWString const& title, bool open) : mTitle(title)
{
    if (open) {
        WorkOn(cMBString(mTitle).Chars());
        mSavedPointer = MouseChange(2);
        mOpened = 1;
    }
    LockGauge();
}

cAIGauge::~cAIGauge()
{
    // Pairs with the lock the constructor takes even when the gauge was not opened.
    UnlockGauge();
    if (mOpened) {
        MouseChange(mSavedPointer);
        WorkOff();
    }
}

void cAIGauge::Open()
{
    if (mOpened)
        return;
    UnlockGauge();
    WorkOn(cMBString(mTitle).Chars());
    mSavedPointer = MouseChange(2);
    mOpened = 1;
    LockGauge();
}

void cAIGauge::Size(int size)
{
    mSize = size;
}

bool cAIGauge::Trace(int position)
{
    UnlockGauge();
    int const r = TraceWork(position, mSize);
    LockGauge();
    return r != 0;
}
