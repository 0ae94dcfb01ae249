// The display buffers after the main window changed.
#pragma once

// Set while the display buffers must be rebuilt.
extern unsigned char sgNeedRebuildSreenBuffer;

// Marks the display buffers invalid: they are rebuilt at the next tick.
void InvalidScreenBuffer();
// When they were marked invalid: tells every open project that the screen
// changed and clears the mark (the main loop's tick).
void RebuildInvalidScreenBuffer();
struct HReq;

// After the main window was resized or recreated: redraws the requesters,
// shows each one a window fit had moved where it showed before and each other
// one the program had fitted at its own place, brings each one that then runs
// off the window in as a start on a window of this size places it (a fit:
// its own place stays) and rebuilds the display buffers when marked. Answers 1.
int RefaitVelmoraScreenBuffer();
// Whether the requester shows where the last window fit put it, away from
// where it showed before: how it is shown in this window, not a place of its
// own to keep.
bool ShownForTheWindow(HReq const* req);
