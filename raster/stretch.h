// Stretched copies of pixel rectangles and the one-line resamplers that the
// field transfers are built on.
#pragma once

#include "core/pixel.h"

struct RGBABlock;

// Nearest-pixel copy of the source rectangle (sx, sy, sw, sh) into the
// destination rectangle (dx, dy, dw, dh); the first and last pixels of each
// row land on the first and last source columns. Nothing for a null block or
// a size below 1. Reads stay inside the source block and writes inside the
// destination block.
void StretchBlock(const RGBABlock* src, int sx, int sy, int sw, int sh,
                  RGBABlock* dst, int dx, int dy, int dw, int dh);

// Fills the destination rectangle with source pixels sampled from (x, y) in
// steps (stepX, stepY) at pixel centres, nearest pixel, laid over the
// destination at the opacity (0 to 255, 255 full).
void StretchBlockStepBlend(const RGBABlock* src, double x, double y,
                           RGBABlock* dst, int dx, int dy, int dw, int dh,
                           double stepX, double stepY, int opacity);

// The same with bilinear sampling (whole positions and steps sample as
// StretchBlockStepBlend does).
void StretchBlockStepBlendBilinear(const RGBABlock* src, double x, double y,
                                   RGBABlock* dst, int dx, int dy, int dw, int dh,
                                   double stepX, double stepY, int opacity);

// n pixels between two source rows at x, x + dx, ... with row weight fy.
// The rows must hold every column read, including the one after each position.
void StretchLineBilinear(const Pixel* row0, const Pixel* row1, Pixel* out,
                         float x, float fy, float dx, int n);

// A line of srcLength pixels resampled linearly to dstLength pixels.
void StretchLineBilinear(const Pixel* src, Pixel* dst, int srcLength, int dstLength);

// A line resampled to dstLength pixels, averaging boxes when it shrinks.
void StretchLineTrilinear(const Pixel* src, Pixel* dst, unsigned srcLength, unsigned dstLength);

// The arithmetic bodies of the three line resamplers (no copy shortcut).
void StretchLineBilinearSIMD(const Pixel* row0, const Pixel* row1, Pixel* out,
                             float x, float fy, float dx, int n);
void StretchLineBilinearSIMD(const Pixel* src, Pixel* dst, int srcLength, int dstLength);
void StretchLineTrilinearSIMD(const Pixel* src, Pixel* dst, unsigned srcLength, unsigned dstLength);
