// A rotation held as a quaternion: four components, each keyed in its own
// channel ("X", "Y", "Z", "W") and never normalised here.
#pragma once

#include "core/quaternion.h"
#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterQuaternion : public cSimpleParameter<cQuaternion> {
public:
    cParameterQuaternion(cFilter* filter, cWString const& name, cQuaternion const& value, bool isStatic, int keyId,
                         eDisplay display, cWString const& help);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    cQuaternion ValueTime(double time) const override;

    // Component i (0 x, 1 y, 2 z, 3 w).
    static double& Component(cQuaternion& q, int i);

private:
    int Channel(int i) const { return i < mKeyIDs.Count() ? mKeyIDs[i] : 0; }
    // Reads the four channels at the current position or at a time; false without channels.
    [[nodiscard]] bool Read(double time, bool atTime, cQuaternion& q) const;
};

} // namespace nFilterStack
