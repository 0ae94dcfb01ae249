#include "filterstack/filters/stylize/emboss.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "filterstack/filters/effects/parallelrows.h"
#include "project/himage.h"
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


// Shading of rows 0 .. height - 2 by the slope of the relief under each pixel:
// shade = 255 - ((s · dy - dx · c) · strength · 256 >> 16), each colour
// channel times shade / 255, at most alpha. Written without branches so that
// the compiler can take several pixels at a time.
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
    int const strengthK = int(k);
    int const gHigh = int((65280 + k - 1) / k);
    int const gLow = -int((16646145 + k - 1) / k);
    int const width = page->width;
    Pixel* const pixels = page->pixels;
    nFilterStack::ForParallelRows(page->height - 1, [=](int first, int last) {
        // Locals, so that the stores cannot alias them.
        int const n = width - 1;
        int const sy = s, cx = c, k32 = strengthK, low = gLow, high = gHigh;
        std::unique_ptr<std::uint8_t[]> const scratch(new std::uint8_t[2 * std::size_t(width)]);
        std::uint8_t* spare[2] = {scratch.get(), scratch.get() + width};
        std::uint8_t const* below = relief(first, spare[0]);
        for (int y = first; y <= last; ++y) {
            std::uint8_t const* const h = below;
            std::swap(spare[0], spare[1]);
            below = relief(y + 1, spare[0]);
            Pixel* const row = pixels + std::size_t(y) * std::size_t(width);
            for (int x = 0; x < n; ++x) {
                Pixel const p = row[x];
                int const a = int(p & 0xffu);
                int const dx = int(h[x + 1]) - int(h[x]);
                int const dy = int(below[x]) - int(h[x]);
                int g = sy * dy - dx * cx;
                g = g < low ? low : g;
                g = g > high ? high : g;
                int const q = (g * k32) >> 8;
                int shade = 255 - q;
                shade = shade < 0 ? 0 : shade;
                shade = shade > 255 * 256 ? 255 * 256 : shade;
                float const f = float(shade);
                auto channel = [a, f, p](int shift) {
                    int const v = int(float(int((p >> shift) & 0xffu)) * f / 255.0f);
                    return Pixel(v < a ? v : a) << shift;
                };
                Pixel const shaded = Pixel(a) | channel(8) | channel(16) | channel(24);
                // Clear pixels and a shade of 255 keep the pixel as it is.
                row[x] = ((a == 0) | (q == 0)) ? p : shaded;
            }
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
        EmbossRows(
            page,
            [in, width](int y, std::uint8_t* out) {
                Pixel const* const p = in + std::size_t(y) * std::size_t(width);
                for (int x = 0; x < width; ++x)
                    out[x] = Height(p[x]);
                return static_cast<std::uint8_t const*>(out);
            },
            angle, strength);
        return;
    }
    std::size_t const count = std::size_t(width) * std::size_t(height);
    std::unique_ptr<std::uint8_t[]> map(new (std::nothrow) std::uint8_t[count]);
    if (!map)
        return;
    if (fromPaper) {
        std::memcpy(map.get(), paper->samples, count);
    } else {
        std::uint8_t* const out = map.get();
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
        MegaBlurBorder(map.get(), width, height, int(window));
    }
    std::uint8_t const* const relief = map.get();
    EmbossRows(
        page,
        [relief, width](int y, std::uint8_t*) { return relief + std::size_t(y) * std::size_t(width); }, angle,
        strength);
}
