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
    std::size_t const count = std::size_t(width) * std::size_t(height);
    std::unique_ptr<std::uint8_t[]> map(new (std::nothrow) std::uint8_t[count]);
    if (!map)
        return;
    if (fromPaper) {
        std::memcpy(map.get(), paper->samples, count);
    } else {
        nFilterStack::ForParallelRows(height, [&](int first, int last) {
            std::size_t const end = std::size_t(last + 1) * std::size_t(width);
            for (std::size_t i = std::size_t(first) * std::size_t(width); i < end; ++i)
                map[i] = Height(spare->pixels[i]);
        });
    }
    if (blur != 0) {
        // The blur limits its window to the plane; keep the width in range first.
        long long const window = std::clamp(2LL * blur + 1, -1LL, 2LL * std::max(width, height) + 1);
        MegaBlurBorder(map.get(), width, height, int(window));
    }

    long long const s = static_cast<long long>(std::trunc(std::sin(angle) * 256));
    long long const c = static_cast<long long>(std::trunc(std::cos(angle) * 256));
    long long const k = static_cast<long long>(strength) * 256;
    std::uint8_t const* const relief = map.get();
    nFilterStack::ForParallelRows(height - 1, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            std::uint8_t const* const h = relief + std::size_t(y) * std::size_t(width);
            std::uint8_t const* const below = h + width;
            Pixel* const row = page->pixels + std::size_t(y) * std::size_t(width);
            for (int x = 0; x < width - 1; ++x) {
                Pixel const p = row[x];
                unsigned const a = p & 0xffu;
                if (a == 0)
                    continue;
                int const dx = int(h[x + 1]) - int(h[x]);
                int const dy = int(below[x]) - int(h[x]);
                if (dx == 0 && dy == 0)
                    continue;
                // In 64 bits: the slope times the strength outgrows 32 bits from strength 65.
                long long const shade = 255 - (((s * dy - dx * c) * k) >> 16);
                if (shade == 255)
                    continue;
                // Beyond 255 · 256 every non-zero channel reaches its alpha anyway,
                // so the products stay in 32 bits.
                unsigned const f = unsigned(std::clamp(shade, 0LL, 255LL * 256));
                auto channel = [&](unsigned v) { return std::min((v * f) / 255u, a); };
                row[x] = Pixel(a) | (channel((p >> 8) & 0xffu) << 8) | (channel((p >> 16) & 0xffu) << 16) |
                         (channel(p >> 24) << 24);
            }
        }
    });
}
