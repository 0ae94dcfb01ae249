// Shadow: the image's coverage in one colour at an opacity, softened, shifted
// by a distance in a direction and laid behind the image (or shown alone).
// The shift is a translation warp: the filter reads the shadow and writes
// behind the destination as the warp's source and sink.
#pragma once

#include "blend/perspectivewrapping.h"
#include "filterstack/filterclass.h"

struct RGBABlock;

namespace nFilterStack {

class cParameterAngle;
class cParameterBool;
class cParameterBoundedDouble;
class cParameterColor;
class cParameterPoint2;

class cFSFShadow : public cFilter, public cPerspectiveWrapping<Pixel> {
    VELMORA_FILTER_CLASS(cFSFShadow)
public:
    explicit cFSFShadow(cStack* stack);
    ~cFSFShadow() override = default;

    void ResetAllValues() override;
    void ResetParameter(cParameter* parameter) override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;
    cMetaContext* InstallMeta() override;

    // The shadow image at (u, v), bilinear; the footprint is not used.
    [[nodiscard]] Pixel ReadPixels(double u, double v, double fw, double fh) const override;
    // The run goes behind what the destination holds.
    void WritePixels(Pixel const* line, int x, int y, int count) override;

    cParameterColor* colour = nullptr;
    cParameterAngle* angle = nullptr;
    cParameterBoundedDouble* distance = nullptr; // pixels
    cParameterBoundedDouble* opacity = nullptr;  // percent
    cParameterBoundedDouble* softness = nullptr; // blur radius, pixels
    cParameterBool* shadowOnly = nullptr;
    cParameterPoint2* centre = nullptr; // anchors the canvas handles only

private:
    RGBABlock const* mShadow = nullptr;
    RGBABlock* mTarget = nullptr;
};

} // namespace nFilterStack
