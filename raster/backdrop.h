// Backgrounds laid into whole blocks: the transparency checkerboard and a
// horizontal gradient.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

// A checkerboard of n x n squares, colour1 at the top-left square, laid behind
// the pixels. Keeps a table per colour between calls: interface thread only.
void FillCheckboardBehind(RGBABlock* block, Pixel colour1, Pixel colour2, int n);

// Every row a gradient from colour2 at the left towards colour1 at the right
// (the right column does not quite reach colour1).
void HDegrad(RGBABlock* block, Pixel colour1, Pixel colour2);
