// Bloom: brightness and saturation moved through tables, then a reduced,
// blurred and tinted copy of the frame screened back over it.
#pragma once

#include "filterstack/filterclass.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterBoundedDouble;

class cFSFBloom : public cFilter {
    VELMORA_FILTER_CLASS(cFSFBloom)
public:
    explicit cFSFBloom(cStack* stack);
    ~cFSFBloom() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    // Red, green and blue of every pixel through the 256 entries; alpha kept.
    static void DoRGBLUT(RGBABlock* block, unsigned char const* lut);
    // The HSL saturation of every pixel of a straight-alpha block through the
    // table; lightness and hue kept.
    static void DoSaturationLUT(RGBABlock* block, unsigned char const* lut);
    // The three gains on a premultiplied block, each colour kept within its alpha.
    void MultiplyClampColor(RGBABlock* block) const;

    cParameterBoundedDouble* brightness = nullptr; // percent
    cParameterBoundedDouble* saturation = nullptr; // percent
    cParameterBoundedDouble* radiusX = nullptr;    // pixels of the reduced image
    cParameterBoundedDouble* radiusY = nullptr;
    cParameterBoundedDouble* reduction = nullptr; // the glow image is the frame divided by it
    cParameterBoundedDouble* redGain = nullptr;   // percent
    cParameterBoundedDouble* greenGain = nullptr;
    cParameterBoundedDouble* blueGain = nullptr;
};

} // namespace nFilterStack
