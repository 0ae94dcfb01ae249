// Paper relief: the paper grain seen as a height field whose slope toward the
// lower right lightens or darkens a laid colour.
#pragma once

#include <cstdint>

#include "raster/pixel.h"

struct ByteBlock;

// Process-wide switch, 0 at start, flipped from the hidden test menu: while it
// is on, kernels that lay a colour lay its relief colour over the paper grain.
extern unsigned char gMagicBlend;

// The relief colour of c at image position (x, y) of paper (an opaque colour
// stays opaque).
Pixel PaperRelief(Pixel c, const ByteBlock* paper, int x, int y);

// out[i] = PaperRelief(in[i], paper, x + i, y) for n pixels; in and out may be equal.
void PaperReliefRow(const Pixel* in, Pixel* out, int n, const ByteBlock* paper, int x, int y);
