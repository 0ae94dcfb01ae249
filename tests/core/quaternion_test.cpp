/*
 * Checks the interpolation between rotation keys, both through cInterpolationQuaternion and on the
 * cISlerp it holds. A key is a time, a quaternion and a spin, where the spin of a segment's first
 * key adds half turns to the way to the next key. Interpolation finds the segment for a time,
 * follows the arc there, and holds the end keys outside their range. Expected values are mostly
 * turns about one axis, so they can be worked out from angles alone.
 */
#include "core/interpolationquaternion.h"
#include "core/intern/islerp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The constructor takes x, y, z, w, and a unit quaternion holds half the angle: a turn of kPi / 2
// gives z = w = 0.7071.
cQuaternion AboutZ(double angle)
{
    return cQuaternion(0, 0, std::sin(angle / 2), std::cos(angle / 2));
}

// Signs count here: q and -q are the same rotation but do not compare equal. A tol of 0.0 asks for
// the key itself, with no rounding from a calculation.
void ExpectQuat(const cQuaternion& q, const cQuaternion& want, double tol = 1e-12)
{
    EXPECT_NEAR(q.x, want.x, tol);
    EXPECT_NEAR(q.y, want.y, tol);
    EXPECT_NEAR(q.z, want.z, tol);
    EXPECT_NEAR(q.w, want.w, tol);
}

double Dot(const cQuaternion& a, const cQuaternion& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

} // namespace

TEST(Quaternion, KeysHeldOutsideTheirRange)
{
    const cQuaternion q0 = AboutZ(0.3), q1 = AboutZ(1.1);

    cInterpolationQuaternion one(eSlerp);
    one.AddPoint(2.0, q0, 0);
    for (double t : {-5.0, 2.0, 9.0})
        ExpectQuat(one.Interpolation(t), q0, 0.0);

    cInterpolationQuaternion two(eSlerp);
    two.AddPoint(1.0, q0, 0);
    two.AddPoint(3.0, q1, 0);
    ExpectQuat(two.Interpolation(0.5), q0, 0.0);
    ExpectQuat(two.Interpolation(3.0), q1, 0.0);
    ExpectQuat(two.Interpolation(7.0), q1, 0.0);
    // The first key's own time already belongs to the first segment and may be calculated, hence
    // the tolerance; the last key's time counts as past the end and gives the key exactly.
    ExpectQuat(two.Interpolation(1.0), q0);
}

TEST(Quaternion, ShortestArcAndOppositeSigns)
{
    cInterpolationQuaternion s(eSlerp);
    s.AddPoint(0, AboutZ(0), 0);
    s.AddPoint(1, AboutZ(kPi / 2), 0);
    const cQuaternion mid = s.Interpolation(0.5);
    ExpectQuat(mid, AboutZ(kPi / 4));
    EXPECT_NEAR(std::sqrt(Dot(mid, mid)), 1.0, 1e-12);
    ExpectQuat(s.Interpolation(0.25), AboutZ(kPi / 8));

    // q and -q are the same rotation: every t gives q.
    const cQuaternion q = AboutZ(0.7);
    cInterpolationQuaternion same(eSlerp);
    same.AddPoint(0, q, 0);
    same.AddPoint(1, cQuaternion(-q.x, -q.y, -q.z, -q.w), 0);
    // Once the sign is evened out the arc has length zero. The usual formula divides by its sine,
    // and a resulting NaN would fail the comparison.
    for (double t : {0.0, 0.3, 0.5, 0.99})
        ExpectQuat(same.Interpolation(t), q);

    // Keys on opposite hemispheres take the short way round: 350 degrees apart as stored
    // quaternions, 10 degrees apart as rotations.
    cInterpolationQuaternion wrap(eSlerp);
    wrap.AddPoint(0, AboutZ(0), 0);
    // Half of 350 degrees is 175, so w is about -0.996 and the dot product with the first key is
    // negative. Negating this key gives a turn of -10 degrees, whose middle is -5.
    const cQuaternion far = AboutZ(2 * kPi - 10 * kPi / 180);
    wrap.AddPoint(1, far, 0);
    const cQuaternion half = wrap.Interpolation(0.5);
    ExpectQuat(half, AboutZ(-5 * kPi / 180));
}

TEST(Quaternion, ExtraHalfTurn)
{
    const cQuaternion q0 = AboutZ(0), q1 = AboutZ(kPi / 2);
    const double theta = kPi / 4;  // quaternion angle between the keys
    cInterpolationQuaternion s(eSlerp);
    s.AddPoint(0, q0, 1);
    s.AddPoint(1, q1, 0);

    const cQuaternion mid = s.Interpolation(0.5);
    // The spin of 1 adds kPi to the quaternion angle over the whole segment, so half of it at the
    // middle: 22.5 + 90 = 112.5 degrees from q0.
    EXPECT_NEAR(Dot(mid, q0), std::cos(theta / 2 + kPi / 2), 1e-12);
    EXPECT_NEAR(std::sqrt(Dot(mid, mid)), 1.0, 1e-12);

    const cQuaternion nearEnd = s.Interpolation(1 - 1e-9);
    // Just before the end the added kPi is almost complete, which turns q1 into -q1. At t = 1 the
    // held key returns with its stored sign, a jump in the numbers but not in the rotation.
    ExpectQuat(nearEnd, cQuaternion(-q1.x, -q1.y, -q1.z, -q1.w), 1e-8);
    ExpectQuat(s.Interpolation(1.0), q1, 0.0);
}

