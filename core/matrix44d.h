// A 4x4 matrix of doubles in row order, with the kind it was made as.
// Points are homogeneous column vectors on its right; translations are in the last column.
#pragma once

#include "core/point3h.h"

class cMatrix44d {
public:
    enum eType : int {
        eGeneral = 0,
        eIdentity = 1,
        eRotationX = 2,
        eRotationY = 3,
        eRotationZ = 4,
        eUniformScale = 5,
        eTranslation = 6,
        eScale = 7,
        ePerspective = 8,
        eRotationAxis = 9,
    };

    // The identity.
    cMatrix44d();
    // The identity, carrying the kind given.
    explicit cMatrix44d(eType kind);
    // eRotationX/Y/Z (v the angle) or eUniformScale (v the factor); else the identity.
    cMatrix44d(eType kind, double v);
    // eTranslation (offsets) or eScale (factors); else the identity.
    cMatrix44d(eType kind, double a, double b, double c);
    // ePerspective (fovy, aspect, near, far) or eRotationAxis (angle, axis x, y, z);
    // any other kind gives the zero matrix.
    cMatrix44d(eType kind, double a, double b, double c, double d);
    cMatrix44d(double m00, double m01, double m02, double m03,
               double m10, double m11, double m12, double m13,
               double m20, double m21, double m22, double m23,
               double m30, double m31, double m32, double m33, eType kind);

    eType mKind;
    double m[4][4];

private:
    void SetIdentity();
};

// The product a*b (b acts first on a point); its kind is eGeneral.
cMatrix44d operator*(const cMatrix44d& a, const cMatrix44d& b);
// m*p, without dividing by w.
cPoint3H operator*(const cMatrix44d& m, const cPoint3H& p);
