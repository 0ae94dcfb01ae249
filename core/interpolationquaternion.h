// Rotation keys over time with the interpolator of a chosen kind, which it owns.
#pragma once

#include "core/quaternion.h"

template <class T>
class cInterpolation;

enum eInterpolation : int {
    eSlerp = 0,
    eNoInterpolator = 1,  // makes no interpolator; every other value makes a slerp
};

class cInterpolationQuaternion {
public:
    explicit cInterpolationQuaternion(eInterpolation kind);
    ~cInterpolationQuaternion();
    cInterpolationQuaternion(const cInterpolationQuaternion&) = delete;
    cInterpolationQuaternion& operator=(const cInterpolationQuaternion&) = delete;

    // Adds a key; spin is the number of extra half-turns of the segment it starts.
    // Does nothing without an interpolator.
    void AddPoint(double t, const cQuaternion& q, int spin);
    // The rotation at t; the identity without an interpolator.
    cQuaternion Interpolation(double t);

    eInterpolation Kind() const { return mKind; }
    cInterpolation<cQuaternion>* Interpolator() const { return mInterpolator; }

private:
    eInterpolation mKind;
    cInterpolation<cQuaternion>* mInterpolator;
};
