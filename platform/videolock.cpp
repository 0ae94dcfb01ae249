/*
 * Keeps one plain count; an unlock at zero changes nothing.
 */
#include "platform/videolock.h"

namespace {
int sgVideoLock = 0;
} // namespace

void VideoLock()
{
    ++sgVideoLock;
}

void VideoUnlock()
{
    if (sgVideoLock > 0)
        --sgVideoLock;
}

int VideoLockCount()
{
    return sgVideoLock;
}
