/*
 * Turns pointer movement into changes of a double parameter, shown as a vertical stem with a
 * handle at its end. Origin and height are read from the parameters on each call, so the stem
 * follows edits made elsewhere. Down has to come before Drag, because it stores the position from
 * which the first step is measured.
 */
#include "filterstack/meta/metasizeheight.h"

#include "filterstack/meta/metacolours.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapoint.h"
#include "filterstack/parameterdouble.h"
#include "raster/pointdevice.h"

namespace nFilterStack {

cMetaSizeHeight::cMetaSizeHeight(cParameter* origin, cParameter* height) : mOrigin(origin), mHeight(height) {}

cMetaSizeHeight::~cMetaSizeHeight()
{
    mOrigin = nullptr;
    mHeight = nullptr;
    mThird = nullptr;
}

cPoint2D cMetaSizeHeight::Origin() const
{
    return MetaPointOr0(mOrigin);
}

double cMetaSizeHeight::Height() const
{
    auto const* h = dynamic_cast<cParameterDouble const*>(mHeight);
    return h ? h->Value() : 0.0;
}

cPoint2D cMetaSizeHeight::Top() const
{
    cPoint2D const o = Origin();
    // Smaller y is higher up: origin (10, 50) with height 20 gives (10, 30).
    return cPoint2D(o.x, o.y - Height());
}

void cMetaSizeHeight::Draw(cMetaHudContext* context)
{
    cPoint2D const top = Top();
    context->DrawLine(Origin(), top, kMetaLineColour);
    context->DrawHandle(top, cHudContext::eHandle(0), kMetaHandleColour, mPicked);
}

bool cMetaSizeHeight::Nearest(cPointDevice const&, cPoint2D& nearest)
{
    nearest = Top();
    return false;
}

void cMetaSizeHeight::Down(cPointDevice const* device)
{
    mLast = Press(device);
}

void cMetaSizeHeight::Drag(cPointDevice const* device)
{
    cPoint2D const at(device->X, device->Y);
    // Hence the minus: a pointer going from y 50 to 47 adds 3.
    if (auto* h = dynamic_cast<cParameterDouble*>(mHeight))
        h->Value(h->Value() - (at.y - mLast.y));
    mLast = at;
}

} // namespace nFilterStack
