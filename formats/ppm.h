// Raw portable pixmaps ("P6"), read only; samples of one byte, or of two bytes
// (big-endian) when the maximum value is above 255.
#pragma once

#include <cstdio>

#include "core/loadrefusal.h"

struct RGBABlock;

// The next decimal number, skipping blanks, tabs, line feeds and "#" comments;
// -1 at the end of the file or before a character that starts no number.
[[nodiscard]] int read_pbm_integer(std::FILE* file);
// 1 and the size when the name ends in ".ppm" and the file is a raw pixmap; 0 otherwise.
int IsPPMFile(char const* path, int* width, int* height);
// The other members of the portable anymaps (bitmaps, greymaps, pixmaps in text,
// arbitrary maps: forms P1 to P5 and P7), named as not read; none for another file.
cLoadRefusal PnmNotRead(char const* path);
// Fills the overlap of file and block with opaque pixels; why not (a file that
// is no raw pixmap). A file cut short keeps what was read and is no refusal.
cLoadRefusal ReadPpm(char const* path, RGBABlock* image);
