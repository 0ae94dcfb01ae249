/*
 * Copies a pixel rectangle row by row, with SSE2 streaming stores where they exist and memcpy for
 * the rest.
 */
#include "raster/streamrows.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void StreamRows(Pixel* dst, std::ptrdiff_t dstStride, Pixel const* src, std::ptrdiff_t srcStride, int w, int h)
{
    if (w < 1 || h < 1)
        return;
    for (int y = 0; y < h; ++y, dst += dstStride, src += srcStride) {
        int i = 0;
#if defined(__SSE2__)
        // Pixels up to a 16-byte boundary of dst as they are, then four at a time.
        for (; i < w && (reinterpret_cast<std::uintptr_t>(dst + i) & 15) != 0; ++i)
            dst[i] = src[i];
        // The streaming store faults on an unaligned target, while src may have any alignment.
        for (; i + 4 <= w; i += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i),
                             _mm_loadu_si128(reinterpret_cast<__m128i const*>(src + i)));
#endif
        if (i < w)
            std::memcpy(dst + i, src + i, sizeof(Pixel) * std::size_t(w - i));
    }
#if defined(__SSE2__)
    // Streaming stores are weakly ordered; without the fence, later stores could become visible
    // before them.
    _mm_sfence();
#endif
}
