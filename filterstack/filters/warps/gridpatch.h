// One curved four-sided patch of a grid warp, and the triangles it is drawn
// with. Each edge is the cubic Bezier curve through its two corners whose
// inner control points are corner + handle. A destination patch is cut
// together with its source patch, level by level, into quarters; each final
// quarter is drawn as four triangles, each filled from its source triangle.
#pragma once

#include "core/pixel.h"
#include "filterstack/filters/warps/gridrow.h"
#include "raster/field.h"

struct RGBABlock;

namespace nGridWarp {

struct cVec {
    double x = 0;
    double y = 0;
};

inline cVec operator+(cVec a, cVec b)
{
    return {a.x + b.x, a.y + b.y};
}
inline cVec operator-(cVec a, cVec b)
{
    return {a.x - b.x, a.y - b.y};
}
inline cVec operator/(cVec a, double d)
{
    return {a.x / d, a.y / d};
}

class cSplineWrap {
public:
    // Handle order: at P0 toward P1, at P1 toward P0, at P1 toward P2, at P2
    // toward P1, at P2 toward P3, at P3 toward P2, at P3 toward P0, at P0 toward P3.
    enum { k01, k10, k12, k21, k23, k32, k30, k03 };

    cVec corner[4]; // top left, top right, bottom right, bottom left
    cVec handle[8]; // offsets from their corners

    // Whether the patch can touch rows first .. last: false when all corners
    // and inner control points lie above first - 1 or all below last + 1.
    bool Inside(int first, int last) const;
    // Whether the patch, or any quarter of it at any depth, can draw a pixel of
    // columns 0 .. width - 1 and rows first .. last: false only when none of
    // those pixel centres lies near the box of its corners and inner control
    // points. True for coordinates that are not finite.
    bool Reaches(int width, int first, int last) const;
    // The four quarters: top left, top right, bottom right, bottom left.
    void Cut(cSplineWrap& tl, cSplineWrap& tr, cSplineWrap& br, cSplineWrap& bl) const;
    // Draws this destination patch from the source patch within rows first ..
    // last, cut levels times; nearest sampling when preview is set. Pixels
    // may wait in the queue (see FillTriangle).
    void Render(cSplineWrap const& source, RGBABlock const* src, RGBABlock* dst, int first, int last, int levels,
                bool preview, nField::eFieldPosition field, cFillQueue* queue = nullptr) const;
};

// Fills the destination triangle a, b, c from the source triangle sa, sb, sc
// within columns x0 .. x1 and rows y0 .. y1 (inclusive, inside dst). A pixel is
// drawn when its centre's barycentric weights all lie within -0.01 .. 1.01;
// it is replaced by the source's nearest pixel (left as it is when that lies
// outside) or its bilinear sample. Given a queue, bilinear pixels may wait in
// it until FinishFills; later triangles still cover earlier ones.
void FillTriangle(cVec const& a, cVec const& b, cVec const& c, cVec const& sa, cVec const& sb, cVec const& sc,
                  RGBABlock const* src, RGBABlock* dst, int x0, int y0, int x1, int y1, bool nearest,
                  nField::eFieldPosition field, cFillQueue* queue = nullptr);
// Draws the pixels waiting in the queue.
void FinishFills(cFillQueue& queue);

} // namespace nGridWarp
