/*
 * Folds 112 sliders, four sets of four kinds by seven, into four 256-entry tables and sends the
 * image through them once. Render calls BuildTables, which reads the sliders into a local array
 * per set, loads a cSetCurves from it and evaluates the curves at i / 255 for each channel. Sets 1
 * to 3 are evaluated on the input and mixed by tone weights, then set 0 runs on the mix. The
 * sliders are read again at every render, so a changed value needs no invalidation.
 */
#include "filterstack/filters/colour/colourcorrect.h"

#include "filterstack/filters/colour/renderlut.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametersmhrange.h"
#include "raster/rgbablock.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFCCorrect, "Sliders")

namespace {

// The last id skips 42158, so the help texts need a list where the slider names can use 42120 + k.
constexpr int kSliderHelp[cFSFCCorrect::kSliders] = {42152, 42153, 42154, 42155, 42156, 42157, 42159};

// Maps a slider of -1 .. 1 to a contrast of 0.5 .. 2, with both branches meeting at 1 for 0. A
// negated slider does not give the reciprocal: 0.5 gives 1.5, but -0.5 gives 0.75.
double Contrast(double v)
{
    return v >= 0.0 ? 1.0 + v : 1.0 + 0.5 * v;
}

// The curves of one set: per slider the bias, contrast, gain and offset, and
// the negated bias, contrast and gain of temperature and magenta.
struct cSetCurves {
    // The first index follows eKind, so row j of the slider values feeds x[j]; the eOffset row
    // goes to offset instead.
    cTransferFunction x[3][cFSFCCorrect::kSliders]; // bias, contrast, gain
    // The second index is eTemperature or eMagenta, which works because these are the first two
    // values of eSlider.
    cTransferFunction negated[3][2];
    double offset[cFSFCCorrect::kSliders];

    cSetCurves()
    {
        // The kind of each curve is fixed here, since Assign passes only a parameter. The start
        // values equal those of sliders at 0.
        for (int k = 0; k < cFSFCCorrect::kSliders; ++k) {
            x[0][k] = cTransferFunction(cTransferFunction::eBias, 0.5);
            x[1][k] = cTransferFunction(cTransferFunction::eContrast, 1.0);
            x[2][k] = cTransferFunction(cTransferFunction::eGain, 0.5);
        }
        for (int k = 0; k < 2; ++k) {
            negated[0][k] = cTransferFunction(cTransferFunction::eBias, 0.5);
            negated[1][k] = cTransferFunction(cTransferFunction::eContrast, 1.0);
            negated[2][k] = cTransferFunction(cTransferFunction::eGain, 0.5);
        }
    }

    // v[kind][slider], each value finite.
    void Assign(double const v[cFSFCCorrect::kKinds][cFSFCCorrect::kSliders])
    {
        for (int k = 0; k < cFSFCCorrect::kSliders; ++k) {
            // A slider of -1 .. 1 becomes 0.25 .. 0.75, and 0 becomes 0.5.
            x[0][k].Assign(0.5 + 0.25 * v[0][k]);
            x[1][k].Assign(Contrast(v[1][k]));
            x[2][k].Assign(0.5 + 0.25 * v[2][k]);
            // A full offset slider moves the result by a quarter of the scale, about 64 of 255
            // levels.
            offset[k] = 0.25 * v[3][k];
        }
        for (int k = 0; k < 2; ++k) {
            // Mirrors the parameter about 0.5: a slider of 0.4 gives 0.6 above and 0.4 here.
            negated[0][k].Assign(1.0 - (0.5 + 0.25 * v[0][k]));
            negated[1][k].Assign(Contrast(-v[1][k]));
            negated[2][k].Assign(1.0 - (0.5 + 0.25 * v[2][k]));
        }
    }

    // One chain (0 bias, 1 contrast, 2 gain) of an output channel (0 red .. 3 alpha).
    double Chain(int chain, int channel, double v) const
    {
        using S = cFSFCCorrect;
        // The calls nest, so the innermost curve runs first: tint sliders, then luminance, then
        // the channel's own. Temperature uses the negated curve for red and the plain one for
        // blue, so one slider drives the two apart. Alpha answers to its own slider alone.
        cTransferFunction const* c = x[chain];
        cTransferFunction const* n = negated[chain];
        switch (channel) {
        case 0:
            return c[S::eRed](c[S::eLuminance](n[S::eTemperature](c[S::eMagenta](v))));
        case 1:
            return c[S::eGreen](c[S::eLuminance](n[S::eMagenta](v)));
        case 2:
            return c[S::eBlue](c[S::eLuminance](c[S::eTemperature](c[S::eMagenta](v))));
        default:
            return c[S::eAlpha](v);
        }
    }

