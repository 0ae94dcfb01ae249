// The run walk shared by the plain and vector decoders of packed tile rows.
#pragma once

#include "core/pixel.h"

#include <algorithm>
#include <cstddef>

namespace nRleWalk {

// Walks the runs of src: literal(dst, bytes, count) and repeat(dst, bytes of the pixel, count)
// get the part of each run that falls within n. The byte after the last run read, or null
// when src ends inside a run.
template <class Literal, class Repeat>
inline const unsigned char* Walk(Pixel* dst, const unsigned char* src, std::size_t srcSize, int n, Literal literal,
                                 Repeat repeat)
{
    if (n < 1)
        return src;
    const unsigned char* p = src;
    const unsigned char* end = src + srcSize;
    while (n >= 1) {
        // Every run holds at least a control byte and one pixel.
        if (end - p < 5)
            return nullptr;
        const int c = static_cast<signed char>(*p++);
        if (c >= 0) {
            const int run = c + 1;
            if (std::size_t(end - p) < std::size_t(run) * 4)
                return nullptr;
            const int m = std::min(run, n);
            literal(dst, p, m);
            p += std::size_t(run) * 4;
            dst += m;
            n -= run;
        } else {
            const int run = 1 - c;
            const int m = std::min(run, n);
            repeat(dst, p, m);
            p += 4;
            dst += m;
            n -= run;
        }
    }
    return p;
}

} // namespace nRleWalk
