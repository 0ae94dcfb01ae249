// AddBorder: a border of one colour around the covered part of the image. The
// alpha is grown by an elliptical dilation, painted in the border colour and
// laid behind the image; with border only, the output is the band the growing
// added.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterBool;
class cParameterBoundedDouble;
class cParameterColor;

class cFSFAddBorder : public cFilter {
    VELMORA_FILTER_CLASS(cFSFAddBorder)
public:
    explicit cFSFAddBorder(cStack* stack);
    ~cFSFAddBorder() override = default;

    // Opaque red, width 2, border only off (a new filter starts black).
    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;

    cParameterColor* colour = nullptr;
    cParameterBoundedDouble* width = nullptr; // pixels, 0 .. 64
    cParameterBool* borderOnly = nullptr;
};

} // namespace nFilterStack
