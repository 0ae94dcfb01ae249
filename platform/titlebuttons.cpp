/*
 * Computes three shaded round buttons, one per base colour, and hands them out as pixel blocks.
 * Each picture is worked out once, at the first request for its colour, and kept in a static;
 * every request then allocates a new block and copies the pixels in, so changing or deleting one
 * block leaves the next unaffected.
 */
#include "platform/titlebuttons.h"

#include "raster/rgbablock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr int kSize = 14;
using IconBytes = std::array<Pixel, kSize * kSize>;

// A disc filling the square: a soft, partly transparent edge with a dark grey
// rim, a pale highlight across the top, and below it the colour, darkest just
// under the highlight and brightening towards the bottom.
IconBytes Shade(double r, double g, double b)
{
    IconBytes pixels{};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double const cx = x + 0.5 - 7, cy = y + 0.5 - 7;
            double const d = std::hypot(cx, cy);
            // Full up to 6.5 pixels from the centre and nothing from 7.5 on: at distance 7 it is
            // 0.5, which gives alpha 128.
            double const coverage = std::clamp(7.0 - d + 0.5, 0.0, 1.0);
            if (coverage <= 0)
                continue;
            // Runs from about 0.64 in row 0 to 1.15 in row 13. Above 1 a bright channel would
            // leave its byte (234 * 1.15 is about 269), hence the limit of 255 below.
            double const f = 0.62 + 0.55 * (y + 0.5) / 14.0;
            double col[3] = {std::min(255.0, r * f), std::min(255.0, g * f), std::min(255.0, b * f)};
            double const hx = (x + 0.5 - 7) / 4.6, hy = (y + 0.5 - 3.6) / 2.4;
            double const hd = hx * hx + hy * hy;
            if (hd < 1.0) {
                double const w = 0.75 * std::sqrt(1.0 - hd);
                for (double& c : col)
                    c += (255 - c) * w;
            }
            if (d > 5.6) {
                double const rim = std::min(1.0, (d - 5.6) / 1.2) * 0.8;
                for (double& c : col)
                    c += (70 - c) * rim;
            }
            int const a = int(std::lround(255 * coverage));
            // Scaled by the alpha, so no channel exceeds it, as premultiplied pixels require.
            auto premultiplied = [a](double c) { return unsigned(std::lround(c * a / 255.0)); };
            pixels[y * kSize + x] =
                nPixel::Make(unsigned(a), premultiplied(col[0]), premultiplied(col[1]), premultiplied(col[2]));
        }
    }
    return pixels;
}

RGBABlock* NewIcon(IconBytes const& pixels)
{
    RGBABlock* block = AllocBlock(kSize, kSize);
    if (block)
        std::memcpy(block->pixels, pixels.data(), sizeof(Pixel) * pixels.size());
    return block;
}

} // namespace

RGBABlock* MacOSX_NewGreenIcon()
{
    static IconBytes const pixels = Shade(128, 190, 64);
    return NewIcon(pixels);
}

RGBABlock* MacOSX_NewRedIcon()
{
    static IconBytes const pixels = Shade(207, 88, 81);
    return NewIcon(pixels);
}

RGBABlock* MacOSX_NewYellowIcon()
{
    static IconBytes const pixels = Shade(234, 172, 60);
    return NewIcon(pixels);
}
