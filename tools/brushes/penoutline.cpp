/*
 * Builds the outline of one stroke piece as line segments in a cached polygon filler, then scans
 * it and hands each covered row to the writer. Clipping and cache allocation come before the first
 * line is added, so an early return leaves no half-built outline behind. The near end of a joined
 * piece is a straight edge, so a stroke needs a full circle at its start.
 */
#include "tools/brushes/penoutline.h"

#include "blend/toolcontext.h"
#include "core/limits.h"
#include "raster/polyfill.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kQuarterPi = 0.7853981633974483;

// Angle of (x, y) in [0, 2π).
double Angle(double x, double y)
{
    if (x == 0.0)
        return y < 0.0 ? 1.5 * 3.141592653589793 : 0.5 * 3.141592653589793;
    double a = std::atan2(y, x);
    if (a < 0.0)
        a += kTwoPi;
    return a;
}

// Above radius 8 a step covers about 2π pixels of arc, so radius 100 gets about 100 segments;
// smaller circles get eight. Both rules meet at π/4.
double ArcStep(double r)
{
    return r > 8.0 ? kTwoPi / r : kQuarterPi;
}

double Radius(double r)
{
    if (!(r >= 0.1))
        return 0.1; // also NaN
    return std::min(r, nLimits::kPenRadius);
}

} // namespace

void FreePenOutlineCache(PenOutlineCache* cache)
{
    if (!cache)
        return;
    PolyFill::Free(cache->Filler);
    cache->Filler = nullptr;
    delete[] cache->Row;
    cache->Row = nullptr;
    cache->RowCapacity = 0;
}

void CircleWire(double k, PolyFill* filler, double cx, double cy, double r)
{
    const double step = ArcStep(r);
    const double sx = cx + r, sy = cy;
    double px = sx, py = sy;
    // Code 1 opens the outline, 0 continues it and 2 closes it. The segment at t = 0 has no length
    // and only does the opening.
    int code = 1;
    for (double t = 0.0; t < kTwoPi; t += step) {
        const double qx = cx + r * std::cos(t), qy = cy + k * r * std::sin(t);
        PolyFill::AddLine(filler, px, py, qx, qy, code);
        code = 0;
        px = qx;
        py = qy;
    }
    PolyFill::AddLine(filler, px, py, sx, sy, 2);
}

void PolyWire16(double x0, double y0, double r0, double x1, double y1, double r1, ToolContext* ctx,
                PenOutlineCache* cache, PenSpanWriter writer)
{
    if (!ctx || !cache || !writer || ctx->Width < 1 || ctx->Height < 1)
        return;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    r0 = Radius(r0);
    r1 = Radius(r1);
    const int W = ctx->Width, H = ctx->Height;
    const double a = ctx->Aspect > 0.0 && std::isfinite(ctx->Aspect) ? ctx->Aspect : 1.0;
    const double k = 1.0 / a;

    // Far outside the image a piece is skipped before any conversion to int.
    const double fl = std::floor(std::min(x0 - r0, x1 - r1)) - 1, fr = std::ceil(std::max(x0 + r0, x1 + r1)) + 1;
    const double ft = std::floor(std::min(y0 - r0 * k, y1 - r1 * k)) - 1;
    const double fb = std::ceil(std::max(y0 + r0 * k, y1 + r1 * k)) + 1;
    if (fr < 0 || fl >= W || fb < 0 || ft >= H)
        return;
    const int left = int(std::max(fl, 0.0)), right = int(std::min(fr, double(W - 1)));
    const int top = int(std::max(ft, 0.0)), bottom = int(std::min(fb, double(H - 1)));

    if (!cache->Row || W > cache->RowCapacity) {
        delete[] cache->Row;
        // The capacity is zeroed before allocating, so a failure leaves an empty cache and not a
        // stale width.
        cache->RowCapacity = 0;
        cache->Row = new (std::nothrow) double[std::size_t(W) + 1];
        if (!cache->Row)
            return;
        cache->RowCapacity = W;
    }
    if (cache->Filler && cache->Filler->height < H) {
        PolyFill::Free(cache->Filler);
        cache->Filler = nullptr;
    }
    if (!cache->Filler) {
        cache->Filler = PFNewPolyFill(H, 8);
        if (!cache->Filler)
            return;
    }
    PolyFill* filler = cache->Filler;

    const double dx = x1 - x0, dy = y1 - y0;
    const double d2 = dx * dx + dy * dy, d = std::sqrt(d2);
    // When one circle holds the other there are no outer tangents, so the larger one alone is the
    // outline. A dot, with equal ends, takes the second branch.
    if (d < 1e-9 || r1 > r0 + d || r0 > r1 + d) {
        if (r0 > r1)
            CircleWire(k, filler, x0, y0, r0);
        else
            CircleWire(k, filler, x1, y1, r1);
    } else {
        // p and q turn the direction and its perpendicular into unit vectors u and v towards the
        // tangent points. For dx 10, dy 0, r0 2, r1 8: h is 64, p -0.06, q 0.08 and u (-0.6, 0.8),
        // so with k 1 a far point lies at (x1 - 4.8, y1 + 6.4).
        const double dr = r1 - r0, h = d2 - dr * dr;
        double p = 0.0, q = 0.0;
        if (h >= 1e-9) {
            p = -dr / d2;
            q = std::sqrt(h) / d2;
        }
        const double ux = p * dx - q * dy, uy = p * dy + q * dx;
        const double vx = p * dx + q * dy, vy = p * dy - q * dx;
        const double p0ax = x0 + r0 * ux, p0ay = y0 + k * r0 * uy;
        const double p0bx = x0 + r0 * vx, p0by = y0 + k * r0 * vy;
        const double p1ax = x1 + r1 * ux, p1ay = y1 + k * r1 * uy;
        const double p1bx = x1 + r1 * vx, p1by = y1 + k * r1 * vy;
        const double A = Angle(dx, dy), B = Angle(r1 * vx, r1 * vy), C = Angle(r1 * ux, r1 * uy);
        // Angles wrap at 2π, so one difference may come out as 2π minus the half angle of the arc;
        // the smaller is the true one.
        const double phi = std::min(std::fabs(C - A), std::fabs(B - A));
        PolyFill::AddLine(filler, p0ax, p0ay, p0bx, p0by, 1);
        PolyFill::AddLine(filler, p0bx, p0by, p1bx, p1by, 0);
        const double step = ArcStep(r1);
        double px = p1bx, py = p1by;
        for (double t = A - phi + step; t < A + phi; t += step) {
            const double qx = x1 + r1 * std::cos(t), qy = y1 + k * r1 * std::sin(t);
            PolyFill::AddLine(filler, px, py, qx, qy, 0);
            px = qx;
            py = qy;
        }
        PolyFill::AddLine(filler, px, py, p1ax, p1ay, 0);
        PolyFill::AddLine(filler, p1ax, p1ay, p0ax, p0ay, 2);
    }

    const int count = right - left + 1;
    for (int y = top; y <= bottom; ++y)
        if (PolyFill::ScanLine(filler, y, left, count, cache->Row))
            writer(left, y, count, cache->Row, ctx);
    // The filler outlives this piece, so its lines must go before the next outline is added.
    PolyFill::Clear(filler);
}
