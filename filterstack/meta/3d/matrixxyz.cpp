/*
 * Builds one affine matrix from three angles and three scale factors, then uses it to transform
 * points singly, in runs or in arrays. The constructor fills every entry and leaves the
 * translation at zero; Move then accumulates into the last column. The run and array forms both go
 * through the single-point Apply, so the arithmetic sits in one place.
 */
#include "filterstack/meta/3d/matrixxyz.h"

#include <cmath>

cMatrixXYZ::cMatrixXYZ(double h, double p, double b, double sx, double sy, double sz)
{
    // Ry(-h) * Rx(-p) * Rz(-b), then the scale on the columns.
    double const ch = std::cos(-h), sh = std::sin(-h);
    double const cp = std::cos(-p), sp = std::sin(-p);
    double const cb = std::cos(-b), sb = std::sin(-b);
    double const ry[3][3] = {{ch, 0, sh}, {0, 1, 0}, {-sh, 0, ch}};
    double const rx[3][3] = {{1, 0, 0}, {0, cp, -sp}, {0, sp, cp}};
    double const rz[3][3] = {{cb, -sb, 0}, {sb, cb, 0}, {0, 0, 1}};
    double yx[3][3];
    // Heading times pitch comes first, bank is multiplied on below, so a point is banked, then
    // pitched, then turned. With h = pi/2, the other angles 0 and unit scale, (0, 0, 1) lands at
    // about (-1, 0, 0).
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            yx[r][c] = ry[r][0] * rx[0][c] + ry[r][1] * rx[1][c] + ry[r][2] * rx[2][c];
    double const scale[3] = {sx, sy, sz};
    for (int r = 0; r < 3; ++r) {
        // Scaling column c multiplies the point's own coordinate c, so the stretch happens before
        // any rotation.
        for (int c = 0; c < 3; ++c)
            m[r][c] = (yx[r][0] * rz[0][c] + yx[r][1] * rz[1][c] + yx[r][2] * rz[2][c]) * scale[c];
        m[r][3] = 0.0;
    }
    m[3][0] = m[3][1] = m[3][2] = 0.0;
    m[3][3] = 1.0;
}

// The shift is added after rotation and scale, so neither affects it.
void cMatrixXYZ::Move(cPoint3D const& d)
{
    m[0][3] += d.x;
    m[1][3] += d.y;
    m[2][3] += d.z;
}

cPoint3D cMatrixXYZ::Apply(cPoint3D const& p) const
{
    return cPoint3D(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                    m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                    m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]);
}

void cMatrixXYZ::Apply(cPoint3D const* in, cPoint3D* out, int n) const
{
    for (int i = 0; i < n; ++i) {
        // The result is complete before it is stored, which lets a point be overwritten in place.
        cPoint3D const q = Apply(in[i]);
        out[i] = q;
    }
}

void cMatrixXYZ::Apply(cArray<cPoint3D> const& in, cArray<cPoint3D>& out) const
{
    cArray<cPoint3D> result; // in may be out
    for (int i = 0; i < in.Count(); ++i)
        result.Append(Apply(in[i]));
    out = result;
}
