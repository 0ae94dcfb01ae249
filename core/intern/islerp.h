// Spherical linear interpolation between unit quaternion keys, with a number of extra
// half-turns per segment (the spin of the key that starts it; 0 takes the shortest arc).
#pragma once

#include "core/intern/interpolation.h"

class cISlerp : public cInterpolation<cQuaternion> {
public:
    cISlerp() = default;
    ~cISlerp() override = default;

    // New keys get spin 0; the spins stay aligned with the keys.
    void AddPoint(double t, const cQuaternion& q) override;
    void InsertPoint(double t, const cQuaternion& q, int index) override;
    void RemovePoint(int index) override;
    // The rotation at t: held before the first and from the last key on; the identity
    // for an empty series. Not normalised.
    cQuaternion Interpolation(double t) override;
    // Empties the series and frees the spin list.
    void Clear() override;

    void SetSpin(int index, int spin) { mSpins[index] = spin; }
    int Spin(int index) const { return mSpins[index]; }
    int SpinCount() const { return mSpins.Count(); }
    int SpinCapacity() const { return mSpins.Capacity(); }

private:
    cArray<int> mSpins;
};
