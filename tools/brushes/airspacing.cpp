#include "tools/brushes/airspacing.h"

#include "blend/blendloglut.h"
#include "blend/toolcontext.h"
#include "core/limits.h"
#include "platform/quitflag.h"
#include "project/multiproject.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "tools/brushes/airbrush.h"
#include "tools/brushes/oil.h"
#include "tools/penconnection.h"
#include "tools/trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

double AirReach(ToolContext* ctx, cPointDevice* a, cPointDevice* b)
{
    Airbrush16Tool* tool = ctx ? AsAirbrush(ctx->Tool) : nullptr;
    if (!tool)
        return std::numeric_limits<double>::infinity();
    // A dab is made for a dot's size, aspect and angle (or kept from an earlier
    // dot of its step): no larger than the dab now or one made for the largest
    // size and aspect the dots between a and b can give, and never beyond the
    // largest dab made. It is laid with its centre pixel at the dot, a pixel
    // more for the warp brush's whole pixels.
    cMultiProject* project = cMultiProject::Current();
    const double ratio = project ? project->mPixelRatio : 1.0;
    const double stretch = ratio > 0 && std::isfinite(ratio) ? std::max(1.0, 1 / ratio) : 1.0;
    const double radius = MaskClampRadius(TConnectionBound(tool->ConSize, a, b) * MaskClampRadius(tool->Radius));
    const double aspect =
        std::max({1.0, std::abs(tool->Aspect) / 100.0 * TConnectionBound(tool->ConAspect, a, b)});
    const double grain = tool->Grain ? std::ceil(AirGrainRadius(tool->Grain)) + 1 : 0;
    double half = (radius * std::hypot(1.0, aspect) + 2 + grain) * stretch;
    if (!std::isfinite(half))
        half = nLimits::kDabSide;
    if (tool->Dab)
        half = std::max(half, std::max(tool->Dab->width, tool->Dab->height) / 2.0 + 1);
    return std::min(half, nLimits::kDabSide / 2.0 + 1) + 2;
}

void AirPass(ToolContext* ctx, const TraceRun* run, int first, int last, int start)
{
    Airbrush16Tool* tool = ctx ? AsAirbrush(ctx->Tool) : nullptr;
    if (!tool || !run || first > last)
        return;
    // Connections that read the same for every dot are read once, the others
    // (and those drawn at random) at each dot as its dab would read them.
    const bool steady = TConnectionSteady(tool->ConSize, run->a, run->b) &&
                        TConnectionSteady(tool->ConAspect, run->a, run->b) &&
                        TConnectionSteady(tool->ConAngle, run->a, run->b) &&
                        TConnectionSteady(tool->ConPower, run->a, run->b);
    cPointDevice p;
    run->Sample(first, &p);
    const double s0 = steady ? GetTConnectionValue(&p, tool->ConSize) : 0;
    const double a0 = steady ? GetTConnectionValue(&p, tool->ConAspect) : 0;
    const double g0 = steady ? GetTConnectionValue(&p, tool->ConAngle) : 0;
    double power = steady ? GetTConnectionValue(&p, tool->ConPower) : 0;
    double lastX = tool->LastSample.X, lastY = tool->LastSample.Y;
    double size = tool->SizeFactor, aspect = tool->AspectFactor, angle = tool->AngleFactor;
    bool dab = tool->Dab != nullptr, redraw = false;
    int laid = -1;
    for (int i = first; i <= last; ++i) {
        if (((i - first) & 4095) == 0 && QuitPending())
            break;
        if (!steady && i != first)
            run->Sample(i, &p);
        const double s = steady ? s0 : GetTConnectionValue(&p, tool->ConSize);
        if (s == 0.0)
            continue;
        const double x = run->X(i), y = run->Y(i);
        if (!(start && i == 0) && tool->StepOn == 1) {
            const double need = s * tool->StepDistance;
            // Far short of the distance needed: no dab, whatever the rounding.
            const double dx = x - lastX, dy = y - lastY, e = need - tool->Carry - 1e-9 * (need + std::abs(tool->Carry));
            if (e > 0 && dx * dx + dy * dy < e * e)
                continue;
            const double d = std::hypot(dx, dy) + tool->Carry;
            if (need > d)
                continue;
            tool->Carry = (d - need) * 0.5;
        }
        laid = i;
        lastX = x;
        lastY = y;
        const double a = steady ? a0 : GetTConnectionValue(&p, tool->ConAspect);
        const double g = steady ? g0 : GetTConnectionValue(&p, tool->ConAngle);
        if (!dab || MaskFactorsStep(tool->Kind->sizeSteps, size, aspect, angle, s, a, g)) {
            size = s;
            aspect = a;
            angle = g;
            dab = redraw = true;
        }
        power = steady ? power : GetTConnectionValue(&p, tool->ConPower);
    }
    if (laid < 0)
        return;
    run->Sample(laid, &tool->LastSample);
    if (redraw)
        DrawAirMask(tool, size, aspect, angle);
    // The oil brush's dabs leave the curve of the last one for its blend.
    if (IsOilbrush(tool))
        FillOilLogTable(gBlendLogLut, tool->Power, power);
}
