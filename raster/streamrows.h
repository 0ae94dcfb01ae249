// Rows copied out to memory with stores that pass the processor's caches: for a result
// laid in a small buffer that the caller does not read again soon, so that writing it
// neither reads the destination first nor pushes other data out of the cache.
#pragma once

#include "core/pixel.h"

#include <cstddef>

// h rows of w pixels from src (srcStride pixels a row) to dst (dstStride). The stores are
// made visible to other threads before it returns.
void StreamRows(Pixel* dst, std::ptrdiff_t dstStride, Pixel const* src, std::ptrdiff_t srcStride, int w, int h);
