#include "tools/stencil.h"

#include "blend/selectionmask.h"
#include "core/point2d.h"
#include "core/runparallel.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"
#include "tools/selection.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


namespace {

bool PageSized(const ByteBlock* b)
{
    return b && HImage.page && b->width == HImage.page->width && b->height == HImage.page->height;
}

ByteBlock* AllocAndClear(ByteBlock*& block)
{
    if (!HImage.page)
        return nullptr;
    if (PageSized(block)) {
        std::memset(block->samples, 0, std::size_t(block->width) * block->height);
        return block;
    }
    FreeByteBlock(block);
    block = AllocByteBlock(HImage.page->width, HImage.page->height);
    return block;
}

int SetFlag(int on)
{
    if (HImage.stencilOn == on)
        return on;
    ToolDry(65547);
    HImage.stencilOn = on;
    PUGenerateDisplay(1);
    ToolDry(11);
    MultiProject_SelectionChange();
    return on;
}

struct StencilRows {
    Pixel* page;
    const Pixel* undo;
    const std::uint8_t* stencil;
    int width;
};

inline bool AllOpen(const std::uint8_t* s)
{
    std::uint64_t v;
    std::memcpy(&v, s, 8);
    return v == ~std::uint64_t(0);
}

inline bool SamePixels(const Pixel* a, const Pixel* b)
{
    std::uint64_t x[4], y[4];
    std::memcpy(x, a, 32);
    std::memcpy(y, b, 32);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

// Byte by byte: u + trunc((p - u) * s / 255). The division is the exact
// multiply-shift for 0..65025, and it truncates toward zero as the double form
// with 1/255 does over the whole range. s 0 gives u, s 255 gives p, p = u gives u.
inline std::uint8_t Mix(std::uint8_t p, std::uint8_t u, std::uint8_t s)
{
    const std::uint16_t a = p > u ? std::uint16_t(p - u) : std::uint16_t(u - p);
    const std::uint16_t n = std::uint16_t(a * s);
    const std::uint16_t q = std::uint16_t((std::uint32_t(n) * 0x8081u) >> 23);
    return static_cast<std::uint8_t>(p > u ? u + q : u - q);
}

#if defined(__SSE2__)
// Sixteen bytes: u + (p - u) * s / 255 truncated toward zero, in 16-bit lanes.
inline __m128i MixHalf(__m128i p, __m128i u, __m128i s)
{
    const __m128i d = _mm_sub_epi16(p, u);
    const __m128i sign = _mm_srai_epi16(d, 15);
    const __m128i a = _mm_sub_epi16(_mm_xor_si128(d, sign), sign);
    const __m128i n = _mm_mullo_epi16(a, s);
    const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(n, _mm_set1_epi16(short(0x8081))), 7);
    return _mm_add_epi16(u, _mm_sub_epi16(_mm_xor_si128(q, sign), sign));
}

inline __m128i MixFour(__m128i p, __m128i u, __m128i s4)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i s8 = _mm_unpacklo_epi8(s4, s4);  // s0 s0 s1 s1 s2 s2 s3 s3 ...
    const __m128i s16 = _mm_unpacklo_epi8(s8, s8); // each of four samples four times
    const __m128i lo = MixHalf(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(s16, zero));
    const __m128i hi = MixHalf(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(s16, zero));
    return _mm_packus_epi16(lo, hi);
}

