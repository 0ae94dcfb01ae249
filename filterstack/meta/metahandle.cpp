#include "filterstack/meta/metahandle.h"

#include "core/pixel.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterpoint.h"
#include "raster/pointdevice.h"

namespace nFilterStack {

namespace {

constexpr Pixel kHandleColour = nPixel::Make(255, 170, 0, 0);
constexpr Pixel kCrossColour = nPixel::Make(255, 170, 255, 170);

} // namespace

cMetaHandle::cMetaHandle(cParameter* point, int kind, cWString const& label, int labelPlacement)
    : mPoint(point), mKind(kind), mLabel(label), mPlacement(labelPlacement)
{
}

cMetaHandle::~cMetaHandle()
{
    mPoint = nullptr;
}

bool cMetaHandle::Point(cPoint2D& p) const
{
    if (auto* p2 = dynamic_cast<cParameterPoint2*>(mPoint)) {
        cPathPoint2D const v = p2->Value();
        p = cPoint2D(v.x, v.y);
        return true;
    }
    if (auto* p3 = dynamic_cast<cParameterPoint3*>(mPoint)) {
        cPathPoint3D const v = p3->Value();
        p = cPoint2D(v.x, v.y);
        return true;
    }
    return false;
}

void cMetaHandle::MoveBy(cPoint2D const& delta)
{
    if (auto* p2 = dynamic_cast<cParameterPoint2*>(mPoint)) {
        cPathPoint2D v = p2->Value();
        v.x += delta.x;
        v.y += delta.y;
        p2->Value(v);
    } else if (auto* p3 = dynamic_cast<cParameterPoint3*>(mPoint)) {
        cPathPoint3D v = p3->Value();
        v.x += delta.x;
        v.y += delta.y;
        p3->Value(v);
    }
}

void cMetaHandle::Draw(cMetaHudContext* context)
{
    cPoint2D p;
    Point(p);
    context->DrawHandle(p, cHudContext::eHandle(0), kHandleColour, mPicked);
    if (mKind == 1) {
        static constexpr double kStrokes[8][4] = {{0, -25, 0, -10},   {25, 0, 10, 0},     {0, 25, 0, 10},
                                                  {-25, 0, -10, 0},   {-10, -10, -20, -20}, {10, -10, 20, -20},
                                                  {10, 10, 20, 20},   {-10, 10, -20, 20}};
        for (auto const& s : kStrokes)
            context->DrawLine(cPoint2D(p.x + s[0], p.y + s[1]), cPoint2D(p.x + s[2], p.y + s[3]), kCrossColour);
    }
    if (!mLabel.IsEmpty())
        context->DrawText(p, mLabel, mPlacement, kHandleColour, false);
}

bool cMetaHandle::Nearest(cPointDevice const&, cPoint2D& nearest)
{
    cPoint2D p;
    nearest = Point(p) ? p : cPoint2D(1e9, 1e9);
    return false;
}

void cMetaHandle::Down(cPointDevice const* device)
{
    if (mSelectCB.IsSet())
        mSelectCB(this);
    mLast = cPoint2D(device->RawX, device->RawY);
}

void cMetaHandle::Drag(cPointDevice const* device)
{
    cPoint2D const at(device->X, device->Y);
    MoveBy(cPoint2D(at.x - mLast.x, at.y - mLast.y));
    mLast = at;
}

void cMetaHandle::GlobalDrag(cPoint2D const& delta)
{
    MoveBy(delta);
}

} // namespace nFilterStack
