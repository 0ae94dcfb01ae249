// Internal to the MI kernels: the rectangle of one kernel call resolved to row
// pointers, the painted-row walk and the strength stages. Each kernel walks
// its rows in chunks: a first loop forms the strength of every pixel of the
// chunk (table look-ups), a second one does the arithmetic without look-ups
// so that the compiler can vectorise it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "blend/rounding.h"
#include "blend/strength.h"
#include "blend/toolcontext.h"
#include "core/pixel.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

namespace nMIKernel {

constexpr int kChunk = 256;

struct Frame {
    const ToolContext* ctx;
    const unsigned char* table; // never null
    const std::uint16_t* mask;
    int maskWidth, maskHeight;
    int mx, my, x, y, w, h;
    int stride; // row length of the context's images
    const Pixel* undo;
    Pixel* page;
    const std::uint8_t* stencil; // null without a stencil
    int stencilStride;

    const std::uint16_t* MaskRow(int r) const { return mask + std::size_t(my + r) * maskWidth + mx; }
    const Pixel* UndoRow(int r) const { return undo + std::size_t(y + r) * stride + x; }
    Pixel* PageRow(int r) const { return page + std::size_t(y + r) * stride + x; }
    const std::uint8_t* StencilRow(int r) const
    {
        return stencil + std::size_t(y + r) * stencilStride + x;
    }
};

inline Frame MakeFrame(const MaskBlock* mask, int mx, int my, int x, int y, int w, int h,
                       const ToolContext* ctx, const unsigned char* table)
{
    Frame f;
    f.ctx = ctx;
    f.table = StrengthOrIdentity(table);
    f.mask = mask->samples;
    f.maskWidth = mask->width;
    f.maskHeight = mask->height;
    f.mx = mx;
    f.my = my;
    f.x = x;
    f.y = y;
    f.w = w;
    f.h = h;
    f.stride = ctx->Width;
    f.undo = ctx->UndoImage->pixels;
    f.page = ctx->Image->pixels;
    f.stencil = ctx->Stencil ? ctx->Stencil->samples : nullptr;
    f.stencilStride = ctx->Stencil ? ctx->Stencil->width : 0;
    return f;
}

// Calls fn(r) for every row r of the rectangle that may be painted.
template <class Fn>
inline void ForPaintedRows(const Frame& f, Fn&& fn)
{
    if (f.w < 1)
        return;
    for (int r = 0; r < f.h; ++r)
        if (!TCIsLineProtected(f.ctx, f.y + r))
            fn(r);
}

// Calls fn(first, n) for the chunks of a row of w pixels.
template <class Fn>
inline void ForChunks(int w, Fn&& fn)
{
    for (int i = 0; i < w; i += kChunk)
        fn(i, std::min(kChunk, w - i));
}

// L = table[m >> 8] (0 where m = 0), then div255(L * s) with a stencil.
template <bool Stencil>
inline void StrengthFirst(const std::uint16_t* m, const std::uint8_t* s, const unsigned char* table,
                          int n, std::uint32_t* L)
{
    for (int i = 0; i < n; ++i) {
        const unsigned v = m[i];
        unsigned l = v ? table[v >> 8] : 0u;
        if constexpr (Stencil)
            l = div255(l * s[i]);
        L[i] = l;
    }
}

// c = div255(m * s) with a stencil (m without); L = table[c >> 8], 0 where c = 0.
template <bool Stencil>
inline void CoverageFirst(const std::uint16_t* m, const std::uint8_t* s, const unsigned char* table,
                          int n, std::uint32_t* L, std::uint32_t* covered)
{
    for (int i = 0; i < n; ++i) {
        unsigned c = m[i];
        if constexpr (Stencil)
            c = div255(c * s[i]);
        L[i] = c ? table[c >> 8] : 0u;
        covered[i] = c ? 0xffffffffu : 0u;
    }
}

// Calls body.template operator()<Stencil>() with the stencil choice fixed once.
template <class Body>
inline void WithStencil(const Frame& f, Body&& body)
{
    if (f.stencil)
        body.template operator()<true>();
    else
        body.template operator()<false>();
}

// Byte c (0 alpha, 1 red, 2 green, 3 blue) of a pixel, as a signed int.
inline int Ch(Pixel p, int c) { return int((p >> (8 * c)) & 0xffu); }
// The low 8 bits of v placed as byte c.
inline Pixel At(int v, int c) { return Pixel(unsigned(v) & 0xffu) << (8 * c); }

// out[i] = every byte of src[i] moved toward t[i] by L[i]. out may be src.
inline void TowardRow(const Pixel* src, const Pixel* t, const std::uint32_t* L, Pixel* out, int n)
{
    for (int i = 0; i < n; ++i) {
        const Pixel s = src[i], c = t[i];
        const int l = int(L[i]);
        out[i] = At(Ch(s, 0) + div255s((Ch(c, 0) - Ch(s, 0)) * l), 0)
               | At(Ch(s, 1) + div255s((Ch(c, 1) - Ch(s, 1)) * l), 1)
               | At(Ch(s, 2) + div255s((Ch(c, 2) - Ch(s, 2)) * l), 2)
               | At(Ch(s, 3) + div255s((Ch(c, 3) - Ch(s, 3)) * l), 3);
    }
}

// The same toward one colour.
inline void TowardRow(const Pixel* src, Pixel c, const std::uint32_t* L, Pixel* out, int n)
{
    const int c0 = Ch(c, 0), c1 = Ch(c, 1), c2 = Ch(c, 2), c3 = Ch(c, 3);
    for (int i = 0; i < n; ++i) {
        const Pixel s = src[i];
        const int l = int(L[i]);
        out[i] = At(Ch(s, 0) + div255s((c0 - Ch(s, 0)) * l), 0)
               | At(Ch(s, 1) + div255s((c1 - Ch(s, 1)) * l), 1)
               | At(Ch(s, 2) + div255s((c2 - Ch(s, 2)) * l), 2)
               | At(Ch(s, 3) + div255s((c3 - Ch(s, 3)) * l), 3);
    }
}

} // namespace nMIKernel
