/*
 * Turns pointer movement into move, stretch and rotate calls on the proxy and draws the frame that
 * follows them. Nearest decides which part the pointer is on and leaves it in mPart; Down stores
 * what that part needs, Drag acts on it, and Up ends the gesture, so Nearest has to run before
 * Down. mCorners caches the proxy's bounds. Hover, press and drawing refresh it, but Draw leaves
 * it alone while mGestureAngle is not zero, so a turn is measured and drawn from the box as it
 * stood at the press.
 */
#include "filterstack/meta/metaboundingbox.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "filterstack/meta/metaboundingboxproxy.h"
#include "filterstack/meta/metacolours.h"
#include "filterstack/meta/metahudcontext.h"
#include "raster/pointdevice.h"

#include <cmath>
#include <cstdio>

namespace nFilterStack {

namespace {

constexpr Pixel kBoxPickedColour = nPixel::Make(255, 170, 170, 0);
// In project units, measured from the middle of the right edge.
constexpr double kRotationReach = 32;
constexpr double kMinimumExtent = 0.1;
constexpr int kTextDegrees = 1051;
constexpr int kBoxParts[9] = {cMetaBoundingBox::kCorner1, cMetaBoundingBox::kCorner2, cMetaBoundingBox::kCorner3,
                              cMetaBoundingBox::kCorner4, cMetaBoundingBox::kTop,     cMetaBoundingBox::kRight,
                              cMetaBoundingBox::kBottom,  cMetaBoundingBox::kLeft,    cMetaBoundingBox::kRotation};

cPoint2D Mid(cPoint2D const& a, cPoint2D const& b)
{
    return cPoint2D((a.x + b.x) / 2, (a.y + b.y) / 2);
}

} // namespace

cMetaBoundingBox::cMetaBoundingBox(cMetaBoundingBoxProxy* proxy) : mProxy(proxy) {}

void cMetaBoundingBox::BoundingBox()
{
    cPoint2D lo, hi;
    if (!mProxy || !mProxy->BoundingBox(lo, hi))
        return;
    mCorners[0] = cPoint2D(lo.x, lo.y);
    mCorners[1] = cPoint2D(hi.x, lo.y);
    mCorners[2] = cPoint2D(hi.x, hi.y);
    mCorners[3] = cPoint2D(lo.x, hi.y);
}

// The turn is done in overlay coordinates, because an angle seen on screen is not the same in
// project space when the axes scale differently. With y downward, a point 10 to the right of the
// centre turned by pi/2 lands 10 above it: dx = 10, s = 1, k = 0 gives (c.x, c.y - 10).
cPoint2D cMetaBoundingBox::Rotate(cPoint2D const& centre, cPoint2D const& point, double angle)
{
    cMetaHudContext* context = Context();
    cPoint2D const c = context ? context->ToHud(centre) : centre;
    cPoint2D const p = context ? context->ToHud(point) : point;
    double const dx = p.x - c.x;
    double const dy = p.y - c.y;
    double const s = std::sin(angle);
    double const k = std::cos(angle);
    cPoint2D const turned(c.x + dx * k + dy * s, c.y - dx * s + dy * k);
    return context ? context->ToProject(turned) : turned;
}

cPoint2D cMetaBoundingBox::Centre() const
{
    return cPoint2D((mCorners[0].x + mCorners[1].x + mCorners[2].x + mCorners[3].x) / 4,
                    (mCorners[0].y + mCorners[1].y + mCorners[2].y + mCorners[3].y) / 4);
}

cPoint2D cMetaBoundingBox::RotationHandle() const
{
    cPoint2D const m = Mid(mCorners[1], mCorners[2]);
    return cPoint2D(m.x + kRotationReach, m.y);
}

cPoint2D cMetaBoundingBox::PartPoint(int part) const
{
    switch (part) {
    case kCorner1:
    case kCorner2:
    case kCorner3:
    case kCorner4:
        return mCorners[part - 1];
    case kTop:
        return Mid(mCorners[0], mCorners[1]);
    case kRight:
        return Mid(mCorners[1], mCorners[2]);
    case kBottom:
        return Mid(mCorners[2], mCorners[3]);
    case kLeft:
        return Mid(mCorners[3], mCorners[0]);
    default:
        return RotationHandle();
    }
}

void cMetaBoundingBox::Pick(cPoint2D const&)
{
    if (mActive)
        mPicked = true;
}

bool cMetaBoundingBox::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    if (!mActive) {
        // A point far off the canvas, so that an inactive box does not compete for the pointer.
        nearest = cPoint2D(1e7, 1e7);
        return false;
    }
    cPoint2D const p(device.RawX, device.RawY);
    BoundingBox();
    double best = -1;
    for (int part : kBoxParts) {
        cPoint2D const q = PartPoint(part);
        double const d = std::hypot(q.x - p.x, q.y - p.y);
        // The strict comparison lets the earlier part win a tie. The corners come first in
        // kBoxParts, so on a box of zero height a corner is taken before the edge handle lying on
        // it.
        if (best < 0 || d < best) {
            best = d;
            mPart = part;
            nearest = q;
        }
    }
    // The nearest handle is chosen by project distance, but whether it is hit is judged by the
    // offset on screen, so the grab area does not change with the zoom. 64 is 8 squared.
    cPoint2D const screen = Context() ? Context()->Pick(nearest, p) : cPoint2D(p.x - nearest.x, p.y - nearest.y);
    if (screen.x * screen.x + screen.y * screen.y <= 64)
        return false;
    mPart = kInside;
    return p.x >= mCorners[0].x && p.x <= mCorners[1].x && p.y >= mCorners[0].y && p.y <= mCorners[2].y;
}

