// A fan around a centre point editing a direction, a length and a cone
// together: two spokes along the cone's edges, an arc at the length's
// distance and three knobs: the main one at the end of the length in the
// direction (sets direction and length), one on each spoke (sets the cone's
// opening, symmetrically). The fan follows the centre parameter.
#pragma once

#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cFilterStackMetaAngleSize : public cMetaObject {
public:
    // centre: a 2D point; size and spread: numbers; angle: an angle, degrees.
    // A missing parameter or one of another type reads as 0 and is never written.
    cFilterStackMetaAngleSize(cParameter* centre, cParameter* size, cParameter* angle, cParameter* spread);

    // -1 none, 0 the main knob, 1 and 2 the spread knobs.
    int Picked() const { return mPicked; }

    void Draw(cMetaHudContext* context) override;
    // The knob nearest the pointer; never inside.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Pick(cPoint2D const& at) override;
    using cMetaObject::Pick;
    void Unpick() override { mPicked = -1; }
    using cMetaObject::Unpick;
    void Down(cPointDevice const* device) override;
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const*) override {}
    void GlobalDrag(cPoint2D const&) override {}
    using cMetaObject::GlobalDrag;

private:
    struct cGeometry {
        cPoint2D centre;     // overlay
        cPoint2D knob[3];    // overlay offsets: main, first spread, second spread
        double low, high;    // cone edges, radians
        double length;       // the size on the overlay
        double radius;       // at least 75
    };
    cGeometry Geometry() const;
    // The knob nearest an overlay point: main, first spread, second spread on ties.
    int NearestKnob(cPoint2D const& hud, cPoint2D& at) const;
    cPoint2D ToHud(cPoint2D const& p) const;
    cPoint2D ToProject(cPoint2D const& p) const;
    cPoint2D Rotation(cPoint2D const& v) const;
    cPoint2D InverseRotation(cPoint2D const& v) const;

    cParameter* mCentre;
    cParameter* mSize;
    cParameter* mAngle;
    cParameter* mSpread;
    int mPicked = -1;
};

} // namespace nFilterStack
