// ImageSource: a second picture (the input, the spare page, a layer, a project,
// the brush, a file...) stretched to the frame and blended onto a copy of it
// with a blending mode and an opacity.
#pragma once

#include "blend/blendingmodes.h"
#include "filterstack/filterclass.h"

namespace nFilterStack {

class cParameterBoundedDouble;
class cParameterImageSource;
template <class T>
class cParameterEnum;

class cFSFImageSource : public cFilter {
    VELMORA_FILTER_CLASS(cFSFImageSource)
public:
    explicit cFSFImageSource(cStack* stack);
    ~cFSFImageSource() override = default;

    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;

    // The blend's opacity of a percentage: 0 .. 256, truncated (50 gives 128).
    static int Opacity(double percent);

    cParameterImageSource* source = nullptr;
    cParameterEnum<eBlendingModesRGBA>* blending = nullptr;
    cParameterBoundedDouble* opacity = nullptr; // percent
};

} // namespace nFilterStack
