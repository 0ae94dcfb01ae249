// Median blur: the disc engine in one of its seven ways over a keyable
// radius, field by field in interlaced projects.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/filters/blur/medianengine.h"
#include "filterstack/parameterenum.h"

namespace nFilterStack {

class cParameterBoundedInteger;

class cFSFCrazyBlur : public cFilter {
    VELMORA_FILTER_CLASS(cFSFCrazyBlur)
public:
    explicit cFSFCrazyBlur(cStack* stack);
    ~cFSFCrazyBlur() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    cParameterEnum<cRenderMedianBlur::eMode>* mode = nullptr;
    cParameterBoundedInteger* radius = nullptr; // pixels, 0 .. 100
};

} // namespace nFilterStack
