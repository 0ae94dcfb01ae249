// Calls that reach every requester.
#pragma once

// Raises every requester's refresh lock count by one (shut-down: nothing is
// redrawn any more).
void AllReqLockRefresh();
