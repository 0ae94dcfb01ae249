#include "tools/custombrush/stampspacing.h"

#include "blend/toolcontext.h"
#include "platform/quitflag.h"
#include "raster/pointdevice.h"
#include "tools/custombrush/brushchoice.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/penconnection.h"
#include "tools/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace {

constexpr double kStampUnbounded = std::numeric_limits<double>::infinity();

// The channel a pen-driven animation mode reads, -1 for the other modes.
int StampAnimChannel(int mode)
{
    switch (mode) {
    case kCBAnimPressure: return cPointDevice::Pressure;
    case kCBAnimSpeed: return cPointDevice::Speed;
    case kCBAnimDirection: return cPointDevice::Direction;
    case kCBAnimTiltDirection: return cPointDevice::TiltDirection;
    case kCBAnimChannel: return cPointDevice::Rotation;
    default: return -1;
    }
}

// The image of a pen-driven animation mode, or -1 when the sample lacks its channel.
int StampChannelImage(int mode, const cPointDevice* p, int count)
{
    const int channel = StampAnimChannel(mode);
    if (channel < 0 || !p->Channels[channel].Present)
        return -1;
    const double v = p->Channels[channel].Value;
    if (!(v >= 0.0))
        return 0;
    return std::min(count - 1, int((count - 1) * std::min(v, 1.0)));
}

cb_ImageAnim* StampBrush(Custombrush16Tool* t)
{
    return t->ChangedBrush ? t->ChangedBrush : t->Brush;
}

bool AnimStepsOnDots(const Custombrush16Tool* t)
{
    return t->Anim >= kCBAnimNone && t->Anim <= kCBAnimRandom;
}

// What a stamp left out does to what follows: the image a pen-driven animation
// picked made current, and the animation's step.
void StampLeftOut(Custombrush16Tool* t, const CustombrushStamp& stamp)
{
    if (stamp.index != -1)
        t->CurrentImage = stamp.index;
    CustombrushStampDone(t, stamp.count);
}

// Dots that count alike (size and every draw the same for each): the stamps
// among m dots, the first of them the stroke's first when firstDot, with the
// count after them left in StepCount.
long CountStampsAlike(Custombrush16Tool* t, double size, long m, bool firstDot)
{
    long stamps = 0;
    if (firstDot) {
        t->StepCount = 0;
        ++stamps;
        --m;
    }
    if (m <= 0)
        return stamps;
    if (!t->StepOn) {
        t->StepCount = 0;
        return stamps + m;
    }
    // A dot stamps once its count (after its own) is no longer below q.
    const double q = size * t->Step;
    const double c = t->StepCount;
    auto due = [q](double count) { return !(q > count); };
    long next = 1;
    if (!due(c + 1)) {
        if (!due(c + double(m))) {
            t->StepCount = c + double(m);
            return stamps;
        }
        next = std::clamp(long(std::ceil(q - c)), 1L, m);
        while (next > 1 && due(c + double(next - 1)))
            --next;
        while (!due(c + double(next)))
            ++next;
    }
    ++stamps;
    m -= next;
    long period = 1;
    if (!due(1)) {
        period = std::max(1L, long(std::ceil(q)));
        while (period > 1 && due(double(period - 1)))
            --period;
        while (!due(double(period)))
            ++period;
    }
    t->StepCount = double(m % period);
    return stamps + m / period;
}

// The animation stepped n times, in fewer steps where it repeats.
void AnimStepsLeftOut(Custombrush16Tool* t, int count, long n)
{
    if (count < 2 || n <= 0 || !AnimStepsOnDots(t))
        return;
    if (t->Anim != kCBAnimRandom) {
        // Once in its cycle after a step, the image repeats every period steps.
        const long period = t->Anim == kCBAnimPingPong ? 2L * (count - 1) : long(count);
        if (n > 2 * period)
            n = period + (n - period) % period;
    }
    for (long i = 0; i < n; ++i)
        CustombrushAnimStep(t, count);
}

bool SteadyAnimChannel(int channel, const cPointDevice* a, const cPointDevice* b)
{
    if (channel < 0)
        return true;
    const cPointDeviceChannel& ca = a->Channels[channel];
    const cPointDeviceChannel& cb = b->Channels[channel];
    return !(ca.Present && cb.Present) || ca.Value == cb.Value;
}

} // namespace

bool CustombrushDotDue(Custombrush16Tool* t, cPointDevice* p, int flags, double* size, double* angle)
{
    *size = 0.01 * t->Size * GetTConnectionValue(p, t->C_SIZE);
    *angle = (GetTConnectionValue(p, t->C_ANGLE) * 360.0 + t->Angle) * std::numbers::pi / 180.0;
    if (t->StepOn && !(flags & 1)) {
        t->StepCount += 1;
        if (*size * t->Step > t->StepCount)
            return false;
    }
    t->StepCount = 0;
    return true;
}

