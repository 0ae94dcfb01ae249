/*
 * Blends the two keys around a time along the arc between them, with a spin list that every edit
 * changes in step with the base class's arrays.
 */
#include "core/intern/islerp.h"

#include <cmath>

void cISlerp::AddPoint(double t, const cQuaternion& q)
{
    cInterpolation<cQuaternion>::AddPoint(t, q);
    mSpins.Append(0);
}

void cISlerp::InsertPoint(double t, const cQuaternion& q, int index)
{
    cInterpolation<cQuaternion>::InsertPoint(t, q, index);
    mSpins.Insert(index, 0);
}

void cISlerp::RemovePoint(int index)
{
    cInterpolation<cQuaternion>::RemovePoint(index);
    mSpins.Remove(index);
}

void cISlerp::Clear()
{
    cInterpolation<cQuaternion>::Clear();
    mSpins = cArray<int>();
}

cQuaternion cISlerp::Interpolation(double t)
{
    const int n = mRotations.Count();
    if (n == 0)
        return cQuaternion();
    const int i = Search(t);
    if (i < 0)
        return mRotations[0];
    if (i >= n)
        return mRotations[n - 1];

    const double u = (t - mTimes[i]) / (mTimes[i + 1] - mTimes[i]);
    const cQuaternion& q0 = mRotations[i];
    const cQuaternion& q1 = mRotations[i + 1];
    double d = q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w;
    // q and -q are the same rotation; negating one weight at the end takes the shorter way.
    const bool flip = d < 0.0;
    if (flip)
        d = -d;

    double w0, w1;
    // Nearly equal keys would divide by a sine near 0; this also keeps a d rounded above 1 from
    // acos.
    if (1.0 - d < 1e-10) {
        w0 = 1.0 - u;
        w1 = u;
    } else {
        const double theta = std::acos(d);
        // At u = 1 the weights become 0 and 1 or -1, so any whole spin still ends on the second
        // key's rotation.
        const double phi = theta + mSpins[i] * 3.141592653589793;
        const double s = std::sin(theta);
        w0 = std::sin(theta - u * phi) / s;
        w1 = std::sin(u * phi) / s;
    }
    if (flip)
        w1 = -w1;
    return cQuaternion(w0 * q0.x + w1 * q1.x, w0 * q0.y + w1 * q1.y, w0 * q0.z + w1 * q1.z,
                       w0 * q0.w + w1 * q1.w);
}
