/*
 * Draws a line through two point parameters and moves both by one midpoint handle. Positions are
 * read from the parameters on each draw or hit test, so a drag only has to write the parameters.
 * Down must come before Drag, which measures movement from the point Down stored.
 */
#include "filterstack/meta/metaline.h"

#include "core/line2d.h"
#include "filterstack/meta/metacolours.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapoint.h"
#include "raster/pointdevice.h"

namespace nFilterStack {

namespace {

constexpr double kLineHorizon = 1e4;

} // namespace

cMetaLine::cMetaLine(cParameter* first, cParameter* second, tCallback const& select, eType type)
    : cMetaObject(select), mFirst(first), mSecond(second), mType(type)
{
}

cMetaLine::~cMetaLine()
{
    mFirst = nullptr;
    mSecond = nullptr;
}

cPoint2D cMetaLine::P1() const
{
    return MetaPointOr0(mFirst);
}

cPoint2D cMetaLine::P2() const
{
    return MetaPointOr0(mSecond);
}

void cMetaLine::ComputeHorizonPoints()
{
    cLine2D const line(P1(), P2());
    struct cSide {
        cPoint2D a, b;
        bool horizontal;
    };
    // Order matters: the first two accepted crossings become mHorizon1 and mHorizon2.
    cSide const sides[4] = {
        {cPoint2D(-kLineHorizon, -kLineHorizon), cPoint2D(kLineHorizon, -kLineHorizon), true},
        {cPoint2D(-kLineHorizon, kLineHorizon), cPoint2D(kLineHorizon, kLineHorizon), true},
        {cPoint2D(-kLineHorizon, -kLineHorizon), cPoint2D(-kLineHorizon, kLineHorizon), false},
        {cPoint2D(kLineHorizon, -kLineHorizon), cPoint2D(kLineHorizon, kLineHorizon), false},
    };
    int found = 0;
    cPoint2D points[2];
    for (cSide const& side : sides) {
        cPoint2D at;
        if (!cLine2D::Intersection(line, cLine2D(side.a, side.b), &at))
            continue;
        // The free coordinate tells whether the hit lies on the square. For the line through (0,
        // 0) and (2, 1), the top side gives x = -20000 and is skipped, while the left gives y =
        // -5000 and is kept.
        double const free = side.horizontal ? at.x : at.y;
        if (free < -kLineHorizon || free > kLineHorizon)
            continue;
        // A diagonal through two opposite corners meets all four sides, so the bound protects the
        // array.
        if (found < 2)
            points[found] = at;
        ++found;
    }
    if (found == 0)
        return;
    mHorizonFound = 1;
    mHorizon1 = points[0];
    mHorizon2 = found > 1 ? points[1] : cPoint2D();
}

void cMetaLine::Draw(cMetaHudContext* context)
{
    cPoint2D const p1 = P1();
    cPoint2D const p2 = P2();
    if (mType == kSegment) {
        context->DrawLine(p1, p2, kMetaLineColour);
    } else {
        // ComputeHorizonPoints sets this flag but does not clear it; a line missing the square
        // would otherwise be drawn with old points.
        mHorizonFound = 0;
        ComputeHorizonPoints();
        if (mHorizonFound) {
            cPoint2D const from = mType == kFromFirst ? p1 : mHorizon1;
            cPoint2D const to = mType == kToSecond ? p2 : mHorizon2;
            context->DrawLine(from, to, kMetaLineColour);
        }
    }
    context->DrawHandle(cPoint2D((p1.x + p2.x) / 2, (p1.y + p2.y) / 2), cHudContext::eHandle(0), kMetaHandleColour,
                        mPicked);
}

bool cMetaLine::Nearest(cPointDevice const&, cPoint2D& nearest)
{
    cPoint2D const p1 = P1();
    cPoint2D const p2 = P2();
    nearest = cPoint2D((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    return false;
}

void cMetaLine::Down(cPointDevice const* device)
{
    mLast = Press(device);
}

void cMetaLine::Drag(cPointDevice const* device)
{
    cPoint2D const at(device->X, device->Y);
    cPoint2D const delta(at.x - mLast.x, at.y - mLast.y);
    MetaMovePoint(mFirst, delta);
    MetaMovePoint(mSecond, delta);
    // Each step is relative: after a press at x = 10, drags to 13 and 15 add 3, then 2.
    mLast = at;
}

} // namespace nFilterStack
