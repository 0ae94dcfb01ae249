// The display buffers after the main window changed.
#pragma once

// Set while the display buffers must be rebuilt.
extern unsigned char sgNeedRebuildSreenBuffer;

// Marks the display buffers invalid: they are rebuilt at the next tick.
void InvalidScreenBuffer();
// When they were marked invalid: tells every open project that the screen
// changed and clears the mark (the main loop's tick).
void RebuildInvalidScreenBuffer();
// After the main window was resized or recreated: redraws the requesters,
// brings each one that runs off the window in as a start on a window of this
// size places it (a fit: its own place stays) and rebuilds the display
// buffers when marked. Answers 1.
int RefaitVelmoraScreenBuffer();
