// Colour eraser: the colour goes out of a band of hues (or, inverted, out of
// every other hue); pixels in the band's soft edges lose part of it.
#pragma once

#include "core/pixel.h"
#include "filterstack/filterclass.h"
#include "filterstack/parameterenum.h"

struct cColorChannelRange;

namespace nFilterStack {

class cParameterBool;
class cParameterColorChannelRange;
class cParameterColorRangePicker;

class cFSFChromaEraser : public cFilter {
    VELMORA_FILTER_CLASS(cFSFChromaEraser)
public:
    enum eCKDisplay : int { eResult = 0, eSource = 1 };

    explicit cFSFChromaEraser(cStack* stack);
    ~cFSFChromaEraser() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    cParameterEnum<eCKDisplay>* display = nullptr;
    cParameterColorRangePicker* picker = nullptr;
    cParameterColorChannelRange* hue = nullptr;
    cParameterBool* invert = nullptr;
};

} // namespace nFilterStack

// Desaturates straight pixels by the hue weight of the range, src into dst (the
// same block allowed); all the work happens in the constructor, over the rows
// spread across the processors.
class cRenderChromaEraser {
public:
    cRenderChromaEraser(RGBABlock* dst, RGBABlock const* src, cColorChannelRange const* range, bool invert);
    virtual ~cRenderChromaEraser() = default;

    // n straight pixels through a weight table of 360 entries.
    static void DoMaskFromHSL(Pixel const* src, Pixel* dst, int n, int const* table);
};