// Eight pixels.
inline void ApplyEight(Pixel* page, const Pixel* undo, const std::uint8_t* stencil)
{
    std::uint32_t s0, s1;
    std::memcpy(&s0, stencil, 4);
    std::memcpy(&s1, stencil + 4, 4);
    auto* pv = reinterpret_cast<__m128i*>(page);
    auto const* uv = reinterpret_cast<__m128i const*>(undo);
    _mm_storeu_si128(pv, MixFour(_mm_loadu_si128(pv), _mm_loadu_si128(uv), _mm_cvtsi32_si128(int(s0))));
    _mm_storeu_si128(pv + 1,
                     MixFour(_mm_loadu_si128(pv + 1), _mm_loadu_si128(uv + 1), _mm_cvtsi32_si128(int(s1))));
}
#else
inline void ApplyEight(Pixel* page, const Pixel* undo, const std::uint8_t* stencil)
{
    std::uint8_t p[32], u[32];
    std::memcpy(p, page, 32);
    std::memcpy(u, undo, 32);
    for (int k = 0; k < 32; ++k)
        p[k] = Mix(p[k], u[k], stencil[k >> 2]);
    std::memcpy(page, p, 32);
}
#endif

inline void ApplyOne(Pixel& p, Pixel u, unsigned s)
{
    if (s == 255 || p == u)
        return;
    std::uint8_t pb[4], ub[4];
    std::memcpy(pb, &p, 4);
    std::memcpy(ub, &u, 4);
    for (int k = 0; k < 4; ++k)
        pb[k] = Mix(pb[k], ub[k], std::uint8_t(s));
    std::memcpy(&p, pb, 4);
}

int StencilRowRange(void*, int first, int last, void* data)
{
    auto* r = static_cast<StencilRows*>(data);
    const int w = r->width;
    for (int y = first; y <= last; ++y) {
        Pixel* p = r->page + std::size_t(y) * w;
        const Pixel* u = r->undo + std::size_t(y) * w;
        const std::uint8_t* s = r->stencil + std::size_t(y) * w;
        if (std::memcmp(p, u, sizeof(Pixel) * std::size_t(w)) == 0)
            continue;
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            if (AllOpen(s + x) || SamePixels(p + x, u + x))
                continue;
            ApplyEight(p + x, u + x, s + x);
        }
        for (; x < w; ++x)
            ApplyOne(p[x], u[x], s[x]);
    }
    return 0;
}

} // namespace

ByteBlock* StencilAllocAndClear()
{
    ByteBlock* b = AllocAndClear(HImage.stencil);
    HImage.ToolCtx.Stencil = b;
    return b;
}

ByteBlock* StencilLayersAllocAndClear()
{
    return AllocAndClear(HImage.stencilLayers);
}

void FreeStencil()
{
    if (!HImage.stencil)
        return;
    ToolDry(65547);
    FreeByteBlock(HImage.stencil);
    HImage.stencil = nullptr;
    HImage.ToolCtx.Stencil = nullptr;
    ToolDry(11);
}

void FreeStencilLayer()
{
    FreeByteBlock(HImage.stencilLayers);
    HImage.stencilLayers = nullptr;
}

int ChangeStencilFlag(int on)
{
    return SetFlag(on ? 1 : 0);
}

int ToggleStencilFlag()
{
    return SetFlag(1 - (HImage.stencilOn ? 1 : 0));
}

int IsStencilShown()
{
    return HImage.stencilOn;
}

void BlendBlockToStencil(const RGBABlock* image, ByteBlock* stencil, int invert)
{
    if (!image || !stencil || image->width != stencil->width || image->height != stencil->height)
        return;
    const long n = long(image->width) * image->height;
    for (long i = 0; i < n; ++i) {
        unsigned a = nPixel::Alpha(image->pixels[i]);
        if (invert == 1)
            a = 255 - a;
        stencil->samples[i] = static_cast<std::uint8_t>(std::max<unsigned>(stencil->samples[i], a));
    }
}

void BlendSelectionToStencil(ByteBlock* stencil)
{
    cMultiProject* p = cMultiProject::Current();
    SelectionMask* s = p ? p->mSelection : nullptr;
    if (!stencil || !s || s->empty || !s->mask || s->mask->width != stencil->width ||
        s->mask->height != stencil->height)
        return;
    const long n = long(stencil->width) * stencil->height;
    for (long i = 0; i < n; ++i)
        stencil->samples[i] = static_cast<std::uint8_t>(Mul255(stencil->samples[i], s->mask->samples[i]));
}

