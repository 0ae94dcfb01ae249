// An animatable on/off switch: one channel of stepped integers (1 or 0), so
// between two keys the earlier key's value holds.
#pragma once

#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterBool : public cSimpleParameter<bool> {
public:
    cParameterBool(cFilter* filter, cWString const& name, bool value, bool isStatic, int keyId, eDisplay display,
                   cWString const& help);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    bool ValueTime(double time) const override;
};

} // namespace nFilterStack
