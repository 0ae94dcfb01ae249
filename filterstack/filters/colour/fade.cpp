/*
 * Fades the image by a percentage, with cRenderFade doing the pixel work once per field callback.
 */
#include "filterstack/filters/colour/fade.h"

#include "filterstack/filters/colour/renderfade.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/rendercontext.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFFade, "Fade")

cFSFFade::cFSFFade(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Fade"), true)
{
    amount = new cParameterBoundedDouble(this, FilterText(42535), 0.0, 0.0, 100.0, false, 0,
                                         cParameter::eDisplayDefault, FilterText(42552), FilterText(1050), 1.0);
    AddParameter(amount);
}

void cFSFFade::ResetAllValues()
{
    cFilter::ResetAllValues();
    amount->Value(0.0);
}

void cFSFFade::Render(RGBABlock* dst, cRenderContext const& context)
{
    // Evaluated inside each callback, so an animated amount can differ between the fields of one
    // frame. 25 percent gives 0.25; a value that is not finite counts as 0 and changes nothing.
    auto fraction = [this] { return FiniteOr(amount->Value(), 0.0) / 100.0; };
    ForEachField(this, context, [&](nField::eFieldPosition field) { cRenderFade(dst, fraction(), field); });
}

} // namespace nFilterStack
