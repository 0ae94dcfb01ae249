// Luma range: recolours an image through 256 samples of a gradient, indexed by
// each pixel's luminosity or one of its channels. The pixel keeps its alpha,
// or, with replace on, becomes the gradient sample whole.
#pragma once

#include "core/pixel.h"
#include "filterstack/filterclass.h"
#include "filterstack/parameterenum.h"

namespace nFilterStack {

class cParameterBool;
class cParameterGradient;

} // namespace nFilterStack

class cRenderLumaRange {
public:
    enum eLumaRangeChannel : int { eLuminosity = 1, eAlpha = 2, eRed = 3, eGreen = 4, eBlue = 5 };

    // Does the whole work over the rows spread across the processors; a channel
    // outside 1 to 5 copies the source.
    cRenderLumaRange(RGBABlock const* src, RGBABlock* dst, eLumaRangeChannel channel, bool replace,
                     Pixel const* table);
    virtual ~cRenderLumaRange() = default;

    // (R × 19584 + G × 38464 + B × 7488) >> 16.
    static unsigned Luminosity(unsigned r, unsigned g, unsigned b) { return (r * 19584u + g * 38464u + b * 7488u) >> 16; }
};

namespace nFilterStack {

class cFSFLumaRange : public cFilter {
    VELMORA_FILTER_CLASS(cFSFLumaRange)
public:
    explicit cFSFLumaRange(cStack* stack);
    ~cFSFLumaRange() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    cParameterEnum<cRenderLumaRange::eLumaRangeChannel>* channel = nullptr;
    cParameterBool* replace = nullptr;
    cParameterGradient* gradient = nullptr;
};

} // namespace nFilterStack
