#include "filterstack/filters/warps/gridrow.h"

#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <algorithm>

namespace nGridWarp {

namespace {

// The columns of a row where weight w(x) = w0 + dw * x lies within the
// tolerance, narrowed into [lo, hi]; the ends are widened by one column and
// every pixel is tested again.
void Narrow(double w0, double dw, double& lo, double& hi)
{
    if (dw == 0) {
        if (!(w0 >= kLow && w0 <= kHigh))
            hi = lo - 1;
        return;
    }
    double const p = (kLow - w0) / dw, q = (kHigh - w0) / dw;
    lo = std::max(lo, std::min(p, q) - 1.0);
    hi = std::min(hi, std::max(p, q) + 1.0);
}

// Calls draw(out, x, u, v) for every pixel of the triangle inside the tolerance.
template <class Draw>
void ForEachPixel(cTriangleRows const& t, RGBABlock* dst, int x0, int y0, int x1, int y1,
                  nField::eFieldPosition field, Draw draw)
{
    for (int y = y0; y <= y1; ++y) {
        if ((field == nField::kOddField && !(y & 1)) || (field == nField::kEvenField && (y & 1)))
            continue;
        double const py = y + 0.5;
        // The weights at column x are w0 + dw * x.
        double const a0 = t.ady * py + t.ak + 0.5 * t.adx, b0 = t.bdy * py + t.bk + 0.5 * t.bdx;
        double lo = x0, hi = x1;
        Narrow(a0, t.adx, lo, hi);
        Narrow(b0, t.bdx, lo, hi);
        Narrow(1.0 - a0 - b0, -(t.adx + t.bdx), lo, hi);
        if (!(lo <= hi))
            continue;
        // 0 <= x0 <= lo <= hi <= x1: ceil and floor by truncation.
        int const lower = int(lo), upper = int(hi);
        int const xs = std::max(x0, double(lower) < lo ? lower + 1 : lower), xe = std::min(x1, upper);
        Pixel* out = dst->pixels + long(y) * dst->width;
        for (int x = xs; x <= xe; ++x) {
            double const px = x + 0.5;
            double const a = t.adx * px + t.ady * py + t.ak, b = t.bdx * px + t.bdy * py + t.bk, c = 1.0 - b - a;
            if (!(a >= kLow && a <= kHigh && b >= kLow && b <= kHigh && c >= kLow && c <= kHigh))
                continue;
            draw(out[x], t.scx + (a * t.dax + b * t.dbx), t.scy + (a * t.day + b * t.dby));
        }
    }
}

} // namespace

void FillBilinear(cTriangleRows const& t, RGBABlock const* src, RGBABlock* dst, int x0, int y0, int x1, int y1,
                  nField::eFieldPosition field, cFillQueue*)
{
    ForEachPixel(t, dst, x0, y0, x1, y1, field, [&](Pixel& out, double u, double v) { out = ReadSubPixel(src, u, v); });
}

void FillNearest(cTriangleRows const& t, RGBABlock const* src, RGBABlock* dst, int x0, int y0, int x1, int y1,
                 nField::eFieldPosition field, cFillQueue*)
{
    int const sw = src->width, sh = src->height;
    ForEachPixel(t, dst, x0, y0, x1, y1, field, [&](Pixel& out, double u, double v) {
        // Truncation toward zero: (-1, 0) is column or row 0.
        if (u > -1 && u < sw && v > -1 && v < sh)
            out = src->pixels[long(v) * sw + long(u)];
    });
}

void FillThroughQueue(cTriangleRows const& t, RGBABlock const* src, RGBABlock* dst, int x0, int y0, int x1, int y1,
                      nField::eFieldPosition field, cFillQueue* queue, tWeigh weigh, tFinishFills drain)
{
    auto flush = [drain](cFillQueue& q) { (q.drain ? q.drain : drain)(q); };
    if (queue && (queue->src != src || queue->dst != dst)) {
        flush(*queue);
        queue->src = src;
        queue->dst = dst;
    }
    // A sample with all four neighbours inside needs two columns and rows.
    if (src->width < 2 || src->height < 2) {
        if (queue)
            flush(*queue);
        FillBilinear(t, src, dst, x0, y0, x1, y1, field, nullptr);
        return;
    }
    if (queue) {
        weigh(t, *queue, x0, y0, x1, y1, field);
        return;
    }
    cFillQueue own;
    own.src = src;
    own.dst = dst;
    own.drain = drain;
    weigh(t, own, x0, y0, x1, y1, field);
    drain(own);
}

} // namespace nGridWarp
