// The toolkit's share of a pointer or button message: the button bookkeeping,
// the inverted click, the current device and the window position. Mapping the
// position into a project is the shell's (GereMessageMouse, app/messagemouse.h).
#pragma once

struct IntuiMessage;

// Takes a class 1 or 2 message; newPress is 1 when a press may start a new click.
// Returns the button change: 1 left down, 2 right down, -1 left up, -2 right up,
// 0 none.
int PointerMessageButtons(IntuiMessage* message, int newPress);
// X, Y, ReelX and ReelY from their 16.16 forms.
void PointerIntegerParts();
