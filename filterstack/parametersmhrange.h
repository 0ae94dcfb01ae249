// The limits of the shadows, midtones and highlights as four fractions, each
// keyed in its own channel and kept in order whenever the keys are read.
#pragma once

#include "filterstack/channelparameter.h"

namespace nFilterStack {

struct cSMHRange {
    double shadows = 0.0;
    double midtonesMin = 0.5;
    double midtonesMax = 0.5;
    double highlights = 1.0;
};

class cParameterSMHRange : public cChannelParameter<cSMHRange, double, 4> {
public:
    cParameterSMHRange(cFilter* filter, cWString const& name, cSMHRange const& value, bool isStatic,
                       eDisplay display, cWString const& help);

    // Channel readings k0..k3 into a range, each bounded by its neighbours as they stand.
    static void Order(cSMHRange& range, double const k[4]);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;

private:
    char const* ChannelName(int i) const override;
    double Number(cSMHRange const& range, int i) const override;
    // All four channels, put in order, or none: without one, the range stays.
    void Read(double time, bool atTime, cSMHRange& range) const override;
};

} // namespace nFilterStack
