/*
 * Computes the projective matrix that takes destination positions back to the source, and the rows
 * and columns that a quadrilateral covers. Init composes two maps through the unit square:
 * destination to square, then square to source. Points are row vectors, so a product applies its
 * left factor first. The range methods work from the stored destination corners and not from the
 * matrix, so Init must have succeeded before they are used.
 */
#include "blend/perspectivemap.h"

#include "core/line2d.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace nPerspective {

void SquareToQuad(double* m, cPoint2D const* q)
{
    // Both sums are 0 for a parallelogram, which needs no perspective terms. For (0, 0), (4, 0),
    // (3, 2), (1, 2) sx is 0 - 1 + 3 - 4 = -2, so the projective branch runs.
    double const sx = q[0].x - q[3].x + q[2].x - q[1].x;
    double const sy = q[0].y - q[3].y + q[2].y - q[1].y;
    if (sx == 0.0 && sy == 0.0) {
        m[0] = q[3].x - q[0].x;
        m[1] = q[3].y - q[0].y;
        m[2] = 0.0;
        m[3] = q[2].x - q[3].x;
        m[4] = q[2].y - q[3].y;
        m[5] = 0.0;
    } else {
        // The cross product of the two sides meeting at corner 2. It is not 0 while corners 1, 2
        // and 3 are off one line, which IsConvex ensures for the destination.
        double const d = (q[3].x - q[2].x) * (q[1].y - q[2].y) - (q[3].y - q[2].y) * (q[1].x - q[2].x);
        double const g = ((q[1].y - q[2].y) * sx - (q[1].x - q[2].x) * sy) / d;
        double const h = ((q[3].x - q[2].x) * sy - (q[3].y - q[2].y) * sx) / d;
        m[0] = q[3].x - q[0].x + g * q[3].x;
        m[1] = q[3].y - q[0].y + g * q[3].y;
        m[2] = g;
        m[3] = q[1].x - q[0].x + h * q[1].x;
        m[4] = q[1].y - q[0].y + h * q[1].y;
        m[5] = h;
    }
    m[6] = q[0].x;
    m[7] = q[0].y;
    m[8] = 1.0;
}

void QuadToSquare(double* m, cPoint2D const* quad)
{
    double s[9];
    SquareToQuad(s, quad);
    double const det = s[0] * (s[4] * s[8] - s[5] * s[7]) - s[1] * (s[3] * s[8] - s[5] * s[6]) +
                       s[2] * (s[3] * s[7] - s[4] * s[6]);
    double const k = det == 0.0 ? 0.0 : 1.0 / det;
    m[0] = k * (s[4] * s[8] - s[5] * s[7]);
    m[1] = k * (s[2] * s[7] - s[1] * s[8]);
    m[2] = k * (s[1] * s[5] - s[2] * s[4]);
    m[3] = k * (s[5] * s[6] - s[3] * s[8]);
    m[4] = k * (s[0] * s[8] - s[2] * s[6]);
    m[5] = k * (s[2] * s[3] - s[0] * s[5]);
    m[6] = k * (s[3] * s[7] - s[4] * s[6]);
    m[7] = k * (s[1] * s[6] - s[0] * s[7]);
    m[8] = k * (s[0] * s[4] - s[1] * s[3]);
}

void Mult(double* r, double const* a, double const* b)
{
    // The product is built aside, so r may be the same array as a or b.
    double t[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
    std::copy(t, t + 9, r);
}

bool IsConvex(cPoint2D const* p)
{
    // NaN must be turned away first: its comparisons are false, so the sign tests below could
    // agree and accept it.
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y))
            return false;
    // Doubled signed areas of the four corner triangles (trapezoid sums).
    auto area = [p](int a, int b, int c) {
        return (p[b].x - p[a].x) * (p[a].y + p[b].y) + (p[c].x - p[b].x) * (p[b].y + p[c].y) +
               (p[a].x - p[c].x) * (p[c].y + p[a].y);
    };
    // Equal signs for 013 and 123 put corners 0 and 2 on opposite sides of the diagonal 1-3; 012
    // and 023 do the same for the diagonal 0-2. Together they rule out dents and crossed sides.
    // The unit square gives -1 four times; moving its corner (1, 1) to (0.25, 0.25) turns a123
    // into 0.5 and fails.
    double const a013 = area(0, 1, 3), a123 = area(1, 2, 3), a012 = area(0, 1, 2), a023 = area(0, 2, 3);
    if (a013 == 0.0 || a123 == 0.0 || a012 == 0.0 || a023 == 0.0)
        return false;
    return (a013 > 0) == (a123 > 0) && (a012 > 0) == (a023 > 0);
}

} // namespace nPerspective

