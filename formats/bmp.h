// Windows bitmap files (BMP): a 14-byte file header, an info header, an
// optional colour table and rows stored bottom first (top first when the height
// is negative). All numbers little-endian.
#pragma once

#include <cstdint>

#include "core/loadrefusal.h"
#include "core/pixel.h"

struct RGBABlock;

// 0 and width, height (as stored: negative for top-first files) and bits a
// pixel when the file is a BMP; -1 otherwise. Any output may be null.
int testBMP(char const* path, int* width, int* height, int* depth);
// The fewest bytes a BMP file holds for the rows it declares stored whole (0 for
// runs, which may skip to the end, or no BMP).
std::uint64_t BmpLeastBytes(char const* path);
// What of the file the reader does not read, named (a compression, a depth): a
// refusal of unknown kind; none for a file it reads or a damaged one.
cLoadRefusal BmpNotRead(char const* path);
// Fills the overlap of file and block; why not (rows already stored stay).
cLoadRefusal ReadBMP(char const* path, RGBABlock* image);
// data: width x height indices, rows from the top; palette: 256 entries, count
// declared used. 1 on success, 0 on failure after a warning.
[[nodiscard]] int SaveBMP8(char const* path, unsigned char const* data, int width, int height, Pixel const* palette, int count);
[[nodiscard]] int SaveBMP24(char const* path, RGBABlock const* image);
[[nodiscard]] int SaveBMP32(char const* path, RGBABlock const* image);
// By the BMP palette mode: 24 bits for mode 4, else 8 bits mapped to a palette.
// 0 on success, -1 on failure.
[[nodiscard]] int SauveBMP(char const* path, RGBABlock const* image);
