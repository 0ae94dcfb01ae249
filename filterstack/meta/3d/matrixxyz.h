// A 4x4 matrix built from heading (about y), pitch (about x) and bank (about z)
// in radians and three scale factors, with a movable translation; it transforms
// points without projection.
#pragma once

#include "core/array.h"
#include "core/point3d.h"

class cMatrixXYZ {
public:
    // m = Ry(-h) * Rx(-p) * Rz(-b) * diag(sx, sy, sz, 1).
    cMatrixXYZ(double h, double p, double b, double sx, double sy, double sz);

    // Adds d to the translation.
    void Move(cPoint3D const& d);
    cPoint3D Apply(cPoint3D const& p) const;
    // out[i] = Apply(in[i]); in and out may be the same run.
    void Apply(cPoint3D const* in, cPoint3D* out, int n) const;
    // out becomes the transformed points of in, in order.
    void Apply(cArray<cPoint3D> const& in, cArray<cPoint3D>& out) const;
    // Stored only.
    void Pers(double factor) { mPers = factor; }

    double m[4][4];

private:
    double mPers = 1.0;
};
