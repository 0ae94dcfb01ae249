// A keyed series of values over time: key times and values, index-aligned, in the order
// they were added (the key search expects ascending times). Exists for cQuaternion only.
#pragma once

#include "core/array.h"
#include "core/quaternion.h"

template <class T>
class cInterpolation;

template <>
class cInterpolation<cQuaternion> {
public:
    cInterpolation() = default;
    virtual ~cInterpolation() = default;

    virtual void AddPoint(double t, const cQuaternion& q);
    // Inserts before position index (0 to Count()).
    virtual void InsertPoint(double t, const cQuaternion& q, int index);
    // Removes the key at index (0 to Count() - 1).
    virtual void RemovePoint(int index);
    // Spaces the key times evenly from 0 to 1 (a single key gets 0).
    virtual void UniformTimeSpline();
    virtual cQuaternion Interpolation(double t) = 0;
    virtual int Count() const;
    // Empties the series, keeping the storage.
    virtual void Clear();

    // -1 before the first key, Count() at or after the last, else the index i of the
    // segment with time i <= t < time i+1 (0 when there is none or a single key).
    int Search(double t) const;

    double Time(int index) const { return mTimes[index]; }
    const cQuaternion& Rotation(int index) const { return mRotations[index]; }

protected:
    cArray<double> mTimes;
    cArray<cQuaternion> mRotations;
};
