// A height (in project units) edited by a stem drawn upward from an origin
// point, with a grab handle at its top.
#pragma once

#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cMetaSizeHeight : public cMetaObject {
public:
    cMetaSizeHeight(cParameter* origin, cParameter* height);
    ~cMetaSizeHeight() override;

    // The x and y of the origin's value; (0, 0) when it is not a point.
    cPoint2D Origin() const;
    // The top of the stem: the origin raised by the height.
    cPoint2D Top() const;

    void Draw(cMetaHudContext* context) override;
    // The top; never inside.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Down(cPointDevice const* device) override;
    // Raising the pointer by one unit adds one to the height; sideways moves nothing.
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const* device) override { Drag(device); }


private:
    double Height() const;

    cParameter* mOrigin;
    cParameter* mHeight;
    cParameter* mThird = nullptr;
    cPoint2D mLast;
};

} // namespace nFilterStack
