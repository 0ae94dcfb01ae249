/*
 * Places a picture as four turned corners and hands them to the perspective warp. ComputeBBox sets
 * the corners and a box around them; clipping changes only the box, so Render still maps the whole
 * picture.
 */
#include "filterstack/filters/light/flareimage.h"

#include "blend/perspectivewarp.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

cFlareImage::cFlareImage(Pixel colour, double brightness, double size, double position, RGBABlock const* image,
                         eBlendingModesRGBA mode, double angle, double aspect)
    : cFlare(colour, brightness, size, position, 0, 1.0, 0.0, aspect), mImage(image), mMode(mode), mAngle(angle)
{
}

void cFlareImage::RotatePoint(cPoint2D* p) const
{
    double const dx = p->x - mCentre.x;
    double const dy = p->y - mCentre.y;
    p->x = std::cos(mAngle) * dx + std::sin(mAngle) * dy + mCentre.x;
    // The turn happens in square units and only then is the height divided by the aspect, so the
    // picture doesn't shear.
    p->y = (std::cos(mAngle) * dy - std::sin(mAngle) * dx) / mAspect + mCentre.y;
}

void cFlareImage::ComputeBBox(double size, double lightX, double lightY, double lensX, double lensY)
{
    Place(size, lightX, lightY, lensX, lensY);
    double const x = mCentre.x;
    double const y = mCentre.y;
    // Keeps the picture's proportions: 200 by 100 at size 50 gives 25. Without an image or width
    // the box is flat.
    double const hy = mImage && mImage->width > 0 ? double(mImage->height) / mImage->width * size : 0.0;
    mCorners[0] = cPoint2D(x - size, y - hy);
    mCorners[1] = cPoint2D(x + size, y - hy);
    mCorners[2] = cPoint2D(x + size, y + hy);
    mCorners[3] = cPoint2D(x - size, y + hy);
    for (cPoint2D& c : mCorners)
        RotatePoint(&c);
    // Replaces the box from Place, which was needed for the centre that RotatePoint reads.
    mX0 = mX1 = mCorners[0].x;
    mY0 = mY1 = mCorners[0].y;
    for (cPoint2D const& c : mCorners) {
        mX0 = std::min(mX0, c.x);
        mX1 = std::max(mX1, c.x);
        mY0 = std::min(mY0, c.y);
        mY1 = std::max(mY1, c.y);
    }
}

void cFlareImage::Render(RGBABlock* dst, nField::eFieldPosition field) const
{
    if (!mImage)
        return;
    // Clip tests only for NaN, so an infinite corner can get this far.
    for (cPoint2D const& c : mCorners)
        if (!std::isfinite(c.x) || !std::isfinite(c.y))
            return;
    cPerspectiveWrappingPixel(mImage, dst, mCorners[0], mCorners[1], mCorners[2], mCorners[3], true, field, mMode, 256,
                              false);
}

} // namespace nFilterStack
