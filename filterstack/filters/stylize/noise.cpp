/*
 * Scatters pixels through a random engine, where 0 in either parameter gives a copy instead. A
 * progressive frame is one pass from source to destination. An interlaced frame handles its fields
 * in turn through two work blocks, one holding a field spread over a full frame and one taking the
 * scattered result, from which just that field's rows reach the destination.
 */
#include "filterstack/filters/stylize/noise.h"

#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/filters/stylize/fieldscratch.h"
#include "filterstack/parameterinteger.h"
#include "raster/displacementengines.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <memory>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFNoise, "Noise")

cFSFNoise::cFSFNoise(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("Noise"), true)
{
    radius = new cParameterBoundedInteger(this, FilterText(27110), 5, 0, 255, false, 0, cParameter::eDisplayDefault,
                                          FilterText(27150), cWString());
    AddParameter(radius);
    amount = new cParameterBoundedInteger(this, FilterText(27111), 100, 0, 100, false, 0, cParameter::eDisplayDefault,
                                          FilterText(27151), cWString());
    AddParameter(amount);
}

void cFSFNoise::ResetAllValues()
{
    cFilter::ResetAllValues();
    radius->Value(5);
    amount->Value(100);
}

void cFSFNoise::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!nKeying::Fit(src, dst))
        return;
    // The engine moves a pixel in a hundred even at amount 0: that and radius 0 copy.
    auto scatter = [&](RGBABlock const* from, RGBABlock* to) {
        // Both values are read at each call, so a call made after RenderTime uses the later ones.
        if (amount->Value() == 0 || radius->Value() == 0)
            nKeying::CopySource(from, to);
        else
            cRenderNoise(from, to, radius->Value(), amount->Value());
    };
    if (!nStylize::Interlaced(context)) {
        scatter(src, dst);
        return;
    }
    RGBABlock* scratch = nStylize::Scratch(src, context);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> moved(scratch ? AllocBlockFast(src->width, src->height) : nullptr,
                                                           rgbablock_free);
    // One test covers both blocks, as moved stays null when scratch is null.
    if (!moved) {
        nKeying::CopySource(src, dst);
        return;
    }
    nField::eFieldPosition const first = nStylize::FirstField(context), second = nStylize::SecondField(context);
    if (amount->Value() == 0) {
        nField::Copy(src, first, dst, first);
    } else {
        nField::Copy(src, first, scratch, nField::kFrame);
        scatter(scratch, moved.get());
        nField::Copy(moved.get(), nField::kFrame, dst, first);
    }
    // Switched off at the frame's time: the second field is the source's and the
    // parameters stay where they are.
    if (amount->Value() == 0) {
        // With amount 0 now and 50 half a frame later, this field still stays unscattered.
        nField::Copy(src, second, dst, second);
        return;
    }
    RenderTime(context.current + 0.5);
    // Both blocks are overwritten from here on, so the first field's rows must already be in dst.
    nField::Copy(src, second, scratch, nField::kFrame);
    scatter(scratch, moved.get());
    nField::Copy(moved.get(), nField::kFrame, dst, second);
}

} // namespace nFilterStack
