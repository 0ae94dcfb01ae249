#include "filterstack/filters/blur/medianblur.h"

#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/parameterinteger.h"
#include "raster/rgbablock.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFCrazyBlur, "MedianBlur")

cFSFCrazyBlur::cFSFCrazyBlur(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("MedianBlur"), true)
{
    cArray<int> values;
    cArray<cWString> names;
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
    if (!nKeying::Fit(src, dst))
        return;
    if (!cRenderMedianBlur::IsMode(mode->Value())) {
        // A mode no list offers (a damaged file): the image passes unchanged.
        nKeying::CopySource(src, dst);
        return;
    }
    if (context.fieldOrder != nField::kLowerFirst && context.fieldOrder != nField::kUpperFirst) {
        cRenderMedianBlur(src, dst, radius->Value(), mode->Value(), nField::kFrame, &context).Apply();
        return;
    }
    // Each field blurred from a whole frame rebuilt from it.
    RGBABlock* scratch = context.RenderBlock();
    if (!scratch || scratch->width != src->width || scratch->height != src->height) {
        nKeying::CopySource(src, dst);
        return;
    }
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        nField::Copy(src, field, scratch, nField::kFrame);
        cRenderMedianBlur(scratch, dst, radius->Value(), mode->Value(), field, &context).Apply();
    });
}

} // namespace nFilterStack
