/*
 * Render builds a table with one weight per hue step from the chosen range, then lowers each
 * pixel's saturation by the weight of its hue, keeping lightness and alpha. Rows go to
 * EraseHueAVX2 where the processor has AVX2 and to DoMaskFromHSL otherwise. cRenderChromaEraser
 * applies the same table and pixel rule to a pair of blocks without needing a filter, with the
 * whole job done in its constructor.
 */
#include "filterstack/filters/keying/chromaeraser.h"

#include "blend/rowisa.h"
#include "filterstack/filters/keying/huerange.h"
#include "filterstack/filters/keying/huevector.h"
#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolorrange.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFChromaEraser, "ColorEraser")

namespace {

cArray<int> DisplayValues()
{
    cArray<int> v;
    v.Append(0);
    v.Append(1);
    return v;
}

// The names belong to DisplayValues by index, so both lists must keep the same length and order.
cArray<cWString> DisplayNames()
{
    cArray<cWString> v;
    v.Append(FilterText(42305));
    v.Append(FilterText(42306));
    return v;
}

} // namespace

cFSFChromaEraser::cFSFChromaEraser(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("ColorEraser"), true)
{
    display = new cParameterEnum<eCKDisplay>(this, FilterText(42307), eResult, DisplayValues(), DisplayNames(),
                                             cParameter::eDisplayDefault, FilterText(42350));
    AddParameter(display);
    picker = new cParameterColorRangePicker(this, cParameter::eDisplayDefault, FilterText(42352));
    AddParameter(picker);
    hue = new cParameterColorChannelRange(this, FilterText(42310), nKeying::DefaultRange(), false, cParameter::eDisplayRangeH,
                                          FilterText(42351));
    AddParameter(hue);
    invert = new cParameterBool(this, FilterText(42315), false, false, 0, cParameter::eDisplayDefault,
                                FilterText(42353));
    AddParameter(invert);
    // The picker is tied to hue alone, the other two channels being null, so hue has to exist by
    // this point.
    picker->SetChannels(hue, nullptr, nullptr);
    picker->ColorSpace(cParameterColorRangePicker::eHSL);
}

void cFSFChromaEraser::ResetAllValues()
{
    cFilter::ResetAllValues();
    display->Value(eResult);
    hue->Value(nKeying::DefaultRange());
}

void cFSFChromaEraser::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!nKeying::Fit(src, dst))
        return;
    if (nKeying::PreviewShowsSource(display->Value(), context)) {
        nKeying::CopySource(src, dst);
        return;
    }
    cColorChannelRange const range = hue->Value();
    // Without an active range no weights are built, and the row function handed over changes
    // nothing.
    if (!range.active) {
        nKeying::StraightBands(src, dst, [](Pixel*, int) {});
        return;
    }
    // The row functions refer to this local table, so the band calls must be finished before
    // Render returns.
    int table[360];
    nKeying::HueWeightTable(range, invert->Value(), table);
    bool const avx2 = nRowIsa::Level() == nRowIsa::kAVX2;
    if (avx2)
        nKeying::Bands(src, dst,
                       [&table](Pixel const* s, Pixel* d, int n) { nKeying::EraseHueAVX2(s, d, n, table); });
    else
        nKeying::StraightBands(src, dst,
                               [&table](Pixel* p, int n) { cRenderChromaEraser::DoMaskFromHSL(p, p, n, table); });
}

} // namespace nFilterStack

cRenderChromaEraser::cRenderChromaEraser(RGBABlock* dst, RGBABlock const* src, cColorChannelRange const* range,
                                         bool invert)
{
    using namespace nFilterStack;
    if (!range || !nKeying::Fit(src, dst))
        return;
    int table[360];
    nKeying::HueWeightTable(*range, invert, table);
    // Carries the blocks and the table to the parallel rows. Row numbers are inclusive at both
    // ends, hence height - 1 here and the + 1 in Run.
    struct cRows : nOS::cParallelProcess {
        RGBABlock* dst;
        RGBABlock const* src;
        int const* table;
        void Apply() override { RunMulti(0, dst->height - 1); }
        void Run(int first, int last) override
        {
            long const offset = long(first) * dst->width;
            DoMaskFromHSL(src->pixels + offset, dst->pixels + offset, (last - first + 1) * dst->width, table);
        }
        using nOS::cParallelProcess::Run;
    } rows;
    rows.dst = dst;
    rows.src = src;
    rows.table = table;
    rows.Apply();
}

// Each pixel is read before it is written, so src and dst may be the same row, as in Render. The
// table needs 360 entries.
void cRenderChromaEraser::DoMaskFromHSL(Pixel const* src, Pixel* dst, int n, int const* table)
{
    using namespace nFilterStack::nKeying;
    unsigned char const* grey = GreyRoundTrip();
    for (int i = 0; i < n; ++i) {
        Pixel const p = src[i];
        unsigned const a = nPixel::Alpha(p);
        unsigned const r = nPixel::Red(p);
        if (r == nPixel::Green(p) && r == nPixel::Blue(p)) {
            // No hue: the grey comes back through its lightness alone.
            unsigned const v = grey[r];
            dst[i] = nPixel::Make(a, v, v, v);
            continue;
        }
        double h = 0.0, s, l;
        PixelToHSL(p, &h, &s, &l);
        // Hue runs from 0 to 1 and maps to entries 0 to 359: 0.5 gives 179, and 1.0 still falls on
        // the last entry.
        int const e = table[int(h * 359.0)];
        // The factor is 1 - e / 359: weight 0 leaves the saturation alone, 180 roughly halves it,
        // and 359 takes it to practically nothing, leaving a grey of the same lightness.
        s = (e * -0.002785515320334262 + 1.0) * s;
        dst[i] = HSLToPixel(h, s, l, a);
    }
}