void cMetaBoundingBox::Down(cPointDevice const* device)
{
    if (!mActive)
        return;
    mLast = cPoint2D(device->RawX, device->RawY);
    BoundingBox();
    // Anchor and moving point of each stretching part, as corner indices.
    struct cGrip {
        int part, anchor, moving;
    };
    // An edge needs just one corner on each side, since Stretch ignores the other axis. For kTop,
    // corner 3 at the bottom stays and corner 0 at the top moves.
    static constexpr cGrip kGrips[8] = {{kCorner1, 2, 0}, {kCorner2, 3, 1}, {kCorner3, 0, 2}, {kCorner4, 1, 3},
                                        {kTop, 3, 0},     {kRight, 0, 1},   {kBottom, 0, 3},  {kLeft, 1, 0}};
    for (cGrip const& g : kGrips) {
        if (g.part == mPart) {
            mAnchor = mCorners[g.anchor];
            mMoving = mCorners[g.moving];
        }
    }
    if (mPart == kRotation) {
        cPoint2D const h = RotationHandle();
        // From here on mLast is the offset from handle to pointer, not a position. Drag subtracts
        // it, so the handle does not jump to the pointer when grabbed off its middle.
        mLast = cPoint2D(mLast.x - h.x, mLast.y - h.y);
    }
}

bool cMetaBoundingBox::Stretch(cPoint2D const& delta, bool x, bool y, bool uniform)
{
    double const ex = mMoving.x - mAnchor.x;
    double const ey = mMoving.y - mAnchor.y;
    // The extents are divisors below, so an axis about to be scaled must not be close to zero. An
    // axis that is not asked for may be flat.
    if ((x && std::fabs(ex) < kMinimumExtent) || (y && std::fabs(ey) < kMinimumExtent))
        return false;
    cPoint2D const m(mMoving.x + delta.x, mMoving.y + delta.y);
    // The scale is relative to the previous step, not to the press. With the anchor at 0 and the
    // moving point at 100, a step of 10 gives 1.1, and the next step of 11 gives 121 / 110 = 1.1
    // again.
    double const sx = x ? (m.x - mAnchor.x) / ex : 1;
    double sy = y ? (m.y - mAnchor.y) / ey : 1;
    if (x && y && uniform)
        sy = sx;
    if (!std::isfinite(sx) || !std::isfinite(sy))
        return false;
    if (mProxy)
        mProxy->Stretch(mAnchor, cPoint2D(sx, sy));
    // Keeps the extent in step with what the proxy has been told; without it the next scale would
    // be taken from an outdated size.
    mMoving = m;
    return true;
}

