/*
 * Offers the engine's shading as a stack filter. The constructor builds the parameters, and Render
 * turns their values into the engine's units, degrees to radians and percent to a factor, before
 * it calls RenderToonShading for each field position. Render fills the whole destination before
 * the first pass, because the engine writes only the rows of the position it is given. The canvas
 * handles edit the same parameter objects that Render reads, so a drag needs no transfer of its
 * own.
 */
#include "filterstack/filters/effects/toonshading.h"

#include "core/profile.h"
#include "filterstack/filters/effects/toonshadingengine.h"
#include "filterstack/filters/projectdefaults.h"
#include "filterstack/meta/filterstackmetaanglesize.h"
#include "filterstack/meta/metahandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterprofile.h"
#include "raster/rgbablock.h"

#include <cstring>
#include <numbers>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFToonShading, "ToonShading")

namespace {

Pixel const kToonBlack = nPixel::Make(255, 0, 0, 0);
constexpr double kToonAmount = 60, kToonSize = 50, kToonAngle = -45, kToonSpread = 30;
constexpr int kToonSamples = 16;
constexpr int kToonFallingLine = 1;

} // namespace

cFSFToonShading::cFSFToonShading(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("ToonShading"), true)
{
    colour = new cParameterColor(this, FilterText(44751), kToonBlack, false, 0, cParameter::eDisplayDefault,
                                 FilterText(44781));
    AddParameter(colour);
    // Percent of the profile's value. The engine clamps the product at 1, so at 150 a profile
    // value of 0.67 or more already gives the full shade.
    amount = new cParameterBoundedDouble(this, FilterText(44752), kToonAmount, 0, 150, false, 0,
                                         cParameter::eDisplayDefault, FilterText(44782), FilterText(1050), 1);
    AddParameter(amount);
    profile = new cParameterProfile(this, FilterText(44753), cProfile(kToonFallingLine), true, 0,
                                    cParameter::eDisplayDefault, FilterText(44783));
    AddParameter(profile);
    // The engine rounds the length up to a whole number of steps and shortens each to fit: 49.5
    // becomes 50 steps of 0.99 pixel.
    size = new cParameterBoundedDouble(this, FilterText(44754), kToonSize, 0, 150, false, 0, cParameter::eDisplayDefault,
                                       FilterText(44784), FilterText(44770), 1);
    AddParameter(size);
    angle = new cParameterAngle(this, FilterText(44755), kToonAngle, false, 0, cParameter::eDisplayDefault,
                                FilterText(44785));
    AddParameter(angle);
    spread = new cParameterBoundedDouble(this, FilterText(44756), kToonSpread, 0, 360, false, 0,
                                         cParameter::eDisplayDefault, FilterText(44786), FilterText(1051), 1);
    AddParameter(spread);
    // Counts only while spread is above 0; otherwise one walk is made. It multiplies the cost: at
    // size 50, 16 samples can read 16 * 49 = 784 pixels for one covered pixel.
    samples = new cParameterBoundedInteger(this, FilterText(44757), kToonSamples, 1, 32, false, 0,
                                           cParameter::eDisplayDefault, FilterText(44787), cWString());
    AddParameter(samples);
    // When on, a walk that leaves the image ends there as at an edge. When off, it counts as the
    // full size, as if no edge had been met.
    borderIsEdge = new cParameterBool(this, FilterText(44758), true, false, 0, cParameter::eDisplayDefault,
                                      FilterText(44788));
    AddParameter(borderIsEdge);
    shadeOnly = new cParameterBool(this, FilterText(44759), false, false, 0, cParameter::eDisplayDefault,
                                   FilterText(44789));
    AddParameter(shadeOnly);
    centre = new cParameterPoint2(this, cWString(L"HudPoint"), CurrentProjectCentre(), true, 0, cParameter::eDisplayHidden,
                                  cWString());
    AddParameter(centre);
}

void cFSFToonShading::ResetAllValues()
{
    // The base runs first so that the values below are the ones that remain. They repeat the
    // constructor's defaults; the two switches are plain literals in both places and must be
    // changed together.
    cFilter::ResetAllValues();
    colour->Value(kToonBlack);
    amount->Value(kToonAmount);
    profile->Value(cProfile(kToonFallingLine));
    size->Value(kToonSize);
    angle->Value(kToonAngle);
    spread->Value(kToonSpread);
    samples->Value(kToonSamples);
    borderIsEdge->Value(true);
    shadeOnly->Value(false);
    centre->Value(CurrentProjectCentre());
}

void cFSFToonShading::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    // The copy below is measured by src alone, so a smaller dst would be overrun.
    if (!src || !dst || !src->pixels || !dst->pixels || src->width != dst->width || src->height != dst->height)
        return;
    if (shadeOnly->Value())
        dst->Clear();
    else
        std::memcpy(dst->pixels, src->pixels, sizeof(Pixel) * std::size_t(src->width) * std::size_t(src->height));
    // Only field rendering needs a second block. If none of the right size is to be had, dst keeps
    // the plain copy or the cleared block made above.
    RGBABlock* scratch = nullptr;
    if (context.fieldOrder != nField::kNoFieldOrder) {
        scratch = context.RenderBlock();
        if (!scratch || !scratch->pixels || scratch->width != src->width || scratch->height != src->height)
            return;
    }
    double const aspect = SafeAspect(context.pixelAspect);
    double const degree = std::numbers::pi / 180;
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        RGBABlock const* from = src;
        // The engine takes its input from the scratch block here, so the walks run over this
        // field's picture instead of the full src. The output still goes to this field's rows of
        // dst.
        if (field != nField::kFrame) {
            nField::Copy(src, field, scratch, nField::kFrame);
            from = scratch;
        }
        // With the defaults the cone starts at -60 degrees and stops just short of -30. Rows count
        // downward and the engine negates the sine, so -45 walks to the right and down. A value
        // that is not finite gives way to its default before it can reach the trigonometry or the
        // step count.
        RenderToonShading(from, dst, aspect, FiniteOr(angle->Value(), kToonAngle) * degree, colour->Value(),
                          FiniteOr(size->Value(), kToonSize), profile->Value(), FiniteOr(amount->Value(), kToonAmount) / 100,
                          FiniteOr(spread->Value(), kToonSpread) * degree, samples->Value(), borderIsEdge->Value(),
                          shadeOnly->Value(), field);
    });
}

cMetaContext* cFSFToonShading::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    context->AddHandle(centre, 0, cWString(), 0)->GlobalDrag(true);
    // Made anew with each context, so the member follows the latest call only.
    fan = new cFilterStackMetaAngleSize(centre, size, angle, spread);
    context->AddObject(fan);
    return context;
}

} // namespace nFilterStack
