/*
 * Builds 4x4 transforms from a kind and its parameters, and multiplies them with each other or
 * with homogeneous points. Most constructors begin with the identity and overwrite just the
 * entries their kind needs, while the four-number one begins with zeros. The kind is a label set
 * at construction: the products work from the entries alone and never consult it.
 */
#include "core/matrix44d.h"

#include <cmath>

void cMatrix44d::SetIdentity()
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = i == j ? 1.0 : 0.0;
}

cMatrix44d::cMatrix44d() : mKind(eIdentity)
{
    SetIdentity();
}

cMatrix44d::cMatrix44d(eType kind) : mKind(kind)
{
    SetIdentity();
}

// v is in radians for the rotations. A positive angle about z turns x towards y: at a quarter turn
// (1, 0, 0) goes to (0, 1, 0).
cMatrix44d::cMatrix44d(eType kind, double v) : mKind(kind)
{
    SetIdentity();
    const double c = std::cos(v);
    const double s = std::sin(v);
    switch (kind) {
    case eRotationX:
        m[1][1] = c; m[1][2] = -s;
        m[2][1] = s; m[2][2] = c;
        break;
    case eRotationY:
        m[0][0] = c;  m[0][2] = s;
        m[2][0] = -s; m[2][2] = c;
        break;
    case eRotationZ:
        m[0][0] = c; m[0][1] = -s;
        m[1][0] = s; m[1][1] = c;
        break;
    case eUniformScale:
        // m[3][3] stays 1, so w is not scaled along with x, y and z.
        m[0][0] = m[1][1] = m[2][2] = v;
        break;
    default:
        break;
    }
}

cMatrix44d::cMatrix44d(eType kind, double a, double b, double c) : mKind(kind)
{
    SetIdentity();
    if (kind == eTranslation) {
        m[0][3] = a;
        m[1][3] = b;
        m[2][3] = c;
    } else if (kind == eScale) {
        m[0][0] = a;
        m[1][1] = b;
        m[2][2] = c;
    }
}

// All sixteen entries are cleared first because a perspective matrix needs 0 in m[3][3]; the
// rotation has to put its 1 back there itself.
cMatrix44d::cMatrix44d(eType kind, double a, double b, double c, double d) : mKind(kind)
{
    for (auto& row : m)
        for (double& e : row)
            e = 0.0;
    if (kind == ePerspective) {
        // The cotangent of half the vertical angle, so a must not be 0; b divides it, so that a
        // wider view shrinks x.
        const double f = std::cos(a / 2.0) / std::sin(a / 2.0);
        m[0][0] = f / b;
        m[1][1] = f;
        // Maps z = -c to depth -1 and z = -d to +1 after division by w. With c = 1 and d = 3 the
        // entries are -2 and -3: z = -3 gives 6 - 3 = 3, and w = 3 makes it 1. c and d must
        // differ.
        m[2][2] = (c + d) / (c - d);
        m[2][3] = 2.0 * c * d / (c - d);
        // Makes w equal to -z, so the later division by w shrinks distant points.
        m[3][2] = -1.0;
    } else if (kind == eRotationAxis) {
        // The axis may have any length except 0, since it is divided by that length here.
        const double len = std::sqrt(b * b + c * c + d * d);
        const double x = b / len, y = c / len, z = d / len;
        const double co = std::cos(a), s = std::sin(a), t = 1.0 - co;
        m[0][0] = x * x * t + co;
        m[0][1] = x * y * t - z * s;
        m[0][2] = x * z * t + y * s;
        m[1][0] = x * y * t + z * s;
        m[1][1] = y * y * t + co;
        m[1][2] = y * z * t - x * s;
        m[2][0] = x * z * t - y * s;
        m[2][1] = y * z * t + x * s;
        m[2][2] = z * z * t + co;
        m[3][3] = 1.0;
    }
}

cMatrix44d::cMatrix44d(double m00, double m01, double m02, double m03,
                       double m10, double m11, double m12, double m13,
                       double m20, double m21, double m22, double m23,
                       double m30, double m31, double m32, double m33, eType kind)
    : mKind(kind),
      m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
{
}

cMatrix44d operator*(const cMatrix44d& a, const cMatrix44d& b)
{
    // The sums go into a separate matrix, so a and b may be the same object. Even the product of
    // two identities is labelled eGeneral.
    cMatrix44d r(cMatrix44d::eGeneral);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

cPoint3H operator*(const cMatrix44d& m, const cPoint3H& p)
{
    const double v[4] = {p.x, p.y, p.z, p.w};
    double r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = m.m[i][0] * v[0] + m.m[i][1] * v[1] + m.m[i][2] * v[2] + m.m[i][3] * v[3];
    return cPoint3H(r[0], r[1], r[2], r[3]);
}
