/*
 * Passes a brush image's alpha through the mapping curves in three steps: the alpha is copied into
 * a 16-bit mask, the curves change that mask, and the result is written back into the pixels. Each
 * step reads what the one before it left, so their order is fixed.
 */
#include "tools/custombrush/brushmapping.h"

#include "core/pixel.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/rowjob.h"
#include "tools/rangefill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

void MapBrushOpacity(ToolContext* ctx, RGBABlock* image, MaskBlock* mask, double x1, double y1)
{
    const int w = image->width, h = image->height;
    // A mask of another size is refused because both row passes index its samples by the image's
    // width.
    if (w < 1 || h < 1 || !image->pixels || !mask || !mask->samples || mask->width != w || mask->height != h)
        return;
    RunRows(0, h - 1, [image, mask, w](int first, int last) {
        for (int y = first; y <= last; ++y) {
            Pixel const* p = image->rows[y];
            std::uint16_t* m = mask->samples + std::size_t(y) * std::size_t(w);
            // Times 257 spreads 0 .. 255 over exactly 0 .. 65535, so an opaque pixel starts at
            // 65535.
            for (int x = 0; x < w; ++x)
                m[x] = std::uint16_t(nPixel::Alpha(p[x]) * 257u);
        }
    });
    FillRangeOpacityMask(ctx, mask, 0, 0, w, h, 0.0, 0.0, x1, y1, nullptr, 0, w / 2, h / 2, 0.0, 0.0);
    RunRows(0, h - 1, [image, mask, w](int first, int last) {
        for (int y = first; y <= last; ++y) {
            Pixel* p = image->rows[y];
            std::uint16_t const* mr = mask->samples + std::size_t(y) * std::size_t(w);
            for (int x = 0; x < w; ++x) {
                const unsigned m = mr[x];
                if (m == 65535)
                    continue;
                if (m == 0) {
                    p[x] = 0;
                    continue;
                }
                const unsigned a = nPixel::Alpha(p[x]);
                // A pixel without alpha has no colour to rescale, and f would divide by zero.
                if (a == 0)
                    continue;
                // The factor is new alpha over old: alpha 128 with m 16448 gives 64 / 128 = 0.5,
                // so a colour of 100 becomes 50.
                const double f = double(m) * 255.0 / (double(a) * 65535.0);
                auto colour = [f](unsigned c) { return unsigned(std::min(255.0, std::trunc(double(c) * f))); };
                p[x] = nPixel::Make(unsigned(std::trunc(m * 255.0 / 65535.0)), colour(nPixel::Red(p[x])),
                                    colour(nPixel::Green(p[x])), colour(nPixel::Blue(p[x])));
            }
        }
    });
}
