// FShape: a named path of points in drawing order, as the shape modes record
// strokes and outlines and the fill, selection and brush-cutting code read
// them back.
#pragma once

#include <cstdint>

#include "core/vllist.h"
#include "core/wstring.h"
#include "raster/blockbuffer.h"
#include "raster/pointdevice.h"

#include <cstddef>

// Kinds of path point.
enum {
    kFPointPlain = 0,
    kFPointDevice = 1, // holds a whole pointer sample
    kFPointSpline = 4  // carries two handles
};

struct FPoint {
    VLListEntry links; // first member: an entry pointer is the point
    std::int32_t kind;
    double x, y;       // position in image pixels
    double outDx, outDy; // handle of the segment leaving the point, as an offset
    double inDx, inDy;   // handle of the segment arriving at the point
    cPointDevice device; // a device point's sample; zero for the other kinds
};

struct FShape {
    cWString name;
    FPoint* last = nullptr;       // the point appended most recently
    VLListHeader points = {nullptr, nullptr};
    // Points reserved in one block (FShapeReservePoints): the next ones
    // appended are taken from it, the rest one by one.
    cBlockBuffer block;
    std::size_t blockUsed = 0, blockCount = 0;
    // The box of an outline of which only the part near the page was kept
    // (FShapeSpan); FShapeCalcBox counts it with the points.
    bool spans = false;
    double spanX0 = 0, spanY0 = 0, spanX1 = 0, spanY1 = 0;

    FShape() = default;
    explicit FShape(const cWString& shapeName) : name(shapeName) {}
    FShape(const FShape&) = delete;
    FShape& operator=(const FShape&) = delete;
    // Frees the points; the record itself stays its owner's.
    ~FShape();

    FPoint* First() const { return reinterpret_cast<FPoint*>(points.mFirst); }
    static FPoint* Next(const FPoint* p) { return reinterpret_cast<FPoint*>(p->links.mNext); }
};

// A new shape named `name` with no points; null when out of memory.
FShape* NewFShape(const cWString& name);
// Frees the points, the name and the record; nothing for null.
void DeleteFShape(FShape* shape);

// Takes one block, through the image budget, for the next count points
// appended; false (nothing taken) when the budget or the system refuses it, or
// when the shape holds a block already.
bool FShapeReservePoints(FShape* shape, std::size_t count);
// The shape stands for an outline spanning this box, of which only the points
// that can touch the page were kept: its box, for whatever maps itself over
// the outline's box, stays the whole outline's.
void FShapeSpan(FShape* shape, double x0, double y0, double x1, double y1);

// Appends at the end of the path; nothing for a null shape.
void FShapeAddSimplePoint(FShape* shape, double x, double y);
void FShapeAddPDevPoint(FShape* shape, cPointDevice* device);
// Returns the new point, null for a null shape.
FPoint* FShapeAddSpline2(FShape* shape, double x, double y, double outDx, double outDy,
                         double inDx, double inDy);
// The quadratic curve from start pulled toward control to end, as device points
// subdivided until flat; start itself first when withStart is non-zero.
void FShapeAddPDevSpline(FShape* shape, cPointDevice* start, cPointDevice* control,
                         cPointDevice* end, int withStart);

// Bounding box of the point positions, and of the span (FShapeSpan) where one
// is set: 0 (outputs untouched) for a shape without points, else 1. The shape
// must not be null.
int FShapeCalcBox(FShape* shape, double* x0, double* y0, double* x1, double* y1);

// Moves point to just after `after` (to the front when after is null).
void FShapeMovePoint(FShape* shape, FPoint* point, FPoint* after);
// Unlinks and frees point.
void FShapeRemovePoint(FShape* shape, FPoint* point);
