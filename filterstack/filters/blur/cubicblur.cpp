/*
 * Applies the raster library's cubic blur to the colour channels or the alpha silhouette of an
 * image. Progressive frames are blurred straight from source to destination. In interlaced
 * projects each field is expanded to a full frame in the context's scratch block, blurred there in
 * place and written back to its own rows, so that the two fields do not mix.
 */
#include "filterstack/filters/blur/cubicblur.h"

#include "filterstack/parameterinteger.h"
#include "raster/cubicblur.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <cstring>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFCubicBlur, "CubicBlur")

cFSFCubicBlur::cFSFCubicBlur(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("CubicBlur"), true)
{
    // The two arrays are matched by position, so a value and its name must be appended together.
    cArray<int> values;
    cArray<cWString> names;
    values.Append(eRGB);
    names.Append(FilterText(26110));
    values.Append(eAlpha);
    names.Append(FilterText(26111));
    mode = new cParameterEnum<eMode>(this, FilterText(26112), eRGB, values, names, cParameter::eDisplayDefault,
                                     FilterText(26150));
    AddParameter(mode);
    radius = new cParameterBoundedInteger(this, FilterText(26121), 5, 0, 200, false, 0, cParameter::eDisplayDefault,
                                          FilterText(26151), cWString());
    AddParameter(radius);
}

void cFSFCubicBlur::ResetAllValues()
{
    cFilter::ResetAllValues();
    mode->Value(eRGB);
    radius->Value(5);
}

void cFSFCubicBlur::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    // Blocks that are missing, empty or of different sizes leave the destination untouched.
    if (!src || !dst || src->width != dst->width || src->height != dst->height || dst->width < 1 || dst->height < 1)
        return;
    auto copy = [&] {
        std::memcpy(dst->pixels, src->pixels, std::size_t(dst->width) * std::size_t(dst->height) * sizeof(Pixel));
    };
    // A plane of the blur refused: the render is (the source given back).
    auto refused = [&](bool done) {
        if (!done)
            context.Refuse(2 * std::uint64_t(dst->width) * std::uint64_t(dst->height), dst->width, dst->height);
    };
    if (context.fieldOrder != nField::kLowerFirst && context.fieldOrder != nField::kUpperFirst) {
        switch (mode->Value()) {
        case eRGB: return refused(RenderCubicBlurOnRGB(src, dst, radius->Value()));
        case eAlpha: return refused(RenderCubicBlurOnAlpha(src, dst, radius->Value()));
        // A mode value outside the enum gives the source back unblurred.
        default: return copy();
        }
    }
    // Each field blurred as a whole frame rebuilt from it; without the scratch
    // block the image passes unchanged.
    RGBABlock* scratch = context.RenderBlock();
    if (!scratch || scratch->width != dst->width || scratch->height != dst->height)
        return copy();
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        // The scratch block still holds the previous field's result, so it is refilled from the
        // source before each blur. Mode and radius are read here, inside the pass, and so afresh
        // for each field.
        nField::Copy(src, field, scratch, nField::kFrame);
        if (mode->Value() == eRGB)
            refused(RenderCubicBlurOnRGB(scratch, radius->Value()));
        else if (mode->Value() == eAlpha)
            refused(RenderCubicBlurOnAlpha(scratch, radius->Value()));
        nField::Copy(scratch, nField::kFrame, dst, field);
    });
}

} // namespace nFilterStack