bool cPerspectiveMap::Init(cPoint2D const* p, cPoint2D const* q)
{
    if (!nPerspective::IsConvex(p))
        return false;
    std::copy(p, p + 4, mP);
    double a[9], b[9];
    nPerspective::QuadToSquare(a, p);
    nPerspective::SquareToQuad(b, q);
    nPerspective::Mult(mM, a, b);
    // With these terms at 0, 0 and 1 the divisor is 1 everywhere, so a row can be stepped without
    // dividing.
    mAffine = std::fabs(mM[2]) < 1e-10 && std::fabs(mM[5]) < 1e-10 && std::fabs(mM[8] - 1.0) < 1e-10;
    mReady = true;
    return true;
}

cPoint2D cPerspectiveMap::Map(double x, double y) const
{
    double const w = W(x, y);
    return {(x * mM[0] + y * mM[3] + mM[6]) / w, (x * mM[1] + y * mM[4] + mM[7]) / w};
}

bool nPerspective::QuadHorizon(cPoint2D const* p, cLine2D& horizon, bool& quadRight)
{
    cLine2D const l01(p[0], p[1]), l12(p[1], p[2]), l23(p[2], p[3]), l30(p[3], p[0]);
    bool const par = cLine2D::Parallel(l01, l23);
    bool const qar = cLine2D::Parallel(l12, l30);
    if (par && qar)
        return false;
    cPoint2D v1, v2;
    // Parallel sides have no meeting point, so a step along them from the other vanishing point
    // stands in for it. For (0, 0), (4, 0), (3, 2), (1, 2) the slanted sides meet at v2 = (2, 4),
    // v1 becomes (6, 4) and the horizon is y = 4.
    if (qar) {
        cLine2D::FastIntersection(l01, l23, &v1);
        v2 = {v1.x + p[1].x - p[2].x, v1.y + p[1].y - p[2].y};
    } else if (par) {
        cLine2D::FastIntersection(l12, l30, &v2);
        v1 = {v2.x + p[1].x - p[0].x, v2.y + p[1].y - p[0].y};
    } else {
        cLine2D::FastIntersection(l01, l23, &v1);
        cLine2D::FastIntersection(l12, l30, &v2);
    }
    horizon = cLine2D(v1, v2);
    cPoint2D crossing;
    // One flag serves every row, because the right of a line that is not horizontal is the same
    // half-plane at any height.
    if (cLine2D::Intersection(horizon, cLine2D(p[0], {p[0].x + 10.0, p[0].y}), &crossing))
        quadRight = p[0].x > crossing.x;
    return true;
}

bool nPerspective::HorizonClip(cLine2D const& horizon, bool quadRight, cPoint2D const& p0, double y, int width,
                               int& x0, int& x1)
{
    cPoint2D crossing;
    if (!cLine2D::Intersection(horizon, cLine2D({0.0, y}, {10.0, y}), &crossing)) {
        // A horizontal horizon: keep the rows on the side of P0.
        double const yh = -horizon.c / horizon.b;
        if (yh > p0.y && yh > y)
            return true;
        if (p0.y > yh)
            return y > yh;
        return false;
    }
    double const x = crossing.x;
    if (x0 >= x)
        return quadRight;
    if (x >= x1)
        return !quadRight;
    // The crossing lies strictly between x0 and x1 here, so at least one column remains. A
    // crossing at 10.3 makes x0 = 11.
    if (quadRight)
        x0 = Column(std::ceil(x), width);
    else
        x1 = Column(std::floor(x), width);
    return true;
}

