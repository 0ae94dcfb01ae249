// Grain: film grain. Random noise drawn at a reduced size, enlarged smoothly
// to the frame and added to each channel (alpha optional) with a strength per
// colour channel.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterBool;
class cParameterBoundedDouble;
class cParameterBoundedInteger;

class cFSFGrain : public cFilter {
    VELMORA_FILTER_CLASS(cFSFGrain)
public:
    explicit cFSFGrain(cStack* stack);
    ~cFSFGrain() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    cParameterBoundedDouble* size = nullptr;    // the reduction of the noise image
    cParameterBoundedInteger* amount = nullptr; // strength on every channel
    cParameterBoundedInteger* red = nullptr;    // added to the amount per colour channel
    cParameterBoundedInteger* green = nullptr;
    cParameterBoundedInteger* blue = nullptr;
    cParameterBool* monochrome = nullptr;       // one noise value for all channels
    cParameterBool* alpha = nullptr;            // noise on alpha too
};

} // namespace nFilterStack
