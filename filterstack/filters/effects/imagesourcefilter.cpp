/*
 * Blends a second picture over a copy of the input. Render first copies the input, then has
 * LayPicture resample the source's block into the context's scratch, once for a frame or once per
 * field, and finally blends the scratch onto the copy row by row. When a picture can't be had,
 * Render returns before the blend and the copy stands as the result.
 */
#include "filterstack/filters/effects/imagesourcefilter.h"

#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametersource.h"
#include "raster/blockcopy.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <algorithm>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFImageSource, "ImageSource")

namespace {

// The source's picture at the filter's time resampled into one position of the
// scratch; false when the source gave no block.
bool LayPicture(cParameterImageSource const* parameter, RGBABlock const* input, RGBABlock* scratch,
                cRenderContext const& context, nField::eFieldPosition field)
{
    cImageSource value = parameter->Value();
    // The context is set on a local value, before the block is locked.
    value.Set(context);
    RGBABlock* picture = value.LockImageSourceBlock(input, false, false);
    if (!picture) {
        // A missing block counts as a refusal just when the source gives a reason; otherwise the
        // picture is quietly left out.
        if (value.Refused())
            context.Refuse(value.Refused());
        return false;
    }
    nField::BlitTrilinear(picture, field, scratch, field);
    // Unlocked once the blit has read it; the null path above returns with nothing to unlock.
    cImageSource::UnlockImageSourceBlock(picture);
    return true;
}

} // namespace

cFSFImageSource::cFSFImageSource(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("ImageSource"), true)
{
    source = new cParameterImageSource(this, FilterText(28001), cImageSource(cImageSource::kInput), false, 0,
                                       cParameter::eDisplayDefault, FilterText(28006));
    AddParameter(source);
    blending = new cParameterEnum<eBlendingModesRGBA>(this, FilterText(28002), kBlendingBlend,
                                                      GetBlendingModesRGBAValues(), GetBlendingModesRGBANames(),
                                                      cParameter::eDisplayDefault, FilterText(28007));
    AddParameter(blending);
    opacity = new cParameterBoundedDouble(this, FilterText(28003), 100.0, 0.0, 100.0, false, 0,
                                          cParameter::eDisplayDefault, FilterText(28008), FilterText(1050), 1.0);
    AddParameter(opacity);
}

void cFSFImageSource::ResetAllValues()
{
    cFilter::ResetAllValues();
    source->Value(cImageSource(cImageSource::kInput));
    blending->Value(kBlendingBlend);
    opacity->Value(100.0);
}

int cFSFImageSource::Opacity(double percent)
{
    // FiniteOr comes first because clamp lets NaN through, and NaN has no defined conversion to
    // int. 100 percent gives 256, and 33 gives trunc(84.48) = 84.
    return std::clamp(int(std::clamp(FiniteOr(percent, 100.0), 0.0, 100.0) * 256.0 / 100.0), 0, 256);
}

void cFSFImageSource::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!src || !dst || !src->pixels || !dst->pixels)
        return;
    HCopyClipBlock(src, 0, 0, dst, 0, 0, src->width, src->height);
    RGBABlock* scratch = context.RenderBlock();
    if (!scratch || !scratch->pixels)
        return;
    // Cleared first, so that nothing left in the scratch from earlier use can reach the blend.
    scratch->Clear();
    if (context.fieldOrder != nField::kLowerFirst && context.fieldOrder != nField::kUpperFirst) {
        if (!LayPicture(source, src, scratch, context, nField::kFrame))
            return;
    } else {
        // Field 1 at the frame's own time, field 2 half a frame later, whatever the order.
        bool const first = LayPicture(source, src, scratch, context, nField::kOddField);
        RenderTime(context.current + 0.5);
        // The call stands left of the ||, so the second field is fetched even when the first
        // failed; either failure skips the blend.
        if (!LayPicture(source, src, scratch, context, nField::kEvenField) || !first)
            return;
    }
    // Cut to the smaller of the two blocks, as the scratch need not match the destination.
    int const w = std::min(dst->width, scratch->width), h = std::min(dst->height, scratch->height);
    int const alpha = Opacity(opacity->Value());
    eBlendingModesRGBA const mode = blending->Value();
    for (int y = 0; y < h; ++y)
        Blend(scratch->pixels + long(y) * scratch->width, dst->pixels + long(y) * dst->width, w, alpha, mode);
}

} // namespace nFilterStack
