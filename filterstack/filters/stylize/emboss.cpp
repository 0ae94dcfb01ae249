#include "filterstack/filters/stylize/emboss.h"

#include "blend/rowisa.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "filterstack/filters/effects/parallelrows.h"
#include "project/himage.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"
#include "raster/boxblur.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr int kNoRelief = 25750;

bool SameSize(RGBABlock const* page, int width, int height)
{
    return width == page->width && height == page->height;
}

// The byte the relief shows at one pixel: its four bytes summed, over 4.
inline std::uint8_t Height(Pixel p)
{
    return std::uint8_t(((p & 0xffu) + ((p >> 8) & 0xffu) + ((p >> 16) & 0xffu) + (p >> 24)) >> 2);
}


// floor(x · shade / 255) for a byte x and a shade up to 255 · 256, held at
// 255: past a product of 65279 the quotient is 255 or more, and below it
// (p + 1 + p / 256) / 256 divides exactly.
inline unsigned ScaleByShade(unsigned x, unsigned shade)
{
    unsigned product = x * shade;
    product = product < 65279u ? product : 65279u;
    return (product + 1u + (product >> 8)) >> 8;
}

// The slope's shade of the first n pixels of a row, h the relief's row and
// below the next one: shade = 255 - ((s · dy - dx · c) · strength · 256 >> 16),
// each colour channel times shade / 255, at most alpha. Written without
// branches so that the compiler can take several pixels at a time.
struct cShadeRow {
    int sy, cx, strength, low, high;

    [[gnu::always_inline]] inline void Run(Pixel* __restrict row, std::uint8_t const* __restrict h,
                                           std::uint8_t const* __restrict below, int n) const
    {
        int const s = sy, c = cx, k32 = strength, gLow = low, gHigh = high;
        for (int x = 0; x < n; ++x) {
            Pixel const p = row[x];
            unsigned const a = p & 0xffu;
            int const dx = int(h[x + 1]) - int(h[x]);
            int const dy = int(below[x]) - int(h[x]);
            int g = s * dy - dx * c;
            g = g < gLow ? gLow : g;
            g = g > gHigh ? gHigh : g;
            int const q = (g * k32) >> 8;
            int shade = 255 - q;
            shade = shade < 0 ? 0 : shade;
            shade = shade > 255 * 256 ? 255 * 256 : shade;
            unsigned const f = unsigned(shade);
            auto channel = [a, f, p](int shift) {
                unsigned const v = ScaleByShade((p >> shift) & 0xffu, f);
                return Pixel(v < a ? v : a) << shift;
            };
            Pixel const shaded = Pixel(a) | channel(8) | channel(16) | channel(24);
            // Clear pixels and a shade of 255 keep the pixel as it is.
            row[x] = ((a == 0) | (q == 0)) ? p : shaded;
        }
    }
};

