// Easy chroma keyer: keys out a band of brightness. Each pixel's alpha is
// multiplied by a mask that is 0 where the luma of a lightly blurred copy lies
// inside the range, full outside it, with ramps across the soft edges. The
// panel's preview can show the source or the key instead.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/parameterenum.h"

struct cColorChannelRange;
struct MaskBlock;

namespace nFilterStack {

class cParameterColorChannelRange;
class cParameterColorRangePicker;

class cFSFEasyLumaKeyer : public cFilter {
    VELMORA_FILTER_CLASS(cFSFEasyLumaKeyer)
public:
    enum eCKDisplay : int { eResult = 0, eSource = 1, eKey = 2 };

    explicit cFSFEasyLumaKeyer(cStack* stack);
    ~cFSFEasyLumaKeyer() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    cParameterEnum<eCKDisplay>* display = nullptr;
    cParameterColorRangePicker* picker = nullptr;
    cParameterColorChannelRange* luma = nullptr;
};

// The mask of an image (its width × height samples): 65535 minus the range's
// weight of each pixel's luma (2R + 4G + B) / 7, widened to 16 bits.
void DoMaskFromHSL(MaskBlock* mask, RGBABlock const* image, cColorChannelRange const* range);

} // namespace nFilterStack
