// The row loops of the display resampler for processors with AVX2 (built for AVX2,
// called only where the processor has it); results equal the plain loops'.
#pragma once

#include "core/pixel.h"

#include <cstdint>

namespace nDisplayAvx2 {

// Whether this build holds the loops.
bool Built();

// v[i] = rows r0 and r1 mixed by fy (0 ... 256), rounded, for n pixels.
void MixRows(Pixel const* r0, Pixel const* r1, Pixel* v, int n, int fy);

// out[j] = row[ix - a] and row[ix - a + 1] mixed by fx, rounded, for n pixels, with
// (ix, fx) the pairs of `columns`; row holds count pixels.
void MixPairs(Pixel const* row, int a, int count, std::int32_t const* columns, Pixel* out, int n);

// n bilinear samples (n <= 64) along a line of the source stepped in 16.16 fixed
// point from (X, Y) by (DX, DY): each position rounded to 1/256, kept within the
// picture, its top-left pixel below (lastX, lastY) so that its neighbours exist.
void BilinearRun(Pixel const* source, int stride, int lastX, int lastY, int X, int Y, int DX, int DY, Pixel* out,
                 int n);

// out[j] = row[columns[j]] for n pixels; the columns lie within 0 ... last.
void NearestRow(Pixel const* row, int last, std::int32_t const* columns, Pixel* out, int n);

} // namespace nDisplayAvx2
