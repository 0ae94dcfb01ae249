// The depth of every script running on a thread: the user-function calls of
// all its runs and the runs themselves (a run nested in another's host command
// holds its own frames and the host's between the two), counted against one
// bound that the thread's stack holds with room to spare (core/limits.h:
// kScriptCallLevels, kScriptRunLevels, kScriptNestedRuns, kScriptStackReserve).
#pragma once

// The texts of the bounds passed, their numbers from core/limits.h.
char const* QRVDepthLimit();
char const* QRVNestingLimit();
constexpr char const* kQRVStackLimit = "ERROR: call depth limit reached (the stack of the scripts running is full).";

// Takes `levels` for a call or a run: null when they fit (and were taken),
// else the text of the bound passed (nothing taken).
char const* QRVEnterDepth(int levels);
// Gives back levels taken with QRVEnterDepth.
void QRVLeaveDepth(int levels) noexcept;
// The levels taken on this thread.
int QRVDepth();
