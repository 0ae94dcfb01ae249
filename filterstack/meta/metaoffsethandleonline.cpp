/*
 * Places an element at a fraction along a line and edits that fraction or the radius around it.
 * Element and Radius derive the geometry from the parameters on every call, and drawing, hit
 * testing and dragging all build on them. Down chooses the mode and stores mLast, whose meaning
 * depends on that mode; Drag then does nothing until a first Down has set one.
 */
#include "filterstack/meta/metaoffsethandleonline.h"

#include "filterstack/meta/metacolours.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapoint.h"
#include "filterstack/parameterdouble.h"
#include "raster/pointdevice.h"

#include <cmath>

namespace nFilterStack {

namespace {

constexpr Pixel kOnLineColour = nPixel::Make(255, 170, 170, 0);

// A null parameter also yields the fallback, since the cast of null is null; this is how a missing
// size factor becomes 1.
double OnLineValue(cParameter const* p, double otherwise)
{
    auto const* d = dynamic_cast<cParameterDouble const*>(p);
    return d ? d->Value() : otherwise;
}

double OnLineSquared(cPoint2D const& a, cPoint2D const& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

} // namespace

cMetaOffsetHandleOnLine::cMetaOffsetHandleOnLine(cParameter* offset, cParameter* start, cParameter* end,
                                                 cParameter* size, cParameter* sizeFactor, cWString const& label,
                                                 int labelPlacement, tCallback const& select, double scale)
    : cMetaObject(select), mStart(start), mEnd(end), mOffset(offset), mSize(size), mSizeFactor(sizeFactor),
      mScale(scale), mLabel(label), mPlacement(labelPlacement)
{
}

cMetaOffsetHandleOnLine::~cMetaOffsetHandleOnLine()
{
    mStart = nullptr;
    mEnd = nullptr;
    mOffset = nullptr;
}

cPoint2D cMetaOffsetHandleOnLine::P1() const
{
    return MetaPointOr0(mStart);
}

cPoint2D cMetaOffsetHandleOnLine::P2() const
{
    return MetaPointOr0(mEnd);
}

// Offset 0.25 between (0, 0) and (8, 4) gives (2, 1). The fraction is not clamped, so values
// outside 0 to 1 lie beyond the end points.
cPoint2D cMetaOffsetHandleOnLine::Element() const
{
    cPoint2D const a = P1();
    cPoint2D const b = P2();
    double const t = OnLineValue(mOffset, 0);
    return cPoint2D(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
}

double cMetaOffsetHandleOnLine::Factor() const
{
    return OnLineValue(mSizeFactor, 1);
}

double cMetaOffsetHandleOnLine::Radius() const
{
    if (!dynamic_cast<cParameterDouble const*>(mSize))
        return 0;
    return OnLineValue(mSize, 0) * Factor() * mScale;
}

cPoint2D cMetaOffsetHandleOnLine::NearestTo(cPoint2D const& at) const
{
    cPoint2D const m = Element();
    double const r = Radius();
    cPoint2D const right(m.x + r, m.y);
    cPoint2D const left(m.x - r, m.y);
    double const dr = OnLineSquared(right, at);
    double const dl = OnLineSquared(left, at);
    double const dm = OnLineSquared(m, at);
    // With radius 0 all three points coincide and this returns right, which equals the element, so
    // Down still chooses sliding.
    if (dr <= dl && dr <= dm)
        return right;
    if (dl <= dm)
        return left;
    return m;
}

void cMetaOffsetHandleOnLine::Draw(cMetaHudContext* context)
{
    cPoint2D const m = Element();
    double const r = Radius();
    context->DrawHandle(m, cHudContext::eHandle(0), kOnLineColour, mPicked);
    context->DrawText(m, mLabel, mPlacement, kOnLineColour, false);
    // The vertical half-axis is divided by the aspect ratio and Drag multiplies by it again;
    // change both together. With ratio 2 and radius 10 it is 5, and a pointer 5 below the centre
    // reads back as 10.
    context->DrawEllipse(m, r, r / context->AspectRatio(), 0, kOnLineColour, false);
    context->DrawHandle(cPoint2D(m.x + r, m.y), cHudContext::eHandle(0), kMetaHandleColour, mPicked);
    context->DrawHandle(cPoint2D(m.x - r, m.y), cHudContext::eHandle(0), kMetaHandleColour, mPicked);
}

bool cMetaOffsetHandleOnLine::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    nearest = NearestTo(cPoint2D(device.X, device.Y));
    return false;
}

void cMetaOffsetHandleOnLine::Down(cPointDevice const* device)
{
    cPoint2D const raw = Press(device);
    cPoint2D const q = NearestTo(raw);
    cPoint2D const m = Element();
    mLast = raw;
    // Exact comparison works because NearestTo returns an unaltered copy of the same Element
    // result.
    if (q.x == m.x && q.y == m.y) {
        mMode = 0;
        return;
    }
    mMode = 1;
    double const r = Radius();
    cPoint2D const right(m.x + r, m.y);
    cPoint2D const left(m.x - r, m.y);
    cPoint2D const grab = OnLineSquared(right, raw) < OnLineSquared(left, raw) ? right : left;
    // Here mLast is the gap from pointer to handle, kept for the whole drag so the radius does not
    // jump. A press at (13, 1) on a handle at (12, 0) stores (-1, -1).
    mLast = cPoint2D(grab.x - raw.x, grab.y - raw.y);
}

void cMetaOffsetHandleOnLine::Drag(cPointDevice const* device)
{
    cPoint2D const at(device->X, device->Y);
    if (mMode == 0) {
        cPoint2D const a = P1();
        cPoint2D const b = P2();
        if (a.x == b.x && a.y == b.y)
            return;
        double const t = OnLineValue(mOffset, 0);
        // The longer axis measures the movement, which keeps the divisor away from zero once
        // coincident end points are ruled out. From (0, 0) to (10, 4) at offset 0.5, moving x by 2
        // gives (5 + 2) / 10 = 0.7.
        bool const vertical = std::fabs(a.x - b.x) <= std::fabs(a.y - b.y);
        double const span = vertical ? b.y - a.y : b.x - a.x;
        double const moved = vertical ? at.y - mLast.y : at.x - mLast.x;
        double const next = (t * span + moved) / span;
        if (auto* offset = dynamic_cast<cParameterDouble*>(mOffset); offset && std::isfinite(next))
            offset->Value(next);
        mLast = at;
    } else if (mMode == 1) {
        auto* size = dynamic_cast<cParameterDouble*>(mSize);
        if (!size)
            return;
        cPoint2D const m = Element();
        double const aspect = Context() ? Context()->AspectRatio() : 1.0;
        double const dx = at.x + mLast.x - m.x;
        double const dy = (at.y + mLast.y - m.y) * aspect;
        // Inverts Radius: distance 20 with scale 0.5 and factor 1 stores size 40. A zero factor
        // makes the quotient infinite or NaN, and the check below then keeps the old size.
        double const value = std::sqrt(dx * dx + dy * dy) / (mScale * Factor());
        if (std::isfinite(value))
            size->Value(value);
    }
}

} // namespace nFilterStack