TEST(Quaternion, KeyListOperations)
{
    cISlerp s;
    s.AddPoint(3, AboutZ(0.1));
    s.AddPoint(7, AboutZ(0.2));
    s.AddPoint(20, AboutZ(0.3));
    EXPECT_EQ(s.Search(2), -1);
    EXPECT_EQ(s.Search(3), 0);
    EXPECT_EQ(s.Search(7), 1);
    EXPECT_EQ(s.Search(19.9), 1);
    // From the last key's time on, Search returns the number of keys and not the last index;
    // before the first key it returns -1.
    EXPECT_EQ(s.Search(20), 3);

    s.UniformTimeSpline();
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Time(0), 0.0);
    // Times are spread by index, not by their old distances: 3, 7 and 20 become 0, 0.5 and 1.
    EXPECT_EQ(s.Time(1), 0.5);
    EXPECT_EQ(s.Time(2), 1.0);

    s.InsertPoint(-1, AboutZ(0.05), 0);
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Time(0), -1.0);
    EXPECT_EQ(s.Time(1), 0.0);
    EXPECT_EQ(s.Rotation(0).z, AboutZ(0.05).z);
    // Spins are counted apart from the keys, so inserting and removing must change both lists
    // together.
    EXPECT_EQ(s.SpinCount(), 4);

    s.RemovePoint(3);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Time(2), 0.5);
    EXPECT_EQ(s.SpinCount(), 3);

    // Times out of order: the first segment that holds t.
    cISlerp unordered;
    unordered.AddPoint(0, AboutZ(0));
    unordered.AddPoint(5, AboutZ(0));
    unordered.AddPoint(2, AboutZ(0));
    unordered.AddPoint(9, AboutZ(0));
    // 6 lies outside 0 to 5 and outside 5 to 2, so the segment from 2 to 9 at index 2 is the first
    // to hold it.
    EXPECT_EQ(unordered.Search(6), 2);
    EXPECT_EQ(unordered.Search(1), 0);

    cISlerp single;
    single.AddPoint(4, AboutZ(1));
    // Dividing the index by the number of segments would be 0 / 0 for a single key; its time must
    // become 0.
    single.UniformTimeSpline();
    EXPECT_EQ(single.Time(0), 0.0);
}

TEST(Quaternion, ClearThenAddAgain)
{
    cInterpolationQuaternion s(eSlerp);
    s.AddPoint(0, AboutZ(0), 1);
    s.AddPoint(1, AboutZ(kPi / 2), 0);
    cISlerp* slerp = static_cast<cISlerp*>(s.Interpolator());
    slerp->Clear();
    EXPECT_EQ(slerp->Count(), 0);
    EXPECT_EQ(slerp->SpinCount(), 0);
    EXPECT_EQ(slerp->SpinCapacity(), 0);

    s.AddPoint(0, AboutZ(0), 0);
    s.AddPoint(1, AboutZ(kPi / 2), 0);
    EXPECT_EQ(slerp->SpinCount(), 2);
    // The first key had spin 1 before Clear. Had that survived, the middle below would be half a
    // turn further on.
    EXPECT_EQ(slerp->Spin(0), 0);
    ExpectQuat(s.Interpolation(0.5), AboutZ(kPi / 4));
}

TEST(Quaternion, KindsAndUnguardedUses)
{
    cInterpolationQuaternion other(static_cast<eInterpolation>(7));
    EXPECT_NE(dynamic_cast<cISlerp*>(other.Interpolator()), nullptr);

    // No interpolator: adding and asking neither crash nor invent keys.
    cInterpolationQuaternion none(eNoInterpolator);
    EXPECT_EQ(none.Interpolator(), nullptr);
    none.AddPoint(0, AboutZ(1), 0);
    ExpectQuat(none.Interpolation(0.5), cQuaternion(), 0.0);

    // An empty series gives the identity.
    cISlerp empty;
    ExpectQuat(empty.Interpolation(0.5), cQuaternion(), 0.0);

    // Keys added straight to the interpolator get spin 0 (shortest arc).
    cISlerp direct;
    direct.AddPoint(0, AboutZ(0));
    direct.AddPoint(1, AboutZ(kPi / 2));
    ExpectQuat(direct.Interpolation(0.5), AboutZ(kPi / 4));
}
