// Lumix: one image lightened and darkened by the luminance of a second one
// (by default the filter's input by the spare page), in proportion to the
// second image's opacity.
#pragma once

#include "filterstack/filterclass.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterImageSource;

class cFSFLumix : public cFilter {
    VELMORA_FILTER_CLASS(cFSFLumix)
public:
    explicit cFSFLumix(cStack* stack);
    ~cFSFLumix() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;

    // The pixel rule: a's colours moved by b's luminance into dst; where b adds
    // nothing dst keeps its pixel. The three blocks have one size.
    static void DoLumix(RGBABlock* dst, RGBABlock const* a, RGBABlock const* b);

    cParameterImageSource* image = nullptr;     // the colours the result starts from
    cParameterImageSource* luminance = nullptr; // the luminance that is added
};

} // namespace nFilterStack
