/*
 * Draws a disc or a blade polygon by giving each visited pixel a value v, 0 at the centre and 1 at
 * the edge, which Shade turns into added light. ComputeBBox must have set the centre and box
 * first; Render then builds the look's tables once and picks RenderDisc or RenderBlades by the
 * blade count. For blades, cSides replaces each side with a circle arc, and the ray from the
 * centre through a pixel is measured against the arc it faces.
 */
#include "filterstack/filters/light/flaregeneric.h"

#include "raster/rgbablock.h"

#include <cmath>
#include <numbers>

namespace nFilterStack {

namespace {

// The side circles of a blade polygon and how a ray picks its crossing.
struct cSides {
    enum eRoot { kRounded, kStar, kBulge, kNone };
    eRoot root = kNone;
    cPoint2D centre[12];
    double radius = 0.0;

    // Circle j is centred on the axis of side j and passes through both corners of that side, each
    // at distance s from the centre, so neighbouring sides meet. n must be 1 to 12: cFlare clamps
    // the top, and zero blades go to RenderDisc.
    cSides(int n, double s, double shape, double rotation, cPoint2D const& at)
    {
        double const a = std::numbers::pi / n;
        double offset = 0.0;
        if (shape >= 0.0 && shape <= 1.0) {
            root = kRounded;
            // Shape 0 gives q = 0 and radius s, one common circle; 0.5 gives q = 1. At shape 1 the
            // division would fail, so a huge q makes the arc almost straight.
            double const q = std::fabs(shape - 1.0) <= 1e-10 ? 1.0e6 : 1.0 / (1.0 - shape) - 1.0;
            offset = -q * s;
            radius = std::hypot(s * std::cos(a) + q * s, s * std::sin(a));
        } else if (shape > 1.0 && shape <= 2.0) {
            root = kStar;
            // Subtracting 0.99 keeps the divisor above zero just past shape 1. Four blades of size
            // 100 at shape 2 give an offset of about 121 and a radius of about 87, so the side
            // dips to about 34 from the centre.
            offset = std::hypot(s * std::sin(a), s) / (shape - 0.99);
            radius = std::hypot(s * std::cos(a) - offset, s * std::sin(a));
        } else if (shape >= -1.0 && shape < 0.0) {
            root = kBulge;
            offset = -shape * std::hypot(s * std::sin(a), s);
            radius = std::hypot(s * std::cos(a) - offset, s * std::sin(a));
        }
        for (int j = 0; j < n; ++j) {
            double const theta = kFlareTwoPi * j / n + rotation;
            // Minus, because rows grow downward while theta turns anticlockwise.
            centre[j] = cPoint2D(at.x + std::cos(theta) * offset, at.y - std::sin(theta) * offset);
        }
    }

