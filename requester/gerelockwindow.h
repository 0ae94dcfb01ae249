// The modal loop of a requester: it captures every pointer contact, feeds the
// requester presses, releases, keys, wheel steps and ticks, shows help after a
// pause, and asks its owner about presses elsewhere.
#pragma once

struct HReq;

// The number of modal loops running (nested loops count each).
extern int LockOn;

// Runs the loop until the requester's modal flag is cleared, the requester
// goes away, a handler answers non-zero or quitting is confirmed; returns that
// answer, or 0. Without a display the loop takes the input already queued and
// then ends as Cancel (the modal flag cleared), unless the requester asked for
// ticks.
int GereLockWindow(HReq* req);
