// A circle of a radius parameter around a centre parameter, drawn corrected
// for the pixel aspect ratio, with two grab handles on its horizontal
// diameter that drag the radius.
#pragma once

#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cMetaRadius : public cMetaObject {
public:
    // scale: the drawn radius in project units per unit of the parameter.
    cMetaRadius(cParameter* centre, cParameter* radius, tCallback const& select, double scale);
    cMetaRadius(cParameter* centre, cParameter* radius, double scale);
    ~cMetaRadius() override;

    // The x and y of the centre's value; (100, 100) when it is not a point.
    cPoint2D Center() const;
    // The drawn radius: the parameter's value times the scale; 0 when it is not a number.
    double Radius() const;

    void Draw(cMetaHudContext* context) override;
    // The grab handle nearer the pointer (the left one on a tie); never inside.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    // Grabs the handle nearer the raw pointer, keeping the pointer's offset to it.
    void Down(cPointDevice const* device) override;
    // The radius becomes the distance of the grabbed handle from the centre,
    // its vertical part corrected by the aspect ratio; nothing is written when
    // the result is not finite.
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const* device) override { Drag(device); }


private:
    cPoint2D NearerGrab(cPoint2D const& at) const;

    cParameter* mCentre;
    cParameter* mRadius;
    cPoint2D mGrabOffset;
    double mScale;
};

} // namespace nFilterStack
