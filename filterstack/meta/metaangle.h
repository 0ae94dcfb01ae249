// An angle parameter (degrees) edited by an arrow from a centre point. The
// arrow is sized in display pixels unless its length is a second parameter
// that the same drag edits. The angle turns the shortest way to the pointer
// and keeps its whole turns, so an animated angle can wind past 360.
#pragma once

#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cMetaAngle : public cMetaObject {
public:
    // 0 a plain arrow, 1 with a perpendicular line through the centre, 2 its
    // length from the length parameter.
    enum eType : int { kArrow = 0, kArrowAndLine = 1, kArrowWithLength = 2 };

    cMetaAngle(cParameter* centre, cParameter* angle, eType type);
    cMetaAngle(cParameter* centre, cParameter* angle, cParameter* length, eType type);
    ~cMetaAngle() override;

    // The x and y of the centre's value; (100, 100) when it is not a point.
    cPoint2D Center() const;

    void Draw(cMetaHudContext* context) override;
    // The tip of the arrow; never inside.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Down(cPointDevice const* device) override { mLast = Press(device); }
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const* device) override { Drag(device); }


private:
    // The angle in radians; 0 without an angle parameter.
    double Theta() const;
    // Display pixels per project unit along x.
    double DisplayScale() const;
    // The arrow from the centre in display pixels.
    cPoint2D Arrow() const;

    cParameter* mCentre;
    cParameter* mAngle;
    cParameter* mLength;
    eType mType;
    cPoint2D mLast;
    double mArm;
};

} // namespace nFilterStack
