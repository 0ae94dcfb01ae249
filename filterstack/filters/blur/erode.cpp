/*
 * Turns the two radii into an elliptical mask and hands it with both frames to the erosion engine,
 * which fills the mask and does all the pixel work. Whatever the block budget refuses, for the
 * mask here or for tables in the engine, is reported through the context.
 */
#include "filterstack/filters/blur/erode.h"

#include "filterstack/filters/blur/erodeengine.h"
#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/rendercontext.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <algorithm>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFErode, "Erode")

cFSFErode::cFSFErode(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("Erode"), true)
{
    rx = new cParameterBoundedInteger(this, FilterText(40910), 5, 0, 200, false, 0, cParameter::eDisplayDefault,
                                      FilterText(40950), cWString());
    AddParameter(rx);
    ry = new cParameterBoundedInteger(this, FilterText(40911), 5, 0, 200, false, 0, cParameter::eDisplayDefault,
                                      FilterText(40951), cWString());
    AddParameter(ry);
}

void cFSFErode::ResetAllValues()
{
    cFilter::ResetAllValues();
    rx->Value(5);
    ry->Value(5);
}

void cFSFErode::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!nKeying::Fit(src, dst))
        return;
    // The clamp bounds the mask at 401 by 401 pixels whatever value arrives.
    int const v = std::clamp(ry->Value(), 0, 200);
    int const h = std::clamp(rx->Value(), 0, 200);
    // Odd sides give the mask a true centre pixel: radius 5 makes 11, radius 0 makes 1.
    RGBABlock mask(2 * h + 1, 2 * v + 1, false);
    if (!mask.pixels) {
        context.Refuse(BlockBytes(mask.width, mask.height), mask.width, mask.height);
        return;
    }
    if (std::uint64_t const refused = cRenderMorphoFastErode(dst, src, &mask, true).Refused())
        context.Refuse(refused);
}

} // namespace nFilterStack
