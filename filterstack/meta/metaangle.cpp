/*
 * Shows an angle parameter as an arrow from a centre point and sets it, and for one type a length
 * as well, from the dragged tip. The arrow is worked out as an offset in display pixels, so Draw,
 * Nearest and Drag go through the context to combine it with the centre, which is in project
 * coordinates. Drag writes to the parameters, and the next Theta or Arrow call reads them again.
 */
#include "filterstack/meta/metaangle.h"

#include "filterstack/meta/metacolours.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapoint.h"
#include "filterstack/parameterdouble.h"
#include "raster/pointdevice.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

namespace {

// Single-precision conversions, as the stored angles were made with them.
constexpr double kAngleToRadians = 0.01745329238474369;
constexpr double kAngleToDegrees = 57.2957763671875;
// In radians, about 210 degrees: added to and subtracted from the arrow's direction, it makes the
// barbs point back from the tip, 30 degrees to either side of the shaft.
constexpr double kAngleBarb = 3.665191650390625;
constexpr double kAngleQuarter = 1.5707963705062866;
constexpr double kAngleMinimumArm = 20;
constexpr double kAnglePerpendicular = 1e5;

double AngleDoubleValue(cParameter const* p)
{
    auto const* d = dynamic_cast<cParameterDouble const*>(p);
    return d ? d->Value() : 0.0;
}

// y is negated because display y grows downwards while angles count counter-clockwise.
cPoint2D AnglePolar(double length, double theta)
{
    return cPoint2D(length * std::cos(theta), -length * std::sin(theta));
}

} // namespace

cMetaAngle::cMetaAngle(cParameter* centre, cParameter* angle, eType type)
    : mCentre(centre), mAngle(angle), mLength(nullptr), mType(type), mArm(50)
{
}

cMetaAngle::cMetaAngle(cParameter* centre, cParameter* angle, cParameter* length, eType type)
    : mCentre(centre), mAngle(angle), mLength(length), mType(type), mArm(AngleDoubleValue(length))
{
}

// The parameters are borrowed: the pointers are cleared and nothing is deleted.
cMetaAngle::~cMetaAngle()
{
    mCentre = nullptr;
    mAngle = nullptr;
    mLength = nullptr;
}

cPoint2D cMetaAngle::Center() const
{
    // This start value remains if MetaPointOf writes no point.
    cPoint2D c(100, 100);
    MetaPointOf(mCentre, c);
    return c;
}

double cMetaAngle::Theta() const
{
    auto const* a = dynamic_cast<cParameterAngle const*>(mAngle);
    return a ? a->Value() * kAngleToRadians : 0.0;
}

// Display pixels per project unit, or 1 without a context.
double cMetaAngle::DisplayScale() const
{
    return Context() ? Context()->Pick(cPoint2D(0, 0), cPoint2D(1, 0)).x : 1.0;
}

cPoint2D cMetaAngle::Arrow() const
{
    // With a length parameter the arrow follows its value and the zoom: length 30 at scale 2 gives
    // 60 pixels. The other types use mArm, already in pixels, so zooming leaves them alone.
    double const length = mType == kArrowWithLength ? AngleDoubleValue(mLength) * DisplayScale() : mArm;
    return AnglePolar(length, Theta());
}

void cMetaAngle::Draw(cMetaHudContext* context)
{
    cPoint2D const c = Center();
    cPoint2D const a = Arrow();
    double const theta = Theta();
    double const barb = mPicked ? 12 : 8;
    context->DrawDisplaySegment(c, cPoint2D(0, 0), a, kMetaLineColour);
    for (double phi : {-kAngleBarb, kAngleBarb}) {
        cPoint2D const b = AnglePolar(barb, theta + phi);
        context->DrawDisplaySegment(c, a, cPoint2D(a.x + b.x, a.y + b.y), kMetaLineColour);
    }
    if (mType == kArrowAndLine)
        context->DrawDisplaySegment(c, AnglePolar(kAnglePerpendicular, theta + kAngleQuarter),
                                    AnglePolar(kAnglePerpendicular, theta - kAngleQuarter), kMetaLineColour);
}

// The answer is the arrow's tip wherever the pointer is, or the centre when there is no context to
// convert with.
bool cMetaAngle::Nearest(cPointDevice const&, cPoint2D& nearest)
{
    if (!Context()) {
        nearest = Center();
        return false;
    }
    cPoint2D const c = Context()->ToHud(Center());
    cPoint2D const a = Arrow();
    nearest = Context()->ToProject(cPoint2D(c.x + a.x, c.y + a.y));
    return false;
}

void cMetaAngle::Drag(cPointDevice const* device)
{
    if (!Context())
        return;
    cPoint2D const c = Context()->ToHud(Center());
    cPoint2D const p = Context()->ToHud(cPoint2D(device->X, device->Y));
    double const dx = p.x - c.x;
    double const dy = p.y - c.y;
    // The minimum keeps the tip apart from the centre for types without a length; with one, the
    // arrow may shrink to 0.
    mArm = std::max(std::sqrt(dx * dx + dy * dy), mType == kArrowWithLength ? 0.0 : kAngleMinimumArm);

    double a = dx == 0 && dy == 0 ? 0.0 : std::atan2(-dy, dx) * kAngleToDegrees;
    if (a < 0)
        a += 360;
    if (auto* angle = dynamic_cast<cParameterAngle*>(mAngle)) {
        double const v = angle->Value();
        // Whole turns are kept by adding the shortest difference. With 730 stored and the pointer
        // at 350, 730 reduces to 10, the difference 340 becomes -20, and 710 is stored.
        double delta = a - (v - 360 * std::floor(v / 360));
        if (delta > 180)
            delta -= 360;
        else if (delta < -180)
            delta += 360;
        if (std::isfinite(v + delta))
            angle->Value(v + delta);
    }

    if (mType == kArrowWithLength) {
        // Back from pixels to project units, the reverse of the multiplication in Arrow.
        double const length = mArm / DisplayScale();
        if (!std::isfinite(length))
            return;
        mArm = length;
        if (auto* l = dynamic_cast<cParameterDouble*>(mLength))
            l->Value(length);
    }
}

} // namespace nFilterStack
