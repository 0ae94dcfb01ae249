// The ellipse mode (the press is the centre, the release gives the radii) and
// the three-point circle mode, each in outline, fill and selection variants.
// The initialisation functions are declared with the other shape modes
// (tools/shapemodes.h).
#pragma once

struct NewFoncDraw;
struct cPointDevice;

// The modes' state, for the tests: -1 aborted, 0 idle, then the drag and
// vector stages of each mode.
int EllipseModeState();
int CircleModeState();
// The circle the three-point mode holds now.
void CircleModeCircle(double* cx, double* cy, double* r);
