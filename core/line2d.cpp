/*
 * Holds lines in normal form and answers projection, parallelism and crossing queries from their
 * coefficients. The constructor scales the normal to unit length, which lets Nearest step back
 * along it by the signed distance without dividing; NearestToSegment builds on both.
 */
#include "core/line2d.h"

#include <cmath>

cLine2D::cLine2D(const cPoint2D& p1, const cPoint2D& p2)
{
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    double len = std::sqrt(dx * dx + dy * dy);
    // Coincident points give a, b and c of zero instead of a division by zero; Nearest then
    // returns its argument unchanged.
    if (len == 0.0)
        len = 1.0;
    a = -dy / len;
    b = dx / len;
    c = -(a * p1.x + b * p1.y);
}

cPoint2D cLine2D::Nearest(const cPoint2D& p) const
{
    const double d = a * p.x + b * p.y + c;
    return cPoint2D(p.x - a * d, p.y - b * d);
}

cPoint2D cLine2D::NearestToSegment(const cPoint2D& p1, const cPoint2D& p2, const cPoint2D& p)
{
    const cPoint2D n = cLine2D(p1, p2).Nearest(p);
    const double d1 = cPoint2D::Distance(n, p1);
    const double d2 = cPoint2D::Distance(n, p2);
    const double len = cPoint2D::Distance(p1, p2) + 1e-6;
    // The foot lies between the ends when its two distances add up to the length; 1e-6 absorbs
    // rounding. With ends at 0 and 10 and the foot at 12, 12 + 2 exceeds 10 and p2 is returned.
    if (len >= d1 + d2)
        return n;
    return d2 > d1 ? p1 : p2;
}

bool cLine2D::Parallel(const cLine2D& l1, const cLine2D& l2)
{
    if (std::fabs(l1.a - l2.a) < 1e-6 && std::fabs(l1.b - l2.b) < 1e-6)
        return true;
    return std::fabs(l1.a + l2.a) < 1e-6 && std::fabs(l1.b + l2.b) < 1e-6;
}

bool cLine2D::Intersection(const cLine2D& l1, const cLine2D& l2, cPoint2D* out)
{
    const double det = l1.a * l2.b - l2.a * l1.b;
    if (det == 0.0)
        return false;
    out->x = (l1.b * l2.c - l2.b * l1.c) / det;
    out->y = (l2.a * l1.c - l1.a * l2.c) / det;
    return true;
}

bool cLine2D::FastIntersection(const cLine2D& l1, const cLine2D& l2, cPoint2D* out)
{
    const double inv = 1.0 / (l1.a * l2.b - l2.a * l1.b);
    out->x = (l1.b * l2.c - l2.b * l1.c) * inv;
    out->y = (l2.a * l1.c - l1.a * l2.c) * inv;
    return true;
}
