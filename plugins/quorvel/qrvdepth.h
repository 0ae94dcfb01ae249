// The depth of every script running on a thread: the user-function calls of
// all its runs and the runs themselves (a run nested in another's host command
// holds its own frames and the host's between the two), counted against one
// bound that the thread's stack holds with room to spare.
#pragma once

// The runs nested in one another.
constexpr int kQRVMaxNestedRuns = 16;
// The call levels of every script running on a thread, a run counting as
// kQRVRunLevels. Measured on the main thread: a call level takes 1.1 KiB of
// stack in the optimised build (and under the address sanitizer with its
// stacks for locals), 2.9 KiB under the sanitizer without them; a run with
// the host's frames between it and the run around it 19 KiB and 23 KiB, less
// than its levels. The bound so takes at most 2.2 MiB and 5.7 MiB of the main
// thread's 8 MiB, leaving the reserve below and the program's own frames.
constexpr int kQRVMaxDepth = 2000;
constexpr int kQRVRunLevels = 20;
// The least stack left below a call for the host and the message of a
// failure: a thread of a smaller stack stops its scripts there.
constexpr long kQRVStackReserve = 1l << 20;

constexpr char const* kQRVDepthLimit =
    "ERROR: call depth limit reached (2000 levels for the scripts running, a run counting as 20).";
constexpr char const* kQRVStackLimit = "ERROR: call depth limit reached (the stack of the scripts running is full).";
constexpr char const* kQRVNestingLimit = "ERROR: too many nested runs (more than 16 scripts running one another).";

// Takes `levels` for a call or a run: null when they fit (and were taken),
// else the text of the bound passed (nothing taken).
char const* QRVEnterDepth(int levels);
// Gives back levels taken with QRVEnterDepth.
void QRVLeaveDepth(int levels) noexcept;
// The levels taken on this thread.
int QRVDepth();
