/*
 * Turns a centre, size, angle and spread into overlay positions, and writes dragged knob positions
 * back as whole numbers. Draw and NearestKnob both build on Geometry, which keeps the knobs shown
 * and the knobs picked aligned. Its knob offsets are unrotated: NearestKnob rotates them itself,
 * while Draw hands them on as they are. Down picks a knob, and Drag computes the new values from
 * the pointer's position relative to the centre, with no grab offset.
 */
#include "filterstack/meta/filterstackmetaanglesize.h"

#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapoint.h"
#include "filterstack/meta/nearestpoint.h"
#include "raster/pointdevice.h"

#include <cmath>
#include <numbers>

namespace nFilterStack {

namespace {

constexpr Pixel kGrey = nPixel::Make(255, 170, 170, 170);
constexpr Pixel kMagenta = nPixel::Make(255, 170, 0, 170);
constexpr double kDegree = std::numbers::pi / 180;
// The arc is drawn in steps of a twentieth of a half turn, at most one turn.
constexpr int kArcSteps = 40;

// Overlay y grows downward, hence the minus: a length of 10 at a quarter turn is (0, -10), above
// the centre.
cPoint2D Offset(double length, double angle)
{
    return cPoint2D(length * std::cos(angle), -length * std::sin(angle));
}

cPoint2D Plus(cPoint2D const& a, cPoint2D const& b)
{
    return cPoint2D(a.x + b.x, a.y + b.y);
}

} // namespace

cFilterStackMetaAngleSize::cFilterStackMetaAngleSize(cParameter* centre, cParameter* size, cParameter* angle,
                                                     cParameter* spread)
    : mCentre(centre), mSize(size), mAngle(angle), mSpread(spread)
{
}

cPoint2D cFilterStackMetaAngleSize::ToHud(cPoint2D const& p) const
{
    return Context() ? Context()->ToHud(p) : p;
}

cPoint2D cFilterStackMetaAngleSize::ToProject(cPoint2D const& p) const
{
    return Context() ? Context()->ToProject(p) : p;
}

cPoint2D cFilterStackMetaAngleSize::Rotation(cPoint2D const& v) const
{
    return Context() ? Context()->HudRotation(v) : v;
}

cPoint2D cFilterStackMetaAngleSize::InverseRotation(cPoint2D const& v) const
{
    return Context() ? Context()->HudInverseRotation(v) : v;
}

cFilterStackMetaAngleSize::cGeometry cFilterStackMetaAngleSize::Geometry() const
{
    cGeometry g;
    cPoint2D const c = MetaPointOr0(mCentre);
    g.centre = ToHud(c);
    double const theta = MetaNumberOr0(mAngle) * kDegree, sigma = MetaNumberOr0(mSpread) * kDegree;
    double const size = MetaNumberOr0(mSize);
    // Both ends are mapped and the distance is measured on the overlay, so the length includes any
    // scaling ToHud applies and is never negative.
    cPoint2D const end = ToHud(cPoint2D(c.x + size * std::cos(theta), c.y + size * std::sin(theta)));
    g.length = std::hypot(end.x - g.centre.x, end.y - g.centre.y);
    // Keeps the spread knobs clear of the centre when the size is small: a length of 30 leaves the
    // main knob at 30 but puts the other two at about 50.
    g.radius = std::max(g.length, 75.0);
    g.low = theta - sigma / 2;
    g.high = theta + sigma / 2;
    g.knob[0] = Offset(g.length, theta);
    g.knob[1] = Offset(0.6666 * g.radius, g.low);
    g.knob[2] = Offset(0.6666 * g.radius, g.high);
    return g;
}

int cFilterStackMetaAngleSize::NearestKnob(cPoint2D const& hud, cPoint2D& at) const
{
    cGeometry const g = Geometry();
    cPoint2D const knobs[3] = {Plus(g.centre, Rotation(g.knob[0])), Plus(g.centre, Rotation(g.knob[1])),
                               Plus(g.centre, Rotation(g.knob[2]))};
    double distance = 0;
    int const best = NearestPoint(knobs, 3, hud, distance);
    at = knobs[best];
    return best;
}

void cFilterStackMetaAngleSize::Pick(cPoint2D const& at)
{
    cPoint2D knob;
    mPicked = NearestKnob(ToHud(at), knob);
}

bool cFilterStackMetaAngleSize::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    cPoint2D knob;
    NearestKnob(ToHud(cPoint2D(device.X, device.Y)), knob);
    nearest = ToProject(knob);
    return false;
}

