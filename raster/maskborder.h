// Coloured borders drawn around the shapes of masks, over or behind an image.
#pragma once

#include "core/pixel.h"

struct ByteBlock;
struct MaskBlock;
struct RGBABlock;

// Lays the colour onto the block wherever the mask, widened by the element of
// offsets (i, j), |i| <= rx, |j| <= ry, i^2 + k * j^2 <= rx^2, has coverage:
// over the pixels (behind 0) or behind them (any other value). The mask lies
// at the block's origin and may differ in size from it; M, the largest mask
// sample under the element around a pixel, decides the pixel:
// over: untouched for M = 0, the colour for M = 65535, else moved towards the
// colour by M / 65535 (a transparent pixel becomes the colour scaled by it);
// behind: an opaque pixel never changes, a transparent one becomes the colour
// for M = 65535, and the colour is added in proportion to M and to the pixel's
// transparency. Nothing for a negative radius.
void DilateMask2Block(const MaskBlock* mask, RGBABlock* block, Pixel colour, double k, int behind, int rx, int ry);

// The behind form from an 8-bit mask (full coverage 255); mask samples outside
// the mask read as 0.
void DilateByte2BlockBehind(const ByteBlock* mask, RGBABlock* block, Pixel colour, double k, int rx, int ry);

// Row workers over block rows first .. last, in the form RunMultiProc takes;
// data is the operation's own record. They return 1.
int ThreadBorder(void* runner, int first, int last, void* data);
int ThreadBorderBehind(void* runner, int first, int last, void* data);
int ThreadByteBorder(void* runner, int first, int last, void* data);