    // The set's curve of an output channel: bias after contrast after gain, plus the offsets.
    double Eval(int channel, double v) const
    {
        using S = cFSFCCorrect;
        double const y = Chain(0, channel, Chain(1, channel, Chain(2, channel, v)));
        // The sum is not limited here and may leave 0 .. 1; TableEntry limits the final value. A
        // temperature offset slider of 0.4 is stored as 0.1, which lowers red by 0.1 and raises
        // blue by 0.1.
        double const* k = offset;
        switch (channel) {
        case 0:
            return (((y + k[S::eRed]) - k[S::eTemperature]) + k[S::eMagenta]) + k[S::eLuminance];
        case 1:
            return ((y + k[S::eGreen]) - k[S::eMagenta]) + k[S::eLuminance];
        case 2:
            return (((y + k[S::eBlue]) + k[S::eTemperature]) - k[S::eMagenta]) + k[S::eLuminance];
        default:
            return y + k[S::eAlpha];
        }
    }
};

} // namespace

cFSFCCorrect::cFSFCCorrect(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Sliders"), true)
{
    setTabs = new cParameterGroupEnum(this, FilterText(42130), 0, cParameter::eDisplayTabsGroupEnum, FilterText(42150));
    AddParameter(setTabs);
    for (int s = 0; s < kSets; ++s) {
        // Text ids are a base plus the loop index, so the order of sets, kinds and sliders is tied
        // to the order of the texts.
        sets[s] = new cParameterGroupEnum(this, FilterText(42110 + s), 0, cParameter::eDisplayTabsGroupEnum,
                                          FilterText(42151));
        setTabs->AddParameter(sets[s]);
        for (int j = 0; j < kKinds; ++j) {
            kinds[s][j] = new cParameterGroup(this, FilterText(42115 + j), cParameter::eDisplayGroupNoHeader, cWString());
            sets[s]->AddParameter(kinds[s][j]);
            for (int k = 0; k < kSliders; ++k) {
                // The display kind is also found by adding k, so the display values from
                // eDisplaySliderTemperature on must keep the order of eSlider.
                sliders[s][j][k] = new cParameterBoundedDouble(
                    this, FilterText(42120 + k), 0.0, -1.0, 1.0, false, 0,
                    cParameter::eDisplay(cParameter::eDisplaySliderTemperature + k), FilterText(kSliderHelp[k]),
                    cWString(), 1.0);
                kinds[s][j]->AddParameter(sliders[s][j][k]);
            }
        }
    }
    range = AddToneRange(this, 42130, 42160, &rangeGroup);
}

void cFSFCCorrect::ResetAllValues()
{
    cFilter::ResetAllValues();
    for (auto& set : sliders)
        for (auto& kind : set)
            for (cParameterBoundedDouble* p : kind)
                p->Value(0.0);
    range->Value(cSMHRange());
}

void cFSFCCorrect::BuildTables(int tables[4][256])
{
    mWeights.Assign(range->Value());
    cSetCurves curves[kSets];
    for (int s = 0; s < kSets; ++s) {
        double v[kKinds][kSliders];
        // A value that is not finite counts as 0, the neutral position, because cSetCurves::Assign
        // expects finite numbers.
        for (int j = 0; j < kKinds; ++j)
            for (int k = 0; k < kSliders; ++k)
                v[j][k] = FiniteOr(sliders[s][j][k]->Value(), 0.0);
        curves[s].Assign(v);
    }
    for (int i = 0; i < 256; ++i) {
        double const x = i / 255.0;
        double wsh, wmid, whi;
        // One set of weights serves all four channels of this entry. They are not divided by their
        // sum: weights 0.25, 0.75 and 0 with set results 0.2, 0.4 and 0.9 mix to 0.05 + 0.3 + 0 =
        // 0.35.
        mWeights.At(x, &wsh, &wmid, &whi);
        for (int c = 0; c < 4; ++c) {
            // The tonal sets by the weights of the channel's own input, then all tones.
            double const blended =
                (wsh * curves[1].Eval(c, x) + wmid * curves[2].Eval(c, x)) + whi * curves[3].Eval(c, x);
            tables[c][i] = cToneWeights::TableEntry(curves[0].Eval(c, blended));
        }
    }
}

void cFSFCCorrect::Render(RGBABlock* dst, cRenderContext const&)
{
    if (!dst || dst->width < 1 || dst->height < 1)
        return;
    int tables[4][256];
    BuildTables(tables);
    cRenderLUT::OnStraightColours(dst, tables[0], tables[1], tables[2], tables[3]);
}

} // namespace nFilterStack
