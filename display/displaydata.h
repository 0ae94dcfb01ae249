// Compositing what a project shows.
#pragma once

#include "core/pixel.h"

class cMultiProject;
struct RGBABlock;

// The displayed pixels of a rectangle of the current page into dst, skipping skip
// pixels after each row.
void HGetDisplayData(int x, int y, Pixel* dst, int w, int h, int skip);
// The displayed colour of one pixel of the current page (0 outside it).
Pixel HGetPixelDisplay(int x, int y);
// A whole frame of a project composited into a block.
void DUMakeDisplayImageToBlock(RGBABlock* block, cMultiProject* project, int frame, int flags);
