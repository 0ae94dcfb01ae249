// The painting pointer's kind (MousePatch): 0 to 2.
#pragma once

// Sets MousePatch to kind when it is 0 to 2, otherwise to 0, and updates the
// pointer over the display windows.
void ChangeCursorShape(int kind);
