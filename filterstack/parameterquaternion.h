// A rotation held as a quaternion: four components, each keyed in its own
// channel ("X", "Y", "Z", "W") and never normalised here.
#pragma once

#include "core/quaternion.h"
#include "filterstack/channelparameter.h"

namespace nFilterStack {

class cParameterQuaternion : public cChannelParameter<cQuaternion, double, 4> {
public:
    cParameterQuaternion(cFilter* filter, cWString const& name, cQuaternion const& value, bool isStatic, int keyId,
                         eDisplay display, cWString const& help);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;

    // Component i (0 x, 1 y, 2 z, 3 w).
    static double& Component(cQuaternion& q, int i);

private:
    char const* ChannelName(int i) const override;
    double Number(cQuaternion const& q, int i) const override;
    // All four channels or none: without one, the value stays.
    void Read(double time, bool atTime, cQuaternion& q) const override;
};

} // namespace nFilterStack
