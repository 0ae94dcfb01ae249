/*
 * Changes the custom brush as a whole through one shared edit state, gBrushEdit. A single-step
 * command loads that state from the tool, alters a value, shows it and has the brush rebuilt; when
 * the rebuild is refused, the state is read back from the tool and shown again. Size limits are
 * tested with BrushChangedSize before ApplyChangeCBrush or FaitPreviewCBrush is called, so an
 * oversized request does not reach the tool. The value rules in between are plain functions
 * without state.
 */
#include "tools/custombrush/brushtransform.h"

#include "blend/toolcontext.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "project/himage.h"
#include "tools/custombrush/applychange.h"
#include "tools/custombrush/brushedit.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushpreview.h"
#include "tools/custombrush/custombrushtool.h"

#include <algorithm>
#include <climits>
#include <cmath>

cBrushEditState gBrushEdit;

bool LoadBrushEditState(ToolContext* ctx)
{
    if (!ContextCustombrush(ctx))
        return false;
    cBrushEditState& e = gBrushEdit;
    // Constrain is not among the values loaded, so it survives a reload.
    GetCustomBrushValue(ctx, &e.Width, &e.Height, &e.Angle, &e.Border, &e.BorderColor, &e.Opaque, &e.bck_Width,
                        &e.bck_Height, &e.FlipX, &e.FlipY, &e.Optimize, &e.OpacityMap, &e.AAliasing);
    return true;
}

namespace {

// False, after warning that memory is short, when the brush the edit state
// asks for would not fit in a block.
bool EditStateFits(ToolContext* ctx)
{
    const cBrushEditState& e = gBrushEdit;
    int w, h;
    // The computed size is not used here; what counts is whether one exists.
    if (BrushChangedSize(e.Width, e.Height, e.Border, e.Angle, ctx->Aspect, &w, &h))
        return true;
    HWarn(GetLocalString(1000));
    return false;
}

} // namespace

bool ApplyBrushEditState(ToolContext* ctx)
{
    // The null test has to come first, since EditStateFits reads the context's aspect.
    if (!ctx || !EditStateFits(ctx))
        return false;
    const cBrushEditState& e = gBrushEdit;
    return ApplyChangeCBrush(ctx, e.Width, e.Height, e.Angle, e.Border, e.BorderColor, e.Opaque, e.FlipX, e.FlipY,
                             e.Optimize, e.OpacityMap, e.AAliasing);
}

void PreviewBrushEditState(ToolContext* ctx)
{
    if (!ctx || !EditStateFits(ctx))
        return;
    const cBrushEditState& e = gBrushEdit;
    FaitPreviewCBrush(ctx, e.Width, e.Height, e.Angle, e.Border, e.BorderColor, e.Opaque, e.FlipX, e.FlipY,
                      e.Optimize, e.OpacityMap, e.AAliasing);
}

int BrushSideClamp(long long side)
{
    return int(std::clamp<long long>(side, 1, nLimits::kBrushSide));
}

int BrushSideDouble(int side)
{
    // Doubled as a 64-bit value, so a large int cannot overflow before the clamp.
    return BrushSideClamp(2LL * side);
}

int BrushSideHalve(int side)
{
    // 7 gives 3; 1 gives 0, which the clamp lifts back to 1.
    return BrushSideClamp(side / 2);
}

int BrushSideFollow(int lead, int leadSource, int followSource)
{
    if (leadSource < 1)
        return BrushSideClamp(lead);
    // With lead 300, leadSource 200 and followSource 101 the value is 151.5, cut to 151. The clamp
    // in double comes before the cast, so an out-of-range value is not converted; a result under 1
    // ends as 1.
    const double v = double(followSource) * double(lead) / double(leadSource);
    return BrushSideClamp((long long)std::clamp(v, 0.0, double(nLimits::kBrushSide)));
}

double BrushAngleStep(double angle)
{
    if (!std::isfinite(angle))
        return 0;
    // At most one turn is taken off: 350 + 90 = 440 gives 80, and 359.5 gives -0.5, as the limit
    // is 359 and not 360.
    if (angle > 359)
        angle -= 360;
    if (angle < -359)
        angle += 360;
    return angle;
}

