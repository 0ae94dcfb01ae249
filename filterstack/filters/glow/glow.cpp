/*
 * Puts a blurred, single-coloured silhouette of the frame's alpha behind the frame, in place.
 * Render has Silhouette turn alpha into glow colour, blurs the result and hands it to LayBehind,
 * the one step that writes dst; until then dst is only read, so an early return leaves it as it
 * was. With a field order set, each field is silhouetted and blurred on its own and the glow is
 * put together in the context's render block.
 */
#include "filterstack/filters/glow/glow.h"

#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "raster/field.h"
#include "raster/gaussblur.h"
#include "raster/rgbablock.h"
#include "raster/unmultiply.h"

#include <algorithm>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFGlow, "Glow")

namespace {

// Also stands in for a radius that is not finite when Render blurs.
constexpr double kGlowRadius = 20.0;
Pixel const kGlowRed = nPixel::Make(255, 255, 0, 0);

bool SameSize(RGBABlock const* a, RGBABlock const* b)
{
    return a->width == b->width && a->height == b->height;
}

} // namespace

cFSFGlow::cFSFGlow(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Glow"), true)
{
    radiusX = new cParameterBoundedDouble(this, FilterText(41010), kGlowRadius, 0.0, 200.0, false, 0,
                                          cParameter::eDisplayDefault, FilterText(41050), cWString(), 1.0);
    AddParameter(radiusX);
    radiusY = new cParameterBoundedDouble(this, FilterText(41011), kGlowRadius, 0.0, 200.0, false, 0,
                                          cParameter::eDisplayDefault, FilterText(41051), cWString(), 1.0);
    AddParameter(radiusY);
    colour = new cParameterColorAlpha(this, FilterText(41012), kGlowRed, false, 0, cParameter::eDisplayDefault,
                                      FilterText(41052));
    AddParameter(colour);
}

void cFSFGlow::ResetAllValues()
{
    cFilter::ResetAllValues();
    radiusX->Value(kGlowRadius);
    radiusY->Value(kGlowRadius);
    colour->Value(kGlowRed);
}

// Source and target may be the same block, as in Render's field branch, since each pixel is read
// before its own place is written. The source must have the target's size.
void cFSFGlow::Silhouette(RGBABlock const* src, RGBABlock* dst, Pixel colour)
{
    // The glow pixel depends on the alpha alone: one table of 256.
    Pixel table[256];
    table[0] = 0;
    unsigned const ca = nPixel::Alpha(colour);
    for (unsigned a = 1; a < 256; ++a) {
        // The colour comes in with straight alpha and leaves premultiplied: opacity 128 over a
        // source alpha of 128 gives 64, and a full red of 255 then becomes 64.
        unsigned const ga = div255(ca * a);
        table[a] = nPixel::Make(ga, div255(nPixel::Red(colour) * ga), div255(nPixel::Green(colour) * ga),
                                div255(nPixel::Blue(colour) * ga));
    }
    int const w = dst->width;
    ForParallelRows(dst->height, [&](int first, int last) {
        Pixel const* s = src->pixels + long(first) * w;
        Pixel* d = dst->pixels + long(first) * w;
        Pixel* const end = dst->pixels + long(last + 1) * w;
        for (; d < end; ++s, ++d)
            *d = table[nPixel::Alpha(*s)];
    });
}

void cFSFGlow::LayBehind(RGBABlock const* glow, RGBABlock* dst)
{
    int const w = dst->width;
    ForParallelRows(dst->height, [&](int first, int last) {
        Pixel const* g = glow->pixels + long(first) * w;
        Pixel* d = dst->pixels + long(first) * w;
        Pixel* const end = dst->pixels + long(last + 1) * w;
        for (; d < end; ++g, ++d) {
            unsigned const ga = nPixel::Alpha(*g), da = nPixel::Alpha(*d);
            // Glow shows only where it is more opaque than the frame, so opaque frame pixels stay
            // as they are. Past this test ga is at least 1, so the lookup below never uses alpha
            // 0.
            if (ga <= da)
                continue;
            // The glow's straight colour times the opacity it adds (k of 255).
            unsigned const m = nUnmultiply::kTable.m[ga], k = ga - da;
            unsigned const r = div255(nUnmultiply::UnmultiplyByte(nPixel::Red(*g), m) * k);
            unsigned const gr = div255(nUnmultiply::UnmultiplyByte(nPixel::Green(*g), m) * k);
            unsigned const b = div255(nUnmultiply::UnmultiplyByte(nPixel::Blue(*g), m) * k);
            *d = nPixel::Make(ga, std::min(255u, nPixel::Red(*d) + r), std::min(255u, nPixel::Green(*d) + gr),
                              std::min(255u, nPixel::Blue(*d) + b));
        }
    });
}

void cFSFGlow::Render(RGBABlock* dst, cRenderContext const& context)
{
    if (!dst || !dst->pixels || dst->width <= 0 || dst->height <= 0)
        return;
    RGBABlock* glow = context.RenderBlock();
    if (!glow || !glow->pixels || !SameSize(glow, dst))
        return;
    double const aspect = SafeAspect(context.pixelAspect);
    auto blur = [&](RGBABlock* block) {
        // The vertical radius is divided by the pixel aspect, so an aspect of 2 turns 20 into 10
        // rows.
        double const rx = FiniteOr(radiusX->Value(), kGlowRadius), ry = FiniteOr(radiusY->Value(), kGlowRadius);
        GaussianBlurMode(rx, ry / aspect, block, 1);
    };
    if (context.fieldOrder != nField::kLowerFirst && context.fieldOrder != nField::kUpperFirst) {
        Silhouette(dst, glow, colour->Value());
        blur(glow);
    } else {
        RGBABlock* work = AllocBlockFast(dst->width, dst->height);
        if (!work)
            return;
        // Fields are blurred apart so that lines of one do not bleed into the other. Both must be
        // in glow before LayBehind reads it.
        ForEachField(this, context, [&](nField::eFieldPosition field) {
            nField::Copy(dst, field, work, nField::kFrame);
            Silhouette(work, work, colour->Value());
            blur(work);
            nField::Copy(work, field, glow, field);
        });
        rgbablock_free(work);
    }
    LayBehind(glow, dst);
}

} // namespace nFilterStack
