// What the mask brushes share: the airbrush family (airbrush.h: airbrush, wet
// brush, pencil, oil and warp brushes) and the special brush (special.h) build,
// space and lay their dabs, keep their wet rectangle and show their ghost one
// way. Their records name most settings alike (Header, Radius, SizeFactor,
// Power, Opacity, Dry, Dab, Aspect, AspectFactor, Angle, AngleFactor,
// ConAspect, ConAngle, ConPower, ConSize, HandleX, HandleY, DirtyX0 .. DirtyY1,
// StepOn, Profile); a record B names the rest, and the steps its family takes
// its own way, in MaskBrushTraits<B>, which the family's header specialises:
//
//   kPanel, kStepValue, kStepDistance, kCarry, kLast, kWet, kUnder, kTable,
//   kErase      member pointers: the settings panel, the spacing in percent of
//               the radius and in pixels, the distance carried to the next dab,
//               the last sample laid, whether the wet rectangle holds anything,
//               the block under the ghost, the opacity table, the erase stroke;
//   Of(NewTool*) -> B*                        the record of a family's tool, or null;
//   NewDab(B const&, size, aspect, angle) -> MaskBlock*
//                                             the dab for connection factors;
//   Shape(B const&, gain, radius, aspect, angle) -> MaskBlock*
//                                             the dab's shape unfactored (the
//                                             tool's mask, the panel's preview);
//   Spacing(B*), FillTable(B*)                the step distance and the opacity
//                                             table from the settings;
//   SizeSteps(B const&)                       the dab is rebuilt when
//                                             floor(steps * size) moves;
//   LinearGain(B const&), FloorGhost(B const&) the ghost's strength divides by
//                                             power / 100 rather than its square;
//                                             its corner is floored, not truncated;
//   PreviewFromWidth(B const&)                the panel's preview is scaled by the
//                                             dab's width rather than its larger side.
#pragma once

#include "blend/toolcontext.h"
#include "core/profile.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "tools/brushes/brushparams.h"
#include "tools/newtool.h"
#include "tools/penconnection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

template <class B>
struct MaskBrushTraits;

constexpr double kMaskPi = 3.14159265358979323846;

// A radius kept to 1 .. 1000, also for values loaded unchecked (one not finite: 1).
double MaskClampRadius(double radius);

// Whether the size, aspect and angle factors moved by a visible step from
// those a dab was made for: the size in sizeSteps steps, the aspect in 20, the
// angle in 180.
bool MaskFactorsStep(int sizeSteps, double fromSize, double fromAspect, double fromAngle, double size, double aspect,
                     double angle);

// Spacing along a stroke: whether a dab falls at sample when spacing is on
// (stepOn 1) and the first-dot flag (bit 0) is off, need being the distance
// a dab takes; a due dab carries half the distance left over to the next and
// becomes the last sample.
bool MaskDabDue(cPointDevice const& sample, int flags, int stepOn, double need, cPointDevice& last, double& carry);

// x, y, w, h cut to the context's stroke mask (which the caller has checked);
// false when nothing is left.
bool MaskStrokeClip(ToolContext const* ctx, int& x, int& y, int& w, int& h);

// block made w x h, kept when it already is; null when out of memory.
RGBABlock* MaskBlockOfSize(RGBABlock*& block, int w, int h);

// The ghost of a dab whose corner is (x, y), (ix, iy) in whole pixels: the page
// under it saved in under (kept from call to call), the dab previewed at a
// strength and the change reported, the page put back.
void MaskGhost(ToolContext* ctx, MaskBlock const* dab, RGBABlock*& under, double x, double y, int ix, int iy,
               double strength);

// The record behind the context's tool, or null.
template <class B>
B* MaskToolOf(ToolContext* ctx)
{
    return ctx ? MaskBrushTraits<B>::Of(ctx->Tool) : nullptr;
}

