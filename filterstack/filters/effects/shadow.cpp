/*
 * Tints the source's alpha in one colour, blurs it and lays it behind the destination at an
 * offset. Render first gives the destination its image or clears it, then for each field fills a
 * scratch block from the source and runs the inherited warp over it. The warp reads the scratch
 * block through ReadPixels and delivers its runs to WritePixels. mShadow and mTarget carry the two
 * blocks to these callbacks and are set only while Render runs.
 */
#include "filterstack/filters/effects/shadow.h"

#include "blend/blendpixels.h"
#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/meta/metaangle.h"
#include "filterstack/meta/metahandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "raster/field.h"
#include "raster/gaussblur.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFShadow, "Shadow")

namespace {

// These serve three times: as the constructor's defaults, as the reset values and, for the
// numbers, as the fallback in Render when a parameter is not finite.
constexpr double kShadowAngle = -45.0;
constexpr double kShadowDistance = 15.0;
constexpr double kShadowOpacity = 100.0;
constexpr double kShadowSoftness = 2.0;
Pixel const kShadowBlack = nPixel::Make(255, 0, 0, 0);

// Entry i: the colour at coverage i times the opacity, premultiplied.
void ShadowTint(Pixel colour, double opacity, Pixel table[256])
{
    // Rounded c × k / 255 without a division: c = 255, k = 128 gives v = 32768 and a result of
    // 128.
    auto scale = [](unsigned c, unsigned k) {
        unsigned const v = c * k + 128;
        return (v + (v >> 8)) >> 8;
    };
    for (int i = 0; i < 256; ++i) {
        // Truncated, not rounded: coverage 255 at opacity 0.5 is 127.5 and becomes 127. The clamp
        // keeps k a byte, which scale relies on.
        auto const k = unsigned(std::clamp(i * opacity, 0.0, 255.0));
        table[i] = nPixel::Make(scale(nPixel::Alpha(colour), k), scale(nPixel::Red(colour), k),
                                scale(nPixel::Green(colour), k), scale(nPixel::Blue(colour), k));
    }
}

} // namespace

