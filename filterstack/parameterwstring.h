// A line of text of a filter: never animated, saved as it is.
#pragma once

#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterWString : public cSimpleParameter<cWString> {
public:
    cParameterWString(cFilter* filter, cWString const& name, cWString const& value, eDisplay display,
                      cWString const& help);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void ValueKey() override;
    void RenderTime(double, double) override {}
};

} // namespace nFilterStack
