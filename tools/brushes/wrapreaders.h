// Nearest-pixel readers of the position and wrap previews, by field: the
// column trunc(x + dx / 2), the row trunc(y + dy / 2), then All the row
// itself, Lower the odd row of its pair and Upper the even row of its pair.
// A pair without an odd row (the last row of an odd height) reads its even
// row. The plain readers are transparent outside the block; the Tile readers
// wrap both ways first.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

Pixel WrapReadPixelAll(RGBABlock const* src, double x, double y, double dx, double dy);
Pixel WrapReadPixelLower(RGBABlock const* src, double x, double y, double dx, double dy);
Pixel WrapReadPixelUpper(RGBABlock const* src, double x, double y, double dx, double dy);
Pixel WrapReadPixelTileAll(RGBABlock const* src, double x, double y, double dx, double dy);
Pixel WrapReadPixelTileLower(RGBABlock const* src, double x, double y, double dx, double dy);
Pixel WrapReadPixelTileUpper(RGBABlock const* src, double x, double y, double dx, double dy);

// The reader for a field-line value (0 whole frame, 1 lower, 2 upper) and tiling.
using tWrapRead = Pixel (*)(RGBABlock const*, double, double, double, double);
tWrapRead WrapReader(int fieldLine, bool tiled);
