#include "tools/trace.h"

#include "blend/toolcontext.h"
#include "core/limits.h"
#include "platform/quitflag.h"
#include "raster/blockbuffer.h"
#include "raster/pointdevice.h"
#include "raster/shape.h"
#include "tools/pointangle.h"
#include "tools/newtool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Far beyond any page, small enough that step counts fit in an int.
constexpr double kTraceLimit = 1 << 24;
constexpr double kTracePi = std::numbers::pi;
constexpr double kTraceUnbounded = std::numeric_limits<double>::infinity();

bool Traceable(const cPointDevice* d)
{
    return TraceablePosition(d->X, d->Y);
}

void CallLine(ToolContext* ctx, cPointDevice* a, cPointDevice* b, int first)
{
    if (ctx->Tool && ctx->Tool->Line)
        ctx->Tool->Line(ctx, a, b, first);
}

void Spline(ToolContext* ctx, cPointDevice* a, cPointDevice* c, cPointDevice* b, int first, int depth)
{
    if (QuitPending())
        return;
    const double d = std::abs((c->X - a->X) * (b->Y - a->Y) - (c->Y - a->Y) * (b->X - a->X));
    const double m = std::max(std::abs(b->X - a->X), std::abs(b->Y - a->Y));
    if (m >= 2 * d || depth >= nLimits::kTraceHalvings) {
        CallLine(ctx, a, b, first);
        return;
    }
    cPointDevice ac, cb, mid;
    MixPointDevice(a, c, &ac, 0.5);
    MixPointDevice(c, b, &cb, 0.5);
    MixPointDevice(&ac, &cb, &mid, 0.5);
    Spline(ctx, a, &ac, &mid, first, depth + 1);
    Spline(ctx, &mid, &cb, b, 0, depth + 1);
}

bool SamePixel(const cPointDevice& a, const cPointDevice& b)
{
    return std::floor(a.X) == std::floor(b.X) && std::floor(a.Y) == std::floor(b.Y);
}

// Narrows lo .. hi to the dots of the run that lie in the area (with a dot of
// slack on each side for the rounding of their places); lo > hi when none does.
void DotsWithin(const TraceRun& run, const TraceArea& area, double& lo, double& hi)
{
    auto axis = [&](double from, double to, double low, double high) {
        const double d = to - from;
        if (d == 0) {
            if (!(from >= low && from <= high))
                hi = lo - 1;
            return;
        }
        double t0 = (low - from) / d * run.n, t1 = (high - from) / d * run.n;
        if (t0 > t1)
            std::swap(t0, t1);
        lo = std::max(lo, std::floor(t0) - 1);
        hi = std::min(hi, std::ceil(t1) + 1);
    };
    axis(run.a->X, run.b->X, area.left, area.right);
    axis(run.a->Y, run.b->Y, area.top, area.bottom);
}

// Pieces of an ellipse outline for its larger radius: one per pixel up to
// kEllipseFineRadius, then as the root of the radius.
double EllipsePieces(double big)
{
    return big > nLimits::kEllipseFineRadius ? std::sqrt(nLimits::kEllipseFineRadius * big) : big;
}

struct OutlinePlace {
    double x, y;
};

// The fill outline of a rotated ellipse: vertex i at t = i * step.
struct FillOutline {
    double cx, cy, rx, ry, ca, sa, step;
    long count;

    OutlinePlace At(long i) const
    {
        const double t = double(i) * step;
        const double X = std::cos(t) * rx, Y = std::sin(t) * ry;
        return {ca * X + sa * Y + cx, ca * Y - sa * X + cy};
    }
};

