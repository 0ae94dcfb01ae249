/*
 * Maps an angular range onto three handles around a centre and turns pointer movement back into
 * parameter values. Down picks a handle and stores a reference point, and Drag interprets that
 * reference by the handle picked, so a Drag needs a Down before it. Centre, direction and spread
 * are read from the parameters again on each call, so drawing and hit test follow a new value
 * without any update step.
 */
#include "filterstack/meta/filterstackmetaanglerange.h"

#include "core/limits.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapoint.h"
#include "filterstack/meta/nearestpoint.h"
#include "filterstack/parameterdouble.h"
#include "raster/pointdevice.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

namespace {

constexpr Pixel kFanWhite = nPixel::Make(255, 255, 255, 255);
constexpr Pixel kFanMagenta = nPixel::Make(255, 255, 0, 255);
constexpr double kEighthTurn = 0.39269909262657166; // pi / 8, single precision

// Recovers the angle given to Spoke, from -180 to 180: (0, -40), straight above the centre, gives
// 90. The zero vector is handled apart because atan2 can return a half turn for signed zeros.
double DisplayDegrees(cPoint2D const& v)
{
    return v.x == 0 && v.y == 0 ? 0.0 : std::atan2(-v.y, v.x) * 180 / M_PI;
}

// Display y grows downward, so the sine is negated and positive angles turn anticlockwise.
cPoint2D Spoke(double length, double angle)
{
    return cPoint2D(length * std::cos(angle), -length * std::sin(angle));
}

} // namespace

cFilterStackMetaAngleRange::cFilterStackMetaAngleRange(cParameter* centre, cParameter* base, cParameter* direction,
                                                       cParameter* spread)
    : mCentre(centre), mBase(base), mDirection(direction), mSpread(spread)
{
}

cPoint2D cFilterStackMetaAngleRange::Position() const
{
    return MetaPointOr0(mCentre);
}

double cFilterStackMetaAngleRange::Direction() const
{
    // The cast yields null for a null pointer or another parameter type, and that part then counts
    // as 0. The sum is not wrapped: 350 + 30 stays 380.
    auto const* base = dynamic_cast<cParameterAngle const*>(mBase);
    auto const* direction = dynamic_cast<cParameterAngle const*>(mDirection);
    return (base ? base->Value() : 0.0) + (direction ? direction->Value() : 0.0);
}

double cFilterStackMetaAngleRange::Spread() const
{
    return MetaNumberOr0(mSpread);
}

cPoint2D cFilterStackMetaAngleRange::Hud(cPoint2D const& p) const
{
    return Context() ? Context()->ToHud(p) : p;
}

cPoint2D cFilterStackMetaAngleRange::Turned(cPoint2D const& v) const
{
    return Context() ? Context()->HudRotation(v) : v;
}

cPoint2D cFilterStackMetaAngleRange::Unturned(cPoint2D const& v) const
{
    return Context() ? Context()->HudInverseRotation(v) : v;
}

int cFilterStackMetaAngleRange::NearestHandle(cPoint2D const& display, cPoint2D& point) const
{
    cPoint2D const c = Hud(Position());
    double const dir = Direction() * M_PI / 180;
    double const s = Spread() * M_PI / 180;
    // The offsets turn with the display, as the fan is drawn.
    cPoint2D const spokes[3] = {Turned(Spoke(mRadius, dir)), Turned(Spoke(0.666 * mRadius, dir - s / 2)),
                                Turned(Spoke(0.666 * mRadius, dir + s / 2))};
    // The position in this array is the handle number that Drag and Draw compare against, so the
    // order must stay direction, lower edge, upper edge.
    cPoint2D const handles[3] = {{c.x + spokes[0].x, c.y + spokes[0].y},
                                 {c.x + spokes[1].x, c.y + spokes[1].y},
                                 {c.x + spokes[2].x, c.y + spokes[2].y}};
    double distance = 0;
    int const best = NearestPoint(handles, 3, display, distance);
    point = handles[best];
    return best;
}

void cFilterStackMetaAngleRange::Pick(cPoint2D const& at)
{
    cPoint2D point;
    mPickedHandle = NearestHandle(Hud(at), point);
}

