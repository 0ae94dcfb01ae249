// A frame count that the widget shows as a frame number or a time code; one
// channel of integers when keyed.
#pragma once

#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterTimeCode : public cSimpleParameter<int> {
public:
    cParameterTimeCode(cFilter* filter, cWString const& name, int value, bool isStatic, int keyId, eDisplay display,
                       cWString const& help);

    bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    int ValueTime(double time) const override;
};

} // namespace nFilterStack