void cMetaBoundingBox::Drag(cPointDevice const* device)
{
    if (!mActive)
        return;
    cPoint2D const p(device->RawX, device->RawY);
    cPoint2D const delta(p.x - mLast.x, p.y - mLast.y);
    bool const shift = device->Qualifiers & 1;
    switch (mPart) {
    case kInside:
        if (mProxy)
            mProxy->Move(delta);
        break;
    case kCorner1:
    case kCorner2:
    case kCorner3:
    case kCorner4:
        // A refused step returns before mLast is updated, so its movement is carried into the next
        // delta.
        if (!Stretch(delta, true, true, shift))
            return;
        break;
    case kTop:
    case kBottom:
        if (!Stretch(delta, false, true, false))
            return;
        break;
    case kRight:
    case kLeft:
        if (!Stretch(delta, true, false, false))
            return;
        break;
    case kRotation: {
        cPoint2D const c = Centre();
        cPoint2D const h(p.x - mLast.x, p.y - mLast.y);
        cPoint2D const hs = Context() ? Context()->ToHud(h) : h;
        cPoint2D const cs = Context() ? Context()->ToHud(c) : c;
        // The y difference is negated because y runs downward: a handle straight above the centre
        // gives +pi/2.
        double const a = std::atan2(-(hs.y - cs.y), hs.x - cs.x);
        if (std::isfinite(a) && a != mGestureAngle) {
            // The proxy receives just the change since the last step. Going from 0.2 to 0.5
            // radians sends 0.3.
            if (mProxy)
                mProxy->Rotate(c, a - mGestureAngle);
            mGestureAngle = a;
        }
        return;
    }
    default:
        return;
    }
    mLast = p;
}

void cMetaBoundingBox::Up(cPointDevice const*)
{
    if (!mActive)
        return;
    // Zero also lets Draw read the bounds from the proxy again.
    mGestureAngle = 0;
    if (mSelectCB.IsSet())
        mSelectCB(this);
}

void cMetaBoundingBox::Draw(cMetaHudContext* context)
{
    if (!mActive)
        return;
    // During a turn the proxy's bounds are those of the already turned object. Reading them here
    // and then turning the corners again would show a wrong frame.
    if (mGestureAngle == 0)
        BoundingBox();
    cPoint2D const c = Centre();
    cPoint2D const h = Rotate(c, RotationHandle(), mGestureAngle);
    cPoint2D k[4];
    for (int i = 0; i < 4; ++i)
        k[i] = Rotate(c, mCorners[i], mGestureAngle);
    Pixel const colour = mPicked ? kBoxPickedColour : kMetaHandleColour;
    for (int i = 0; i < 4; ++i)
        context->DrawLine(k[i], k[(i + 1) % 4], colour);
    context->DrawLine(Mid(k[1], k[2]), h, colour);
    if (mPart == kRotation) {
        char number[64];
        // Radians to degrees with two decimals: 0.5 is shown as 28.65. Hovering over the handle
        // already shows 0.00.
        std::snprintf(number, sizeof number, "%.02f", mGestureAngle * 180 / M_PI);
        cWString text(number, cWString::eDefault);
        text += cWString(GetLocalString(kTextDegrees), cWString::eDefault);
        context->DrawText(h, text, 1, kMetaHandleColour, true);
    }
    context->DrawHandle(h, cHudContext::eHandle(3), colour, mPart == kRotation);
    // Relies on kCorner1 to kCorner4 being 1 to 4, in the order of mCorners.
    for (int i = 0; i < 4; ++i)
        context->DrawHandle(k[i], cHudContext::eHandle(0), colour, mPart == i + 1);
    // Same order as the sides: entry i is the edge between corners i and i + 1.
    static constexpr int kEdges[4] = {kTop, kRight, kBottom, kLeft};
    for (int i = 0; i < 4; ++i)
        context->DrawHandle(Mid(k[i], k[(i + 1) % 4]), cHudContext::eHandle(0), colour, mPart == kEdges[i]);
}

} // namespace nFilterStack
