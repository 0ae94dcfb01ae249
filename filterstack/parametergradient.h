// A colour gradient of a filter, never animated. Every live gradient parameter
// is registered, so that a change of the A or B pen reaches the gradients that
// follow the pens.
#pragma once

#include "colour/gradient/gradient.h"
#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterGradient : public cSimpleParameter<cGradient> {
public:
    cParameterGradient(cFilter* filter, cWString const& name, cGradient const& value, bool isStatic, int keyId,
                       eDisplay display, cWString const& help);
    ~cParameterGradient() override;

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void CreateKey() override {}
    void ValueKey() override;
    void RenderTime(double, double) override {}
    cGradient ValueTime(double) const override { return mValue; }

    // The pens changed: the gradient's pen points follow, the widget and the listener are told.
    void ABColorChange();
};

// Every live gradient parameter, in order of construction.
cVoidArrayPtr& GradientParameters();
// Called when the A or B pen changes.
void GradientAllParametersABColorChange();

} // namespace nFilterStack
