// Erode: shrinks the opaque parts of the frame under an ellipse of two
// keyable radii. Every frame is eroded whole.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterBoundedInteger;

class cFSFErode : public cFilter {
    VELMORA_FILTER_CLASS(cFSFErode)
public:
    explicit cFSFErode(cStack* stack);
    ~cFSFErode() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    cParameterBoundedInteger* rx = nullptr; // pixels, 0 .. 200
    cParameterBoundedInteger* ry = nullptr;
};

} // namespace nFilterStack
