/*
 * Shifts the hue, saturation and lightness of pixels chosen by hue. The shifts are parameters that
 * can be typed, but ChangeColorCB overwrites them when the target colour or a picked range
 * changes. Render turns the hue range into a table of 360 weights and runs the widest pixel loop
 * available over bands of the image. cRenderColorReplacer holds the plain loop and the table
 * builder, and can also do a whole render of straight pixels by itself. Saturation and lightness
 * ranges do not limit which pixels change; they only supply centres for the callback.
 */
#include "filterstack/filters/keying/colorreplacer.h"

#include "blend/rowisa.h"
#include "core/widevectors.h"
#include "filterstack/filters/keying/huerange.h"
#include "filterstack/filters/keying/huevector.h"
#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parametercolorrange.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"

#include <cmath>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFColorReplacer, "ColorReplacer")

namespace {

constexpr Pixel kDefaultTarget = nPixel::Make(255, 0, 0, 0);

// Midpoint of the outer limits as a fraction, so limits of 0.25 and 0.75 give 0.5. A missing
// channel counts as 0.
double Centre(cParameterColorChannelRange const* range)
{
    if (!range)
        return 0.0;
    cColorChannelRange const r = range->Value();
    return 0.5 * (r.toleranceIn + r.toleranceOut);
}

// A NaN fails both comparisons and comes back unchanged, so the shifts have to be finite before
// they get here.
double Clamp01(double v)
{
    return v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
}

} // namespace

cFSFColorReplacer::cFSFColorReplacer(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("ColorReplacer"), true)
{
    cArray<int> values;
    values.Append(eResult);
    values.Append(eSource);
    cArray<cWString> names;
    names.Append(FilterText(44105));
    names.Append(FilterText(44106));
    display = new cParameterEnum<eCKDisplay>(this, FilterText(44107), eResult, values, names,
                                             cParameter::eDisplayDefault, FilterText(44150));
    AddParameter(display);
    picker = new cParameterColorRangePicker(this, cParameter::eDisplayDefault, FilterText(44152));
    AddParameter(picker);

    ranges = new cParameterGroup(this, FilterText(44111), cParameter::eDisplayDefault, cWString());
    AddParameter(ranges);
    hue = new cParameterColorChannelRange(this, FilterText(44110), nKeying::DefaultRange(), false, cParameter::eDisplayRangeH,
                                          FilterText(44151));
    ranges->AddParameter(hue);
    saturation = new cParameterColorChannelRange(this, cWString(), nKeying::DefaultRange(), false,
                                                 cParameter::eDisplayRangeNone, cWString());
    ranges->AddParameter(saturation);
    lightness = new cParameterColorChannelRange(this, cWString(), nKeying::DefaultRange(), false,
                                                cParameter::eDisplayRangeNone, cWString());
    ranges->AddParameter(lightness);
    ranges->Disclosed(false);

    invert = new cParameterBool(this, FilterText(44115), false, false, 0, cParameter::eDisplayDefault,
                                FilterText(44153));
    AddParameter(invert);
    target = new cParameterColor(this, FilterText(44130), kDefaultTarget, false, 0, cParameter::eDisplayDefault,
                                 FilterText(44170));
    AddParameter(target);

    shifts = new cParameterGroup(this, FilterText(44123), cParameter::eDisplayDefault, FilterText(44163));
    AddParameter(shifts);
    // The bounds of 359 and 255 match the divisors in Shift, so a full shift is one whole turn of
    // hue or the whole span of saturation or lightness.
    auto shift = [this](int name, int help, double bound, cWString const& unit) {
        auto* p = new cParameterBoundedDouble(this, FilterText(name), 0.0, -bound, bound, false, 0,
                                              cParameter::eDisplayDefault, FilterText(help), unit, 1.0);
        shifts->AddParameter(p);
        return p;
    };
    hueShift = shift(44120, 44160, 359.0, FilterText(1051));
    saturationShift = shift(44121, 44161, 255.0, cWString());
    luminanceShift = shift(44122, 44162, 255.0, cWString());
    shifts->Disclosed(false);

    // The order matters: ChangeColorCB reads hue, saturation and lightness back as channels 0, 1
    // and 2.
    picker->SetChannels(hue, saturation, lightness);
    picker->ColorSpace(cParameterColorRangePicker::eHSL);
    // Connected last, because the callback writes to the shift parameters and they must exist by
    // then. The shifts themselves are not connected, so a typed shift stays until the target or a
    // range changes.
    cFunctor0 const changed(this, &cFSFColorReplacer::ChangeColorCB);
    for (cParameter* p : {static_cast<cParameter*>(target), static_cast<cParameter*>(picker),
                          static_cast<cParameter*>(hue), static_cast<cParameter*>(saturation),
                          static_cast<cParameter*>(lightness)})
        p->SetValueChangedCB(changed);
}

void cFSFColorReplacer::ResetAllValues()
{
    cFilter::ResetAllValues();
    display->Value(eResult);
    hue->Value(nKeying::DefaultRange());
    target->Value(kDefaultTarget);
    // The shifts are cleared after hue and target, so that values computed by ChangeColorCB in
    // response to those two cannot remain.
    hueShift->Value(0.0);
    saturationShift->Value(0.0);
    luminanceShift->Value(0.0);
}

