// Tracing through a context: lines, quadratic splines and rotated ellipses as
// rows of single dabs one pixel step apart, handed to the context tool's Dot
// (directly, or through its Line). Every sample carries pen channels mixed
// between the ends. Positions that are not finite, or beyond the reach of
// whole-pixel steps, are refused: nothing is traced.
//
// Only what can touch the page is traced: a line's dots whose paint cannot
// reach the page (farther than the tool's Reach) are not dabbed but handed to
// the tool's Pass, which keeps the stroke's count of them, so that the dabs on
// the page fall where they would without the cut; a fill's outline keeps only
// what lies near the page. A pending quit ends a trace.
#pragma once

struct ToolContext;
struct cPointDevice;
struct FShape;

// The dots of one traced line: dot i (0 .. n) lies at fraction i / n from a
// to b, dot 0 being a itself.
struct TraceRun {
    cPointDevice* a;
    cPointDevice* b;
    int n;

    // Dot i's sample.
    void Sample(int i, cPointDevice* out) const;
    // Dot i's place, as Sample gives it.
    double X(int i) const;
    double Y(int i) const;
};

// A box of the page a trace keeps whole; what lies beyond it cannot touch the page.
struct TraceArea {
    double left, top, right, bottom;
};

// The context's page grown by reach on every side; the whole plane when the
// context has no page or reach is not finite.
TraceArea PageArea(const ToolContext* ctx, double reach);
// The margin a fill's outline is kept to around the page: its cut edges lie
// beyond every pixel of the page.
constexpr double kTraceFillMargin = 2.0;

// Dabs from a to b; a itself only when first is set.
void TraceLine16(ToolContext* ctx, cPointDevice* a, cPointDevice* b, int first);
// The quadratic curve from a to b pulled toward control c, through the tool's Line.
void TraceSpline16(ToolContext* ctx, cPointDevice* a, cPointDevice* c, cPointDevice* b, int first);
// The ellipse rotated by angle (radians), through the tool's Line; dev gives
// the channels, the fade running from 1 to 0 around it.
void TraceEllipse16(ToolContext* ctx, double cx, double cy, double rx, double ry, double angle, cPointDevice* dev,
                    int flag);
// Appends the outline points of the rotated ellipse to the shape, all in one
// block. An outline that reaches beyond the area is cut to it: the points kept
// are those near it and the area's corners inside the outline, which fill the
// same pixels within the area as the whole outline; the shape then spans the
// whole outline's box (FShapeSpan). Nothing is appended when the block is
// refused.
void TraceEllipse16Fill(FShape* shape, double cx, double cy, double rx, double ry, double angle, int flag,
                        const TraceArea& area);

// Whether a position can be traced: finite and within the traceable range.
bool TraceablePosition(double x, double y);
