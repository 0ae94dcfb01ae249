// Polygon filling: a filler object over the coverage rasteriser, and the
// filling of a shape into the drawing context's 16-bit mask.
#pragma once

#include "core/polycoverage.h"

struct FShape;
struct ToolContext;

// A filler reached through its own table of operations. Made by
// PFNewPolyFill, freed through its free operation.
struct PolyFill {
    void (*free)(PolyFill*);
    void (*clear)(PolyFill*);
    bool (*scanLine)(const PolyFill*, int y, int x0, int n, double* out);
    void (*addShape)(PolyFill*, FShape*);
    void (*addLine)(PolyFill*, double x0, double y0, double x1, double y1, int mode);
    nDrawing::cPolygon polygon;
    int height;

    PolyFill(int areaHeight, int subRows);

    // Destroys the filler; nothing for null.
    static void Free(PolyFill* filler);
    // Empties the polygon.
    static void Clear(PolyFill* filler);
    // Coverage of row y, columns x0 .. x0 + n - 1, into out (cleared first);
    // false, out untouched, for a row without crossings.
    static bool ScanLine(const PolyFill* filler, int y, int x0, int n, double* out);
    // The shape's points as one closed outline (an empty shape adds nothing).
    static void AddShape(PolyFill* filler, FShape* shape);
    // One edge of a path fed segment by segment: mode 1 starts the outline,
    // 0 continues it, 2 closes it; other modes add nothing.
    static void AddLine(PolyFill* filler, double x0, double y0, double x1, double y1, int mode);
};

// A filler for `height` pixel rows with `subRows` sub-scanlines per row (32
// when below 1); null when out of memory.
PolyFill* PFNewPolyFill(int height, int subRows);
// Shut-down hook: fillers share no state, so there is nothing to release.
void FreePolyFill();

// Fill modes of PolyFillMaskMode16.
enum {
    kPolyFillReplace = 0,
    kPolyFillAdd = 1,
    kPolyFillSubtract = 2
};

// Fills the shape into the context's stroke mask, anti-aliased when antialias
// is non-zero; a mode other than the three above writes nothing. 0 when
// nothing could be touched (no points, wholly outside, no mask, out of
// memory), else 1.
int PolyFillMaskMode16(ToolContext* context, FShape* shape, int antialias, int mode);
// Allocates a coverage row of n doubles for PolyFillMaskMode16 (freed with
// delete[]); null when out of memory. Tests replace it to make it fail.
extern double* (*gPolyFillRowAlloc)(int n);
// The same in replace mode.
int PolyFillMask16(ToolContext* context, FShape* shape, int antialias);
