/*
 * Draws a source image into a quadrilateral by running FoncPersWrap over bands of destination
 * rows. PersWrap fills in a default reader, while NewPers picks a finer one and reports the undo
 * rectangle. Both meet in RunPersWrap, which works out the rows, packs the arguments into a
 * PersWrapJob and runs the bands in parallel or in one direct call.
 */
#include "tools/perspectivewrap.h"

#include "blend/aerobrush.h"
#include "blend/perspectivemap.h"
#include "core/runmultiproc.h"
#include "display/displayhooks.h"
#include "project/himage.h"
#include "raster/mipmap.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <algorithm>
#include <cmath>

namespace {

struct PersWrapJob {
    RGBABlock const* source;
    RGBABlock* destination;
    double corners[8];
    tPersRead read;
    tPersWrite write;
    int tile;
    int exact;
};

int ThreadPers(void*, int first, int last, void* data)
{
    auto const* job = static_cast<PersWrapJob const*>(data);
    double const* c = job->corners;
    FoncPersWrap(job->source, job->destination, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], job->read,
                 job->write, job->tile, first, last, job->exact);
    return 0;
}

// Clamps before converting, for corners far outside the image.
int ToInt(double v)
{
    return int(std::clamp(v, -1e9, 1e9));
}

} // namespace

unsigned convexe(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    cPoint2D const p[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    return nPerspective::IsConvex(p) ? 1u : 0u;
}

void WritePixels(Pixel const* values, RGBABlock* dst, int x, int y, int count)
{
    if (y < 0 || y >= dst->height)
        return;
    // A run that starts left of the image loses its first pixels: x = -3 with count 10 becomes 7
    // pixels read from values + 3 and laid at x 0. x is zeroed last because the two lines before
    // it still need it.
    if (x < 0) {
        values -= x;
        count += x;
        x = 0;
    }
    count = std::min(count, dst->width - x);
    if (count <= 0)
        return;
    AeroBrushP(dst->pixels + std::size_t(y) * std::size_t(dst->width) + x, values, count, 255);
}

int PersWrap(RGBABlock const* src, RGBABlock* dst, double x1, double y1, double x2, double y2, double x3, double y3,
             double x4, double y4, tPersRead read, tPersWrite write, int tile)
{
    int exact = 1;
    if (!read) {
        read = tile ? tPersRead(&FastReadPixelTile) : tPersRead(&FastReadPixel);
        exact = 0;
    }
    return RunPersWrap(src, dst, x1, y1, x2, y2, x3, y3, x4, y4, read, write ? write : WritePixels, tile, exact);
}

int RunPersWrap(RGBABlock const* src, RGBABlock* dst, double x1, double y1, double x2, double y2, double x3,
                double y3, double x4, double y4, tPersRead read, tPersWrite write, int tile, int exact)
{
    if (!src || !dst || !dst->pixels || dst->width < 1 || dst->height < 1)
        return 1;
    int first = 0, last = dst->height - 1, left = 0, right = dst->width - 1;
    // A plain wrap touches no rows outside the corners' bounding box. A tiled one may reach the
    // whole destination, so it keeps the full range.
    if (!tile) {
        first = std::max(ToInt(std::floor(std::min({y1, y2, y3, y4}))), 0);
        last = std::min(ToInt(std::ceil(std::max({y1, y2, y3, y4}))), dst->height - 1);
        left = std::max(ToInt(std::floor(std::min({x1, x2, x3, x4}))), 0);
        right = std::min(ToInt(std::ceil(std::max({x1, x2, x3, x4}))), dst->width - 1);
    }
    if (first > last)
        return 1;
    // The bands share this one job through its address, so they have to be finished before the
    // function returns.
    PersWrapJob job{src, dst, {x1, y1, x2, y2, x3, y3, x4, y4}, read, write ? write : WritePixels, tile, exact};
    // left and right serve this cost estimate alone. Six rows of 21 columns count as 5 * 20 = 100
    // and are split; anything smaller runs on the calling thread.
    if (last - first > 4 && std::int64_t(right - left) * (last - first) > 99)
        RunMultiProc(ThreadPers, first, last, &job);
    else
        ThreadPers(nullptr, first, last, &job);
    return 1;
}

int NewPers(RGBABlock const* src, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
            double y4, int tile)
{
    RGBABlock* page = HImage.page;
    if (!src || !page)
        return 0;
    tPersRead read = tPersRead(&ReadPixels);
    if (tile) {
        // FreeMapping is called after a failed build as well. After a good one the mapping has to
        // stay until RunPersWrap is done, since ReadMipPixel is the reader.
        if (!InitMapping(src)) {
            FreeMapping();
            return 0;
        }
        read = ReadMipPixel;
    }
    RunPersWrap(src, page, x1, y1, x2, y2, x3, y3, x4, y4, read, WritePixels, tile, 1);
    if (tile)
        FreeMapping();
    if (tile)
        nDisplayHooks::FaitSizeUndo(0, 0, page->width, page->height);
    else
        nDisplayHooks::FaitSizeUndo(ToInt(std::min({x1, x2, x3, x4})), ToInt(std::min({y1, y2, y3, y4})),
                                    ToInt(std::max({x1, x2, x3, x4})), ToInt(std::max({y1, y2, y3, y4})));
    return 1;
}
