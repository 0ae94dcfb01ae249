/*
 * Offers the disc engine's modes and radius as parameters and runs the engine once for a frame, or
 * once per field on a frame rebuilt from that field. Unfit blocks are left alone, and an unknown
 * mode copies the source.
 */
#include "filterstack/filters/blur/medianblur.h"

#include "filterstack/filters/blur/fieldpasses.h"
#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/parameterinteger.h"
#include "raster/rgbablock.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFCrazyBlur, "MedianBlur")

cFSFCrazyBlur::cFSFCrazyBlur(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("MedianBlur"), true)
{
    cArray<int> values;
    cArray<cWString> names;
    // The modes must stay consecutive from eMean to eMostFrequent, with their texts in the same
    // order.
    for (int v = cRenderMedianBlur::eMean; v <= cRenderMedianBlur::eMostFrequent; ++v) {
        values.Append(v);
        names.Append(FilterText(26409 + v));
    }
    mode = new cParameterEnum<cRenderMedianBlur::eMode>(this, FilterText(26420), cRenderMedianBlur::eMean, values,
                                                        names, cParameter::eDisplayDefault, FilterText(26450));
    AddParameter(mode);
    radius = new cParameterBoundedInteger(this, FilterText(26421), 5, 0, 100, false, 0, cParameter::eDisplayDefault,
                                          FilterText(26451), cWString());
    AddParameter(radius);
}

void cFSFCrazyBlur::ResetAllValues()
{
    cFilter::ResetAllValues();
    mode->Value(cRenderMedianBlur::eMean);
    radius->Value(5);
}

void cFSFCrazyBlur::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    // ForEachFieldFrom reads the source's size without a null test, so this check must come first.
    if (!nKeying::Fit(src, dst))
        return;
    if (!cRenderMedianBlur::IsMode(mode->Value())) {
        // A mode no list offers (a damaged file): the image passes unchanged.
        nKeying::CopySource(src, dst);
        return;
    }
    ForEachFieldFrom(this, src, dst, context, [&](RGBABlock const* from, nField::eFieldPosition field) {
        // Radius and mode are read per pass, since keyed values can change in the half frame
        // between fields.
        cRenderMedianBlur(from, dst, radius->Value(), mode->Value(), field, &context).Apply();
    });
}

} // namespace nFilterStack
