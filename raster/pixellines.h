// Columns of an image turned into lines of pixels and back: line c holds column c of a
// strip, its rows one after the other, so that a pass along lines runs down columns.
// Internal to raster/.
#pragma once

#include <cstddef>

#include "core/pixel.h"

namespace nPixelLines {

// Line c at lines + c lineStride (c < columns) gets pixel c of rows 0 .. rows - 1 of the
// strip at image, rows rowStride pixels apart.
void ToLines(Pixel* lines, std::ptrdiff_t lineStride, const Pixel* image, std::ptrdiff_t rowStride, int rows,
             int columns);
// The other way: pixel c of each row of the strip from line c. Pixels past `columns`
// are not touched. Streamed, whole cache lines of the image are written past the caches,
// with no read of them first: for images the caches would not keep anyway.
void FromLines(Pixel* image, std::ptrdiff_t rowStride, const Pixel* lines, std::ptrdiff_t lineStride, int rows,
               int columns, bool stream = false);

} // namespace nPixelLines
