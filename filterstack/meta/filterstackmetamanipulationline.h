// A straight segment centred on a point parameter: dragging either end turns
// it about the centre (its angle) and sets its length to twice the distance
// from the centre. The centre itself stays.
#pragma once

#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cFilterStackMetaManipulationLine : public cMetaObject {
public:
    // length: the whole length (a number); angle in degrees; either may be null.
    cFilterStackMetaManipulationLine(cParameter* position, cParameter* length, cParameter* angle);

    // The centre; (0, 0) when it is not a point.
    cPoint2D Position() const;
    // The centre parameter as given.
    cParameter* Centre() const { return mPosition; }
    // The first and the second end.
    void GetPoints(cPoint2D* ends) const;
    int EndIndex() const { return mEnd; }

    void Draw(cMetaHudContext* context) override;
    // The nearer end (the second on a tie); never inside.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Pick(cPoint2D const& at) override;
    using cMetaObject::Pick;
    void Unpick() override { mEnd = -1; }
    using cMetaObject::Unpick;
    void Down(cPointDevice const* device) override;
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const*) override {}
    void GlobalDrag(cPoint2D const&) override {}
    using cMetaObject::GlobalDrag;

private:
    // The nearer end's index (the second on a tie).
    int NearerEnd(cPoint2D const& at, cPoint2D* point) const;

    cParameter* mPosition;
    cParameter* mLength;
    cParameter* mAngle;
    int mEnd = -1;
    cPoint2D mGrab;
};

} // namespace nFilterStack
