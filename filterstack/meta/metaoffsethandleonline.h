// An element sitting at a fraction along the line between two point
// parameters, with a circle around it: its centre handle slides it along the
// line, the two handles on the circle drag its radius (a size, optionally
// times a size factor, drawn corrected for the pixel aspect ratio).
#pragma once

#include "core/wstring.h"
#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cMetaOffsetHandleOnLine : public cMetaObject {
public:
    // offset: the fraction along the line (0 at the start, 1 at the end);
    // sizeFactor may be null.
    cMetaOffsetHandleOnLine(cParameter* offset, cParameter* start, cParameter* end, cParameter* size,
                            cParameter* sizeFactor, cWString const& label, int labelPlacement,
                            tCallback const& select, double scale);
    ~cMetaOffsetHandleOnLine() override;

    cPoint2D P1() const;
    cPoint2D P2() const;
    // The element's place on the line.
    cPoint2D Element() const;
    // The drawn radius: size times size factor times scale.
    double Radius() const;

    void Draw(cMetaHudContext* context) override;
    // The right circle handle, the left one or the element, whichever is
    // nearest (in that order on ties); never inside.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    // A press on the element slides it; one nearer a circle handle drags the radius.
    void Down(cPointDevice const* device) override;
    // Writes nothing that is not finite.
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const* device) override { Drag(device); }


private:
    double Factor() const;
    cPoint2D NearestTo(cPoint2D const& at) const;

    cParameter* mStart;
    cParameter* mEnd;
    cParameter* mOffset;
    cParameter* mSize;
    cParameter* mSizeFactor;
    double mScale;
    cPoint2D mLast; // the grab offset while the radius is dragged
    cWString mLabel;
    int mPlacement;
    int mMode = -1;
};

} // namespace nFilterStack
