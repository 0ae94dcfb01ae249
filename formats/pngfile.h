// PNG files of RGBA blocks. PNG holds straight (not premultiplied) colour.
#pragma once

#include "formats/alphamode.h"

struct RGBABlock;

// Writes the block as a 32-bit PNG with alpha (colours taken out of their
// premultiplied form). Non-zero on success; a failed write leaves no file.
int SavePNG32(char const* path, RGBABlock const* block);

// Non-zero and the size and depth (bits a pixel) when the file is a PNG whose
// size can be read.
int check_png(char const* path, int* width, int* height, int* depth);

// Reads the PNG into the block (the overlap of both), premultiplying its
// straight colour whatever the mode says; non-zero on success.
int read_png(char const* path, RGBABlock* block, eAlphaMode mode);
