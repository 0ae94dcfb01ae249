// Pointer and button messages: the button bookkeeping and the pointer position.
#pragma once

struct IntuiMessage;

// Handles a class 1 or 2 message; newPress is 1 when a press may start a new
// click. Returns the button change: 1 left down, 2 right down, -1 left up,
// -2 right up, 0 none.
int GereMessageMouse(IntuiMessage* message, int newPress);
// Sets shift, ctrl and alt from the message's qualifier word.
void FaitQualifiers(IntuiMessage* message);
// Ends the inverted-click mode.
void ClearInvertMouseClick();
