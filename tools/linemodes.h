// The line, rectangle and cut-rectangle modes. Their initialisation functions
// are declared with the other shape modes (tools/shapemodes.h).
#pragma once

// The modes' state, for the tests: -1 aborted, 0 idle, then the drag and vector
// stages.
int LineModeState();
int RectModeState();
