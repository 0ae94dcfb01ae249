// Colour keyer: pixels whose straight colour lies within a tolerance of a key
// colour become transparent, a soft band beyond it fades, the rest pass.
#pragma once

#include "core/parallelprocess.h"
#include "core/pixel.h"
#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterBoundedInteger;
class cParameterColor;

class cFSFColorKeyer : public cFilter {
    VELMORA_FILTER_CLASS(cFSFColorKeyer)
public:
    explicit cFSFColorKeyer(cStack* stack);
    ~cFSFColorKeyer() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    cParameterColor* key = nullptr;
    cParameterBoundedInteger* tolerance = nullptr;
    cParameterBoundedInteger* softness = nullptr;
};

} // namespace nFilterStack

// Keys the rows of a premultiplied source into the destination (same size).
// Distances are squared sums over straight red, green and blue; the soft band
// spans squared distances from tolerance² to tolerance² + softness².
class cRenderColorKeyer : public nOS::cParallelProcess {
public:
    cRenderColorKeyer(RGBABlock* dst, RGBABlock const* src, int tolerance2, int softness2, Pixel key);
    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

private:
    RGBABlock* mDst;
    RGBABlock const* mSrc;
    int mTolerance2;
    int mSoftness2;
    Pixel mKey;
};

void RenderColorKeyer(RGBABlock* dst, RGBABlock const* src, Pixel const& key, int tolerance, int softness);
