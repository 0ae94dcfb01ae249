// Tracing through a context: lines, quadratic splines and rotated ellipses as
// rows of single dabs one pixel step apart, handed to the context tool's Dot
// (directly, or through its Line). Every sample carries pen channels mixed
// between the ends. Positions that are not finite, or beyond the reach of
// whole-pixel steps, are refused: nothing is traced.
#pragma once

struct ToolContext;
struct cPointDevice;
struct FShape;

// Dabs from a to b; a itself only when first is set.
void TraceLine16(ToolContext* ctx, cPointDevice* a, cPointDevice* b, int first);
// The quadratic curve from a to b pulled toward control c, through the tool's Line.
void TraceSpline16(ToolContext* ctx, cPointDevice* a, cPointDevice* c, cPointDevice* b, int first);
// The ellipse rotated by angle (radians), through the tool's Line; dev gives
// the channels, the fade running from 1 to 0 around it.
void TraceEllipse16(ToolContext* ctx, double cx, double cy, double rx, double ry, double angle, cPointDevice* dev,
                    int flag);
// Appends the outline points of the rotated ellipse to the shape.
void TraceEllipse16Fill(FShape* shape, double cx, double cy, double rx, double ry, double angle, int flag);

// Whether a position can be traced: finite and within the traceable range.
bool TraceablePosition(double x, double y);
