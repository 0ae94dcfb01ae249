// Blender: bands of rows and columns rolled by random amounts drawn from a seed.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterInteger;

class cFSFBlender : public cFilter {
    VELMORA_FILTER_CLASS(cFSFBlender)
public:
    explicit cFSFBlender(cStack* stack);
    ~cFSFBlender() override = default;

    bool IsInPlace() const override { return false; }
    void ResetAllValues() override;
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;

    cParameterInteger* seed = nullptr;
};

} // namespace nFilterStack
