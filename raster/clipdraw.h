// One-pixel lines clipped to the block.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

// Sets the pixels of the line from (x0, y0) to (x1, y1), both ends included,
// that lie inside the block.
void ClipDrawBlock(RGBABlock* block, int x0, int y0, int x1, int y1, Pixel colour);
