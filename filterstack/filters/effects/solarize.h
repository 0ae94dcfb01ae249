// Solarize: colour channels above the middle of their range folded back down
// (256 − c), darker ones kept.
#pragma once

#include "filterstack/filterclass.h"

namespace nFilterStack {

class cFSFSolarize : public cFilter {
    VELMORA_FILTER_CLASS(cFSFSolarize)
public:
    explicit cFSFSolarize(cStack* stack);
    ~cFSFSolarize() override = default;

    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;

    static void DoSolarize(RGBABlock const* src, RGBABlock* dst);
};

} // namespace nFilterStack
