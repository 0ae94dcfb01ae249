// Compositing what a project shows.
#pragma once

#include "raster/pixel.h"

class cMultiProject;
struct RGBABlock;

// The displayed pixels of a rectangle of the current page into dst, skipping skip
// pixels after each row.
void HGetDisplayData(int x, int y, Pixel* dst, int w, int h, int skip);
// A whole frame of a project composited into a block.
void DUMakeDisplayImageToBlock(RGBABlock* block, cMultiProject* project, int frame, int flags);
