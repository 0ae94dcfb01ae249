// Growing and shrinking two-valued flood masks by a round element, inside a
// rectangle, on all processors.
#pragma once

struct MaskBlock;

// Inside the rectangle (x, y, w, h), clipped to the mask, every sample not
// equal to value that has a sample equal to value under the element becomes
// value; samples outside the rectangle are read but never written. The element
// holds the offsets (i, j), |i| <= rx, |j| <= ry, with i^2 + k * j^2 <= rx * ry;
// element cells outside the mask neither grow nor block. With rx and ry both
// negative it shrinks by their absolute values (ErodeFloodMask); with only one
// negative, or a value outside 0 .. 65535, it does nothing. A sample of 1
// inside the rectangle also becomes value (1 is the operation's working mark).
void DilateFloodMask(MaskBlock* mask, double k, int rx, int ry, int x, int y, int w, int h, int value);

// Inside the rectangle, every non-zero sample that has a 0 sample under the
// element becomes 0 (as do samples of 1); the outside of the mask never
// erodes. Nothing for a negative radius.
void ErodeFloodMask(MaskBlock* mask, double k, int rx, int ry, int x, int y, int w, int h);

// Row workers of the two operations over rows first .. last of the rectangle,
// in the form RunMultiProc takes; data is the operation's own record. They
// return 1.
int ThreadBorderFlood(void* runner, int first, int last, void* data);
int ThreadErodeFlood(void* runner, int first, int last, void* data);
