// A glow, ring or ghost: a disc, or a polygon of blades whose sides curve by
// the shape (0 a circle, 1 straight sides, up to 2 a star with inward sides,
// down to -1 bulging sides), shaded from its centre by the falloff curve.
#pragma once

#include "filterstack/filters/light/flare.h"
#include "filterstack/filters/light/flarelook.h"

class cProfile;

namespace nFilterStack {

class cFlareGeneric : public cFlare {
public:
    cFlareGeneric(Pixel colour, double brightness, double size, double position, int blades, double shape,
                  double rotation, Pixel const& elementColour, cProfile const& falloff, double aspect);
    cFlareGeneric(Pixel colour, double brightness, double size, double position, int blades, double shape,
                  double rotation, cGradient const& gradient, cProfile const& falloff, double aspect);

    void ComputeBBox(double size, double lightX, double lightY, double lensX, double lensY) override;
    void Render(RGBABlock* dst, nField::eFieldPosition field) const override;

private:
    void RenderDisc(RGBABlock* dst, nField::eFieldPosition field, cFlareLook::cTables const& t) const;
    void RenderBlades(RGBABlock* dst, nField::eFieldPosition field, cFlareLook::cTables const& t) const;

    cFlareLook mLook;
};

} // namespace nFilterStack
