// 6RN files: a 1024-byte big-endian header and rows of 32-bit pixels packed
// as runs (red, green, blue, alpha, a little-endian 16-bit length).
#pragma once

#include "core/loadrefusal.h"

struct RGBABlock;

// 0 and the size when the file has a 6RN header, -1 otherwise.
int test6Rn(char const* path, int* width, int* height);
// Fills the overlap of file and block; why not (a file of no pixels or whose
// records end early among them).
cLoadRefusal Li6rn(char const* path, RGBABlock* image);
// Writes straight (not premultiplied) colour; 0 on success, -1 on failure
// (after its warning; the old file stays as it was).
[[nodiscard]] int Sauve6rn(char const* path, RGBABlock const* image);