int BlendCurrentImageWithStencil()
{
    RGBABlock* page = HImage.page;
    RGBABlock* undo = HImage.undo;
    ByteBlock* st = HImage.stencil;
    if (!HImage.stencilOn || !st || !page || !undo || !PageSized(st) || undo->width != page->width ||
        undo->height != page->height)
        return 0;
    StencilRows rows{page->pixels, undo->pixels, st->samples, page->width};
    cRunParallel run(StencilRowRange, 0, page->height - 1, &rows);
    run.Apply();
    return 1;
}

void RefreshStencilHud(cHudContext* hud, int firstRow, int endRow, int phase)
{
    cMultiProject* p = cMultiProject::Current();
    SelectionMask* s = p ? p->mSelection : nullptr;
    if (!hud || !ShowSelection || !HImage.stencilOn || !s || s->empty || !s->mask)
        return;
    const ByteBlock* m = s->mask;
    endRow = std::min(endRow, m->height);
    firstRow = std::max(firstRow, 0);
    const Pixel white = 0xffffffffu, black = nPixel::Make(255, 0, 0, 0);
    for (int y = firstRow; y < endRow; ++y) {
        const std::uint8_t* row = m->samples + std::size_t(y) * m->width;
        for (int x = 0; x < m->width; ++x) {
            if (!row[x])
                continue;
            const int q = (y & ~15) + phase + x;
            const Pixel c = (q & 16) ? white : black;
            const double x0 = x, x1 = x + 1, y0 = y, y1 = y + 1;
            if (y == 0 || !row[x - m->width])
                hud->DrawLine(cPoint2D{x0, y0}, cPoint2D{x1, y0}, c);
            if (y == m->height - 1 || !row[x + m->width])
                hud->DrawLine(cPoint2D{x0, y1}, cPoint2D{x1, y1}, c);
            if (x == 0 || !row[x - 1])
                hud->DrawLine(cPoint2D{x0, y0}, cPoint2D{x0, y1}, c);
            if (x == m->width - 1 || !row[x + 1])
                hud->DrawLine(cPoint2D{x1, y0}, cPoint2D{x1, y1}, c);
        }
    }
}

void BlendStencilToBlock(const ByteBlock* stencil, RGBABlock* image, Pixel colour, double opacity)
{
    if (!stencil || !image || opacity == 0 || stencil->width != image->width || stencil->height != image->height)
        return;
    const int c[3] = {int(nPixel::Red(colour)), int(nPixel::Green(colour)), int(nPixel::Blue(colour))};
    const int L = ((std::max({c[0], c[1], c[2]}) + std::min({c[0], c[1], c[2]})) & ~1) - 255;
    int c2[3];
    for (int i = 0; i < 3; ++i)
        c2[i] = std::clamp(c[i] - L, 0, 255);
    const int w = stencil->width, h = stencil->height;
    for (int y = 0; y < h; ++y) {
        const int sy = ((h - y) & 16) == 0 ? 16 : 0;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const unsigned v = stencil->samples[i];
            if (v == 255)
                continue;
            const int* t = ((x + sy) & 16) == 0 ? c : c2;
            Pixel& px = image->pixels[i];
            if (opacity >= 1 && v == 0) {
                px = nPixel::Make(255, unsigned(t[0]), unsigned(t[1]), unsigned(t[2]));
                continue;
            }
            const double k = (255.0 - v) * opacity / 255.0;
            const int r = int(nPixel::Red(px)), g = int(nPixel::Green(px)), b = int(nPixel::Blue(px));
            const int a = int(nPixel::Alpha(px));
            px = nPixel::Make(unsigned(a + int(k * (255 - a))) & 0xffu, unsigned(r + int((t[0] - r) * k)) & 0xffu,
                              unsigned(g + int((t[1] - g) * k)) & 0xffu, unsigned(b + int((t[2] - b) * k)) & 0xffu);
        }
    }
}
