/*
 * Blends a rectangle of one image over another, row by row in parallel. HBlendBlock cuts the area
 * and describes it in a cBlendRows on its stack, which BlendRows reads for each range of rows.
 */
#include "display/blendblock.h"

#include "blend/blendpixels.h"
#include "core/runparallel.h"
#include "raster/rgbablock.h"

#include <algorithm>

namespace {

struct cBlendRows {
    RGBABlock const* src;
    RGBABlock* dst;
    int sx, sy, dx, dy, w, level;
};

int BlendRows(void*, int first, int last, void* data)
{
    auto const& b = *static_cast<cBlendRows const*>(data);
    for (int y = first; y <= last; ++y)
        BlendPixels_Blend(b.src->pixels + std::size_t(b.sy + y) * std::size_t(b.src->width) + std::size_t(b.sx),
                          b.dst->pixels + std::size_t(b.dy + y) * std::size_t(b.dst->width) + std::size_t(b.dx),
                          b.w, b.level);
    return 0;
}

} // namespace

void HBlendBlock(RGBABlock const* src, int sx, int sy, RGBABlock* dst, int dx, int dy, int w, int h, int level)
{
    if (!src || !dst || !src->pixels || !dst->pixels || level <= 0)
        return;
    // Cut the area to both blocks.
    int const left = std::max({0, -sx, -dx});
    int const top = std::max({0, -sy, -dy});
    // Both starts move together: sx -3, dx 2 and w 10 give left 3, so sx 0, dx 5 and w 7.
    sx += left, dx += left, w -= left;
    sy += top, dy += top, h -= top;
    w = std::min({w, src->width - sx, dst->width - dx});
    h = std::min({h, src->height - sy, dst->height - dy});
    if (w < 1 || h < 1)
        return;
    cBlendRows rows{src, dst, sx, sy, dx, dy, w, std::min(level, 255)};
    // BlendRows includes its last row, hence h - 1.
    cRunParallel run(BlendRows, 0, h - 1, &rows);
    run.Apply();
}
