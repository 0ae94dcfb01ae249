// IFF ILBM pictures: the reader of bit-plane ("ILBM") and chunky ("PBM ") forms,
// and the writers of 8-, 24- and 32-plane ILBM files with ByteRun1 bodies.
#pragma once

#include "core/loadrefusal.h"

#include "core/pixel.h"

struct RGBABlock;

// Decodes a whole IFF file held in data (size bytes; a short CMAP is rewritten
// in place) into the caller's block, writing every pixel of the overlap; why not
// (a body that ends before the rows of the block among them).
cLoadRefusal decompacte(unsigned char* data, int size, RGBABlock* image);

// 8 planes from width x height palette indices and count (at most 256) entries;
// no thumbnail. 1, or 0 after a warning.
[[nodiscard]] int SaveILBM8(char const* path, unsigned char const* data, int width, int height, Pixel const* palette, int count);
// The image mapped with the ILBM palette settings, 24 or 32 planes (colour as
// stored, premultiplied). 0, or -1 after a warning; the old file is kept.
[[nodiscard]] int SauveIFF8(char const* path, RGBABlock const* image);
[[nodiscard]] int SauveIFF24(char const* path, RGBABlock const* image);
[[nodiscard]] int SauveIFF32(char const* path, RGBABlock const* image);
[[nodiscard]] bool SaveILBM24(char const* path, RGBABlock const* image);
[[nodiscard]] bool SaveILBM32(char const* path, RGBABlock const* image);

// Bits 0-3 (TraceLow) or 4-7 (TraceHigh) of the bytes at source, 4 bytes apart,
// into four plane rows: 16 x words pixels, pixel j at bit 7 - j % 8 of byte j / 8.
void TraceLow(unsigned char const* source, unsigned char** rows, int words);
void TraceHigh(unsigned char const* source, unsigned char** rows, int words);
