// The limits of the shadows, midtones and highlights as four fractions, each
// keyed in its own channel and kept in order whenever the keys are read.
#pragma once

#include "filterstack/simpleparameter.h"

namespace nFilterStack {

struct cSMHRange {
    double shadows = 0.0;
    double midtonesMin = 0.5;
    double midtonesMax = 0.5;
    double highlights = 1.0;
};

class cParameterSMHRange : public cSimpleParameter<cSMHRange> {
public:
    cParameterSMHRange(cFilter* filter, cWString const& name, cSMHRange const& value, bool isStatic,
                       eDisplay display, cWString const& help);

    // Channel readings k0..k3 into a range, each bounded by its neighbours as they stand.
    static void Order(cSMHRange& range, double const k[4]);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    cSMHRange ValueTime(double time) const override;

private:
    int Channel(int i) const { return i < mKeyIDs.Count() ? mKeyIDs[i] : 0; }
    // Reads the four channels (at the current position when time < 0); false without channels.
    [[nodiscard]] bool Read(double time, bool atTime, cSMHRange& range) const;
};

} // namespace nFilterStack
