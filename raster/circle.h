// Circle outlines and filled discs, clipped to the block.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

// Outline of radius r around (cx, cy); nothing when r < 0, the centre for r = 0.
void HCircleBlock(RGBABlock* block, int cx, int cy, int r, Pixel colour);
// Filled disc of radius r around (cx, cy); nothing when r < 0.
void HCircleFillBlock(RGBABlock* block, int cx, int cy, int r, Pixel colour);
