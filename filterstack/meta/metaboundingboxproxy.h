// What a bounding box handle needs of the object it frames: its bounds, and
// moving, stretching and rotating it. The object's filter implements it.
#pragma once

#include "core/point2d.h"

namespace nFilterStack {

class cMetaBoundingBoxProxy {
public:
    virtual ~cMetaBoundingBoxProxy() = default;
    // The smallest and the largest x and y of the object; false when there
    // is nothing to bound.
    virtual bool BoundingBox(cPoint2D& min, cPoint2D& max) = 0;
    // Every point p becomes anchor + (p - anchor) * scale, per component.
    virtual void Stretch(cPoint2D const& anchor, cPoint2D const& scale) = 0;
    virtual void Move(cPoint2D const& delta) = 0;
    // Turns about centre by radians, counter-clockwise on screen.
    virtual void Rotate(cPoint2D const& centre, double angle) = 0;
};

} // namespace nFilterStack
