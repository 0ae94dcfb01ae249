// DEEP files: the program's own lossless IFF form ("FORM" ... "DEEP") of 32-bit
// pixels with alpha, for stills and (with FRAT, NIMA, NBDK, DBAN) movies; a
// project file ("VLMP") starts with the same chunks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/loadrefusal.h"
#include "core/pixel.h"

struct RGBABlock;

struct dgbl {
    std::uint16_t displayWidth = 0, displayHeight = 0, compression = 0;
    std::uint8_t xAspect = 0, yAspect = 0;
};
struct dloc {
    std::uint16_t width = 0, height = 0, x = 0, y = 0;
};
// Sixteen deltas of a Fibonacci-delta body (compression 5).
struct vldc {
    std::int16_t delta[16] = {};
};

// The fixed text of the ANNO chunk of the program's IFF files.
inline constexpr char kDeepAnnotation[] = "Velmora Animation";

// Writes the image as a DEEP still (run-length body); 0, or -1 after a warning
// (the file that was there is kept).
[[nodiscard]] int SauveDeep(char const* path, RGBABlock const* image);
// Reads a DEEP still, the first frame of a DEEP movie or the first body of a
// project file into the caller's block, writing every pixel of the overlap of
// file and block; why not (the file cannot be opened, is no DEEP or VLMP form,
// holds units of another depth, or is damaged).
cLoadRefusal LiDeep(char const* path, RGBABlock* image);
// 1001 for a DEEP file, 1 for a project file, -1 otherwise; the outputs may be null.
int testDEEP3(char const* path, int* width, int* height, int* bitsPerPixel, int* frameCount, double* rate,
              double* aspect);
int testDEEP(char const* path, int* width, int* height);

// Reorders units laid out by byte offsets into pixels (alpha, red, green, blue);
// without a premultiplied alpha (premultipliedAlpha -1) the colours are then premultiplied.
void OrganisePixelDeep32(Pixel* row, int count, int red, int green, int blue, int alpha, int premultipliedAlpha);
void FastOrganisePixel(Pixel* pixels, int count, int red, int green, int blue, int alpha);
// Decodes a 32-bit run-length body held in memory (rows of width units) into the
// image, whose pixels it does not reach (past a damaged row, beyond the body's size)
// are cleared; the element arguments are byte offsets. 1, or 0 when memory is short.
int FastUnPackDeepBod32(unsigned char const* data, std::size_t size, RGBABlock* image, int width, int height, int red,
                        int green, int blue, int alpha);

// Limits every colour byte of count pixels to the pixel's alpha (src may equal dst).
void TestLimiteAlpha(Pixel const* src, Pixel* dst, int count);
