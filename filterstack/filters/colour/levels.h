// Levels ("Histogram"): piecewise-linear curves through two to four points per
// channel (luminance, red, green, blue, alpha), for all tones and blended over
// shadows, midtones and highlights, folded into one table per channel.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/filters/colour/toneweights.h"

namespace nFilterStack {

class cParameterGroup;
class cParameterGroupEnum;
class cParameterHistogram;
class cParameterSMHRange;

class cFSFHistogram : public cFilter {
    VELMORA_FILTER_CLASS(cFSFHistogram)
public:
    enum { kSets = 4, kChannels = 5 }; // all tones, shadows, midtones, highlights; luma, red, green, blue, alpha

    explicit cFSFHistogram(cStack* stack);
    ~cFSFHistogram() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;

    // The histogram of the levels in view is recounted from the kept input.
    void ComputeHistoParams();
    // The tables of the current values (red, green, blue, alpha).
    void BuildTables(int tables[4][256]);

    cParameterGroupEnum* setTabs = nullptr;
    cParameterGroupEnum* sets[kSets] = {};
    cParameterHistogram* levels[kSets][kChannels] = {};
    cParameterGroup* rangeGroup = nullptr;
    cParameterSMHRange* range = nullptr;

private:
    cToneWeights mWeights;
};

} // namespace nFilterStack
