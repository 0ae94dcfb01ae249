/*
 * Draws a point parameter and moves it by pointer steps. The position is read from the parameter
 * for each draw and hit test, so changes made elsewhere show up without any notice to the handle.
 * Down sets mLast, and Drag and Up then apply the movement since it.
 */
#include "filterstack/meta/metahandle.h"

#include "filterstack/meta/metacolours.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapoint.h"
#include "raster/pointdevice.h"

namespace nFilterStack {

namespace {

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

void cMetaHandle::Draw(cMetaHudContext* context)
{
    cPoint2D const p = MetaPointOr0(mPoint);
    context->DrawHandle(p, cHudContext::eHandle(0), kMetaHandleColour, mPicked);
    if (mKind == 1) {
        // Start and end offsets from the point. The straight strokes run from 25 in to 10 and the
        // diagonals from 10 out to 20, which leaves the middle free for the handle.
        static constexpr double kStrokes[8][4] = {{0, -25, 0, -10},   {25, 0, 10, 0},     {0, 25, 0, 10},
                                                  {-25, 0, -10, 0},   {-10, -10, -20, -20}, {10, -10, 20, -20},
                                                  {10, 10, 20, 20},   {-10, 10, -20, 20}};
        for (auto const& s : kStrokes)
            context->DrawLine(cPoint2D(p.x + s[0], p.y + s[1]), cPoint2D(p.x + s[2], p.y + s[3]), kCrossColour);
    }
    if (!mLabel.IsEmpty())
        context->DrawText(p, mLabel, mPlacement, kMetaHandleColour, false);
}

bool cMetaHandle::Nearest(cPointDevice const&, cPoint2D& nearest)
{
    cPoint2D p;
    // The far point keeps a handle without a usable parameter out of reach of the pointer.
    nearest = MetaPointOf(mPoint, p) ? p : cPoint2D(1e9, 1e9);
    return false;
}

void cMetaHandle::Down(cPointDevice const* device)
{
    mLast = Press(device);
}

void cMetaHandle::Drag(cPointDevice const* device)
{
    cPoint2D const at(device->X, device->Y);
    MetaMovePoint(mPoint, cPoint2D(at.x - mLast.x, at.y - mLast.y));
    // Without this, each step would add the whole distance since the press again.
    mLast = at;
}

void cMetaHandle::GlobalDrag(cPoint2D const& delta)
{
    MetaMovePoint(mPoint, delta);
}

} // namespace nFilterStack
