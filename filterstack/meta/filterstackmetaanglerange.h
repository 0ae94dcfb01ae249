// A direction with a spread around it (a cone), drawn as a fan of fixed
// screen size around a centre point: a handle on the direction turns it, a
// handle on either edge widens or narrows the spread symmetrically.
#pragma once

#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cFilterStackMetaAngleRange : public cMetaObject {
public:
    // Angles in degrees; the shown direction is base + direction; spread: an
    // angle or a number, the full opening. Any may be null (counts as 0).
    cFilterStackMetaAngleRange(cParameter* centre, cParameter* base, cParameter* direction, cParameter* spread);

    // The centre; (0, 0) when it is not a point.
    cPoint2D Position() const;
    // The centre parameter as given.
    cParameter* Centre() const { return mCentre; }
    // -1 none, 0 the direction, 1 the lower edge, 2 the upper edge.
    int PickedHandle() const { return mPickedHandle; }

    void Draw(cMetaHudContext* context) override;
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Pick(cPoint2D const& at) override;
    using cMetaObject::Pick;
    void Unpick() override { mPickedHandle = -1; }
    using cMetaObject::Unpick;
    void Down(cPointDevice const* device) override;
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const*) override {}
    void GlobalDrag(cPoint2D const&) override {}
    using cMetaObject::GlobalDrag;

private:
    double Direction() const; // base + direction, degrees
    double Spread() const;
    // The nearest of the three handles (display coordinates).
    int NearestHandle(cPoint2D const& display, cPoint2D& point) const;
    cPoint2D Hud(cPoint2D const& p) const;
    // A display offset turned with the display, and back.
    cPoint2D Turned(cPoint2D const& v) const;
    cPoint2D Unturned(cPoint2D const& v) const;

    cParameter* mCentre;
    cParameter* mBase;
    cParameter* mDirection;
    cParameter* mSpread;
    int mPickedHandle = -1;
    int mRadius = 40;
    cPoint2D mReference;
};

} // namespace nFilterStack
