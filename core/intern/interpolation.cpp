/*
 * Keeps key times and rotations in two parallel arrays, changed together so that one index names
 * one key, and finds the segment a time falls in.
 */
#include "core/intern/interpolation.h"

void cInterpolation<cQuaternion>::AddPoint(double t, const cQuaternion& q)
{
    mTimes.Append(t);
    mRotations.Append(q);
}

void cInterpolation<cQuaternion>::InsertPoint(double t, const cQuaternion& q, int index)
{
    mTimes.Insert(index, t);
    mRotations.Insert(index, q);
}

void cInterpolation<cQuaternion>::RemovePoint(int index)
{
    mTimes.Remove(index);
    mRotations.Remove(index);
}

void cInterpolation<cQuaternion>::UniformTimeSpline()
{
    const int n = mTimes.Count();
    // A single key would divide 0 by 0 below; five keys get 0, 0.25, 0.5, 0.75 and 1.
    if (n == 1) {
        mTimes[0] = 0.0;
        return;
    }
    for (int i = 0; i < n; ++i)
        mTimes[i] = static_cast<double>(i) / (n - 1);
}

int cInterpolation<cQuaternion>::Count() const
{
    return mTimes.Count();
}

void cInterpolation<cQuaternion>::Clear()
{
    mTimes.Remove(0, mTimes.Count());
    mRotations.Remove(0, mRotations.Count());
}

int cInterpolation<cQuaternion>::Search(double t) const
{
    const int n = mTimes.Count();
    if (n == 0 || t < mTimes[0])
        return -1;
    if (t >= mTimes[n - 1])
        return n;
    if (n - 1 < 1)
        return 0;
    // The strict upper bound skips segments of no length: times 0, 1, 1, 2 with t = 1 give 2.
    for (int i = 0; i <= n - 2; ++i)
        if (mTimes[i] <= t && t < mTimes[i + 1])
            return i;
    return 0;
}
