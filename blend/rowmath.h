// Small inline helpers shared by the row and rectangle pixel loops of blend/.
// Everything works on whole 32-bit pixels so that the loops vectorise.
#pragma once

#include "blend/rounding.h"
#include "core/pixel.h"

namespace nRowMath {

// Byte c (0 alpha, 1 red, 2 green, 3 blue) of a pixel.
inline unsigned Byte(Pixel p, int c) { return (p >> (8 * c)) & 0xffu; }

// The low eight bits of v placed as byte c.
[[nodiscard]] inline Pixel Put(unsigned v, int c) { return Pixel(v & 0xffu) << (8 * c); }

// v / 255 rounded up, exact for 0 <= v <= 65025.
inline unsigned Ceil255(unsigned v)
{
    unsigned u = v + 255;
    return (u + (u >> 8)) >> 8;
}

// The shared rounding helpers under the names the row loops use.
inline unsigned Div255(unsigned v) { return div255(v); }
inline int Div255s(int v) { return div255s(v); }

// b + ((a - b) * t >> 8) with an arithmetic shift, for one byte and 0 <= t <= 256;
// written without a sign so that it stays within 16 bits.
inline unsigned Lerp8(unsigned a, unsigned b, unsigned t) { return (b * (256 - t) + a * t) >> 8; }

} // namespace nRowMath

namespace nRowMath {

// An opacity as the row loops take it: below 0 counts as 0.
inline unsigned Opacity(int op) { return op < 0 ? 0u : unsigned(op); }

// dst[i] = f(src[i], dst[i]) over a run; f is inlined so that the loop vectorises.
template <class F>
inline void RowApply(const Pixel* src, Pixel* dst, int n, F f)
{
    for (int i = 0; i < n; ++i)
        dst[i] = f(src[i], dst[i]);
}

// The same rule for every byte of a pixel: r = g(byte of s, byte of d, byte index).
template <class G>
inline Pixel PerByte(Pixel s, Pixel d, G g)
{
    Pixel r = 0;
    for (int c = 0; c < 4; ++c)
        r |= Put(unsigned(g(int(Byte(s, c)), int(Byte(d, c)), c)), c);
    return r;
}

} // namespace nRowMath
