// ZSoft PCX files, version 5, 8 bits a plane: 1 plane with a 256-colour
// palette at the end, 3 planes (red, green, blue) or 4 (and alpha).
#pragma once

#include "core/loadrefusal.h"
#include "core/pixel.h"

struct RGBABlock;

// 0 and the size when the name ends in ".PCX" and the file is a version-5 PCX
// of 8 bits a plane; -1 otherwise.
int testPCX(char const* path, int* width, int* height, int* depth);
// Of a file that starts as a PCX: its depth when the reader does not read it (planes
// of other than 8 bits, plane counts other than 1, 3 and 4), named; a refusal of
// unknown kind, none otherwise.
cLoadRefusal PcxNotRead(char const* path);
// Fills the overlap of file and block; why not.
cLoadRefusal ReadPCX(char const* path, RGBABlock* image);
// 256 and the palette (alpha 255) of a one-plane file, 0 when it has none.
[[nodiscard]] int LoadPalettePCX(char const* path, Pixel* palette);
// Writers: 1 on success, 0 on failure (after a warning; the old file stays).
[[nodiscard]] int SavePCX8(char const* path, unsigned char const* data, int width, int height, Pixel const* palette, int count);
[[nodiscard]] int SavePCX24(char const* path, RGBABlock const* image);
[[nodiscard]] int SavePCX32(char const* path, RGBABlock const* image);
// By the PCX palette mode: 4 24 bits, 5 32 bits, else 8 bits mapped to a palette.
[[nodiscard]] int SauvePCX(char const* path, RGBABlock const* image);
