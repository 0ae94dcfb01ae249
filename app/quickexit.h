// The recovery points of fatal errors. Before the main loop a fatal error
// closes everything and ends the process with status 0; inside it, the main
// loop is left and the normal shut-down runs.
#pragma once

// Sets the early recovery point; 0.
int InitQuickExit();
// Returns to the recovery point in force. Nothing returns to it today: it is
// the hook of fatal paths.
[[noreturn]] void FastQuit();

// What returning to the main loop's recovery point throws; caught around it.
struct cFastQuitJump {};
// While set, FastQuit returns to the main loop's recovery point.
void SetMainLoopRecovery(bool armed);
