// Integer rounding helpers shared by every blend kernel and row operation.
// div255 (the rounded quotient v / 255 for 0 <= v <= 65025, also used on the
// larger product of a 16-bit mask sample and a byte) lives with the pixel type.
#pragma once

#include "core/pixel.h"

// The div255 expression on a signed value, with arithmetic shifts
// (each shift rounds toward minus infinity).
constexpr int div255s(int v)
{
    const int t = v + 128;
    return (t + (t >> 8)) >> 8;
}

// d moved toward t by l (0 ... 255): d + div255s((t - d) * l), kept to 8 bits.
// l = 0 leaves d, l = 255 gives t exactly.
constexpr unsigned Toward(int d, int t, int l)
{
    return unsigned(d + div255s((t - d) * l)) & 0xffu;
}

// All four bytes of d moved toward those of t by l.
constexpr Pixel TowardPixel(Pixel d, Pixel t, int l)
{
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int db = int((d >> shift) & 0xffu);
        const int tb = int((t >> shift) & 0xffu);
        out |= Pixel(Toward(db, tb, l)) << shift;
    }
    return out;
}