// Each shift is the target's component minus the centre of its range, in the units of the
// parameter. A target hue of 0.5 with a centre of 0.25 gives 179.5 - 89.75 = 89.75.
void cFSFColorReplacer::ChangeColorCB()
{
    Pixel const colour = target->Value();
    // A grey target has no hue: it counts as hue 0.
    double h = 0.0, s = 0.0, l = 0.0;
    nKeying::PixelToHSL(colour, &h, &s, &l);
    // Ranges from a damaged file may hold no number: no shift then.
    hueShift->Value(FiniteOr(359.0 * h - 359.0 * Centre(picker->Channel(0)), 0.0));
    saturationShift->Value(FiniteOr(255.0 * s - 255.0 * Centre(picker->Channel(1)), 0.0));
    luminanceShift->Value(FiniteOr(255.0 * l - 255.0 * Centre(picker->Channel(2)), 0.0));
}

void cFSFColorReplacer::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!nKeying::Fit(src, dst))
        return;
    if (nKeying::PreviewShowsSource(display->Value(), context)) {
        nKeying::CopySource(src, dst);
        return;
    }
    cColorChannelRange const range = hue->Value();
    // With no active range no pixel is shifted, but the image still takes the route of the plain
    // loop, with an empty step in place of Shift.
    if (!range.active) {
        nKeying::StraightBands(src, dst, [](Pixel*, int) {});
        return;
    }
    // Built once and then only read by the bands. The lambdas below hold it by reference, so it
    // has to outlive the band calls.
    int table[360];
    cRenderColorReplacer::WeightTable(range, invert->Value(), table);
    double const hs = FiniteOr(hueShift->Value(), 0.0);
    double const ss = FiniteOr(saturationShift->Value(), 0.0);
    double const ls = FiniteOr(luminanceShift->Value(), 0.0);
    bool const avx2 = nRowIsa::Level() == nRowIsa::kAVX2;
    if (avx2 && nWideVectors::Enabled() && nKeying::HueAVX512Available())
        nKeying::Bands(src, dst,
                       [&](Pixel const* s, Pixel* d, int n) { nKeying::ShiftHueAVX512(s, d, n, table, hs, ss, ls); });
    else if (avx2)
        nKeying::Bands(src, dst,
                       [&](Pixel const* s, Pixel* d, int n) { nKeying::ShiftHueAVX2(s, d, n, table, hs, ss, ls); });
    else
        nKeying::StraightBands(src, dst,
                               [&](Pixel* p, int n) { cRenderColorReplacer::Shift(p, p, n, table, hs, ss, ls); });
}

} // namespace nFilterStack

cRenderColorReplacer::cRenderColorReplacer(RGBABlock* dst, RGBABlock const* src, cColorChannelRange const* range,
                                           bool invert, double hueShift, double saturationShift,
                                           double luminanceShift)
    : mDst(dst), mSrc(src), mRange(range), mInvert(invert), mHueShift(hueShift), mSaturationShift(saturationShift),
      mLuminanceShift(luminanceShift), mTable()
{
    // A null range or images that do not fit leave the destination untouched. The range is read
    // only during construction, so the caller need not keep it afterwards.
    if (!mRange || !nFilterStack::nKeying::Fit(mSrc, mDst))
        return;
    WeightTable(*mRange, mInvert, mTable);
    Apply();
}

void cRenderColorReplacer::Apply()
{
    RunMulti(0, mDst->height - 1);
}

// Treats the band as one unbroken run of pixels, with one offset for both images. This relies on
// equal widths and rows stored without gaps.
void cRenderColorReplacer::Run(int first, int last)
{
    long const offset = long(first) * mDst->width;
    Shift(mSrc->pixels + offset, mDst->pixels + offset, (last - first + 1) * mDst->width, mTable, mHueShift,
          mSaturationShift, mLuminanceShift);
}

// The flag is flipped because an entry counts against the shift: 0 moves a hue fully, 359 leaves
// it alone.
void cRenderColorReplacer::WeightTable(cColorChannelRange const& range, bool invert, int* table)
{
    nFilterStack::nKeying::HueWeightTable(range, !invert, table);
}

void cRenderColorReplacer::Shift(Pixel const* src, Pixel* dst, int n, int const* table, double hueShift,
                                 double saturationShift, double luminanceShift)
{
    using namespace nFilterStack::nKeying;
    for (int i = 0; i < n; ++i) {
        Pixel const p = src[i];
        unsigned const r = nPixel::Red(p);
        // Greys have no hue to match, so they pass whole; even a lightness shift does not touch
        // them.
        if (p == 0 || (r == nPixel::Green(p) && r == nPixel::Blue(p))) {
            dst[i] = p;
            continue;
        }
        double h = 0.0, s, l;
        PixelToHSL(p, &h, &s, &l);
        // A hue of 0 to 1 gives an index of 0 to 359, inside the table even at exactly 1. The
        // factor is -1/359, so an entry of 0 gives weight 1, 180 about 0.5 and 359 practically 0.
        double const w = table[int(h * 359.0)] * -0.002785515320334262 + 1.0;
        double h2 = (w * hueShift) / 359.0 + h;
        // Hue wraps round: 0.9 with a full-weight shift of 71.8 becomes 1.1 and then 0.1. A tiny
        // negative hue can round up to exactly 1.0 here, which the next test turns into 0.
        h2 -= std::floor(h2);
        if (!(h2 < 1.0))
            h2 = 0.0;
        // Saturation and lightness stop at their ends instead of wrapping: 0.9 with a shift of 51
        // would be 1.1 and is held at 1.
        double const s2 = nFilterStack::Clamp01((w * saturationShift) / 255.0 + s);
        double const l2 = nFilterStack::Clamp01((w * luminanceShift) / 255.0 + l);
        dst[i] = HSLToPixel(h2, s2, l2, nPixel::Alpha(p));
    }
}
