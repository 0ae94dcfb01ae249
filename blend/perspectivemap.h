// The geometry of a perspective warp: the projective map from destination
// positions to source positions of a convex quadrilateral, and the columns
// that each destination row renders. Pixel (i, j) covers the square (i, j) to
// (i + 1, j + 1).
#pragma once

#include "core/point2d.h"

struct cLine2D;

// u = (x m0 + y m3 + m6) / w, v = (x m1 + y m4 + m7) / w, w = x m2 + y m5 + m8.
// Composing first a, then b is Mult(r, a, b).
namespace nPerspective {

// The unit square onto quad: (0, 0) -> quad[0], (1, 0) -> quad[3],
// (1, 1) -> quad[2], (0, 1) -> quad[1].
void SquareToQuad(double* m, cPoint2D const* quad);
// Its inverse; the zero matrix when it has none.
void QuadToSquare(double* m, cPoint2D const* quad);
void Mult(double* r, double const* a, double const* b);
// Strictly convex, either winding; corners that are not finite numbers are not.
bool IsConvex(cPoint2D const* quad);
// The horizon of the quadrilateral's vanishing points, and whether the
// quadrilateral lies right of where the horizon crosses corner 0's row (left
// as it was when they do not cross); false when both pairs of sides are parallel.
bool QuadHorizon(cPoint2D const* quad, cLine2D& horizon, bool& quadRight);
// Clips the columns x0 .. x1 of the row at height y to the quadrilateral's side
// of its horizon (p0 its corner 0); false when nothing of the row is left.
bool HorizonClip(cLine2D const& horizon, bool quadRight, cPoint2D const& p0, double y, int width, int& x0,
                 int& x1);
// Where the line at height y crosses the quadrilateral quad (4 corners).
bool QuadLineIntersect(cPoint2D const* quad, double y, double& xmin, double& xmax);
// The extent of the quadrilateral inside the pixel row [row, row + 1).
bool QuadPixelIntersect(cPoint2D const* quad, int row, double& xmin, double& xmax);
// A divisor this close to 0 lies on the horizon: no position is computed there.
inline bool NearHorizon(double w)
{
    return w > -1e-7 && w < 1e-6;
}
// A column as an int, clamped first so that far-away positions convert safely.
inline int Column(double x, int width)
{
    return int(x < -2.0 ? -2.0 : x > width + 1.0 ? width + 1.0 : x);
}

} // namespace nPerspective

class cPerspectiveMap {
public:
    // Destination corners p[i] map onto source corners q[i]. False (and not
    // ready) when the destination quadrilateral is not convex.
    bool Init(cPoint2D const* p, cPoint2D const* q);
    bool Ready() const { return mReady; }
    // No perspective part: positions advance by a constant step along a row.
    bool Affine() const { return mAffine; }
    double const* Matrix() const { return mM; }
    cPoint2D const& Corner(int i) const { return mP[i]; }

    // The source position of (x, y) and the divisor w.
    double W(double x, double y) const { return x * mM[2] + y * mM[5] + mM[8]; }
    cPoint2D Map(double x, double y) const;

    // Where the line at height y crosses the quadrilateral.
    bool LineIntersect(double y, double& xmin, double& xmax) const;
    // The extent of the quadrilateral inside the pixel row [row, row + 1).
    bool PixelIntersect(int row, double& xmin, double& xmax) const;
    // The first and last column of a destination row of the given width to
    // render: every pixel the quadrilateral touches (smooth), else the pixels
    // whose centres lie inside it. False when the row renders nothing.
    bool RenderRange(int row, bool smooth, int width, int& x0, int& x1) const;
    // The first and last row that the quadrilateral covers, within height
    // rows; false when none.
    bool RowRange(int height, int& first, int& last) const;

private:
    cPoint2D mP[4];
    double mM[9] = {};
    bool mReady = false;
    bool mAffine = false;
};
