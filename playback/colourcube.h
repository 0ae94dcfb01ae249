// A fixed colour cube that depends on the number of colours only, and the
// mapping of images to it, plain or with ordered dithering.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

// Builds the cube for count colours into palette from entry base on, and the
// level and dither tables for images of the given width: the number of cube
// colours, 0 when count cannot be served (below 8). ColorDither_Free frees the tables.
int ColorDither_Init(int width, int count, int base, Pixel* palette);
void ColorDither_Free();

// A new 256-entry palette holding the cube of count colours (free()); null on failure.
Pixel* FaitFastNumColorPalette(int count);
// A new index image (width x height bytes, free()) and, through palette, a
// new 256-entry palette; partly transparent pixels have their alpha divided
// out first. Null (after warning 1000 when memory runs out) on failure.
unsigned char* FaitFastDitherNumColor(RGBABlock const* image, Pixel** palette, int count);
unsigned char* FaitFastNumColor(RGBABlock const* image, Pixel** palette, int count);
