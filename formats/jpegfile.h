// JPEG files through libjpeg. A file that starts with "FSPA" carries a 128-byte
// header before the JPEG data.
#pragma once

#include "core/loadrefusal.h"

struct RGBABlock;

// 0 and the size from the header; -1 when the file cannot be opened or read.
int TestJPeg(char const* path, int* width, int* height);

// Reads the file into the block (the overlap of both, opaque); why not (rows
// decoded before an error stay).
cLoadRefusal ReadJpeg(char const* path, RGBABlock* block);

// Writes the block's colour bytes as stored (alpha not written) as a baseline
// JPEG of the quality (0 to 100); 1 written, 0 failed (the old file kept).
[[nodiscard]] int JPegcMain(int quality, char const* path, RGBABlock const* block);
