// The drawing pointer's style (MousePatch): 0 crosshair, 1 arrow, 2 single dot.
#pragma once

// Sets MousePatch to style when it is 0 to 2, otherwise to 0, and shows it.
void ChangeCursorShape(int style);
// Keyboard action: the next of the three styles.
void Key_NextCursorShape();
// The platform's pointer hooks: what becomes of a requested shape under the
// locks, and the shape of the drawing pointer (the current shape mode's own
// pointer, else the style's).
int PointerGate();
int DrawingPointerShape();
