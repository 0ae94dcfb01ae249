// The size and turn of a rectangular or elliptic area centred on a point
// parameter: four edge handles change the width and the height symmetrically
// about the centre and, with an angle parameter, four corner handles turn it.
// The centre itself stays.
#pragma once

#include "core/functor.h"
#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cFilterStackMetaManipulationBox : public cMetaObject {
public:
    // Any other kind draws the handles only.
    enum eType : int { kRectangle = 0, kEllipse = 1 };
    using tObjectCallback = cFunctor2<cMetaObject const*, cPoint2D const&>;

    // width and height: numbers or integers; angle in degrees; each may be null.
    cFilterStackMetaManipulationBox(cParameter* position, cParameter* width, cParameter* height, cParameter* angle,
                                    eType kind);

    // The centre; (0, 0) when it is not a point.
    cPoint2D Position() const;
    // The centre parameter as given.
    cParameter* Centre() const { return mPosition; }
    // The corners: lower-left, lower-right, upper-right, upper-left.
    void GetPoints(cPoint2D* corners) const;
    // The edge handles: right, lower, left, upper.
    void GetHandles(cPoint2D* handles) const;
    // The local coordinates of q, both signs reversed.
    cPoint2D InvRotation(cPoint2D const& q) const;
    void DrawEllipse(cMetaHudContext* context);
    // Called with the press position when a press finds no handle.
    void SelectObject(tObjectCallback const& callback) { mObjectSelect = callback; }
    // -1 none, 0 to 3 the edge handles, 4 to 7 the corners.
    int HandleIndex() const { return mIndex; }

    void Draw(cMetaHudContext* context) override;
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Pick(cPoint2D const& at) override;
    using cMetaObject::Pick;
    void Unpick() override { mIndex = -1; }
    using cMetaObject::Unpick;
    void Down(cPointDevice const* device) override;
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const*) override {}
    void GlobalDrag(cPoint2D const&) override {}
    using cMetaObject::GlobalDrag;

private:
    double Width() const;
    double Height() const;
    double Theta() const;
    double Aspect() const;
    // A point of the box's frame (x along the box, y up on screen).
    cPoint2D Place(double x, double y) const;
    // The nearest of the eight handles and its distance.
    int NearestHandle(cPoint2D const& at, cPoint2D& point, double& distance) const;

    cParameter* mPosition;
    cParameter* mWidth;
    cParameter* mHeight;
    cParameter* mAngle;
    eType mKind;
    int mIndex = -1;
    cPoint2D mGrab;
    tObjectCallback mObjectSelect;
};

} // namespace nFilterStack
