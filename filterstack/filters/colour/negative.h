// Negative: every colour becomes its negative, alpha kept.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cFSFNegative : public cFilter {
    VELMORA_FILTER_CLASS(cFSFNegative)
public:
    explicit cFSFNegative(cStack* stack);
    ~cFSFNegative() override = default;

    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;
};

} // namespace nFilterStack
