// The classic speed trails: each row or column of the page smeared into a
// trail whose length grows from nothing at a start position to 3 x power
// pixels at the line's end, forward or mirrored.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

// One line of n pixels from src into dst (distinct): pixels before begin
// (limited to 0 .. n - 1) are copied; from there pixel i is the average of
// src[i - k] .. src[i], its colour limited to its alpha, with k growing
// quadratically from about 0 to about length (never past the line's start).
// Products are taken in 64 bits; a negative length counts as 0. The cost does
// not depend on the length.
void Blur(Pixel const* src, Pixel* dst, int n, int length, int begin);

// The trails over every row (Hori) or column (Vert) of block: forward for
// direction 1 or more, mirrored (growing toward the start) for 0 or less; the
// trail starts at n x (100 - beginPercent) / 100. 1, or 0 after the refusal
// of its copy (the size asked and what is free) with the block unchanged.
int HoriSpeedBlock(RGBABlock* block, int direction, int power, int beginPercent);
int VertSpeedBlock(RGBABlock* block, int direction, int power, int beginPercent);
// The trails of a mode (1 rows forward, 2 rows mirrored, 3 columns forward, 4
// columns mirrored) with the trail length and the start index as given; other
// modes change nothing. 1, or 0 after the refusal of its copy with the block
// unchanged.
int SpeedBlock(RGBABlock* block, int mode, int length, int begin);
// The same on the page image.
int HoriSpeed(int direction, int power, int beginPercent);
int VertSpeed(int direction, int power, int beginPercent);
// The script command's entry: mode 1 rows forward, 2 rows mirrored, 3 columns
// forward, 4 columns mirrored; any other mode does nothing. 1, or 0 after the
// refusal of its copy with the page unchanged.
int SpeedQuorvel(int mode, int beginPercent, int power);
