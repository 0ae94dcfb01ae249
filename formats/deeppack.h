// DEEP run-length packing of 32-bit pixel rows: the packed form of image tiles,
// icons, project layer bodies and DEEP images and movies.
//
// A row is a sequence of runs, each starting with a signed control byte c:
// c >= 0 is a literal run of c + 1 pixels, c < 0 one pixel repeated 1 - c times.
// Pixels are stored in memory order (alpha, red, green, blue), or as red, green,
// blue in the 24-bit form. The packers emit runs of at most 124 pixels, so two
// equal rows always pack to equal bytes. The delta form adds two escapes, 0x80 k
// (k pixels unchanged from the previous frame) and 0x80 -k (k pixels equal to the
// pixel above the first of them).
#pragma once

#include "core/pixel.h"

#include <cstddef>

// Largest output of the plain and 24-bit packers (and of the delta packers) for n pixels.
constexpr int DeepPackBound(int n) { return n < 1 ? 0 : 4 * n + (n + 123) / 124; }
constexpr int DeepPack24Bound(int n) { return n < 1 ? 0 : 3 * n + (n + 123) / 124; }

// Packs n pixels; returns the bytes written (0 for n < 1).
int DeepPack(Pixel const* src, signed char* out, int n);
// Packs h rows of w pixels, each row on its own; the source moves on by w + skip pixels
// after each row. Returns the bytes written for all rows.
int DeepPackRect(Pixel const* src, signed char* out, int w, int h, int skip);
// Packs the tiles standing side by side in a band of h rows, reading the rows once from top to
// bottom: tile k covers pixels k * tileW to min((k + 1) * tileW, w) - 1 of each row, and the
// source moves on by stride pixels after each row. Tile k's rows go to outs[k] as DeepPackRect
// packs them and sizes[k] gets their length; a null outs[k] leaves tile k out (size 0).
void DeepPackBand(Pixel const* src, std::ptrdiff_t stride, int w, int h, int tileW, signed char* const* outs,
                  int* sizes);
// Packs n pixels as red, green, blue; pixels that differ only in alpha count as equal.
int DeepPack24(Pixel const* src, signed char* out, int n);

// Delta packing of a movie row against the same row of the previous frame and the row
// above in the current frame (null for the first row). prev is only read.
int DeepPackAnim(Pixel const* cur, Pixel const* prev, signed char* out, int n, Pixel const* above);
int DeepPackAnim24(Pixel const* cur, Pixel const* prev, signed char* out, int n, Pixel const* above);
// The exact number of bytes DeepPackAnim24 writes for the same input.
int DeepPackAnimSize24(Pixel const* cur, Pixel const* prev, int n, Pixel const* above);

// Whether size bytes are exactly h rows of w pixels in the form DeepPackRect writes them,
// so that they can be kept as they are: every run within its row, no filler, and each run
// where the packer would put it. Reads only within src .. src + size. When they are and
// opaque is given, it is set to whether every pixel has alpha 255.
bool DeepPackedAsRect(unsigned char const* src, std::size_t size, int w, int h, bool* opaque = nullptr);

// Unpack n pixels from at most srcSize bytes. They never read past src + srcSize and never
// write more than n pixels (a run passing n is cut there and read whole). They return the
// first byte not consumed, src for n < 1, and null when the data ends before n pixels.
// DeepUnpack reads 0x80 as a repeat of 129 pixels; DecompressPixel skips it as a filler.
unsigned char const* DeepUnpack(Pixel* dst, unsigned char const* src, std::size_t srcSize, int n);
unsigned char const* DecompressPixel(Pixel* dst, unsigned char const* src, std::size_t srcSize, int n);
// DecompressPixel with every colour byte limited to its pixel's alpha (the low byte).
unsigned char const* DecompressPixelLimited(Pixel* dst, unsigned char const* src, std::size_t srcSize, int n);
// Where DecompressPixel would stop on these bytes, or null where it would fail; writes nothing.
unsigned char const* DecompressPixelSkip(unsigned char const* src, std::size_t srcSize, int n);

// The packed rows of one tile of a band being unpacked: the next byte and the bytes left.
// A null at leaves the tile out; a tile whose data ends early gets a null at and failed set.
struct DeepTileRows {
    unsigned char const* at = nullptr;
    std::size_t left = 0;
    bool failed = false;
};

// Unpacks the tiles of a band laid out as for DeepPackBand, row by row across the band so
// that the image is written in memory order; each tile row is read as DecompressPixel reads
// it (0x80 a filler). dst moves on by stride pixels after each row. A failed tile keeps the
// rows it wrote; the other tiles go on.
void DecompressPixelBand(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, DeepTileRows* tiles);
