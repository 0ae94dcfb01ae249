// One-pixel lines. Not clipped: both end points must lie inside the block.
// The line walker calls a function for every pixel instead.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

// Sets the pixels of the line from (x1, y1) to (x2, y2) to colour.
void HDrawBlock(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour);
// Lays colour over the pixels of the line; a transparent pixel takes the colour.
void HDrawBlockBlend(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour);
// Calls fn for every pixel of the line, both ends included (Bresenham).
void HDrawLineFonc(int x0, int y0, int x1, int y1, void (*fn)(int x, int y, void* data), void* data);
