/*
 * Lays a coloured border behind the covered pixels of an image. Render copies the source, puts its
 * alpha into the context's mask, dilates that mask into a second one and then lets BorderPixel
 * combine source, border colour and grown coverage pixel by pixel. The mask has to be filled
 * before the dilation reads it. Rows are worked in parallel slices that write separate parts of
 * the destination.
 */
#include "filterstack/filters/effects/addborder.h"

#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "raster/blockcopy.h"
#include "raster/dilatemask.h"
#include "raster/maskblock.h"
#include "raster/maskcopy.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFAddBorder, "AddBorder")

namespace {

constexpr double kBorderWidth = 2.0;

// The pixel of grown coverage g (0 .. 65535) over source pixel s.
Pixel BorderPixel(unsigned g, Pixel s, Pixel c, bool borderOnly)
{
    unsigned const sa = nPixel::Alpha(s);
    auto each = [](Pixel p, auto f) {
        return nPixel::Make(f(nPixel::Alpha(p)), f(nPixel::Red(p)), f(nPixel::Green(p)), f(nPixel::Blue(p)));
    };
    if (borderOnly) {
        // The 16-bit coverage drops to 8 bits to compare with the alpha: g 65535 gives 255, so
        // over source alpha 100 the band keeps 155/255 of the colour.
        unsigned const grown = g >> 8;
        unsigned const e = grown > sa ? grown - sa : 0;
        return each(c, [e](unsigned v) { return div255(v * e); });
    }
    if (g == 0)
        return 0;
    // k runs 0 .. 256, so full coverage multiplies by 256 and the shift returns the colour
    // unchanged; g 32768 gives 128, a half.
    auto const k = unsigned(float(g) * 256.0f / 65535.0f);
    Pixel const b = each(c, [k](unsigned v) { return (v * k) >> 8; });
    if (b == 0 || sa == 255)
        return s;
    // Pixels are premultiplied, so the border adds just the share the source leaves open: over
    // alpha 0 it shows whole.
    unsigned const behind = 255 - sa;
    return nPixel::Make(sa + div255(nPixel::Alpha(b) * behind), nPixel::Red(s) + div255(nPixel::Red(b) * behind),
                        nPixel::Green(s) + div255(nPixel::Green(b) * behind),
                        nPixel::Blue(s) + div255(nPixel::Blue(b) * behind));
}

} // namespace

cFSFAddBorder::cFSFAddBorder(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("AddBorder"), true)
{
    colour = new cParameterColor(this, FilterText(44701), nPixel::Make(255, 0, 0, 0), false, 0,
                                 cParameter::eDisplayDefault, FilterText(44711));
    AddParameter(colour);
    width = new cParameterBoundedDouble(this, FilterText(44702), kBorderWidth, 0.0, 64.0, false, 0,
                                        cParameter::eDisplayDefault, FilterText(44712), cWString(), 0.5);
    AddParameter(width);
    borderOnly = new cParameterBool(this, FilterText(44703), false, false, 0, cParameter::eDisplayDefault,
                                    FilterText(44703));
    AddParameter(borderOnly);
}

void cFSFAddBorder::ResetAllValues()
{
    cFilter::ResetAllValues();
    colour->Value(nPixel::Make(255, 255, 0, 0));
    width->Value(kBorderWidth);
    borderOnly->Value(false);
}

void cFSFAddBorder::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!src || !dst || !src->pixels || !dst->pixels)
        return;
    // Copied before the mask is asked for, so a missing mask still leaves the plain image.
    HCopyClipBlock(src, 0, 0, dst, 0, 0, src->width, src->height);
    MaskBlock* mask = context.RenderMask();
    if (!mask || !mask->samples)
        return;
    int const w = std::min({src->width, dst->width, mask->width});
    int const h = std::min({src->height, dst->height, mask->height});
    if (w < 1 || h < 1)
        return;
    MaskBlock grown(mask->width, mask->height, false);
    if (!grown.samples)
        return;
    HCopyRGBABlockToMaskBlock(src, 0, 0, mask, 0, 0, w, h);
    // Half a pixel is added to the width: 2 gives a radius of 2.5.
    double const radius = FiniteOr(width->Value(), kBorderWidth) + 0.5;
    // The test is written as a negation so that NaN fails it too, along with zero and negatives;
    // the aspect divides the vertical radius below.
    double aspect = context.pixelAspect;
    if (!(aspect > 0) || !std::isfinite(aspect))
        aspect = 1.0;
    DilateMask(mask, &grown, radius, radius / aspect, kDilateWeighted);

    Pixel const c = colour->Value();
    bool const only = borderOnly->Value();
    // The slice bounds are inclusive, and each block is stepped by its own width because the sizes
    // may differ.
    ForParallelRows(h, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            Pixel const* in = src->pixels + long(y) * src->width;
            Pixel* out = dst->pixels + long(y) * dst->width;
            unsigned short const* g = grown.samples + long(y) * grown.width;
            for (int x = 0; x < w; ++x)
                out[x] = BorderPixel(g[x], in[x], c, only);
        }
    });
}

} // namespace nFilterStack
