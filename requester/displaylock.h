// The display lock: while it is on, drawing to the screen waits and keys
// other than the space bar are swallowed.
#pragma once

// Nothing when not locked; otherwise clears the lock, releases the project
// refresh locks, refreshes the current project's display and redraws all
// requesters.
void LockDisplayOff();