// Frees what the record owns, then the record; an open panel is closed.
template <class B>
void MaskFree(B* t)
{
    using T = MaskBrushTraits<B>;
    if (t->*T::kPanel)
        AICloseReq(t->*T::kPanel);
    t->*T::kPanel = nullptr;
    rgbablock_free(t->*T::kUnder);
    FreeMaskBlock(t->Dab);
    delete t->Profile;
    std::free(t->Header.Name);
    std::free(t->Header.PresetPath);
    std::free(t);
}

// Rebuilds the dab for the size, aspect and angle connection factors: 1, or 0
// (no dab).
template <class B>
int MaskDrawMask(B* t, double s, double a, double g)
{
    FreeMaskBlock(t->Dab);
    t->Dab = nullptr;
    t->SizeFactor = s;
    t->AspectFactor = a;
    t->AngleFactor = g;
    MaskBlock* dab = MaskBrushTraits<B>::NewDab(*t, s, a, g);
    if (!dab)
        return 0;
    t->Dab = dab;
    t->HandleX = dab->width / 2;
    t->HandleY = dab->height / 2;
    return 1;
}

// The dab follows the connection values when one moved by a visible step.
template <class B>
void MaskRequantise(B* t, double s, double a, double g)
{
    if (!t->Dab ||
        MaskFactorsStep(MaskBrushTraits<B>::SizeSteps(*t), t->SizeFactor, t->AspectFactor, t->AngleFactor, s, a, g))
        MaskDrawMask(t, s, a, g);
}

// The spacing of a dab at sample for its size factor s (see MaskDabDue).
template <class B>
bool MaskDue(B* t, cPointDevice const& sample, int flags, double s)
{
    using T = MaskBrushTraits<B>;
    return MaskDabDue(sample, flags, t->StepOn, s * (t->*T::kStepDistance), t->*T::kLast, t->*T::kCarry);
}

// The dot's first steps: the size connection, the spacing and the dab's
// factors; false when no dab falls at sample.
template <class B>
bool MaskDotDue(B* t, cPointDevice* sample, int flags)
{
    const double s = GetTConnectionValue(sample, t->ConSize);
    if (s == 0.0 || !MaskDue(t, *sample, flags, s))
        return false;
    MaskRequantise(t, s, GetTConnectionValue(sample, t->ConAspect), GetTConnectionValue(sample, t->ConAngle));
    return true;
}

// Grows the wet rectangle by a dab laid at (ix, iy) and reports the change.
template <class B>
void MaskMarkWet(ToolContext* ctx, B* t, int ix, int iy, int w, int h)
{
    int& wet = t->*MaskBrushTraits<B>::kWet;
    const int x1 = ix + w - 1, y1 = iy + h - 1;
    if (!wet) {
        t->DirtyX0 = ix;
        t->DirtyY0 = iy;
        t->DirtyX1 = x1;
        t->DirtyY1 = y1;
        wet = 1;
    } else {
        t->DirtyX0 = std::min(t->DirtyX0, ix);
        t->DirtyY0 = std::min(t->DirtyY0, iy);
        t->DirtyX1 = std::max(t->DirtyX1, x1);
        t->DirtyY1 = std::max(t->DirtyY1, y1);
    }
    if (ctx->ChangeCB)
        ctx->ChangeCB(ctx, ix, iy, w, h);
}

// Clears the stroke mask over the wet rectangle and forgets it.
template <class B>
void MaskClearWet(ToolContext* ctx, B* t)
{
    int& wet = t->*MaskBrushTraits<B>::kWet;
    if (wet && ctx->StrokeMask) {
        MaskBlock* m = ctx->StrokeMask;
        const int x0 = std::max(t->DirtyX0, 0), y0 = std::max(t->DirtyY0, 0);
        const int x1 = std::min(t->DirtyX1, m->width - 1), y1 = std::min(t->DirtyY1, m->height - 1);
        for (int y = y0; y <= y1; ++y)
            std::fill(m->rows[y] + x0, m->rows[y] + std::max(x0, x1 + 1), std::uint16_t(0));
    }
    wet = 0;
}

