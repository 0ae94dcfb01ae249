/*
 * Fills and copies runs of pixels from a bare pointer and a count, with no bounds of its own to
 * check, so callers clip first.
 */
#include "raster/pixelrun.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void pixelset(Pixel* dst, Pixel value, int n)
{
    // Single pixels up to a 16-byte boundary, then groups of four.
    while (n > 0 && (reinterpret_cast<std::uintptr_t>(dst) & 15) != 0) {
        *dst++ = value;
        --n;
    }
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(int(value));
    // The aligned store needs the 16-byte boundary reached above.
    for (; n >= 4; n -= 4, dst += 4)
        _mm_store_si128(reinterpret_cast<__m128i*>(dst), v);
#else
    for (; n >= 4; n -= 4, dst += 4) {
        dst[0] = value;
        dst[1] = value;
        dst[2] = value;
        dst[3] = value;
    }
#endif
    while (n > 0) {
        *dst++ = value;
        --n;
    }
}

void pixelcpy(Pixel* dst, const Pixel* src, int n)
{
    // A negative n would become a huge size in the cast.
    if (n > 0)
        std::memcpy(dst, src, std::size_t(n) * sizeof(Pixel));
}
