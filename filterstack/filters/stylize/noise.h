// Noise: every pixel moved to a random place near it (the C library's rand).
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterBoundedInteger;

class cFSFNoise : public cFilter {
    VELMORA_FILTER_CLASS(cFSFNoise)
public:
    explicit cFSFNoise(cStack* stack);
    ~cFSFNoise() override = default;

    bool IsInPlace() const override { return false; }
    void ResetAllValues() override;
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;

    cParameterBoundedInteger* radius = nullptr;
    cParameterBoundedInteger* amount = nullptr;
};

} // namespace nFilterStack