    // The ray's parameter at the side; false when the ray misses it.
    bool Pick(double t1, double t2, double& t) const
    {
        switch (root) {
        case kRounded:
            if (t1 < 0.0 && t2 < 0.0)
                return false;
            t = (t2 > 0.0 && t2 < t1) ? t2 : t1;
            return true;
        case kStar:
            // The circle lies out beyond the side, so its near arc curves inward; kBulge takes the
            // far arc instead.
            t = std::min(t1, t2);
            return true;
        case kBulge:
            t = std::max(t1, t2);
            return true;
        default:
            return false;
        }
    }
};

inline void Shade(Pixel& p, double v, double brightness, bool gradient, cFlareLook::cTables const& t)
{
    int const k = Strength(t.lut[FalloffEntry(v)], brightness);
    // v must lie within 0 to 1, which keeps the index in 0 to 255; both callers skip other values.
    AddLight(p, gradient ? t.colours[static_cast<int>(255.0 * v)] : t.colour, k);
}

} // namespace

cFlareGeneric::cFlareGeneric(Pixel colour, double brightness, double size, double position, int blades, double shape,
                             double rotation, Pixel const& elementColour, cProfile const& falloff, double aspect)
    : cFlare(colour, brightness, size, position, blades, shape, rotation, aspect), mLook(elementColour, falloff)
{
}

cFlareGeneric::cFlareGeneric(Pixel colour, double brightness, double size, double position, int blades, double shape,
                             double rotation, cGradient const& gradient, cProfile const& falloff, double aspect)
    : cFlare(colour, brightness, size, position, blades, shape, rotation, aspect), mLook(gradient, falloff)
{
}

void cFlareGeneric::ComputeBBox(double size, double lightX, double lightY, double lensX, double lensY)
{
    double e = size;
    if (mBlades > 0 && mShape >= -1.0 && mShape < 0.0) {
        double const a = std::numbers::pi / mBlades;
        // Repeats the kBulge offset and radius of cSides and must change with them. Bulging sides
        // reach past the corners: four blades of size 100 at shape -1 extend to about 210, and a
        // box of 100 would cut them off.
        double const k = -mShape * std::hypot(size * std::sin(a), size);
        e = std::max(size, std::hypot(size * std::cos(a) - k, size * std::sin(a)) + k);
    }
    Place(e, lightX, lightY, lensX, lensY);
}

void cFlareGeneric::Render(RGBABlock* dst, nField::eFieldPosition field) const
{
    cFlareLook::cTables tables;
    mLook.Build(mColour, tables);
    if (mBlades > 0)
        RenderBlades(dst, field, tables);
    else
        RenderDisc(dst, field, tables);
}

void cFlareGeneric::RenderDisc(RGBABlock* dst, nField::eFieldPosition field, cFlareLook::cTables const& t) const
{
    cFlareRows const r(*this, dst);
    bool const gradient = mLook.Gradient();
    double const size = mSize;
    for (int y = r.First(field); y < r.ye; y += cFlareRows::Step(field)) {
        Pixel* row = dst->pixels + static_cast<long>(y) * dst->width;
        double const dy = (mCentre.y - y) * mAspect;
        double const dy2 = dy * dy;
        for (int x = r.xs; x < r.xe; ++x) {
            double const dx = mCentre.x - x;
            double const f = size - std::sqrt(dx * dx + dy2);
            // Skips pixels outside the disc and also NaN. At distance 25 with size 100, f is 75
            // and v is 0.25.
            if (!(f >= 0.0 && f <= size))
                continue;
            Shade(row[x], 1.0 - f / size, mBrightness, gradient, t);
        }
    }
}

void cFlareGeneric::RenderBlades(RGBABlock* dst, nField::eFieldPosition field, cFlareLook::cTables const& t) const
{
    cSides const sides(mBlades, mSize, mShape, mRotation, mCentre);
    if (sides.root == cSides::kNone)
        return;
    cFlareRows const r(*this, dst);
    bool const gradient = mLook.Gradient();
    int const n = mBlades;
    for (int y = r.First(field); y < r.ye; y += cFlareRows::Step(field)) {
        Pixel* row = dst->pixels + static_cast<long>(y) * dst->width;
        double const dy = (y - mCentre.y) * mAspect;
        for (int x = r.xs; x < r.xe; ++x) {
            double v = 0.0;
            // The centre pixel has no direction, which would make IntersectLineCircle divide by
            // zero, so it keeps v = 0.
            if (x != mCentre.x || y != mCentre.y) {
                double const dx = mCentre.x - x;
                double const phi = (dy == 0.0 && dx == 0.0) ? 0.0 : std::atan2(dy, dx);
                // dx is mirrored, which turns phi by half a turn; the .5 cancels that, and whole
                // turns drop out with the floor below.
                double const u = (phi - mRotation) / kFlareTwoPi + 1.5;
                double const side = std::floor((u - std::floor(u)) * n + 0.5);
                if (!std::isfinite(side))
                    continue;
                // Rounding to the nearest side can yield n itself: with 5 blades, 0.95 of a turn
                // gives 5, which wraps to side 0.
                int const j = static_cast<int>(side) % n;
                double t1 = 0.0;
                double t2 = 0.0;
                if (!IntersectLineCircle(mCentre, cPoint2D(x - mCentre.x, dy), sides.centre[j], sides.radius, &t1,
                                         &t2))
                    continue;
                double tr = 0.0;
                if (!sides.Pick(t1, t2, tr))
                    continue;
                if (tr > 0.0001) {
                    // tr is the edge distance over the pixel distance: a pixel at 30 with the edge
                    // at 60 has tr = 2 and v = 0.5. Beyond the edge v exceeds 1 and the pixel is
                    // skipped.
                    v = 1.0 / tr;
                    if (!(v >= 0.0 && v <= 1.0))
                        continue;
                }
            }
            Shade(row[x], v, mBrightness, gradient, t);
        }
    }
}

} // namespace nFilterStack
