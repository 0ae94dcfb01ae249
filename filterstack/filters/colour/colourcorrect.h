// Colour correction ("Sliders"): bias, contrast, gain and offset sliders for
// temperature, magenta, luminance, red, green, blue and alpha, for all tones
// and blended over shadows, midtones and highlights, folded into one table per
// channel.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/filters/colour/toneweights.h"

namespace nFilterStack {

class cParameterBoundedDouble;
class cParameterGroup;
class cParameterGroupEnum;
class cParameterSMHRange;

class cFSFCCorrect : public cFilter {
    VELMORA_FILTER_CLASS(cFSFCCorrect)
public:
    enum { kSets = 4, kKinds = 4, kSliders = 7 };
    enum eKind { eBias, eContrast, eGain, eOffset };
    enum eSlider { eTemperature, eMagenta, eLuminance, eRed, eGreen, eBlue, eAlpha };

    explicit cFSFCCorrect(cStack* stack);
    ~cFSFCCorrect() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;

    // The tables of the current values (red, green, blue, alpha).
    void BuildTables(int tables[4][256]);

    cParameterGroupEnum* setTabs = nullptr;
    cParameterGroupEnum* sets[kSets] = {};
    cParameterGroup* kinds[kSets][kKinds] = {};
    cParameterBoundedDouble* sliders[kSets][kKinds][kSliders] = {};
    cParameterGroup* rangeGroup = nullptr;
    cParameterSMHRange* range = nullptr;

private:
    cToneWeights mWeights;
};

} // namespace nFilterStack
