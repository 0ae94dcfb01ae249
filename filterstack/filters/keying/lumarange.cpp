/*
 * Recolours an image by looking each pixel up in 256 colours taken from a gradient. Render samples
 * the gradient into a table on its own stack and hands it to cRenderLumaRange, whose constructor
 * does all the pixel work. That constructor picks one of three interchangeable pixel loops, by
 * processor and settings, and runs it over bands of rows. The filter holds only parameters, so
 * nothing is cached between renders.
 */
#include "filterstack/filters/keying/lumarange.h"

#include "blend/rowisa.h"
#include "core/widevectors.h"
#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/filters/keying/lumarangepixels.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametergradient.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFLumaRange, "LumaRange")

cFSFLumaRange::cFSFLumaRange(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("LumaRange"), true)
{
    cArray<int> values;
    cArray<cWString> names;
    // Position decides the pairing: entry 0 names value 1 (eLuminosity), entry 1, id 42615, names
    // value 2 (eAlpha). The ids are not in enum order, so sorting them would mislabel the
    // channels.
    int const labels[] = {42611, 42615, 42612, 42613, 42614};
    for (int v = 1; v <= 5; ++v) {
        values.Append(v);
        names.Append(FilterText(labels[v - 1]));
    }
    channel = new cParameterEnum<cRenderLumaRange::eLumaRangeChannel>(this, FilterText(42610),
                                                                      cRenderLumaRange::eLuminosity, values, names,
                                                                      cParameter::eDisplayDefault, FilterText(42650));
    AddParameter(channel);
    replace = new cParameterBool(this, FilterText(42620), false, true, 0, cParameter::eDisplayDefault,
                                 FilterText(42651));
    AddParameter(replace);
    gradient = new cParameterGradient(this, FilterText(42625), cGradient(0), true, 0, cParameter::eDisplayDefault,
                                      FilterText(42652));
    AddParameter(gradient);
}

// Repeats the defaults given in the constructor; a default changed there must change here too.
void cFSFLumaRange::ResetAllValues()
{
    cFilter::ResetAllValues();
    channel->Value(cRenderLumaRange::eLuminosity);
    replace->Value(false);
    gradient->Value(cGradient(0));
}

void cFSFLumaRange::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const&)
{
    if (!nKeying::Fit(src, dst))
        return;
    Pixel table[256];
    cGradient const g = gradient->Value();
    g.SampleGradients(nullptr, table, 256);
    cRenderLumaRange(src, dst, channel->Value(), replace->Value(), table);
}

} // namespace nFilterStack

cRenderLumaRange::cRenderLumaRange(RGBABlock const* src, RGBABlock* dst, eLumaRangeChannel channel, bool replace,
                                   Pixel const* table)
{
    using namespace nFilterStack;
    if (!table || !nKeying::Fit(src, dst))
        return;
    if (channel < eLuminosity || channel > eBlue) {
        // A channel no list offers (a damaged file): the image passes unchanged.
        nKeying::CopySource(src, dst);
        return;
    }
    bool const avx2 = nRowIsa::Level() == nRowIsa::kAVX2;
    // The availability test matters: in a build without the AVX-512 loop, LumaRangePixelsAVX512 is
    // an empty function and would leave dst unwritten.
    bool const avx512 = nWideVectors::Enabled() && nKeying::LumaRangeAVX512Available();
    auto const pixels = avx512 ? nKeying::LumaRangePixelsAVX512
                        : avx2 ? nKeying::LumaRangePixelsAVX2
                               : nKeying::LumaRangePixels;
    nKeying::Bands(src, dst, [&](Pixel const* s, Pixel* d, int n) { pixels(s, d, n, channel, replace, table); });
}
