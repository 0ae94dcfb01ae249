// Branch-free byte forms of premultiplying and unmultiplying, for loops the
// compiler vectorises: alpha 255 and 0 come out of the same arithmetic.
#pragma once

namespace nUnmultiply {

// c × a / 255 rounded.
constexpr unsigned PremultiplyByte(unsigned c, unsigned a)
{
    const unsigned t = c * a + 128u;
    return (t + (t >> 8)) >> 8;
}

// 255 × 2^16 / a rounded up (0 for alpha 0): (c × table[a]) >> 16 is c × 255 / a
// exactly for every c and a up to 255, the error staying below 1 / a; colours
// above their alpha are limited to 255.
struct cTable {
    unsigned m[256];
    constexpr cTable() : m()
    {
        for (unsigned a = 1; a < 256; ++a)
            m[a] = 255u * 65536u / a + 1u;
    }
};
inline constexpr cTable kTable;

// c × 255 / a truncated, at most 255, with m = kTable.m[a].
constexpr unsigned UnmultiplyByte(unsigned c, unsigned m)
{
    const unsigned v = (c * m) >> 16;
    return v > 255u ? 255u : v;
}

} // namespace nUnmultiply
