// An axis-aligned box with eight resize handles and a rotation handle around
// any object reached through a cMetaBoundingBoxProxy: dragging inside moves
// the object, a corner stretches it about the opposite corner (uniformly
// with Shift), an edge handle along one axis, and the rotation handle turns
// it about the box centre while the angle is shown.
#pragma once

#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cMetaBoundingBoxProxy;

class cMetaBoundingBox : public cMetaObject {
public:
    // The parts under the pointer: the inside, the corners, the edge handles
    // (named by their corners) and the rotation handle.
    enum ePart : int {
        kInside = 0,
        kCorner1 = 1,
        kCorner2 = 2,
        kCorner3 = 3,
        kCorner4 = 4,
        kTop = 12,
        kRight = 23,
        kBottom = 34,
        kLeft = 41,
        kRotation = 123
    };

    // The proxy is not owned and outlives the box.
    explicit cMetaBoundingBox(cMetaBoundingBoxProxy* proxy);

    // Rebuilds the corners from the proxy's bounds; kept when it has none.
    void BoundingBox();
    // point turned about centre by angle on screen (counter-clockwise positive).
    cPoint2D Rotate(cPoint2D const& centre, cPoint2D const& point, double angle);
    // Top-left, top-right, bottom-right, bottom-left (y downward).
    cPoint2D Corner(int i) const { return mCorners[i]; }
    int Part() const { return mPart; }
    double GestureAngle() const { return mGestureAngle; }
    bool IsActive() const { return mActive; }
    void Active(bool on) { mActive = on; }

    void Draw(cMetaHudContext* context) override;
    // The nearest handle; beyond 8 screen pixels of it the inside, found
    // (true) when the pointer lies in the box.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Pick(cPoint2D const&) override;
    using cMetaObject::Pick;
    using cMetaObject::Unpick;
    void Down(cPointDevice const* device) override;
    void Drag(cPointDevice const* device) override;
    // Ends a rotation and calls the select callback.
    void Up(cPointDevice const* device) override;
    void GlobalDrag(cPoint2D const&) override {}
    using cMetaObject::GlobalDrag;


private:
    cPoint2D Centre() const;
    cPoint2D RotationHandle() const;
    // The handle point of a part (not the inside).
    cPoint2D PartPoint(int part) const;
    // One stretch step along the axes asked; false (nothing done) when an
    // axis's extent is under 0.1 or a scale is not finite.
    bool Stretch(cPoint2D const& delta, bool x, bool y, bool uniform);

    cMetaBoundingBoxProxy* mProxy;
    cPoint2D mAnchor;
    cPoint2D mMoving;
    int mPart = kInside;
    cPoint2D mLast; // the grab offset while the rotation handle is dragged
    double mGestureAngle = 0;
    cPoint2D mCorners[4];
    bool mActive = true;
};

} // namespace nFilterStack
