// Mip-mapped reads: a pyramid of 15 halved levels of one image, and readers
// that pick and blend two levels by the footprint of the read.
//
// Two process-wide tables hold one pyramid each: one for an RGBA image, one for
// a byte block. Entry 0 is the source (borrowed), entries 1 to 15 the levels.
// Calling order: InitMapping on the thread that owns the image, reads from any
// number of threads, then the matching FreeMapping (the same for the byte
// table). A table serves one image at a time: an InitMapping from another
// thread waits until the table's current image is freed, so that filters
// rendering on several threads never read each other's levels.
#pragma once

#include "core/pixel.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"

constexpr int kMipLevels = 16;

extern const RGBABlock* MapRGBABlock[kMipLevels];
extern const ByteBlock* MapByteBlock[kMipLevels];

// Builds the 15 levels of source into MapRGBABlock: 1, or 0 after the out-of-memory
// warning when a level could not be allocated (the levels are then freed again).
// Each call is paired with one FreeMapping, whatever it returned.
int InitMapping(const RGBABlock* source);
// Frees the levels and hands the table to the next image; nothing on a thread whose
// image the table does not hold.
void FreeMapping();

// The same for MapByteBlock.
int InitByteMapping(const ByteBlock* source);
void FreeByteMapping();

// Reads with footprint (sx, sy) around (x, y) in source pixels, from the table: the block
// argument is not read (it keeps the signature of the other readers). 0 while the table
// holds no pyramid.
[[nodiscard]] Pixel ReadMipPixel(const RGBABlock* block, double x, double y, double sx, double sy);
// The same with columns wrapping around (rows do not), and with rows wrapping.
[[nodiscard]] Pixel ReadMipPixelTileX(const RGBABlock* block, double x, double y, double sx, double sy);
[[nodiscard]] Pixel ReadMipPixelTileY(const RGBABlock* block, double x, double y, double sx, double sy);

// One level read bilinearly at (x, y) given in level-0 pixels: wrapping both ways, wrapping
// columns only (rows outside transparent), wrapping rows only.
[[nodiscard]] Pixel ReadMipPixel2(const RGBABlock* level, double x, double y);
[[nodiscard]] Pixel ReadMipPixelTileX2(const RGBABlock* level, double x, double y);
[[nodiscard]] Pixel ReadMipPixelTileY2(const RGBABlock* level, double x, double y);

// Byte sample 0 to 255 with footprint (sx, sy), from MapByteBlock.
[[nodiscard]] unsigned ReadMipBytePixel(const ByteBlock* block, double x, double y, double sx, double sy);
// The level that footprint (sx, sy) picks, read at (x - sx / 2, y - sy / 2).
[[nodiscard]] unsigned ReadMipBytePixel2(const ByteBlock* block, double x, double y, double sx, double sy);