double BrushAngleTyped(double angle)
{
    if (!std::isfinite(angle))
        return 0;
    // fmod keeps the sign and the fraction exactly: 725 gives 5, -720 gives -0.
    angle = std::fmod(angle, 360.0);
    // Turns the -0 that fmod gives for -720 into a plain 0.
    return angle == 0 ? 0.0 : angle;
}

namespace {

// Span of the turned rectangle along one axis, by the rule of whole pixels.
double TurnedSpan(double lo, double hi)
{
    // A span that is whole to within 1e-5 is kept. Otherwise the edges move outward to whole
    // pixels: -7.07 to 7.07 becomes -8 to 8, a span of 16. The 0.0001 keeps rounding noise at an
    // edge from adding a pixel.
    double span = hi - lo;
    if (span - std::trunc(span) > 1e-5)
        span = std::ceil(hi - 0.0001) - std::floor(lo + 0.0001);
    return span;
}

// An owning block of w × h pixels (two spare rows) is counted by an int.
bool BlockFits(long long w, long long h)
{
    // The spare rows count too: 46340 × 46338 passes with 2147395600 pixels, 46341 × 46339 does
    // not.
    return w >= 1 && h >= 1 && w * (h + 2) <= INT_MAX;
}

} // namespace

bool BrushChangedSize(int width, int height, int border, double rotation, double aspect, int* resultW, int* resultH)
{
    const long long W = std::max(width, 1), H = std::max(height, 1), b = std::max(border, 0);
    const long long W2 = W + 2 * b, H2 = H + 2 * b;
    // Both the plain and the bordered brush need a working block, so both are tested before any
    // turning.
    if (!BlockFits(W, H) || !BlockFits(W2, H2) || !std::isfinite(rotation))
        return false;
    const double A = aspect > 0 ? aspect : 1.0;
    const double theta = rotation * M_PI / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        // Corners are turned about the centre with heights scaled by the aspect, the same geometry
        // as in FaitPreviewCBrush.
        const double x = double(i == 0 || i == 3 ? -W2 : W2) / 2.0, y = double(i < 2 ? -H2 : H2) * A / 2.0;
        const double tx = x * c + y * s, ty = (-x * s + y * c) / A;
        x0 = std::min(x0, tx);
        x1 = std::max(x1, tx);
        y0 = std::min(y0, ty);
        y1 = std::max(y1, ty);
    }
    const double spanW = TurnedSpan(x0, x1) + 0.95, spanH = TurnedSpan(y0, y1) + 0.95;
    // Written as negations so that NaN is refused as well, and placed before the casts, which need
    // values in range.
    if (!(spanW < double(INT_MAX) - 2) || !(spanH < double(INT_MAX) - 2))
        return false;
    long long rw = (long long)spanW, rh = (long long)spanH;
    // Counts eighths of a turn without regard to sign. 45 up to 135 degrees and 225 up to 315 mean
    // the brush lies on its side, so width and height trade places in the parity tests.
    const int k = int(std::fabs(std::fmod(rotation, 360.0)) / 45.0);
    const bool quarter = k == 1 || k == 2 || k == 5 || k == 6;
    // Equal parity lets the result share the brush's centre. A 101 × 50 brush at 10 degrees spans
    // 110 pixels; 101 is odd, so the width becomes 111. The border adds 2b and leaves parity
    // alone.
    if ((rw & 1) != ((quarter ? H : W) & 1))
        ++rw;
    if ((rh & 1) != ((quarter ? W : H) & 1))
        ++rh;
    // Tested again because the turn and the added column or row can push the result over the
    // limit.
    if (!BlockFits(rw, rh))
        return false;
    *resultW = int(rw);
    *resultH = int(rh);
    return true;
}

namespace {

// The current page's context when its tool is the custom brush tool with a
// brush, the edit state loaded from it; else null.
ToolContext* TransformContext()
{
    ToolContext* ctx = &HImage.ToolCtx;
    if (!GetCustombrush16Anim(ctx) || !LoadBrushEditState(ctx))
        return nullptr;
    return ctx;
}

// The edit state loaded again from the tool after a refused change, and shown.
void KeepToolState(ToolContext* ctx)
{
    (void)LoadBrushEditState(ctx); // without a custom brush, the state as it was
    // It is not known here which value the step changed, so the fields the steps can alter are
    // shown again together.
    for (int id : {kEditWidthField, kEditHeightField, kEditAngleField, kEditBorderField, kEditBorderColour, kEditFlipX,
                   kEditFlipY, kEditOptimize, kEditOpaque})
        ShowBrushEditValue(id);
}

// change edits the state and shows the new value before the rebuild; a refusal makes KeepToolState
// overwrite both with the tool's values.
template <class Change>
void Transform(Change change)
{
    ToolContext* ctx = TransformContext();
    if (!ctx)
        return;
    change(gBrushEdit);
    if (!ApplyBrushEditState(ctx))
        KeepToolState(ctx);
}

} // namespace

