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

// An image of at most this many distinct colours keeps them in a palette of as
// many entries.
constexpr int kExactColoursMost = 256;

// Builds at most colours entries (1 to 65535) into palette. An image of no more
// distinct colours (and at most kExactColoursMost) gets those colours, ascending
// by red, green, then blue; otherwise boxes split with bits of histogram
// precision per channel (below 2: automatic, 6 up to 1024 colours, else 5; at
// most 8) give their means. indexOutput 0: answers palette. Otherwise answers a
// new index image: by error diffusion when dither is set; else each pixel its
// own colour's entry where the colours are kept, by nearest box mean when
// nearestMap is set, else by box. Null on failure.
void* Quantize(RGBABlock const* image, int colours, int bits, int dither, int nearestMap, Pixel* palette,
               int indexOutput);
// The palette of colours entries at 6 bits: palette, or null on failure.
Pixel* DoQuantizePalette(RGBABlock const* image, int colours, Pixel* palette);
// A new 256-entry palette (malloc'd, unused entries 0) of 2 to 256 colours; null on failure.
Pixel* GetQuantizePalette(RGBABlock const* image, int colours);
// A new index image over a new 256-entry palette (stored in *palette, unused
// entries 0) of 2 to 256 colours, made by nearest box mean or, with dither set,
// by error diffusion. Null on failure, with *palette null once quantising began.
unsigned char* GetQuantize(RGBABlock const* image, int colours, Pixel** palette, int dither);

// Each pixel the index of its nearest palette entry (the lowest of equals).
// count < 1 maps everything to 0. 1, or 0 when memory runs out.
int NoDitherImage(RGBABlock const* image, int count, Pixel const* palette, unsigned char* indices);
// The same with serpentine Floyd-Steinberg error diffusion (even rows left to right).
int DitherImage(RGBABlock const* image, int count, Pixel const* palette, unsigned char* indices);
// DitherImage when dither is set, else NoDitherImage.
int DoFloyd(RGBABlock const* image, unsigned char* indices, int count, Pixel const* palette, int dither);
// A new index image mapped onto palette; null on failure.
unsigned char* FastFloyd(RGBABlock const* image, int count, Pixel const* palette, int dither);

// The colours of several images gathered for one palette: every pixel weighs
// the same, whichever image it is in (the frames of a movie).
struct cColourGather;
// Null when memory runs out (after the warning).
cColourGather* NewColourGather();
void FreeColourGather(cColourGather* gather);
// Adds the image's pixels; false when memory runs out or the break stops it.
bool GatherColours(cColourGather* gather, RGBABlock const* image);
// How many distinct colours were gathered; kExactColoursMost + 1 past it.
int GatheredColourCount(cColourGather const* gather);
// A new 256-entry palette (malloc'd, unused entries 0) of at most colours (1
// to 256) entries: the colours gathered, as Quantize orders them, when they
// are no more; else the box means of everything gathered at 6 bits. Null when
// nothing was gathered or memory runs out.
Pixel* GatheredPalette(cColourGather const* gather, int colours);