bool nPerspective::QuadLineIntersect(cPoint2D const* quad, double y, double& xmin, double& xmax)
{
    bool above = true, below = true;
    double lo = quad[0].x, hi = quad[0].x;
    for (cPoint2D const& c : std::span<cPoint2D const>(quad, 4)) {
        above = above && c.y > y;
        below = below && c.y < y;
        lo = std::min(lo, c.x);
        hi = std::max(hi, c.x);
    }
    if (above || below)
        return false;
    // The swapped extremes let the first edge met set both ends. The diamond (2, 0), (4, 2), (2,
    // 4), (0, 2) at y = 1 gives 3 and 1, so xmin = 1 and xmax = 3.
    xmin = hi;
    xmax = lo;
    for (int i = 0; i < 4; ++i) {
        cPoint2D const& a = quad[i];
        cPoint2D const& b = quad[(i + 1) & 3];
        if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y))
            continue;
        // A nearly level edge would divide by almost nothing, so both its ends are taken instead.
        if (std::fabs(a.y - b.y) >= 1e-5) {
            double const x = (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x;
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
        } else {
            xmin = std::min({xmin, a.x, b.x});
            xmax = std::max({xmax, a.x, b.x});
        }
    }
    return true;
}

bool nPerspective::QuadPixelIntersect(cPoint2D const* quad, int row, double& xmin, double& xmax)
{
    double ymin = quad[0].y, ymax = quad[0].y;
    for (cPoint2D const& c : std::span<cPoint2D const>(quad, 4)) {
        ymin = std::min(ymin, c.y);
        ymax = std::max(ymax, c.y);
    }
    if (std::floor(ymin) > row || row > std::floor(ymax))
        return false;
    double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    // Sides are straight, so the extremes lie on the row's top line, its bottom line or at a
    // corner between them. Clamping to ymin and ymax makes both lines meet the quadrilateral, so
    // both pairs get set.
    QuadLineIntersect(quad, std::max(double(row), ymin), a1, b1);
    QuadLineIntersect(quad, std::min(row + 1.0, ymax), a2, b2);
    xmin = std::min(a1, a2);
    xmax = std::max(b1, b2);
    for (cPoint2D const& c : std::span<cPoint2D const>(quad, 4)) {
        if (std::floor(c.y) == row) {
            xmin = std::min(xmin, c.x);
            xmax = std::max(xmax, c.x);
        }
    }
    return true;
}

bool cPerspectiveMap::LineIntersect(double y, double& xmin, double& xmax) const
{
    return nPerspective::QuadLineIntersect(mP, y, xmin, xmax);
}

bool cPerspectiveMap::PixelIntersect(int row, double& xmin, double& xmax) const
{
    return nPerspective::QuadPixelIntersect(mP, row, xmin, xmax);
}

bool cPerspectiveMap::RenderRange(int row, bool smooth, int width, int& x0, int& x1) const
{
    double xmin = 0, xmax = 0;
    // Columns far outside the row are clamped before conversion.
    auto column = [width](double x) { return int(std::clamp(std::floor(x), -2.0, width + 1.0)); };
    if (smooth) {
        if (!PixelIntersect(row, xmin, xmax))
            return false;
        x0 = column(xmin);
        x1 = column(xmax);
    } else {
        if (!LineIntersect(row + 0.5, xmin, xmax))
            return false;
        // Column i counts when its centre i + 0.5 is inside: 1.2 to 3.4 gives columns 1 and 2. A
        // span between two centres, such as 1.6 to 2.4, gives 2 and 1 and is dropped below.
        x0 = column(xmin + 0.49999);
        x1 = column(xmax - 0.49999);
        if (x0 > x1)
            return false;
    }
    // The clamp limits -2 and width + 1 are themselves outside the image, so a far-off span still
    // fails this test.
    if (x1 < 0 || x0 >= width)
        return false;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width - 1);
    return true;
}

bool cPerspectiveMap::RowRange(int height, int& first, int& last) const
{
    double ymin = mP[0].y, ymax = mP[0].y;
    for (cPoint2D const& c : mP) {
        ymin = std::min(ymin, c.y);
        ymax = std::max(ymax, c.y);
    }
    // Corners far outside the image are clamped before conversion.
    ymin = std::clamp(std::floor(ymin), -1.0, double(height));
    ymax = std::clamp(std::floor(ymax), -1.0, double(height));
    if (ymax < 0 || ymin >= height)
        return false;
    first = std::max(int(ymin), 0);
    last = std::min(int(ymax), height - 1);
    return true;
}
