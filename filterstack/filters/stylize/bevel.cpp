/*
 * Offers the bevel drawn by cRenderBevel as a stack filter. Render checks the two blocks and
 * chooses between one pass over the whole frame and one pass per field through full-size scratch
 * frames. Both ways go through Bevel, which reads the current parameter values, converts them to
 * the engine's units and returns what the engine refused, for Render to report to the context.
 */
#include "filterstack/filters/stylize/bevel.h"

#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/filters/stylize/bevelengine.h"
#include "filterstack/filters/stylize/fieldscratch.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parameterinteger.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <memory>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFBevel, "Bevel")

namespace nBevelFilter {

Pixel const kWhite = nPixel::Make(255, 255, 255, 255);
Pixel const kBlack = nPixel::Make(255, 0, 0, 0);
// Pi here has single precision, 3.14159274 rather than 3.14159265. Replacing it with a more exact
// value would slightly change the angles given to the engine.
constexpr double kRadiansPerDegree = 3.1415927410125732 / 180.0;

} // namespace nBevelFilter

cFSFBevel::cFSFBevel(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("Bevel"), true)
{
    cArray<int> values;
    cArray<cWString> names;
    // Value v and text 40611 + v are appended together, so both arrays must keep the same order
    // and length: value 2 takes its name from text 40613.
    for (int v = 0; v < 3; ++v) {
        values.Append(v);
        names.Append(FilterText(40611 + v));
    }
    auto const display = cParameter::eDisplayDefault;
    mode = new cParameterEnum<eMode>(this, FilterText(40610), eInner, values, names, display, FilterText(40650));
    AddParameter(mode);
    width = new cParameterBoundedDouble(this, FilterText(40620), 5, 0, 1000, false, 0, display, FilterText(40660),
                                        cWString(), 1);
    AddParameter(width);
    softness = new cParameterBoundedInteger(this, FilterText(40621), 2, 0, 1000, false, 0, display, FilterText(40661),
                                            cWString());
    AddParameter(softness);
    azimuth = new cParameterAngle(this, FilterText(40622), 45, false, 0, display, FilterText(40662));
    AddParameter(azimuth);
    elevation = new cParameterAngle(this, FilterText(40623), 0, false, 0, display, FilterText(40663));
    AddParameter(elevation);
    rounding = new cParameterBoundedDouble(this, FilterText(40624), 0, 0, 200, false, 0, display, FilterText(40664),
                                           cWString(), 1);
    AddParameter(rounding);
    // A percentage, as are shadowIntensity and rounding: Bevel divides it by 100, so 100 reaches
    // the engine as a factor of 1 and 250 as 2.5.
    highlightIntensity = new cParameterBoundedDouble(this, FilterText(40631), 100, 0, 1000, false, 0, display,
                                                     FilterText(40671), cWString(), 1);
    AddParameter(highlightIntensity);
    highlight =
        new cParameterColor(this, FilterText(40630), nBevelFilter::kWhite, false, 0, display, FilterText(40670));
    AddParameter(highlight);
    shadowIntensity = new cParameterBoundedDouble(this, FilterText(40636), 100, 0, 1000, false, 0, display,
                                                  FilterText(40676), cWString(), 1);
    AddParameter(shadowIntensity);
    shadow = new cParameterColor(this, FilterText(40635), nBevelFilter::kBlack, false, 0, display, FilterText(40675));
    AddParameter(shadow);
}

void cFSFBevel::ResetAllValues()
{
    // The base class resets first, so the values set below are the ones that remain.
    cFilter::ResetAllValues();
    mode->Value(eInner);
    width->Value(5);
    softness->Value(2);
    azimuth->Value(0);
    elevation->Value(0);
    rounding->Value(0);
    highlightIntensity->Value(100);
    highlight->Value(nBevelFilter::kWhite);
    shadowIntensity->Value(100);
    shadow->Value(nBevelFilter::kBlack);
}

// Returns 0 when nothing was refused, otherwise the engine's refused amount, which the caller must
// pass on to the context.
std::uint64_t cFSFBevel::Bevel(RGBABlock const* src, RGBABlock* dst, double aspect) const
{
    int const m = int(mode->Value());
    bool const inner = m == eInner || m == eBoth, outer = m == eOuter || m == eBoth;
    // A mode value outside the three known ones still fills dst, with the plain source.
    if (!inner && !outer) {
        nKeying::CopySource(src, dst);
        return 0;
    }
    // No drawing call follows the construction; the object is kept just to ask for Refused().
    // Angles go in as radians, so 45 degrees becomes about 0.785. In mode eBoth, inner and outer
    // are both true and one engine run handles the two sides.
    cRenderBevel const render(dst, src, FiniteOr(azimuth->Value(), 0) * nBevelFilter::kRadiansPerDegree,
                              FiniteOr(elevation->Value(), 0) * nBevelFilter::kRadiansPerDegree,
                              FiniteOr(width->Value(), 5), softness->Value(),
                              FiniteOr(highlightIntensity->Value(), 100) / 100,
                              FiniteOr(shadowIntensity->Value(), 100) / 100, FiniteOr(rounding->Value(), 0) / 100,
                              highlight->Value(), shadow->Value(), aspect, inner, outer);
    return render.Refused();
}

void cFSFBevel::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    // Source and destination must be two distinct blocks; otherwise dst is left as it was.
    if (!nKeying::Fit(src, dst) || src == dst)
        return;
    double const aspect = FiniteOr(context.pixelAspect, 1.0);
    if (!nStylize::Interlaced(context)) {
        if (std::uint64_t const refused = Bevel(src, dst, aspect))
            context.Refuse(refused);
        return;
    }
    // Two buffers are needed: scratch holds the engine's input and tmp its output. tmp is
    // requested only once scratch exists, so the single test below covers both failures, and the
    // picture then passes through without a bevel. tmp is freed on leaving; scratch is not freed
    // here.
    RGBABlock* scratch = nStylize::Scratch(src, context);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> tmp(scratch ? context.NewBlock(src->width, src->height) : nullptr,
                                                         rgbablock_free);
    if (!tmp) {
        nKeying::CopySource(src, dst);
        return;
    }
    // The passes share scratch and tmp, so they must run one after another. Once the context has a
    // refusal, a later pass returns before writing its field.
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        if (context.Refused())
            return;
        // The field is spread over a full frame, so the engine works on lines of one moment only.
        // The result then goes back to the same field of dst, leaving the other field's lines to
        // their own pass.
        nField::Copy(src, field, scratch, nField::kFrame);
        if (std::uint64_t const refused = Bevel(scratch, tmp.get(), aspect))
            context.Refuse(refused);
        nField::Copy(tmp.get(), nField::kFrame, dst, field);
    });
}

} // namespace nFilterStack
