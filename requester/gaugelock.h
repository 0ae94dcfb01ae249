// The gauge lock: while it is above 0, WorkOn, TraceWork and WorkOff do
// nothing, so that the operations nested in one with a gauge open none of
// their own.
#pragma once

// Raises and lowers the lock count (never below 0).
void LockGauge();
void UnlockGauge();
// Sets the count to 0, clears the stop request and closes any gauge; returns
// the old count.
int ResetGaugeLocking();
// The lock count.
int GaugeLockCount();
