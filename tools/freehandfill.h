// The freehand fill mode (fill, cut and select variants) and the line fill mode
// (fill and cut variants). Their initialisation functions are declared with the
// other shape modes (tools/shapemodes.h).
#pragma once

struct FShape;

// For the tests: each mode's state and the outline it holds.
int FreeHandFillState();
FShape const* FreeHandFillShape();
int LineFillState();
FShape const* LineFillShape();
