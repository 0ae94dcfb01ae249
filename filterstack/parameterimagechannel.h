// A static choice of one of six image channels (saved as "_channel").
#pragma once

#include "filterstack/imagechannel.h"
#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterImageChannel : public cSimpleParameter<cImageChannel> {
public:
    cParameterImageChannel(cFilter* filter, cWString const& name, cImageChannel const& value, eDisplay display,
                           cWString const& help);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void ValueKey() override;
    void RenderTime(double, double) override {}
    // A channel outside 0 to 5 becomes 0.
    bool AdjustValue(cImageChannel& v) const override;
};

} // namespace nFilterStack
