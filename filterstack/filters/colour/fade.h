// Fade: the whole image towards full transparency by an animatable percentage,
// field by field in interlaced projects.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterBoundedDouble;

class cFSFFade : public cFilter {
    VELMORA_FILTER_CLASS(cFSFFade)
public:
    explicit cFSFFade(cStack* stack);
    ~cFSFFade() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;

    cParameterBoundedDouble* amount = nullptr; // percent, 0 .. 100
};

} // namespace nFilterStack
