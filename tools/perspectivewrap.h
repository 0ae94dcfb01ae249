// The perspective wrap of a whole image onto a convex quadrilateral of another
// (p1 receives the source's top-left corner, p2 top-right, p3 bottom-right,
// p4 bottom-left), optionally repeated toward the horizon over the whole
// destination. Rows are split over the processors when the area pays for it.
#pragma once

#include "blend/perspwrap.h"

// 1 when p1 p2 p3 p4 (in this order, either winding) is strictly convex.
unsigned convexe(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

// Null read: nearest pixel (repeating when tiled); null write: WritePixels. 1.
int PersWrap(RGBABlock const* src, RGBABlock* dst, double x1, double y1, double x2, double y2, double x3, double y3,
             double x4, double y4, tPersRead read, tPersWrite write, int tile);
// The driver: exact set when the caller chose its own reader (area sampling). 1.
int RunPersWrap(RGBABlock const* src, RGBABlock* dst, double x1, double y1, double x2, double y2, double x3,
                double y3, double x4, double y4, tPersRead read, tPersWrite write, int tile, int exact);
// Lays the run over row y of dst (premultiplied over), clipped to dst.
void WritePixels(Pixel const* values, RGBABlock* dst, int x, int y, int count);
// Wraps src onto the current page with an undo rectangle; 0 when the
// repeated source's mip-map cannot be built.
int NewPers(RGBABlock const* src, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
            double y4, int tile);