void CB_DoubleBrushSize()
{
    Transform([](cBrushEditState& e) {
        e.Width = BrushSideDouble(e.Width);
        e.Height = BrushSideDouble(e.Height);
        ShowBrushEditValue(kEditWidthField);
        ShowBrushEditValue(kEditHeightField);
    });
}

void CB_DoubleBrushX()
{
    Transform([](cBrushEditState& e) {
        e.Width = BrushSideDouble(e.Width);
        // The other side is clamped as well, so the rebuild gets two sides in range.
        e.Height = BrushSideClamp(e.Height);
        ShowBrushEditValue(kEditWidthField);
    });
}

void CB_DoubleBrushY()
{
    Transform([](cBrushEditState& e) {
        e.Height = BrushSideDouble(e.Height);
        e.Width = BrushSideClamp(e.Width);
        ShowBrushEditValue(kEditHeightField);
    });
}

void CB_HalfBrushSize()
{
    Transform([](cBrushEditState& e) {
        e.Width = BrushSideHalve(e.Width);
        e.Height = BrushSideHalve(e.Height);
        ShowBrushEditValue(kEditWidthField);
        ShowBrushEditValue(kEditHeightField);
    });
}

void CB_BrushHalveWidth()
{
    Transform([](cBrushEditState& e) {
        e.Width = BrushSideHalve(e.Width);
        e.Height = BrushSideClamp(e.Height);
        ShowBrushEditValue(kEditWidthField);
    });
}

void CB_BrushHalveHeight()
{
    Transform([](cBrushEditState& e) {
        e.Height = BrushSideHalve(e.Height);
        e.Width = BrushSideClamp(e.Width);
        ShowBrushEditValue(kEditHeightField);
    });
}

void CB_RotBrush90()
{
    Transform([](cBrushEditState& e) {
        // From 0 the steps go 90, 180, 270 and back to 0, since 360 is above 359.
        e.Angle = BrushAngleStep(e.Angle + 90);
        ShowBrushEditValue(kEditAngleField);
    });
}

void CB_FlipBrushX()
{
    Transform([](cBrushEditState& e) {
        e.FlipX = e.FlipX ? 0 : 1;
        ShowBrushEditValue(kEditFlipX);
    });
}

void CB_FlipBrushY()
{
    Transform([](cBrushEditState& e) {
        e.FlipY = e.FlipY ? 0 : 1;
        ShowBrushEditValue(kEditFlipY);
    });
}

void CB_AddOutLine()
{
    Transform([](cBrushEditState& e) {
        e.Border = std::clamp(e.Border + 1, 0, kBrushBorderMax);
        ShowBrushEditValue(kEditBorderField);
    });
}

// Does not go through Transform, because the colour must differ from the edit state's during the
// rebuild alone.
void CB_AddOutLineQuorvel()
{
    ToolContext* ctx = TransformContext();
    if (!ctx)
        return;
    cBrushEditState& e = gBrushEdit;
    // A border already above the script's limit comes down to it.
    e.Border = std::clamp(e.Border + 1, 0, kScriptBorderMax);
    ShowBrushEditValue(kEditBorderField);
    const Pixel kept = e.BorderColor;
    e.BorderColor = ctx->PenA();
    const bool made = ApplyBrushEditState(ctx);
    // Put back whether or not the rebuild worked. After a refusal the reload then takes the colour
    // from the tool like the other values.
    e.BorderColor = kept;
    if (!made)
        KeepToolState(ctx);
}

void CB_OptimizeBrushSize()
{
    Transform([](cBrushEditState& e) {
        e.Optimize = e.Optimize ? 0 : 1;
        ShowBrushEditValue(kEditOptimize);
    });
}

void CB_RemoveTransparency()
{
    Transform([](cBrushEditState& e) {
        e.Opaque = e.Opaque ? 0 : 1;
        ShowBrushEditValue(kEditOpaque);
    });
}
