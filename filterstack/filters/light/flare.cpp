/*
 * Holds the geometry that flare elements share. Place puts the centre on the line from light to
 * lens point with a box around it, Clip cuts that box to the image in place, and cFlareRows turns
 * it into whole pixel ranges. Since Clip overwrites the box, ComputeBBox must run before
 * PreRender, and again before the element is clipped to another image.
 */
#include "filterstack/filters/light/flare.h"

#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

namespace {

// A bound of the visited rectangle: truncated toward zero, held in 0 .. limit.
int Bound(double v, int limit)
{
    // The negated test also sends NaN to 0 instead of on to the integer cast.
    if (!(v > 0.0))
        return 0;
    return v >= limit ? limit : static_cast<int>(v);
}

} // namespace

cFlare::cFlare(Pixel colour, double brightness, double size, double position, int blades, double shape,
               double rotation, double aspect)
    : mColour(colour), mBrightness(brightness), mSize(size), mPosition(position), mBlades(std::clamp(blades, 0, 12)),
      mShape(shape), mRotation(rotation), mAspect(aspect)
{
}

void cFlare::Place(double e, double lightX, double lightY, double lensX, double lensY)
{
    // With the light at 100 and the lens point at 300, position 0.5 gives 200 and position 2 gives
    // 500, past the lens point.
    double const x = lightX + (lensX - lightX) * mPosition;
    double const y = lightY + (lensY - lightY) * mPosition;
    mCentre = cPoint2D(x, y);
    mX0 = x - e;
    mX1 = x + e;
    mY0 = y - e / mAspect;
    mY1 = y + e / mAspect;
}

void cFlare::ComputeBBox(double size, double lightX, double lightY, double lensX, double lensY)
{
    Place(size, lightX, lightY, lensX, lensY);
}

bool cFlare::PreRender(RGBABlock* dst)
{
    return Clip(dst);
}

bool cFlare::Clip(RGBABlock const* dst)
{
    // Comparisons with NaN are false, so the outside test below would let it through.
    if (std::isnan(mX0) || std::isnan(mX1) || std::isnan(mY0) || std::isnan(mY1))
        return false;
    double const w = dst->width;
    double const h = dst->height;
    if (mX0 >= w || mY0 >= h || mX1 < 0.0 || mY1 < 0.0)
        return false;
    mX0 = std::max(mX0, 0.0);
    mY0 = std::max(mY0, 0.0);
    mX1 = std::min(mX1, w);
    mY1 = std::min(mY1, h);
    return true;
}

int IntersectLineCircle(cPoint2D const& p, cPoint2D const& d, cPoint2D const& c, double r, double* t1, double* t2)
{
    double const a = d.x * d.x + d.y * d.y;
    double const ex = p.x - c.x;
    double const ey = p.y - c.y;
    double const b = 2.0 * (ex * d.x + ey * d.y);
    double const cc = ex * ex + ey * ey - r * r;
    double const disc = b * b - 4.0 * a * cc;
    if (disc < 0.0)
        return 0;
    // For a nonzero direction a is positive, which makes t1 the larger root.
    double const root = std::sqrt(disc);
    *t1 = (root - b) / (2.0 * a);
    *t2 = (-b - root) / (2.0 * a);
    return 2;
}

cFlareRows::cFlareRows(cFlare const& flare, RGBABlock const* dst)
    : xs(std::min(Bound(flare.X0() - 1.0, dst->width), dst->width - 1)), xe(Bound(flare.X1() + 2.0, dst->width)),
      ys(std::min(Bound(flare.Y0() - 1.0, dst->height), dst->height - 1)), ye(Bound(flare.Y1() + 2.0, dst->height))
{
}

int cFlareRows::First(nField::eFieldPosition field) const
{
    if (field == nField::kFrame)
        return ys;
    int const parity = field == nField::kOddField ? 1 : 0;
    // In the odd field, rows starting at 4 begin at 5.
    return (ys & 1) == parity ? ys : ys + 1;
}

} // namespace nFilterStack
