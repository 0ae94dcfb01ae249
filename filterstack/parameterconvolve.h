// A convolution matrix of a filter: never animated, saved as its size and its
// weights row after row.
#pragma once

#include "filterstack/convolvematrix.h"
#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterConvolveMatrix : public cSimpleParameter<cConvolveMatrix> {
public:
    cParameterConvolveMatrix(cFilter* filter, cWString const& name, cConvolveMatrix const& value, eDisplay display,
                             cWString const& help);

    // A saved matrix whose weights do not number size × size is not taken.
    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void ValueKey() override;
    void RenderTime(double, double) override {}
};

} // namespace nFilterStack
