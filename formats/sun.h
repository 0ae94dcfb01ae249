// Sun raster files: eight big-endian header words, an optional colour map and
// rows of 8, 24 or 32 bits, standard or byte-encoded.
#pragma once

#include "core/loadrefusal.h"

struct RGBABlock;

// 1 and the size and depth (any may be null) when the file starts with the
// Sun raster magic; 0 otherwise.
int TestSun(char const* path, int* width, int* height, int* depth);
// Fills the overlap of file and block; why not (damaged for a file of no Sun
// raster header). 32-bit rows hold straight alpha under the load mode Guess.
cLoadRefusal ReadSun(char const* path, RGBABlock* image);
// 24 bits under the alpha save mode NoAlpha, else 32 bits converted by it.
[[nodiscard]] int SaveSun(char const* path, RGBABlock const* image);
// Writers of the stored channels: 1 on success, 0 on failure after a warning.
[[nodiscard]] int SaveSun24(char const* path, RGBABlock const* image);
[[nodiscard]] int SaveSun32(char const* path, RGBABlock const* image);
