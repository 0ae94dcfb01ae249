// A picture on the flare line: the image drawn turned by its angle onto a
// box of the element's size, blended with a blending mode.
#pragma once

#include "blend/blendingmodes.h"
#include "filterstack/filters/light/flare.h"

namespace nFilterStack {

class cFlareImage : public cFlare {
public:
    // image is not owned and must outlive the element.
    cFlareImage(Pixel colour, double brightness, double size, double position, RGBABlock const* image,
                eBlendingModesRGBA mode, double angle, double aspect);

    void ComputeBBox(double size, double lightX, double lightY, double lensX, double lensY) override;
    void Render(RGBABlock* dst, nField::eFieldPosition field) const override;

    cPoint2D Corner(int i) const { return mCorners[i]; }

private:
    void RotatePoint(cPoint2D* p) const;

    RGBABlock const* mImage;
    eBlendingModesRGBA mMode;
    double mAngle;
    cPoint2D mCorners[4];
};

} // namespace nFilterStack