// The Up slot: dries when the brush dries at release, and puts the dab back to
// its unfactored size.
template <class B>
void MaskUp(ToolContext* ctx, cPointDevice*, int)
{
    B* t = MaskToolOf<B>(ctx);
    if (!t)
        return;
    if (t->Dry && t->Header.Dry)
        t->Header.Dry(ctx, 0);
    if (t->SizeFactor != 1.0)
        MaskDrawMask(t, 1, 1, 1);
}

// The Preview slot: the ghost of the dab under the pointer.
template <class B>
void MaskPreview(ToolContext* ctx, cPointDevice* sample, int)
{
    using T = MaskBrushTraits<B>;
    B* t = MaskToolOf<B>(ctx);
    if (!t || !sample || ctx->GhostBrush())
        return;
    MaskRequantise(t, GetTConnectionValue(sample, t->ConSize), GetTConnectionValue(sample, t->ConAspect),
                   GetTConnectionValue(sample, t->ConAngle));
    MaskBlock* dab = t->Dab;
    // Power 0 lays nothing, and its ghost would divide by zero.
    if (!dab || t->Power <= 0 || !ctx->Image)
        return;
    const double x = sample->X - t->HandleX + 0.5, y = sample->Y - t->HandleY + 0.5;
    const bool floor = T::FloorGhost(*t);
    const int ix = floor ? int(std::floor(x)) : int(x), iy = floor ? int(std::floor(y)) : int(y);
    const double p = t->Power / 100.0;
    MaskGhost(ctx, dab, t->*T::kUnder, x, y, ix, iy, (t->Opacity / 100.0) / (T::LinearGain(*t) ? p : p * p));
}

// The InfoSizeText slot: the radius to one decimal.
template <class B>
int MaskInfoSize(NewTool* header, char* buffer, int size)
{
    B* t = MaskBrushTraits<B>::Of(header);
    if (!t || !buffer || size < 1)
        return 0;
    return AirFormat(buffer, size, "%.1f", t->Radius);
}

// The GetMask slot: the dab's shape at full gain, unfactored.
template <class B>
MaskBlock* MaskGetMask(NewTool* header)
{
    B* t = MaskBrushTraits<B>::Of(header);
    if (!t)
        return nullptr;
    return MaskBrushTraits<B>::Shape(*t, 1.0, MaskClampRadius(t->Radius), t->Aspect / 100.0,
                                     t->Angle * kMaskPi / 180.0);
}

// The settings both families keep copied from one record to another (the
// step distance made anew, the curve cloned when it can be), then the dab and
// the table rebuilt. The family copies its own settings first.
template <class B>
void MaskCopySettings(B* to, B const* from)
{
    using T = MaskBrushTraits<B>;
    to->Radius = from->Radius;
    to->Power = from->Power;
    to->Opacity = from->Opacity;
    to->ConAspect = from->ConAspect;
    to->ConAngle = from->ConAngle;
    to->ConPower = from->ConPower;
    to->ConSize = from->ConSize;
    to->Aspect = from->Aspect;
    to->Angle = from->Angle;
    to->Dry = from->Dry;
    to->StepOn = from->StepOn;
    to->*T::kStepValue = from->*T::kStepValue;
    to->*T::kStepDistance = from->*T::kStepValue * from->Radius / 100 * from->StepOn;
    if (cProfile* copy = from->Profile->Clone()) {
        delete to->Profile;
        to->Profile = copy;
    }
    to->Header.ModePopup = from->Header.ModePopup;
    to->Header.ModeKeywords = from->Header.ModeKeywords;
    to->Header.DrawMode = from->Header.DrawMode;
    to->Header.UseGradient = from->Header.UseGradient;
    MaskDrawMask(to, 1, 1, 1);
    T::FillTable(to);
}
