// Antialiased one-pixel lines and arcs for the parameter widgets. Each pixel
// gets the colour scaled by its weight (0 to 256), laid over what is there;
// only pixels inside the block are touched.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

void AADrawLine(RGBABlock* block, int x0, int y0, int x1, int y1, Pixel colour);
// Angle 0 points left of the centre, pi / 2 upwards; twenty segments from
// angle0 to angle1, backwards when angle1 is below angle0.
void AADrawArc(RGBABlock* block, int cx, int cy, int radius, double angle0, double angle1, Pixel colour);