bool cFilterStackMetaAngleRange::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    cPoint2D point;
    NearestHandle(Hud(cPoint2D(device.X, device.Y)), point);
    nearest = Context() ? Context()->ToProject(point) : point;
    return false;
}

void cFilterStackMetaAngleRange::Down(cPointDevice const* device)
{
    Press(device);
    cPoint2D const at(device->X, device->Y);
    Pick(at);
    cPoint2D const p = Hud(at);
    // For the direction the reference is the last pointer position; for an edge it is the offset
    // from the handle to the pointer.
    if (mPickedHandle == 0) {
        mReference = p;
    } else {
        cPoint2D handle;
        NearestHandle(p, handle);
        mReference = cPoint2D(p.x - handle.x, p.y - handle.y);
    }
}

void cFilterStackMetaAngleRange::Drag(cPointDevice const* device)
{
    cPoint2D const c = Hud(Position());
    cPoint2D const p = Hud(cPoint2D(device->X, device->Y));
    if (mPickedHandle == 1 || mPickedHandle == 2) {
        // Removing the grab offset gives the handle's place instead of the pointer's, so the
        // spread does not jump at the press. Unturned is needed because Direction knows nothing of
        // the display's rotation.
        double const a = DisplayDegrees(Unturned(cPoint2D(p.x - c.x - mReference.x, p.y - c.y - mReference.y)));
        // Folds the difference into 0 to 180, so both edges give the same result. Direction 350
        // and an edge at 10 give -340, then 20, and a spread of 40.
        double d = std::fmod(a - Direction(), 360);
        if (!std::isfinite(d))
            return;
        if (d < 0)
            d += 360;
        if (d > 180)
            d = 360 - d;
        MetaSetNumber(mSpread, 2 * d);
    } else if (mPickedHandle == 0) {
        // Only the change between two pointer positions counts, so a rotation common to both
        // cancels out. The base parameter is left alone.
        double const before = DisplayDegrees(cPoint2D(mReference.x - c.x, mReference.y - c.y));
        double const after = DisplayDegrees(cPoint2D(p.x - c.x, p.y - c.y));
        if (auto* direction = dynamic_cast<cParameterAngle*>(mDirection); direction && std::isfinite(after - before))
            direction->Value(direction->Value() + after - before);
        // Without this the whole turn since the press would be added again on each move.
        mReference = p;
    }
}

void cFilterStackMetaAngleRange::Draw(cMetaHudContext* context)
{
    cPoint2D const c = Position();
    double const dir = Direction() * M_PI / 180;
    double const s = Spread() * M_PI / 180;
    double const lo = dir - s / 2;
    double const hi = dir + s / 2;
    double const r = mRadius;
    context->DrawDisplaySegment(c, cPoint2D(0, 0), Spoke(1.2 * r, lo), kFanWhite);
    context->DrawDisplaySegment(c, cPoint2D(0, 0), Spoke(1.2 * r, hi), kFanWhite);
    if (std::isfinite(s)) {
        // At most one turn, in a bounded number of segments.
        double const end = std::min(hi, lo + 2 * M_PI);
        // Wider spreads get finer steps: a quarter turn (s = 1.571) steps by 0.25 radians. The
        // second term keeps the steps large enough for the segment limit to span the arc. A zero
        // or negative spread skips the loop and leaves the single closing segment.
        double const step = std::max(kEighthTurn / s, (end - lo) / nLimits::kAngleRangeSegments);
        cPoint2D previous = Spoke(r, lo);
        for (int i = 1; step > 0 && lo + i * step < end && i < nLimits::kAngleRangeSegments; ++i) {
            cPoint2D const next = Spoke(r, lo + i * step);
            context->DrawDisplaySegment(c, previous, next, kFanWhite);
            previous = next;
        }
        context->DrawDisplaySegment(c, previous, Spoke(r, end), kFanWhite);
    }
    // The handles sit at display offsets from the centre, turning with the display as the fan does.
    auto handle = [&](cPoint2D const& offset, bool picked) {
        context->DrawHandle(c, offset, cHudContext::eHandle(0), kFanMagenta, picked);
    };
    handle(Spoke(0.6666 * r, lo), mPickedHandle == 1);
    handle(Spoke(r, dir), mPickedHandle == 0);
    handle(Spoke(0.6666 * r, hi), mPickedHandle == 2);
}

} // namespace nFilterStack
