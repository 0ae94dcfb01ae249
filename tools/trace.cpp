#include "tools/trace.h"

#include "blend/toolcontext.h"
#include "core/limits.h"
#include "raster/pointdevice.h"
#include "raster/shape.h"
#include "tools/pointangle.h"
#include "tools/newtool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Far beyond any page, small enough that step counts fit in an int.
constexpr double kTraceLimit = 1 << 24;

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

} // namespace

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
    auto dot = ctx->Tool->Dot;
    if (first)
        dot(ctx, a, 1);
    if (n == 0)
        return;
    const double step = 1.0 / n;
    double t = 0.0;
    cPointDevice s;
    for (int i = 1; i <= n; ++i) {
        t += step;
        MixPointDevice(a, b, &s, t);
        dot(ctx, &s, 0);
    }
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
    constexpr double kPi = std::numbers::pi;
    const double step = 2 * kPi / std::max({rx, ry, 20.0});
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
    const long steps = long(std::ceil(2 * kPi / step));
    for (long i = 0; i < steps; ++i) {
        const double t = kPi + i * step;
        if (t >= 3 * kPi)
            break;
        place(t);
        fade.Value = 1 - (t - kPi) / (2 * kPi);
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
    place(kPi);
    fade.Value = 0.0;
    if (!drawn)
        CallLine(ctx, &prev, &cur, 1);
    else if (!SamePixel(cur, prev))
        CallLine(ctx, &prev, &cur, 0);
}

void TraceEllipse16Fill(FShape* shape, double cx, double cy, double rx, double ry, double angle, int)
{
    if (!shape || (rx == 0 && ry == 0) || !TraceablePosition(cx, cy) || !TraceablePosition(rx, ry) ||
        !std::isfinite(angle))
        return;
    constexpr double kPi = std::numbers::pi;
    const double big = std::max(rx, ry);
    const double step = big > 20 ? 2 * kPi / big : kPi / 10;
    const double ca = std::cos(angle), sa = std::sin(angle);
    const long steps = long(std::ceil(2 * kPi / step));
    for (long i = 0; i < steps; ++i) {
        const double t = i * step;
        if (t >= 2 * kPi)
            break;
        const double X = std::cos(t) * rx, Y = std::sin(t) * ry;
        cPointDevice d;
        d.X = d.RawX = ca * X + sa * Y + cx;
        d.Y = d.RawY = ca * Y - sa * X + cy;
        FShapeAddPDevPoint(shape, &d);
    }
}