bool CustombrushStampDraws(Custombrush16Tool* t, ToolContext* ctx, cPointDevice* p, double s,
                           CustombrushStamp* stamp)
{
    stamp->opacity = 0.01 * t->Opacity * GetTConnectionValue(p, t->C_OPACITY);
    stamp->x = p->X;
    stamp->y = p->Y;
    const double r = GetTConnectionValue(p, t->C_JITTER) * t->Jitter * s / 200.0 * std::max(t->Width, t->Height);
    if (r != 0) {
        const double theta = 2 * std::numbers::pi * std::rand() / 2147483647.0;
        const double d = std::sqrt(std::rand() / 2147483647.0) * r;
        stamp->x += std::cos(theta) * d;
        stamp->y += std::sin(theta) * d / (ctx->Aspect != 0 ? ctx->Aspect : 1.0);
    }
    stamp->brush = StampBrush(t);
    if (!stamp->brush)
        return false;
    stamp->count = cb_GetSizeAnim(stamp->brush);
    stamp->index = -1;
    if (stamp->count >= 2 && t->Anim >= kCBAnimPressure && t->Anim <= kCBAnimChannel)
        stamp->index = StampChannelImage(t->Anim, p, stamp->count);
    return true;
}

void CustombrushStampDone(Custombrush16Tool* t, int count)
{
    if (count >= 2 && AnimStepsOnDots(t))
        CustombrushAnimStep(t, count);
}

double CustombrushReach(ToolContext* ctx, cPointDevice* a, cPointDevice* b)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t || !a || !b)
        return kStampUnbounded;
    int w = std::max(t->Width, 1), h = std::max(t->Height, 1);
    if (cb_ImageAnim* brush = StampBrush(t)) {
        w = std::max(w, brush->Width);
        h = std::max(h, brush->Height);
    }
    // The stamp's corners lie within its size times the farthest corner from
    // the handle, stretched by the pixel aspect either way.
    const double k = ctx->Aspect > 0 ? ctx->Aspect : 1.0;
    const double stretch = std::max(k, 1 / k);
    const double u = std::max(std::abs(double(t->CenterX)), std::abs(double(w - t->CenterX)));
    const double v = std::max(std::abs(double(t->CenterY)), std::abs(double(h - t->CenterY)));
    const double size = 0.01 * std::abs(t->Size) * TConnectionBound(t->C_SIZE, a, b);
    const double jitter = TConnectionBound(t->C_JITTER, a, b) * std::abs(t->Jitter) * size / 200.0 * std::max(w, h);
    const double reach = size * stretch * std::hypot(u, v) + jitter * stretch + 2;
    return std::isfinite(reach) ? reach : kStampUnbounded;
}

void CustombrushPass(ToolContext* ctx, const TraceRun* run, int first, int last, int start)
{
    Custombrush16Tool* t = ContextCustombrush(ctx);
    if (!t || !run || first > last)
        return;
    cPointDevice p;
    const bool steady = TConnectionSteady(t->C_SIZE, run->a, run->b) &&
                        TConnectionSteady(t->C_ANGLE, run->a, run->b) &&
                        TConnectionSteady(t->C_OPACITY, run->a, run->b) &&
                        TConnectionSteady(t->C_JITTER, run->a, run->b) &&
                        SteadyAnimChannel(StampAnimChannel(t->Anim), run->a, run->b);
    if (steady) {
        // Every dot alike: the stamps are counted, then each one's draws made.
        run->Sample(first, &p);
        const double s = 0.01 * t->Size * GetTConnectionValue(&p, t->C_SIZE);
        const long stamps = CountStampsAlike(t, s, long(last) - first + 1, start && first == 0);
        CustombrushStamp stamp;
        if (stamps < 1 || !CustombrushStampDraws(t, ctx, &p, s, &stamp))
            return;
        const double r = GetTConnectionValue(&p, t->C_JITTER) * t->Jitter * s / 200.0 * std::max(t->Width, t->Height);
        if (r == 0 && t->Anim != kCBAnimRandom) {
            if (stamp.index != -1)
                t->CurrentImage = stamp.index;
            AnimStepsLeftOut(t, stamp.count, stamps);
            return;
        }
        // Each stamp draws at random: as many draws, one stamp after another.
        StampLeftOut(t, stamp);
        for (long i = 1; i < stamps; ++i) {
            if ((i & 4095) == 0 && QuitPending())
                return;
            CustombrushStampDraws(t, ctx, &p, s, &stamp);
            StampLeftOut(t, stamp);
        }
        return;
    }
    for (int i = first; i <= last; ++i) {
        if (((i - first) & 4095) == 0 && QuitPending())
            return;
        run->Sample(i, &p);
        double s, angle;
        CustombrushStamp stamp;
        if (CustombrushDotDue(t, &p, start && i == 0 ? 1 : 0, &s, &angle) &&
            CustombrushStampDraws(t, ctx, &p, s, &stamp))
            StampLeftOut(t, stamp);
    }
}
