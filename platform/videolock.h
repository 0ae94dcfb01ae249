// The video output's lock count: raised while a work gauge is open, so that
// the output can tell long work from playback. A counter only.
#pragma once

void VideoLock();
// Lowers the count, never below 0.
void VideoUnlock();
int VideoLockCount();
