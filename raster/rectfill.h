// Rectangle fills on blocks. Corner rectangles (x1, y1, x2, y2) include both
// corners, may be given in either order and are clipped to the block.
#pragma once

#include "core/pixel.h"

struct RGBABlock;
struct MaskBlock;

void HRectBlock(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour);
void HRectMaskBlock(MaskBlock* block, int x1, int y1, int x2, int y2, unsigned short value);
// The rectangle cut to the inclusive corner rectangle (cx1, cy1)-(cx2, cy2) first.
void HRectClipBlock(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour, int cx1, int cy1, int cx2,
                    int cy2);
// Colour laid behind the pixels: what shows through their transparency.
void HRectBlockBehind(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour);
// Colour laid over the pixels.
void HRectBlockBlend(RGBABlock* block, int x1, int y1, int x2, int y2, Pixel colour);

// Sets the alpha byte of the w x h pixels at (x, y), colours untouched. Not
// clipped: the rectangle must lie inside the block.
void HRectBlockAlpha(RGBABlock* block, int x, int y, int w, int h, unsigned char alpha);
// Sets the alpha byte of every pixel.
void HFillBlockAlpha(RGBABlock* block, unsigned char alpha);
