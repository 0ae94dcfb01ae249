/*
 * Copies the source to the destination and blurs it there in place or, with a field order,
 * rebuilds each field as a whole frame in the scratch block, blurs that and copies back just that
 * field's rows. One local routine turns the parameters into radii and a border mode for both
 * paths. The script entry point at the end goes straight to the page image and uses none of this.
 */
#include "filterstack/filters/blur/gaussianblur.h"

#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/parameterdouble.h"
#include "project/himage.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <cmath>
#include <cstring>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFGaussianBlur, "GaussianBlur")

cFSFGaussianBlur::cFSFGaussianBlur(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("GaussianBlur"), true)
{
    horizontal = new cParameterBoundedDouble(this, FilterText(26610), 5.0, 0.0, 200.0, false, 0,
                                             cParameter::eDisplayDefault, FilterText(26650), cWString(), 1.0);
    AddParameter(horizontal);
    vertical = new cParameterBoundedDouble(this, FilterText(26611), 5.0, 0.0, 200.0, false, 0,
                                           cParameter::eDisplayDefault, FilterText(26651), cWString(), 1.0);
    AddParameter(vertical);
    cArray<int> values;
    cArray<cWString> names;
    // The list relies on the border values being consecutive, with their texts in the same order
    // from 26616 plus the value.
    for (int v = cFastGauss2::kBorderZero; v <= cFastGauss2::kBorderWrap; ++v) {
        values.Append(v);
        names.Append(FilterText(26616 + v));
    }
    border = new cParameterEnum<cFastGauss2::eBorderMode>(this, FilterText(26615), cFastGauss2::kBorderZero, values,
                                                          names, cParameter::eDisplayDefault, FilterText(26652));
    AddParameter(border);
}

void cFSFGaussianBlur::ResetAllValues()
{
    cFilter::ResetAllValues();
    horizontal->Value(5.0);
    vertical->Value(5.0);
    border->Value(cFastGauss2::kBorderZero);
}

void cFSFGaussianBlur::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!src || !dst || src->width != dst->width || src->height != dst->height || dst->width < 1 || dst->height < 1)
        return;
    std::size_t const bytes = std::size_t(dst->width) * std::size_t(dst->height) * sizeof(Pixel);
    // A pixel aspect that is not a positive number counts as square pixels; a
    // border no list offers (a damaged file) as the reset one.
    double const aspect = std::isfinite(context.pixelAspect) && context.pixelAspect > 0 ? context.pixelAspect : 1.0;
    // The parameters are read on each call, not once before: the filter moves half a frame between
    // fields, so keyed radii can differ.
    auto blur = [&](RGBABlock* block) {
        cFastGauss2::eBorderMode mode = border->Value();
        if (mode != cFastGauss2::kBorderExtend && mode != cFastGauss2::kBorderWrap)
            mode = cFastGauss2::kBorderZero;
        // A vertical radius of 10 at pixel aspect 2 becomes 5 rows, which keeps the blur's shape
        // on non-square pixels.
        double const ry = FiniteOr(vertical->Value(), 5.0) / aspect;
        double const rx = FiniteOr(horizontal->Value(), 5.0);
        cFastGauss2 gauss(block, rx, ry, mode);
    };
    if (context.fieldOrder != nField::kLowerFirst && context.fieldOrder != nField::kUpperFirst) {
        // The copy over the processors too: one processor alone does not fill the memory's bandwidth.
        std::size_t const row = std::size_t(dst->width) * sizeof(Pixel);
        ForParallelRows(dst->height, [&](int first, int last) {
            // Both bounds are inclusive, hence the + 1 in the byte count.
            std::memcpy(dst->pixels + std::size_t(first) * dst->width, src->pixels + std::size_t(first) * src->width,
                        row * std::size_t(last - first + 1));
        });
        blur(dst);
        return;
    }
    // Each field blurred as a whole frame rebuilt from it; without the scratch
    // block the image passes unchanged.
    RGBABlock* scratch = context.RenderBlock();
    if (!scratch || scratch->width != dst->width || scratch->height != dst->height) {
        std::memcpy(dst->pixels, src->pixels, bytes);
        return;
    }
    // The two passes write alternate rows of the destination, so together they fill it; blurring
    // in the scratch block leaves the source intact for the second field.
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        nField::Copy(src, field, scratch, nField::kFrame);
        blur(scratch);
        nField::Copy(scratch, nField::kFrame, dst, field);
    });
}

} // namespace nFilterStack

void FaitQuorvelGBlur(double x, double y)
{
    // The radii go on as given; no pixel aspect or field order is applied here.
    GaussianBlur(x, y, HImage.page);
}
