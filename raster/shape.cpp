/*
 * Builds and edits a path as a linked list of heap points. Every append goes through one helper
 * that takes the next slot of the reserved block while slots remain, and otherwise allocates
 * singly. Freeing therefore has to tell the two kinds apart by address. Curves are flattened into
 * device points by recursive halving before they enter the list. A reservation serves only points
 * appended after it.
 */
#include "raster/shape.h"

#include "core/limits.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace {

// Tests against the block's full capacity, not the used part; an empty block owns no point.
bool InBlock(const FShape* shape, const FPoint* p)
{
    const auto* first = shape->block.As<FPoint>();
    return first && p >= first && p < first + shape->blockCount;
}

// A block point is only destroyed in place, since its storage belongs to the block. Its slot is
// not reused, because blockUsed never goes back.
void FreePoint(FShape* shape, FPoint* p)
{
    if (InBlock(shape, p))
        p->~FPoint();
    else
        delete p;
}

// Value-initialisation zeroes the handles and sample, so callers fill only what their kind needs.
// Null means the single allocation failed, with the list and `last` unchanged.
FPoint* NewPoint(FShape* shape, int kind, double x, double y)
{
    FPoint* p = shape->blockUsed < shape->blockCount ? new (shape->block.As<FPoint>() + shape->blockUsed++) FPoint()
                                                      : new (std::nothrow) FPoint();
    if (!p)
        return nullptr;
    p->kind = kind;
    p->x = x;
    p->y = y;
    VLListInsertFin(&shape->points, &p->links);
    shape->last = p;
    return p;
}

void AddSpline(FShape* shape, cPointDevice* s, cPointDevice* c, cPointDevice* e, int withStart, int depth)
{
    const double dx = e->X - s->X;
    const double dy = e->Y - s->Y;
    const double cross = std::abs((c->X - s->X) * dy - (c->Y - s->Y) * dx);
    const double m = std::max(std::abs(dx), std::abs(dy));
    const bool finite = std::isfinite(m) && std::isfinite(cross);
    // cross divided by the chord length is the control's distance from the chord, so passing this
    // test puts it within half a pixel. From (0,0) via (4,4) to (8,0), m is 8 and cross 32, so the
    // curve is split. Non-finite input stops at once, as NaN would fail the comparison at every
    // depth.
    if (m >= 2 * cross || !finite || depth >= nLimits::kCurveHalvings) {
        if (withStart)
            FShapeAddPDevPoint(shape, s);
        FShapeAddPDevPoint(shape, e);
        return;
    }
    cPointDevice q0, q1, mid;
    MixPointDevice(s, c, &q0, 0.5);
    MixPointDevice(c, e, &q1, 0.5);
    MixPointDevice(&q0, &q1, &mid, 0.5);
    AddSpline(shape, s, &q0, &mid, withStart, depth + 1);
    // mid was already appended as the end of the first half, hence withStart 0.
    AddSpline(shape, &mid, &q1, e, 0, depth + 1);
}

} // namespace

// Runs before the members are destroyed, so the block is still there for FreePoint's address test.
FShape::~FShape()
{
    while (points.mFirst) {
        FPoint* p = First();
        VLListRemoveEntry(&points, &p->links);
        FreePoint(this, p);
    }
    last = nullptr;
}

FShape* NewFShape(const cWString& name)
{
    return new (std::nothrow) FShape(name);
}

void DeleteFShape(FShape* shape)
{
    delete shape;
}

bool FShapeReservePoints(FShape* shape, std::size_t count)
{
    // Replacing a block would free storage that listed points still occupy.
    if (!shape || !shape->block.Empty() || count == 0)
        return false;
    cBlockBuffer block = cBlockBuffer::Of<FPoint>(count);
    if (block.Empty())
        return false;
    shape->block = std::move(block);
    shape->blockUsed = 0;
    shape->blockCount = count;
    return true;
}

void FShapeSpan(FShape* shape, double x0, double y0, double x1, double y1)
{
    if (!shape)
        return;
    shape->spans = true;
    shape->spanX0 = x0;
    shape->spanY0 = y0;
    shape->spanX1 = x1;
    shape->spanY1 = y1;
}

void FShapeAddSimplePoint(FShape* shape, double x, double y)
{
    if (shape)
        NewPoint(shape, kFPointPlain, x, y);
}

void FShapeAddPDevPoint(FShape* shape, cPointDevice* device)
{
    if (!shape)
        return;
    if (FPoint* p = NewPoint(shape, kFPointDevice, device->X, device->Y))
        p->device = *device;
}

FPoint* FShapeAddSpline2(FShape* shape, double x, double y, double outDx, double outDy,
                         double inDx, double inDy)
{
    if (!shape)
        return nullptr;
    FPoint* p = NewPoint(shape, kFPointSpline, x, y);
    if (p) {
        p->outDx = outDx;
        p->outDy = outDy;
        p->inDx = inDx;
        p->inDy = inDy;
    }
    return p;
}

void FShapeAddPDevSpline(FShape* shape, cPointDevice* start, cPointDevice* control,
                         cPointDevice* end, int withStart)
{
    if (shape)
        AddSpline(shape, start, control, end, withStart, 0);
}

// Handles are ignored, and a span can only widen the box: points over 2 to 5 with a span of 0 to 4
// give 0 to 5.
int FShapeCalcBox(FShape* shape, double* x0, double* y0, double* x1, double* y1)
{
    const FPoint* p = shape->First();
    if (!p)
        return 0;
    double minX = p->x, maxX = p->x, minY = p->y, maxY = p->y;
    for (p = FShape::Next(p); p; p = FShape::Next(p)) {
        if (p->x < minX)
            minX = p->x;
        if (p->x > maxX)
            maxX = p->x;
        if (p->y < minY)
            minY = p->y;
        if (p->y > maxY)
            maxY = p->y;
    }
    if (shape->spans) {
        minX = std::min(minX, shape->spanX0);
        minY = std::min(minY, shape->spanY0);
        maxX = std::max(maxX, shape->spanX1);
        maxY = std::max(maxY, shape->spanY1);
    }
    *x0 = minX;
    *y0 = minY;
    *x1 = maxX;
    *y1 = maxY;
    return 1;
}

// Moving a point after itself is refused because its own entry would be unlinked when used as the
// anchor. `last` keeps naming the newest point, wherever it now stands.
void FShapeMovePoint(FShape* shape, FPoint* point, FPoint* after)
{
    if (!shape || !point || point == after)
        return;
    VLListRemoveEntry(&shape->points, &point->links);
    VLListInsertEntry(&shape->points, after ? &after->links : nullptr, &point->links);
}

void FShapeRemovePoint(FShape* shape, FPoint* point)
{
    if (!shape || !point)
        return;
    // Unlinking comes first, so mLast below already excludes this point.
    VLListRemoveEntry(&shape->points, &point->links);
    // The last point must not name a freed one: it falls back to the path's end.
    if (shape->last == point)
        shape->last = reinterpret_cast<FPoint*>(shape->points.mLast);
    FreePoint(shape, point);
}
