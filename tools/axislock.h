// Axis locks: while Shift is held a pointer sample is kept on the horizontal,
// the vertical or one of the two screen diagonals through an anchor. Each
// function changes the sample in place and shows the result in the
// coordinates panel.
#pragma once

struct cPointDevice;

// Freehand: the anchor is the sample at which Shift was first seen; the
// direction is decided once the pointer leaves the 16-pixel square around it
// and kept while Shift stays held.
void TestLockAxePDev(cPointDevice* p);
// Around an origin; the panel shows length and angle.
void TestLockAxeOriginePDev(cPointDevice* origin, cPointDevice* p);
void TestLockAxeOrigineXYPDev(double ox, double oy, cPointDevice* p);
// Around an origin; the panel shows width and height.
void TestLockAxeOriginePDevRect(cPointDevice* origin, cPointDevice* p);
// Around a centre; the panel shows the two radii.
void TestLockAxeOriginePDevEllipse(cPointDevice* centre, cPointDevice* p);
// display: 1 length and angle, 2 width and height, 3 radii, else nothing.
void TestLockAxeOrigineXYPDevEx(double ox, double oy, cPointDevice* p, int display);

// The lock states, for the tests and the shell: 0 none, 1 deciding (freehand
// only), 2 horizontal, 3 vertical, 4 the diagonal along which x and y grow
// together, 5 the other one.
int FreehandLockState();
int OriginLockState();
// Forgets both locks.
void ResetAxisLocks();
