// Reducing an image to a palette (variance-based box splitting over a colour
// histogram) and mapping an image onto a palette, with or without
// Floyd-Steinberg error diffusion.
//
// Only the red, green and blue bytes of each pixel are read, never the alpha.
// An index image is one byte a pixel, width x (height + 1) bytes (the last row
// spare), malloc'd; the caller frees it. Every call keeps its working state to
// itself, so calls from several threads may overlap. An allocation that fails
// warns (text 1000) and makes the call fail. The passes over the pixels poll the
// break of saves (core/savebreak.h: a pending quit, the user's stop): a call it
// stops fails without a word.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

// Builds at most colours entries (1 to 65535) into palette with bits of
// histogram precision per channel (below 2: automatic, 6 up to 1024 colours,
// else 5; at most 8). indexOutput 0: answers palette. Otherwise answers a new
// index image, made by error diffusion when dither is set, else through a map
// of colour cells (by nearest box mean when nearestMap is set, else by box).
// Null on failure.
void* Quantize(RGBABlock const* image, int colours, int bits, int dither, int nearestMap, Pixel* palette,
               int indexOutput);
// The palette of colours entries at 6 bits: palette, or null on failure.
Pixel* DoQuantizePalette(RGBABlock const* image, int colours, Pixel* palette);
// A new 256-entry palette (malloc'd, unused entries 0) of 2 to 256 colours; null on failure.
Pixel* GetQuantizePalette(RGBABlock const* image, int colours);
// A new index image over a new 256-entry palette (stored in *palette, unused
// entries 0) of 2 to 255 colours, made by nearest box mean or, with dither set,
// by error diffusion. Null on failure, with *palette null once quantising began.
unsigned char* GetQuantize(RGBABlock const* image, int colours, Pixel** palette, int dither);

// Each pixel the index of its nearest palette entry (the lowest of equals;
// colours of one 4 x 4 x 4 cell share the entry found for the first of them).
// count < 1 maps everything to 0. 1, or 0 when memory runs out.
int NoDitherImage(RGBABlock const* image, int count, Pixel const* palette, unsigned char* indices);
// The same with serpentine Floyd-Steinberg error diffusion (even rows left to right).
int DitherImage(RGBABlock const* image, int count, Pixel const* palette, unsigned char* indices);
// DitherImage when dither is set, else NoDitherImage.
int DoFloyd(RGBABlock const* image, unsigned char* indices, int count, Pixel const* palette, int dither);
// A new index image mapped onto palette; null on failure.
unsigned char* FastFloyd(RGBABlock const* image, int count, Pixel const* palette, int dither);
