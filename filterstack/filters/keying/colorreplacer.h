// Colour replacer: the hues of a band (or, inverted, every other hue) are
// shifted in hue, saturation and lightness, weighted by how deep in the band
// they lie. The shifts can be typed, or follow from a target colour: the
// centre of the picked ranges turns into it.
#pragma once

#include "core/parallelprocess.h"
#include "core/pixel.h"
#include "filterstack/filterclass.h"
#include "filterstack/parameterenum.h"

struct cColorChannelRange;

namespace nFilterStack {

class cParameterBool;
class cParameterBoundedDouble;
class cParameterColor;
class cParameterColorChannelRange;
class cParameterColorRangePicker;
class cParameterGroup;

class cFSFColorReplacer : public cFilter {
    VELMORA_FILTER_CLASS(cFSFColorReplacer)
public:
    enum eCKDisplay : int { eResult = 0, eSource = 1 };

    explicit cFSFColorReplacer(cStack* stack);
    ~cFSFColorReplacer() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    // The shifts that turn the centres of the three ranges into the target colour.
    void ChangeColorCB();

    cParameterEnum<eCKDisplay>* display = nullptr;
    cParameterColorRangePicker* picker = nullptr;
    cParameterGroup* ranges = nullptr;
    cParameterColorChannelRange* hue = nullptr;
    cParameterColorChannelRange* saturation = nullptr;
    cParameterColorChannelRange* lightness = nullptr;
    cParameterBool* invert = nullptr;
    cParameterColor* target = nullptr;
    cParameterGroup* shifts = nullptr;
    cParameterBoundedDouble* hueShift = nullptr;
    cParameterBoundedDouble* saturationShift = nullptr;
    cParameterBoundedDouble* luminanceShift = nullptr;
};

} // namespace nFilterStack

// Shifts straight pixels of src into dst (the same block allowed) over the rows
// spread across the processors; the constructor does the work.
class cRenderColorReplacer : public nOS::cParallelProcess {
public:
    cRenderColorReplacer(RGBABlock* dst, RGBABlock const* src, cColorChannelRange const* range, bool invert,
                         double hueShift, double saturationShift, double luminanceShift);
    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

    // The weights of a render: 359 - e, or e itself when invert is set.
    static void WeightTable(cColorChannelRange const& range, bool invert, int* table);
    // n straight pixels through the weight table and the three shifts.
    static void Shift(Pixel const* src, Pixel* dst, int n, int const* table, double hueShift, double saturationShift,
                      double luminanceShift);

private:
    RGBABlock* mDst;
    RGBABlock const* mSrc;
    cColorChannelRange const* mRange;
    bool mInvert;
    double mHueShift;
    double mSaturationShift;
    double mLuminanceShift;
    int mTable[360];
};
