// PNG files through libpng. PNG holds straight (not premultiplied) colour.
#pragma once

#include "core/loadrefusal.h"
#include "core/pixel.h"
#include "formats/alphamode.h"

struct RGBABlock;

// 1 when the file starts with the PNG signature; with any output given, also
// its size and depth (bit depth x channels: 1 for a palette, else 3, plus 1
// with alpha). 0 when it is no PNG or its header cannot be read.
int check_png(char const* path, int* width, int* height, int* depth);

// Reads the file into the block (the overlap of both; the rest kept), each row
// converted from the file with the mode; Guess reads straight colour. Why not
// (the library's errors in its words).
cLoadRefusal ReadPng(char const* path, RGBABlock* block, eAlphaMode mode);

// The block in the form of the PNG save settings (palette modes 0 to 3
// through the 8-bit mapping, 4 RGB, 5 RGBA with the mode). 1 or 0.
[[nodiscard]] int write_png(char const* path, RGBABlock const* block, int interlace, eAlphaMode mode);
// RGB (colour as stored) or RGBA (converted to the file with the mode). 1 or 0.
[[nodiscard]] int write_png32(char const* path, RGBABlock const* block, int interlace, int withAlpha, eAlphaMode mode);
// A palette image: one index a pixel, rows following each other, and count
// palette entries (at most 256). 1 or 0.
[[nodiscard]] int write_png8(char const* path, unsigned char const* indices, int width, int height, Pixel const* palette, int count,
               int interlace);

// Not interlaced: a palette image; RGB as stored; RGBA of straight colour.
[[nodiscard]] int SavePNG8(char const* path, unsigned char const* indices, int width, int height, Pixel const* palette, int count);
[[nodiscard]] int SavePNG24(char const* path, RGBABlock const* block);
[[nodiscard]] int SavePNG32(char const* path, RGBABlock const* block);
