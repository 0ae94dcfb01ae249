#include "filterstack/filters/warps/gridpatch.h"

#include "core/cpuinfo.h"
#include "filterstack/filters/warps/gridrow.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>

namespace nGridWarp {

namespace {

// Vertices farther out than this are clamped before they become columns and rows.
constexpr double kFar = 1.0e9;

int ClampedFloor(double v)
{
    return int(std::floor(std::clamp(v, -kFar, kFar)));
}

bool Finite(cVec const& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

tFillTriangle Bilinear()
{
    static tFillTriangle const fill = [] {
        tFillTriangle const avx2 = nOS::nCPUInfo::HasAVX2() ? FillBilinearAVX2() : nullptr;
        tFillTriangle const avx512 = avx2 ? FillBilinearAVX512() : nullptr;
        return avx512 ? avx512 : avx2 ? avx2 : FillBilinear;
    }();
    return fill;
}

} // namespace

bool cSplineWrap::Inside(int first, int last) const
{
    auto const a = float(first - 1), b = float(last + 1);
    bool allAbove = true, allBelow = true;
    auto look = [&](double y) {
        allAbove = allAbove && y < a;
        allBelow = allBelow && y > b;
    };
    static constexpr int kCornerOf[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    for (int i = 0; i < 4; ++i)
        look(corner[i].y);
    for (int i = 0; i < 8; ++i)
        look(corner[kCornerOf[i]].y + handle[i].y);
    return !allAbove && !allBelow;
}

bool cSplineWrap::Reaches(int width, int first, int last) const
{
    static constexpr int kCornerOf[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    double x0 = corner[0].x, y0 = corner[0].y, x1 = x0, y1 = y0, reachX = 0, reachY = 0;
    auto take = [&](cVec const& p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    for (int i = 1; i < 4; ++i)
        take(corner[i]);
    for (int i = 0; i < 8; ++i) {
        take(corner[kCornerOf[i]] + handle[i]);
        reachX = std::max(reachX, std::abs(handle[i].x));
        reachY = std::max(reachY, std::abs(handle[i].y));
    }
    // The cuts act on x and y apart. A quarter's centre lies off the average of
    // its edge points by the average of four handles, so the quarters reach past
    // the control points, along each axis by less than a quarter of the box's
    // size and twice the longest handle together; the margin is four times that,
    // the drawing tolerance (3 % of a triangle's size) included.
    double const growX = x1 - x0 + 2.0 * reachX, growY = y1 - y0 + 2.0 * reachY;
    if (!std::isfinite(growX + growY + x0 + y0))
        return true;
    // Whether a pixel centre (i + 0.5) of from .. to lies within low .. high.
    auto holdsCentre = [](double low, double high, int from, int to) {
        return std::max(std::ceil(low - 0.5), double(from)) <= std::min(std::floor(high - 0.5), double(to));
    };
    return holdsCentre(x0 - growX, x1 + growX, 0, width - 1) && holdsCentre(y0 - growY, y1 + growY, first, last);
}

void cSplineWrap::Cut(cSplineWrap& tl, cSplineWrap& tr, cSplineWrap& br, cSplineWrap& bl) const
{
    cVec const &P0 = corner[0], &P1 = corner[1], &P2 = corner[2], &P3 = corner[3];
    cVec const &h01 = handle[k01], &h10 = handle[k10], &h12 = handle[k12], &h21 = handle[k21];
    cVec const &h23 = handle[k23], &h32 = handle[k32], &h30 = handle[k30], &h03 = handle[k03];
    cVec const Mt = (P0 + h01 + P1 + h10) / 2, Mr = (P1 + h12 + P2 + h21) / 2;
    cVec const Mb = (P2 + h23 + P3 + h32) / 2, Ml = (P3 + h30 + P0 + h03) / 2;
    cVec const C = (Mt + Mb) / 2 + (h03 + h12 + h21 + h30) / 4;
    cVec const top = (h03 + h12) / 4, right = (h10 + h23) / 4, bottom = (h21 + h30) / 4, left = (h32 + h01) / 4;
    cVec const topIn = (Mt + (h03 + h12) / 2 - C) / 2, rightIn = (Mr + (h10 + h23) / 2 - C) / 2;
    cVec const bottomIn = (Mb + (h21 + h30) / 2 - C) / 2, leftIn = (Ml + (h32 + h01) / 2 - C) / 2;

    tl = {{P0, Mt, C, Ml}, {h01 / 2, (P0 + h01 - Mt) / 2, top, topIn, leftIn, left, (P0 + h03 - Ml) / 2, h03 / 2}};
    tr = {{Mt, P1, Mr, C}, {(P1 + h10 - Mt) / 2, h10 / 2, h12 / 2, (P1 + h12 - Mr) / 2, right, rightIn, topIn, top}};
    br = {{C, Mr, P2, Mb},
          {rightIn, right, (P2 + h21 - Mr) / 2, h21 / 2, h23 / 2, (P2 + h23 - Mb) / 2, bottom, bottomIn}};
    bl = {{Ml, C, Mb, P3}, {left, leftIn, bottomIn, bottom, (P3 + h32 - Mb) / 2, h32 / 2, h30 / 2, (P3 + h30 - Ml) / 2}};
}

void cSplineWrap::Render(cSplineWrap const& source, RGBABlock const* src, RGBABlock* dst, int first, int last,
                         int levels, bool preview, nField::eFieldPosition field, cFillQueue* queue) const
{
    // A patch that holds no pixel centre of the band draws nothing at any depth:
    // a dense grid over a small image then costs the cells' pixels, not their
    // full depth of cuts each.
    if (!Reaches(dst->width, first, last))
        return;
    if (levels >= 1) {
        cSplineWrap d[4], s[4];
        Cut(d[0], d[1], d[2], d[3]);
        source.Cut(s[0], s[1], s[2], s[3]);
        for (int i = 0; i < 4; ++i)
            d[i].Render(s[i], src, dst, first, last, levels - 1, preview, field, queue);
        return;
    }
    cVec const c = (corner[0] + corner[1] + corner[2] + corner[3]) / 4;
    cVec const sc = (source.corner[0] + source.corner[1] + source.corner[2] + source.corner[3]) / 4;
    for (int i = 0; i < 4; ++i) {
        int const j = (i + 1) % 4;
        cVec const &a = corner[i], &b = corner[j];
        if (!Finite(a) || !Finite(b) || !Finite(c))
            continue;
        int x0 = ClampedFloor(std::min({a.x, b.x, c.x})), x1 = ClampedFloor(std::max({a.x, b.x, c.x}));
        int y0 = ClampedFloor(std::min({a.y, b.y, c.y})), y1 = ClampedFloor(std::max({a.y, b.y, c.y}));
        if (x1 < 0 || x0 > dst->width - 1 || y1 < 0 || y0 > dst->height - 1)
            continue;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, dst->width - 1);
        y0 = std::max(y0, 0);
        y1 = std::min(y1, dst->height - 1);
        if (y1 < first || y0 > last)
            continue;
        FillTriangle(a, b, c, source.corner[i], source.corner[j], sc, src, dst, x0, std::max(y0, first), x1,
                     std::min(y1, last), preview, field, queue);
    }
}

void FillTriangle(cVec const& A, cVec const& B, cVec const& C, cVec const& sa, cVec const& sb, cVec const& sc,
                  RGBABlock const* src, RGBABlock* dst, int x0, int y0, int x1, int y1, bool nearest,
                  nField::eFieldPosition field, cFillQueue* queue)
{
    double const det = A.x * B.y + B.x * C.y + C.x * A.y - B.x * A.y - C.x * B.y - A.x * C.y;
    if (det == 0 || !std::isfinite(det) || !Finite(sa) || !Finite(sb) || !Finite(sc))
        return;
    double const inv = 1.0 / det;
    // Weights of A and B as planes over the pixel centres: w = dx * px + dy * py + k.
    cTriangleRows const t{(B.y - C.y) * inv, (C.x - B.x) * inv, (B.x * C.y - C.x * B.y) * inv,
                          (C.y - A.y) * inv, (A.x - C.x) * inv, (C.x * A.y - A.x * C.y) * inv,
                          sc.x, sc.y, sa.x - sc.x, sa.y - sc.y, sb.x - sc.x, sb.y - sc.y};
    (nearest ? FillNearest : Bilinear())(t, src, dst, x0, y0, x1, y1, field, queue);
}

void FinishFills(cFillQueue& queue)
{
    if (queue.count == 0)
        return;
    static tFinishFills const finish = nOS::nCPUInfo::HasAVX2() ? FinishFillsAVX2() : nullptr;
    if (queue.drain)
        queue.drain(queue);
    else if (finish)
        finish(queue);
}

} // namespace nGridWarp
