// Truevision TGA files: colour-mapped, true-colour and greyscale images, raw
// or with run-length packets; written bottom row first, 8, 24 or 32 bits, with
// an extension area that says how their alpha is stored. A file that says so is
// read as it says; one that says nothing holds straight alpha under the load
// mode Guess, as the programs that write TGA store it.
#pragma once

#include <cstdint>

#include "core/loadrefusal.h"
#include "core/pixel.h"
#include "formats/alphamode.h"

struct RGBABlock;

// 0 and width, height and bytes a pixel (any may be null) when the file reads
// as a TGA, -1 otherwise.
int TestTGA(char const* path, int* width, int* height, int* bytesPerPixel);
// The fewest bytes a TGA file holds for the pixels it declares (0 when it is
// no TGA the reader opens).
std::uint64_t TgaLeastBytes(char const* path);
// What of a TGA file the reader does not read (a depth), named: a refusal of
// unknown kind; none for a file it reads or none that opens as a TGA.
cLoadRefusal TgaNotRead(char const* path);
// Reads the image into the block (rows outside it are dropped); why not.
cLoadRefusal ReadTga(char const* path, RGBABlock* image);

// Run-length packets for every TGA written (section "IO", key "TGACompression").
int GetTGACompression();
void SetTGACompression(int on);
[[nodiscard]] int LoadTGAPrefs();
void SaveTGAPrefs();

// Writers: 1 on success, 0 on failure (after a warning; the old file stays).
[[nodiscard]] int SaveTGAGrey(char const* path, RGBABlock const* image, int compress);
// width x height palette indices over a map of 256 entries of 32 bits (blue,
// green, red, alpha as stored).
[[nodiscard]] int SaveTGA8(char const* path, unsigned char const* indices, int width, int height, Pixel const* palette, int compress);
[[nodiscard]] int SaveTGA24(char const* path, RGBABlock const* image, int compress);
// The block's pixels as they are, their alpha stored as stored says (PreMultiply,
// as the program holds them, or NoPreMultiply), which the file states.
[[nodiscard]] int SaveTGA32(char const* path, RGBABlock const* image, int compress, eAlphaMode stored = PreMultiply);
// The front end's writer: 24 bits under the alpha save mode NoAlpha, else 32
// bits converted by the alpha save mode; the compression setting.
[[nodiscard]] int SaveBlockTGA(char const* path, RGBABlock const* image);
