// The main loop: everything the program does after start-up happens in one of
// its passes, or in a modal wait started from one. Interface thread only.
#pragma once

// Raised by one around each preview procedure of the idle time.
extern int LockWorkMessage;

// Loads the start files, runs the start-up script, then runs passes until the
// quit flag is above 0; it then stops the current project's preview, clears
// the confirm-quit request and the quit flag, and returns 0. The argument is
// not read.
int Maitre(void*);
// Step 5 of a pass: the press, the pointer shape or the draw function for the
// input that the last collection brought.
void MaitreHandleBatch();
// One step of the current draw function with the current pointer sample.
void trace();
// One tick of every periodic activity; 1.
int RefreshFoncTime();

// The preview procedures run in the idle time, each once per change of the
// current project's change counter: the project's display refresh, then the
// printer panel's page preview.
struct PrevProc {
    void (*proc)();
    int last; // the change counter last seen
};
// The table, ended by a null procedure.
extern PrevProc PrevProcs[];
