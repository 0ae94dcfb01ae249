// Loading image files: into a given block, into a new block, stretched to a
// given size, and as a colour palette.
#pragma once

#include "core/loadrefusal.h"

struct RGBABlock;

// Loads the file into the block by its kind (the first image of a movie);
// what the image does not cover is cleared when the block is larger than the
// image. A load that fails leaves the block as it was. The image is read aside
// and, into a block that owns its pixels, takes their place: the block's pixel
// buffer (and row table) may be another one afterwards. Why not, saying nothing.
cLoadRefusal ReadImageInto(char const* path, RGBABlock* block);
// The same, saying the refusal once (the file named only when the name is
// refused; nothing said when a quit stopped the load); a file read whole of
// whose data its library warned is said once too, named.
cLoadRefusal LoadImageInto(char const* path, RGBABlock* block);
// The same; option has no effect. 0 on success, -1 on failure.
[[nodiscard]] int GereLoad2(char const* path, RGBABlock* block, int option);
// Whether GereLoad2 succeeded.
[[nodiscard]] bool GereLoadBlock(char const* path, RGBABlock* block);
// A new block of the file's size holding its image; null when it cannot be
// read (unknown kinds and project files without a warning); the library's
// warnings of a file read whole said once, as LoadImageInto says them.
[[nodiscard]] RGBABlock* LoadRGBABlock(char const* path);
// The same for every file: null after the one warning that says why, the file
// named; the refusal said in *said where given. The library's warnings of a file
// read whole are said once, as LoadImageInto says them.
[[nodiscard]] RGBABlock* LoadOutsideBlock(char const* path, cLoadRefusal* said = nullptr);
// Loads the image at its own size and scales it into target; 0, or -1 after the
// one warning that says why (none when a quit stopped it). A load that fails or
// stops leaves the target as it was; the scaled image takes its place as in
// GereLoad2.
[[nodiscard]] int GereLoadAndStretch(char const* path, RGBABlock* target);
// The colours of a palette in an ILBM, PCX, GIF or FLI file, a palette text
// file or an image (quantised to 256): the block's pixels are the entries.
// The count read, 0 on failure.
[[nodiscard]] int LoadPalette16(char const* path, RGBABlock* palette);
// 256 colours quantised from the image file into the palette block; 0 on failure.
[[nodiscard]] int MakePaletteFromImageFile(char const* path, RGBABlock* palette);
