// A tripod of three axes of fixed screen length, turned by an object's
// heading, pitch and bank, at the perspective projection of its 3D position.
// A Shift-drag with the main button turns heading (horizontal motion) and
// pitch (vertical); with the secondary button, bank (vertical).
#pragma once

#include "core/array.h"
#include "core/point3d.h"
#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cMetaSimpleHandle3D : public cMetaObject {
public:
    // The angles are rotation parameters of their axis or angle parameters;
    // the fifth is kept and not read.
    cMetaSimpleHandle3D(cParameter* position, cParameter* heading, cParameter* pitch, cParameter* bank,
                        cParameter* fifth);

    // A double parameter holding the viewing distance; null (or 0) shows flat.
    void Perspective(cParameter* distance) { mPerspective = distance; }

    void Draw(cMetaHudContext* context) override;
    // The projected position; inside whenever Shift is held.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Down(cPointDevice const* device) override;
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const*) override {}
    void GlobalDrag(cPoint2D const&) override {}
    using cMetaObject::GlobalDrag;

    // The angles in degrees; 0 for a missing or mistyped parameter, which is never written.
    double H() const;
    double P() const;
    double B() const;
    void H(double degrees);
    void P(double degrees);
    void B(double degrees);

    cParameter* Fifth() const { return mFifth; }
    cPoint2D ToPerspective(cPoint3D const& p) const;
    // The points turned by the angles and moved to the position's depth.
    void ApplyMatrix(cArray<cPoint3D> const& in, cArray<cPoint3D>& out) const;

private:
    cPoint3D Position() const;

    cParameter* mPosition;
    cParameter* mHeading;
    cParameter* mPitch;
    cParameter* mBank;
    cParameter* mFifth;
    cPoint2D mLast;
    cParameter* mPerspective = nullptr;
};

} // namespace nFilterStack