void cFilterStackMetaAngleSize::Down(cPointDevice const* device)
{
    Press(device);
    Pick(cPoint2D(device->RawX, device->RawY));
}

void cFilterStackMetaAngleSize::Drag(cPointDevice const* device)
{
    cPoint2D const c = MetaPointOr0(mCentre);
    cPoint2D const hc = ToHud(c);
    cPoint2D const p = ToHud(cPoint2D(device->X, device->Y));
    // A pointer exactly on the centre has no direction, so nothing is written.
    if (p.x == hc.x && p.y == hc.y)
        return;
    // Any value but 0 takes this branch, -1 included, so Drag relies on a knob having been picked.
    if (mPicked != 0) {
        // The vector runs from the pointer to the centre, and adding 180 turns it back, for a
        // result from 0 to 360. A pointer 50 above the centre gives r = (0, 50), atan2 gives -90
        // and beta is 90.
        cPoint2D const r = InverseRotation(cPoint2D(hc.x - p.x, hc.y - p.y));
        double const beta = r.x == 0 && r.y == 0 ? 180.0 : std::atan2(-r.y, r.x) / kDegree + 180;
        // Reduces to the smaller angle between pointer and direction, the same on either side.
        // Angle 30 and beta 350 give 320, then 40, and a spread of 80. An infinite angle ends as
        // NaN here and is not written.
        double delta = std::fmod(beta - MetaNumberOr0(mAngle), 360.0);
        if (!std::isfinite(delta))
            return;
        if (delta < 0)
            delta += 360;
        if (delta > 180)
            delta = 360 - delta;
        MetaSetNumber(mSpread, std::floor(2 * delta + 0.5));
        return;
    }
    cPoint2D const r = InverseRotation(cPoint2D(p.x - hc.x, p.y - hc.y));
    double beta = r.x == 0 && r.y == 0 ? 0.0 : std::atan2(-r.y, r.x) / kDegree;
    if (beta < 0)
        beta += 360;
    double const current = MetaNumberOr0(mAngle);
    // Reduced to one turn for the comparison only; floor also handles negative angles, so -10
    // becomes 350.
    double const base = current - 360 * std::floor(current / 360);
    // The shorter way round is added to the unreduced angle, so the value runs on through full
    // turns: current 350 and beta 10 give -340, then 20, and 370 is stored.
    double turn = beta - base;
    if (turn > 180)
        turn -= 360;
    if (turn < -180)
        turn += 360;
    if (std::isfinite(current + turn))
        MetaSetNumber(mAngle, std::floor(current + turn + 0.5));
    // Measured in project coordinates, the units in which Geometry adds the size to the centre.
    MetaSetNumber(mSize, std::floor(std::hypot(device->X - c.x, device->Y - c.y) + 0.5));
}

void cFilterStackMetaAngleSize::Draw(cMetaHudContext* context)
{
    cPoint2D const c = MetaPointOr0(mCentre);
    cGeometry const g = Geometry();
    context->DrawDisplaySegment(c, cPoint2D(0, 0), Offset(1.1 * g.radius, g.low), kGrey);
    context->DrawDisplaySegment(c, cPoint2D(0, 0), Offset(1.1 * g.radius, g.high), kGrey);
    if (g.length != 0 && std::isfinite(g.low) && std::isfinite(g.high)) {
        // Counted steps: an angle too large for a step to move still ends.
        cPoint2D q = Offset(g.length, g.low);
        for (int i = 0; i < kArcSteps; ++i) {
            // The first pass only repeats the starting point. The loop stops short of the high
            // edge and the segment after it covers the rest: a cone of 0.4 radians has points at
            // 0, 0.157 and 0.314, then 0.4.
            double const phi = g.low + i * std::numbers::pi / 20;
            if (!(phi < g.high))
                break;
            cPoint2D const next = Offset(g.length, phi);
            context->DrawDisplaySegment(c, q, next, kGrey);
            q = next;
        }
        context->DrawDisplaySegment(c, q, Offset(g.length, g.high), kGrey);
    }
    // Each display places a knob at its own view of the centre, the offset turned with it.
    auto knob = [&](int i) { context->DrawHandle(c, g.knob[i], cHudContext::eHandle(0), kMagenta, mPicked == i); };
    knob(1);
    knob(0);
    knob(2);
}

} // namespace nFilterStack
