// Pointer and button messages: the button bookkeeping and the pointer position
// in the window and in the project. The qualifiers and the inverted click are
// input state: platform/pointerstate.h.
#pragma once

struct IntuiMessage;

// Handles a class 1 or 2 message; newPress is 1 when a press may start a new
// click. Returns the button change: 1 left down, 2 right down, -1 left up,
// -2 right up, 0 none.
int GereMessageMouse(IntuiMessage* message, int newPress);
// Pumps input until both buttons are up.
void WaitButtonsUp();
// Maps the last window position into the project again (after the display changed).
void ReinitMouseCoord();
