// Cubic blur: a box blur of the whole frame, or of its alpha silhouette only,
// with an animatable radius, field by field in interlaced projects.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/parameterenum.h"

namespace nFilterStack {

class cParameterBoundedInteger;

class cFSFCubicBlur : public cFilter {
    VELMORA_FILTER_CLASS(cFSFCubicBlur)
public:
    enum eMode : int {
        eRGB = 0,  // all four channels
        eAlpha = 1 // the silhouette: thresholded and softened by the blurred alpha
    };

    explicit cFSFCubicBlur(cStack* stack);
    ~cFSFCubicBlur() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    cParameterEnum<eMode>* mode = nullptr;
    cParameterBoundedInteger* radius = nullptr; // 0 .. 200
};

} // namespace nFilterStack
