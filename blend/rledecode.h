// Decoders of the byte-oriented run-length packing of pixel rows. Each run is a signed control
// byte c: c >= 0 is a literal run of c + 1 pixels (4 bytes each, alpha first), c < 0 one pixel
// repeated 1 - c times. The decoders read at most srcSize bytes and write at most n pixels:
// a run that passes n is cut at n and read whole. They return the address just after the
// last run read (where the next packed row begins), src itself for n < 1, and null when the
// data ends before n pixels are accounted for (damaged input; dst may then be partly written).
#pragma once

#include "core/pixel.h"

#include <cstddef>

// Stores the decoded pixels.
const unsigned char* DecompressLayer(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n);

// Lays the decoded pixels over dst at a density (0 ... 256; 255 and above is full strength).
const unsigned char* CPUAeroDecompress(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n,
                                       int density);
const unsigned char* AeroDecompress(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n, int density);

// The form of AeroDecompress for the vector level in use, for callers that decode many rows
// in a row and choose once.
using tAeroDecoder = const unsigned char* (*)(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n,
                                              int density);
tAeroDecoder AeroDecoder();

// The vector forms of the decoder for the level in use, chosen in one place: the AVX2 forms,
// or their 512-bit builds where the processor has them and wide vectors are on; null below
// AVX2. tiles and tintTiles are nRleAvx2::AeroDecompressTiles and nRleAvx2::TintTiles.
struct cRleVectorForms {
    tAeroDecoder aero;
    void (*tiles)(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, const unsigned char** at,
                  std::size_t* left, bool* failed, int density, bool overOpaque);
    void (*tintTiles)(Pixel* dst, std::ptrdiff_t stride, int w, int h, int tileW, const unsigned char** at,
                      std::size_t* left, bool* failed, int step, Pixel colour);
};
cRleVectorForms const* RleVectorForms();