void ShadeRowBase(cShadeRow const& shade, Pixel* row, std::uint8_t const* h, std::uint8_t const* below, int n)
{
    shade.Run(row, h, below, n);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void ShadeRowAVX2(cShadeRow const& shade, Pixel* row, std::uint8_t const* h,
                                          std::uint8_t const* below, int n)
{
    shade.Run(row, h, below, n);
}
#endif

// The relief's row: each pixel's four bytes summed, over 4.
[[gnu::always_inline]] inline void HeightRowOf(Pixel const* __restrict in, std::uint8_t* __restrict out, int n)
{
    for (int x = 0; x < n; ++x)
        out[x] = Height(in[x]);
}

void HeightRowBase(Pixel const* in, std::uint8_t* out, int n)
{
    HeightRowOf(in, out, n);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void HeightRowAVX2(Pixel const* in, std::uint8_t* out, int n)
{
    HeightRowOf(in, out, n);
}
#endif

// Shading of rows 0 .. height - 2 by the slope of the relief under each pixel.
// relief(y, scratch) gives row y of the relief, in scratch (a row's width) or
// elsewhere.
template <class Relief>
void EmbossRows(RGBABlock* page, Relief relief, double angle, int strength)
{
    int s = int(std::trunc(std::sin(angle) * 256));
    int c = int(std::trunc(std::cos(angle) * 256));
    // (g · strength · 256) >> 16 is floor(g · strength / 256) with the slope
    // g = s · dy - dx · c. Past 2^24 every slope but 0 saturates the shade, so
    // a larger strength changes nothing; a negative one is the slope turned.
    long long k = std::clamp<long long>(strength, -(1LL << 24), 1LL << 24);
    if (k == 0)
        return;
    if (k < 0) {
        k = -k;
        s = -s;
        c = -c;
    }
    // Slopes beyond these give a shade of 0 or above 255 · 256, where every
    // result is already black or the pixel's alpha; clamped there, the
    // products stay in 32 bits.
    cShadeRow const shade{s, c, int(k), -int((16646145 + k - 1) / k), int((65280 + k - 1) / k)};
#if defined(__x86_64__)
    auto const shadeRow = nRowIsa::Level() == nRowIsa::kAVX2 ? ShadeRowAVX2 : ShadeRowBase;
#else
    auto const shadeRow = ShadeRowBase;
#endif
    int const width = page->width;
    Pixel* const pixels = page->pixels;
    nFilterStack::ForParallelRows(page->height - 1, [=](int first, int last) {
        std::unique_ptr<std::uint8_t[]> const scratch(new std::uint8_t[2 * std::size_t(width)]);
        std::uint8_t* spare[2] = {scratch.get(), scratch.get() + width};
        std::uint8_t const* below = relief(first, spare[0]);
        for (int y = first; y <= last; ++y) {
            std::uint8_t const* const h = below;
            std::swap(spare[0], spare[1]);
            below = relief(y + 1, spare[0]);
            shadeRow(shade, pixels + std::size_t(y) * std::size_t(width), h, below, width - 1);
        }
    });
}

} // namespace

void FaitRexxEmboss(double angle, int strength, int blur, int source)
{
    RGBABlock* const page = HImage.page;
    if (!page || !page->pixels)
        return;
    ByteBlock const* paper = HImage.paper && HImage.paper->samples &&
                                     SameSize(page, HImage.paper->width, HImage.paper->height)
                                 ? HImage.paper
                                 : nullptr;
    RGBABlock const* spare =
        HImage.spare && HImage.spare->pixels && SameSize(page, HImage.spare->width, HImage.spare->height)
            ? HImage.spare
            : nullptr;
    bool const fromPaper = source == 1 || (source != 0 && paper);
    if ((fromPaper && !paper) || (!fromPaper && !spare)) {
        HWarn(GetLocalString(kNoRelief));
        return;
    }
    int const width = page->width, height = page->height;
    if (width < 2 || height < 2 || !std::isfinite(angle))
        return;
    if (!fromPaper && blur == 0 && spare->pixels != page->pixels) {
        // The relief's rows made as the shading needs them (from a spare page
        // apart from the page, which the shading changes).
        Pixel const* const in = spare->pixels;
#if defined(__x86_64__)
        auto const heightRow = nRowIsa::Level() == nRowIsa::kAVX2 ? HeightRowAVX2 : HeightRowBase;
#else
        auto const heightRow = HeightRowBase;
#endif
        EmbossRows(
            page,
            [in, width, heightRow](int y, std::uint8_t* out) {
                heightRow(in + std::size_t(y) * std::size_t(width), out, width);
                return static_cast<std::uint8_t const*>(out);
            },
            angle, strength);
        return;
    }
    std::size_t const count = std::size_t(width) * std::size_t(height);
    // The relief plane, taken through the block budget; refused, said with the
    // size asked and what is free, the page as it was.
    cBlockBuffer const map(count);
    if (map.Empty()) {
        WarnMemoryRefused(count, width, height);
        return;
    }
    if (fromPaper) {
        std::memcpy(map.Data(), paper->samples, count);
    } else {
        std::uint8_t* const out = map.Data();
        Pixel const* const in = spare->pixels;
        nFilterStack::ForParallelRows(height, [out, in, width](int first, int last) {
            std::uint8_t* const o = out + std::size_t(first) * std::size_t(width);
            Pixel const* const p = in + std::size_t(first) * std::size_t(width);
            std::size_t const n = std::size_t(last + 1 - first) * std::size_t(width);
            for (std::size_t i = 0; i < n; ++i)
                o[i] = Height(p[i]);
        });
    }
    if (blur != 0) {
        // The blur limits its window to the plane; keep the width in range first.
        long long const window = std::clamp(2LL * blur + 1, -1LL, 2LL * std::max(width, height) + 1);
        if (!MegaBlurBorder(map.Data(), width, height, int(window))) {
            WarnMemoryRefused(count, width, height);
            return;
        }
    }
    std::uint8_t const* const relief = map.Data();
    EmbossRows(
        page,
        [relief, width](int y, std::uint8_t*) { return relief + std::size_t(y) * std::size_t(width); }, angle,
        strength);
}
