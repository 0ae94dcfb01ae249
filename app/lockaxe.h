// Axis lock: while shift is held, the project position is kept on the
// horizontal, the vertical or a diagonal through an anchor.
#pragma once

// The anchor is where shift was first seen; the axis is chosen once the
// pointer left the 15-pixel square around it and kept while shift stays held.
// Sets FX, FY and X, Y.
void TestLockAxe();
// The same choice around the project pixel (x0, y0), made again on every call.
void TestLockAxeOrigine(int x0, int y0);