// Twice the signed area of o, a, b: positive where they turn as the outline does.
double OutlineTurn(const OutlinePlace& o, const OutlinePlace& a, const OutlinePlace& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether q lies inside the outline (radii above 0): on the inner side of the
// edges about the ray from the centre through q.
bool InsideFillOutline(const FillOutline& o, const OutlinePlace& q)
{
    const double dx = q.x - o.cx, dy = q.y - o.cy;
    const double X = o.ca * dx - o.sa * dy, Y = o.sa * dx + o.ca * dy;
    double t = std::atan2(Y / o.ry, X / o.rx);
    if (t < 0)
        t += 2 * kTracePi;
    const long j = std::clamp(long(t / o.step), 0L, o.count - 1);
    for (long k = j - 1; k <= j + 1; ++k) {
        const long e = (k + o.count) % o.count;
        if (OutlineTurn(o.At(e), o.At((e + 1) % o.count), q) < 0)
            return false;
    }
    return true;
}

// The convex hull of places[0 .. n) into hull (room for n + 1), turning as the
// outline does; its count.
long OutlineHull(OutlinePlace* places, long n, OutlinePlace* hull)
{
    std::sort(places, places + n,
              [](const OutlinePlace& a, const OutlinePlace& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    n = std::unique(places, places + n,
                    [](const OutlinePlace& a, const OutlinePlace& b) { return a.x == b.x && a.y == b.y; }) -
        places;
    if (n < 3) {
        std::copy(places, places + n, hull);
        return n;
    }
    long k = 0;
    for (long i = 0; i < n; ++i) {
        while (k >= 2 && OutlineTurn(hull[k - 2], hull[k - 1], places[i]) <= 0)
            --k;
        hull[k++] = places[i];
    }
    for (long i = n - 2, low = k + 1; i >= 0; --i) {
        while (k >= low && OutlineTurn(hull[k - 2], hull[k - 1], places[i]) <= 0)
            --k;
        hull[k++] = places[i];
    }
    return k - 1;
}

void AddOutlinePlace(FShape* shape, const OutlinePlace& p)
{
    cPointDevice d;
    d.X = d.RawX = p.x;
    d.Y = d.RawY = p.y;
    FShapeAddPDevPoint(shape, &d);
}

} // namespace

void TraceRun::Sample(int i, cPointDevice* out) const
{
    if (i == 0)
        *out = *a;
    else
        MixPointDevice(a, b, out, double(i) / n);
}

double TraceRun::X(int i) const
{
    return a->X + (b->X - a->X) * (double(i) / n);
}

double TraceRun::Y(int i) const
{
    return a->Y + (b->Y - a->Y) * (double(i) / n);
}

TraceArea PageArea(const ToolContext* ctx, double reach)
{
    if (!ctx || ctx->Width < 1 || ctx->Height < 1 || !(reach < kTraceUnbounded))
        return {-kTraceUnbounded, -kTraceUnbounded, kTraceUnbounded, kTraceUnbounded};
    reach = std::max(reach, 0.0);
    return {-reach, -reach, ctx->Width + reach, ctx->Height + reach};
}

bool TraceablePosition(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y) && std::abs(x) <= kTraceLimit && std::abs(y) <= kTraceLimit;
}

void TraceLine16(ToolContext* ctx, cPointDevice* a, cPointDevice* b, int first)
{
    if (!ctx || !ctx->Tool || !ctx->Tool->Dot || !Traceable(a) || !Traceable(b))
        return;
    PointDevice_MakeAngleOriention(a, b, ctx->Aspect);
    const int dy = std::abs(int(std::floor(b->Y)) - int(std::floor(a->Y)));
    const int dx = std::abs(int(std::floor(b->X)) - int(std::floor(a->X)));
    const int n = std::max(dx, dy);
    NewTool* tool = ctx->Tool;
    auto dot = tool->Dot;
    if (n == 0) {
        if (first)
            dot(ctx, a, 1);
        return;
    }
    const TraceRun run{a, b, n};
    const int from = first ? 0 : 1;
    // The dots whose paint can reach the page; a pixel more for the dab's own rounding.
    double lo = from, hi = n;
    DotsWithin(run, PageArea(ctx, (tool->Reach ? tool->Reach(ctx, a, b) : kTraceUnbounded) + 1), lo, hi);
    const int shown = lo <= hi ? int(lo) : n + 1, last = lo <= hi ? int(hi) : n;
    auto pass = [&](int i0, int i1) {
        if (i0 <= i1 && tool->Pass)
            tool->Pass(ctx, &run, i0, i1, first);
    };
    pass(from, shown - 1);
    cPointDevice s;
    for (int i = shown; i <= last; ++i) {
        if (QuitPending())
            return;
        if (i == 0) {
            dot(ctx, a, 1);
            continue;
        }
        run.Sample(i, &s);
        dot(ctx, &s, 0);
    }
    if (!QuitPending())
        pass(std::max(last + 1, from), n);
}

void TraceSpline16(ToolContext* ctx, cPointDevice* a, cPointDevice* c, cPointDevice* b, int first)
{
    if (!ctx || !Traceable(a) || !Traceable(b) || !Traceable(c))
        return;
    Spline(ctx, a, c, b, first, 0);
}

void TraceEllipse16(ToolContext* ctx, double cx, double cy, double rx, double ry, double angle, cPointDevice* dev,
                    int)
{
    if (!ctx || !dev || (rx == 0 && ry == 0))
        return;
    if (!TraceablePosition(cx, cy) || !TraceablePosition(rx, ry) || !std::isfinite(angle) ||
        !TraceablePosition(std::abs(cx) + std::abs(rx) + std::abs(ry), std::abs(cy) + std::abs(rx) + std::abs(ry)))
        return;
    const double step = 2 * kTracePi / std::max(EllipsePieces(std::max(rx, ry)), 20.0);
    const double ca = std::cos(angle), sa = std::sin(angle);
    cPointDevice prev = *dev, cur = *dev;
    auto& fade = cur.Channels[cPointDevice::Fade];
    prev.Channels[cPointDevice::Fade] = {1, 1.0};
    fade.Present = 1;
    auto place = [&](double t) {
        const double X = std::cos(t) * rx, Y = std::sin(t) * ry;
        cur.X = cur.RawX = ca * X + sa * Y + cx;
        cur.Y = cur.RawY = ca * Y - sa * X + cy;
    };
    bool firstPoint = true;
    bool drawn = false;
    // The turn is walked by an integer count so a tiny step cannot stall it.
    const long steps = long(std::ceil(2 * kTracePi / step));
    for (long i = 0; i < steps; ++i) {
        if (QuitPending())
            return;
        const double t = kTracePi + i * step;
        if (t >= 3 * kTracePi)
            break;
        place(t);
        fade.Value = 1 - (t - kTracePi) / (2 * kTracePi);
        if (firstPoint) {
            prev = cur;
            firstPoint = false;
            continue;
        }
        if (SamePixel(cur, prev))
            continue;
        CallLine(ctx, &prev, &cur, drawn ? 0 : 1);
        drawn = true;
        prev = cur;
    }
    place(kTracePi);
    fade.Value = 0.0;
    if (!drawn)
        CallLine(ctx, &prev, &cur, 1);
    else if (!SamePixel(cur, prev))
        CallLine(ctx, &prev, &cur, 0);
}

void TraceEllipse16Fill(FShape* shape, double cx, double cy, double rx, double ry, double angle, int,
                        const TraceArea& area)
{
    if (!shape || (rx == 0 && ry == 0) || !TraceablePosition(cx, cy) || !TraceablePosition(rx, ry) ||
        !std::isfinite(angle))
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    const double big = std::max(rx, ry);
    const double pieces = EllipsePieces(big);
    const double step = pieces > 20 ? 2 * kTracePi / pieces : kTracePi / 10;
    FillOutline o{cx, cy, rx, ry, std::cos(angle), std::sin(angle), step, long(std::ceil(2 * kTracePi / step))};
    while (o.count > 0 && double(o.count - 1) * step >= 2 * kTracePi)
        --o.count;
    if (o.count < 1)
        return;

    // No edge is longer than its arc: an edge that touches the area has both
    // ends within that much of it.
    const double edge = big * step * (1 + 1e-9) + 1e-9;
    const TraceArea near{area.left - edge, area.top - edge, area.right + edge, area.bottom + edge};
    cBlockBuffer held = cBlockBuffer::Of<OutlinePlace>(std::size_t(o.count) + 4);
    if (held.Empty())
        return;
    OutlinePlace* places = held.As<OutlinePlace>();
    long kept = 0;
    OutlinePlace low = o.At(0), high = low;
    for (long i = 0; i < o.count; ++i) {
        const OutlinePlace p = o.At(i);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        if (p.x >= near.left && p.x <= near.right && p.y >= near.top && p.y <= near.bottom)
            places[kept++] = p;
    }
    if (kept == o.count) {
        if (!FShapeReservePoints(shape, std::size_t(kept)))
            return;
        for (long i = 0; i < kept; ++i)
            AddOutlinePlace(shape, places[i]);
        return;
    }

    // The outline within the area is the hull of its vertices near the area and
    // of the area's corners inside it.
    if (rx > 0 && ry > 0)
        for (const OutlinePlace& q : {OutlinePlace{area.left, area.top}, OutlinePlace{area.right, area.top},
                                      OutlinePlace{area.right, area.bottom}, OutlinePlace{area.left, area.bottom}})
            if (std::isfinite(q.x) && std::isfinite(q.y) && InsideFillOutline(o, q))
                places[kept++] = q;
    cBlockBuffer hullHeld = cBlockBuffer::Of<OutlinePlace>(std::size_t(kept) + 1);
    if (hullHeld.Empty())
        return;
    OutlinePlace* hull = hullHeld.As<OutlinePlace>();
    const long n = OutlineHull(places, kept, hull);
    FShapeSpan(shape, low.x, low.y, high.x, high.y);
    if (n < 1 || !FShapeReservePoints(shape, std::size_t(n)))
        return;
    // The outline starts and closes where the whole one does when that point is
    // kept, else at its point farthest out of the area, away from the page.
    const OutlinePlace first = o.At(0);
    long start = 0;
    double farthest = -1;
    for (long i = 0; i < n; ++i) {
        if (hull[i].x == first.x && hull[i].y == first.y) {
            start = i;
            break;
        }
        const double out = std::max({area.left - hull[i].x, hull[i].x - area.right, area.top - hull[i].y,
                                     hull[i].y - area.bottom});
        if (out > farthest) {
            farthest = out;
            start = i;
        }
    }
    for (long i = 0; i < n; ++i)
        AddOutlinePlace(shape, hull[(start + i) % n]);
}
