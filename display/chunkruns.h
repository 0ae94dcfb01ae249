// A row cut into runs of 8-pixel chunks by kind: kind 0 is work to do, others a plain
// copy the caller knows (a layer left transparent, one laid opaque). The work runs over
// long stretches at once; the pixels of a run do not depend on where runs are cut.
#pragma once

#include "core/pixel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whether the 8 pixels at p are all 0.
inline bool ChunkZero(Pixel const* p)
{
#if defined(__SSE2__)
    const __m128i v = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<__m128i const*>(p)),
                                   _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 4)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xffff;
#else
    Pixel v = 0;
    for (int i = 0; i < 8; ++i)
        v |= p[i];
    return v == 0;
#endif
}

// Whether the 8 pixels at a and b are all 0.
inline bool ChunkZero2(Pixel const* a, Pixel const* b)
{
#if defined(__SSE2__)
    const __m128i v = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(reinterpret_cast<__m128i const*>(a)),
                                                _mm_loadu_si128(reinterpret_cast<__m128i const*>(a + 4))),
                                   _mm_or_si128(_mm_loadu_si128(reinterpret_cast<__m128i const*>(b)),
                                                _mm_loadu_si128(reinterpret_cast<__m128i const*>(b + 4))));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xffff;
#else
    Pixel v = 0;
    for (int i = 0; i < 8; ++i)
        v |= a[i] | b[i];
    return v == 0;
#endif
}

// The end of the run of all-zero 8-pixel chunks of p from i: i when the chunk at i holds
// something or fewer than 8 pixels are left before n. Long runs go 32 pixels at a time.
inline int ZeroChunksEnd(Pixel const* p, int i, int n)
{
#if defined(__SSE2__)
    for (; i + 32 <= n; i += 32) {
        auto load = [p, i](int k) { return _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + i + 4 * k)); };
        const __m128i v = _mm_or_si128(_mm_or_si128(_mm_or_si128(load(0), load(1)), _mm_or_si128(load(2), load(3))),
                                       _mm_or_si128(_mm_or_si128(load(4), load(5)), _mm_or_si128(load(6), load(7))));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) != 0xffff)
            break;
    }
#endif
    for (; i + 8 <= n && ChunkZero(p + i); i += 8) {
    }
    return i;
}

// Whether the 8 pixels at p are all opaque (alpha 255).
inline bool ChunkOpaque(Pixel const* p)
{
#if defined(__SSE2__)
    const __m128i m = _mm_set1_epi32(0xff);
    const __m128i v = _mm_and_si128(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<__m128i const*>(p)),
                                                  _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 4))),
                                    m);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(v, m)) == 0xffff;
#else
    for (int i = 0; i < 8; ++i)
        if (nPixel::Alpha(p[i]) != 255)
            return false;
    return true;
#endif
}

// kind(i) for the chunk at i; work(i0, i1) and plain(kind, i0, i1) for the runs [i0, i1).
// The tail of fewer than 8 pixels is work.
template <class Kind, class Work, class Plain>
void ChunkRuns(int n, Kind&& kind, Work&& work, Plain&& plain)
{
    int start = 0, pending = 0;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const int k = kind(i);
        if (k == pending)
            continue;
        if (i > start) {
            if (pending == 0)
                work(start, i);
            else
                plain(pending, start, i);
        }
        start = i;
        pending = k;
    }
    if (pending != 0) {
        if (i > start)
            plain(pending, start, i);
        start = i;
    }
    if (n > start)
        work(start, n);
}
