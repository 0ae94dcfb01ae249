/*
 * Draws a circle and turns a drag of its left or right handle into a new radius. Down stores the
 * offset from pointer to handle, and Drag adds it to each later position. The value is divided by
 * the scale on writing and multiplied by it on reading.
 */
#include "filterstack/meta/metaradius.h"

#include "filterstack/meta/metacolours.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapoint.h"
#include "filterstack/parameterdouble.h"
#include "raster/pointdevice.h"

#include <cmath>

namespace nFilterStack {

cMetaRadius::cMetaRadius(cParameter* centre, cParameter* radius, tCallback const& select, double scale)
    : cMetaObject(select), mCentre(centre), mRadius(radius), mScale(scale)
{
}

cMetaRadius::cMetaRadius(cParameter* centre, cParameter* radius, double scale)
    : mCentre(centre), mRadius(radius), mScale(scale)
{
}

cMetaRadius::~cMetaRadius()
{
    mCentre = nullptr;
    mRadius = nullptr;
}

cPoint2D cMetaRadius::Center() const
{
    // Stays in place if MetaPointOf fails, so the circle still has somewhere to be drawn.
    cPoint2D c(100, 100);
    MetaPointOf(mCentre, c);
    return c;
}

double cMetaRadius::Radius() const
{
    auto const* r = dynamic_cast<cParameterDouble const*>(mRadius);
    return r ? r->Value() * mScale : 0.0;
}

cPoint2D cMetaRadius::NearerGrab(cPoint2D const& at) const
{
    cPoint2D const c = Center();
    double const r = Radius();
    cPoint2D const right(c.x + r, c.y);
    cPoint2D const left(c.x - r, c.y);
    auto squared = [&](cPoint2D const& p) { return (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y); };
    return squared(right) < squared(left) ? right : left;
}

void cMetaRadius::Draw(cMetaHudContext* context)
{
    cPoint2D const c = Center();
    double const r = Radius();
    // The vertical radius is divided by the aspect ratio, and Drag multiplies its vertical
    // distance by it to match.
    context->DrawEllipse(c, r, r / context->AspectRatio(), 0, kMetaLineColour, false);
    context->DrawHandle(cPoint2D(c.x + r, c.y), cHudContext::eHandle(0), kMetaHandleColour, mPicked);
    context->DrawHandle(cPoint2D(c.x - r, c.y), cHudContext::eHandle(0), kMetaHandleColour, mPicked);
}

bool cMetaRadius::Nearest(cPointDevice const& device, cPoint2D& nearest)
{
    nearest = NearerGrab(cPoint2D(device.X, device.Y));
    return false;
}

void cMetaRadius::Down(cPointDevice const* device)
{
    cPoint2D const raw = Press(device);
    cPoint2D const grab = NearerGrab(raw);
    // Keeps the radius from jumping at the press. With the handle at 150 and the pointer at 148
    // the offset is 2; dragging to 178 around a centre at 100 gives a radius of 80.
    mGrabOffset = cPoint2D(grab.x - raw.x, grab.y - raw.y);
}

void cMetaRadius::Drag(cPointDevice const* device)
{
    auto* radius = dynamic_cast<cParameterDouble*>(mRadius);
    // A scale of 0 would make the division below meaningless.
    if (!radius || mScale == 0)
        return;
    cPoint2D const c = Center();
    double const aspect = Context() ? Context()->AspectRatio() : 1.0;
    double const dx = device->X - c.x + mGrabOffset.x;
    double const dy = (device->Y - c.y + mGrabOffset.y) * aspect;
    double const value = std::sqrt(dx * dx + dy * dy) / mScale;
    if (std::isfinite(value))
        radius->Value(value);
}

} // namespace nFilterStack
