// The line through two point parameters, drawn as their segment, as the whole
// line across the canvas or as one of two half-lines, with a grab handle at
// the midpoint that moves both points together.
#pragma once

#include "filterstack/meta/metaobject.h"

namespace nFilterStack {

class cParameter;

class cMetaLine : public cMetaObject {
public:
    // What Draw shows; H1 and H2 are the horizon points.
    enum eType : int { kSegment = 0, kWhole = 1, kToSecond = 2, kFromFirst = 3 };

    cMetaLine(cParameter* first, cParameter* second, tCallback const& select, eType type);
    ~cMetaLine() override;

    // The x and y of each parameter's value; (0, 0) when it is not a point.
    cPoint2D P1() const;
    cPoint2D P2() const;
    // Where the line through P1 and P2 crosses the square of ±1e4 (top, bottom,
    // left, right side first); untouched when it crosses none.
    void ComputeHorizonPoints();
    bool HorizonFound() const { return mHorizonFound != 0; }
    cPoint2D Horizon1() const { return mHorizon1; }
    cPoint2D Horizon2() const { return mHorizon2; }

    void Draw(cMetaHudContext* context) override;
    // The midpoint; never inside.
    bool Nearest(cPointDevice const& device, cPoint2D& nearest) override;
    void Down(cPointDevice const* device) override;
    // Moves both points by the pointer's movement since the last step.
    void Drag(cPointDevice const* device) override;
    void Up(cPointDevice const* device) override { Drag(device); }


private:
    cParameter* mFirst;
    cParameter* mSecond;
    cPoint2D mLast;
    eType mType;
    int mHorizonFound = 0;
    cPoint2D mHorizon1;
    cPoint2D mHorizon2;
};

} // namespace nFilterStack