cFSFShadow::cFSFShadow(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Shadow"), true)
{
    mSmooth = true;
    mTiled = false;
    mClearOutside = false;
    mField = nField::kFrame;
    colour = new cParameterColor(this, FilterText(27525), kShadowBlack, false, 0, cParameter::eDisplayDefault,
                                 FilterText(27551));
    AddParameter(colour);
    angle = new cParameterAngle(this, FilterText(27526), kShadowAngle, false, 0, cParameter::eDisplayDefault,
                                FilterText(27552));
    AddParameter(angle);
    distance = new cParameterBoundedDouble(this, FilterText(27522), kShadowDistance, 0.0, 999.0, false, 0,
                                           cParameter::eDisplayDefault, FilterText(27553), cWString(), 1.0);
    AddParameter(distance);
    opacity = new cParameterBoundedDouble(this, FilterText(27523), kShadowOpacity, 0.0, 100.0, false, 0,
                                          cParameter::eDisplayDefault, FilterText(27554), cWString(), 1.0);
    AddParameter(opacity);
    softness = new cParameterBoundedDouble(this, FilterText(27524), kShadowSoftness, 0.0, 100.0, false, 0,
                                           cParameter::eDisplayDefault, FilterText(27555), cWString(), 1.0);
    AddParameter(softness);
    centre = new cParameterPoint2(this, cWString(), CurrentProjectCentre(), true, 0, cParameter::eDisplayHidden, cWString());
    AddParameter(centre);
    shadowOnly = new cParameterBool(this, FilterText(27535), false, false, 0, cParameter::eDisplayDefault,
                                    FilterText(27556));
    AddParameter(shadowOnly);
}

void cFSFShadow::ResetAllValues()
{
    cFilter::ResetAllValues();
    colour->Value(kShadowBlack);
    angle->Value(kShadowAngle);
    distance->Value(kShadowDistance);
    opacity->Value(kShadowOpacity);
    softness->Value(kShadowSoftness);
    // Read afresh, because the project may have another size than when the filter was built.
    centre->Value(CurrentProjectCentre());
    shadowOnly->Value(false);
}

void cFSFShadow::ResetParameter(cParameter* parameter)
{
    if (parameter == centre)
        centre->Value(CurrentProjectCentre());
}

Pixel cFSFShadow::ReadPixels(double u, double v, double, double) const
{
    // Needs mShadow, so it is valid only during the warp that Render starts.
    return ReadSubPixel(mShadow, u, v);
}

void cFSFShadow::WritePixels(Pixel const* line, int x, int y, int count)
{
    // Nothing is clipped here: the run must lie inside mTarget. The row offset is computed in long
    // so that a large block does not overflow int.
    if (count > 0)
        BlendPixels_Behind(line, mTarget->pixels + long(y) * mTarget->width + x, count);
}

void cFSFShadow::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!src || !dst || !src->pixels || !dst->pixels)
        return;
    long const count = long(dst->width) * dst->height;
    // The destination must hold its final foreground before the shadow is blended behind it. When
    // the sizes differ nothing is copied and the shadow goes behind whatever the block already
    // holds.
    if (shadowOnly->Value())
        dst->Clear();
    else if (src->width == dst->width && src->height == dst->height)
        std::memcpy(dst->pixels, src->pixels, sizeof(Pixel) * count);
    RGBABlock* scratch = context.RenderBlock();
    // Without a scratch block of the source's size the result is the image alone, or an empty
    // block for shadowOnly.
    if (!scratch || !scratch->pixels || scratch->width != src->width || scratch->height != src->height)
        return;
    double const aspect = SafeAspect(context.pixelAspect);
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        double const a = FiniteOr(angle->Value(), kShadowAngle) * std::numbers::pi / 180.0;
        double const d = FiniteOr(distance->Value(), kShadowDistance);
        double const o = FiniteOr(opacity->Value(), kShadowOpacity) / 100.0;
        // Rows count downward, so the sine is negated: -45 degrees and 15 pixels at aspect 1 give
        // about 10.6 right and 10.6 down. Dividing by the aspect turns the vertical distance into
        // rows of non-square pixels.
        double const dx = d * std::cos(a), dy = -(d * std::sin(a)) / aspect;
        // The source stays untouched; tinting and blurring both work in place on this copy.
        nField::Copy(src, field, scratch, nField::kFrame);
        Pixel table[256];
        ShadowTint(colour->Value(), o, table);
        ForParallelRows(scratch->height, [&](int first, int last) {
            Pixel* p = scratch->pixels + long(first) * scratch->width;
            // last is inclusive, hence the + 1.
            Pixel* const end = scratch->pixels + long(last + 1) * scratch->width;
            for (; p < end; ++p)
                *p = table[nPixel::Alpha(*p)];
        });
        double const s = FiniteOr(softness->Value(), kShadowSoftness);
        // The vertical radius is divided by the aspect like dy, so the blur looks round on
        // non-square pixels.
        if (s != 0)
            GaussianBlur(s, s / aspect, scratch);
        // Both must be set before Apply, which calls back into ReadPixels and WritePixels.
        mShadow = scratch;
        mTarget = dst;
        double const w = dst->width, h = dst->height;
        // The corners run clockwise from the top left, all moved by (dx, dy), so the shadow keeps
        // the destination's size and is only shifted.
        Place(dst->width, dst->height, {dx, dy}, {w + dx, dy}, {w + dx, h + dy}, {dx, h + dy}, scratch->width,
              scratch->height, true, field);
        if (InitMatrix())
            cPerspectiveWrapping<Pixel>::Apply();
    });
    // The blocks are borrowed for this call, so no pointer to them is kept after it.
    mShadow = nullptr;
    mTarget = nullptr;
}

cMetaContext* cFSFShadow::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    context->AddHandle(centre, 1, FilterText(27505), 5);
    // The arrow starts at centre and is tied to both angle and distance, so its direction and
    // length stand for the shift.
    auto* arrow = new cMetaAngle(centre, angle, distance, cMetaAngle::kArrowWithLength);
    context->AddObject(arrow);
    arrow->GlobalDrag(true);
    return context;
}

} // namespace nFilterStack
