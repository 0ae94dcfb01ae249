// The bilinear loops of the display resampler for processors with AVX-512 (F, BW, VL and
// VBMI; built for them, called only where the processor has them); results equal the plain
// loops'.
#pragma once

#include "core/pixel.h"
#include "display/bilinearrun.h"

#include <cstdint>

namespace nDisplayAvx512 {

// Whether this build holds the loops and the processor runs them.
bool Available();

// As nDisplayAvx2::MixRows and nDisplayAvx2::MixPairs, sixteen pixels at a time.
void MixRows(Pixel const* r0, Pixel const* r1, Pixel* v, int n, int fy);
void MixPairs(Pixel const* row, int a, int count, std::int32_t const* columns, Pixel* out, int n);

// As nDisplayAvx2::BilinearRun.
void BilinearRun(Pixel const* source, int stride, int lastX, int lastY, int X, int Y, int DX, int DY, Pixel* out,
                 int n);

// Each of `count` runs stepped by (DX, DY), as BilinearRun.
void BilinearRuns(Pixel const* source, int stride, int lastX, int lastY, int DX, int DY, BilinearRunAt const* runs,
                  int count);

// The 16.16 start of rows top ... top + n - 1 at a column whose products with the
// matrix's first column are ax and ay, as the plain double expression
// floor((ax + m01 (r + 0.5) + m02 - 0.5) 65536 + 0.5) (x; y alike), clamped to 30000 pixels.
void RowStarts(double ax, double ay, double m01, double m11, double m02, double m12, int top, int n, int* X, int* Y);

} // namespace nDisplayAvx512
