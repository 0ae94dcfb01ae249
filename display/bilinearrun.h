#pragma once

#include "core/pixel.h"

#include <algorithm>

// Whether a run of n bilinear positions (X, Y) + k (DX, DY), in 1/256 of a pixel and taken
// by groups of eight, stays inside a picture of lastX + 1 by lastY + 1 pixels: when the
// first and the last position of the groups need no clamp, none between does (the
// positions, rounded to 1/256, lie on a line and within an int).
inline bool BilinearRunWithin(int X, int Y, int DX, int DY, int lastX, int lastY, int n)
{
    const long long far = ((n + 7) & ~7) - 1;
    auto within = [far](int P, int D, int last) {
        const long long a = (P + 128LL) >> 8, b = (P + far * D + 128) >> 8;
        return std::min(a, b) >= 0 && std::max(a, b) < last * 256LL;
    };
    return within(X, DX, lastX) && within(Y, DY, lastY);
}

// One run of bilinear samples: its first position in 16.16 fixed point, where its pixels
// go and how many there are (1 ... 64).
struct BilinearRunAt {
    int X, Y;
    Pixel* out;
    int n;
};
