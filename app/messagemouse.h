// Pointer and button messages: the button bookkeeping, the inverted click and
// the pointer position in the window and in the project.
#pragma once

struct IntuiMessage;

// Handles a class 1 or 2 message; newPress is 1 when a press may start a new
// click. Returns the button change: 1 left down, 2 right down, -1 left up,
// -2 right up, 0 none.
int GereMessageMouse(IntuiMessage* message, int newPress);
// Sets shift, ctrl and alt from the message's qualifier word.
void FaitQualifiers(IntuiMessage* message);
// The qualifiers as one word: alt * 4 + ctrl * 2 + shift.
int QualifierWord();
// Starts the inverted-click mode: the next left click is read as a right click.
void SetInvertMouseClick();
// Ends it: after the click in progress, or at once when none is.
void ClearInvertMouseClick();
// Whether a key is held.
int IsKeyboardDown();
// Pumps input until both buttons are up.
void WaitButtonsUp();
// Maps the last window position into the project again (after the display changed).
void ReinitMouseCoord();
