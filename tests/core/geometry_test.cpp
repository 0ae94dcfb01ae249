/*
 * Checks the 2D and 3D point, line, context and 4x4 matrix code against results worked out by
 * hand. The tests share two helpers, one for points and one for matrices, and pass no state to
 * each other. Exact comparisons are used where values are copied or come from small whole numbers,
 * tolerances where sines, cosines or divisions round. Several tests also fix what degenerate or
 * mismatched input gives, so a change there shows up as a failure.
 */
#include "core/intern/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using nGeometry::cContext2D;
using nGeometry::cMatrix33;

namespace {

constexpr double kPi = std::numbers::pi;

// Passing 0.0 as the tolerance asks for equal values, since EXPECT_NEAR then accepts no
// difference. A NaN coordinate fails at any tolerance.
void ExpectPoint(const cPoint2D& p, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

void ExpectMatrix(const cMatrix44d& m, const double (&want)[16], double tol = 0.0)
{
    for (int i = 0; i < 16; ++i) {
        if (tol == 0.0)
            EXPECT_EQ(m.m[i / 4][i % 4], want[i]) << "entry " << i / 4 << "," << i % 4;
        else
            EXPECT_NEAR(m.m[i / 4][i % 4], want[i], tol) << "entry " << i / 4 << "," << i % 4;
    }
}

} // namespace

TEST(Geometry, PointDistancesAndCross)
{
    EXPECT_DOUBLE_EQ(cPoint2D::Distance({1, 2}, {4, 6}), 5.0);
    EXPECT_DOUBLE_EQ(cPoint2D(-3, 4).Norm(), 5.0);
    // The differences are 2, 3 and 6, and 4 + 9 + 36 = 49, whose root is 7.
    EXPECT_DOUBLE_EQ(Distance(cPoint3D(1, 2, 3), cPoint3D(3, 5, 9)), 7.0);

    // x cross y giving +z fixes the right-handed sense; swapped operands would give -1.
    const cPoint3D z = Cross(cPoint3D(1, 0, 0), cPoint3D(0, 1, 0));
    EXPECT_EQ(z.x, 0.0);
    EXPECT_EQ(z.y, 0.0);
    EXPECT_EQ(z.z, 1.0);
    // Worked out: 3*7 - 4*6 = -3, 4*5 - 2*7 = 6, 2*6 - 3*5 = -3.
    const cPoint3D c = Cross(cPoint3D(2, 3, 4), cPoint3D(5, 6, 7));
    EXPECT_EQ(c.x, -3.0);
    EXPECT_EQ(c.y, 6.0);
    EXPECT_EQ(c.z, -3.0);

    const cPoint3H h(cPoint3D(1, 2, 3));
    EXPECT_EQ(h.w, 1.0);
    EXPECT_EQ(h.z, 3.0);
}

TEST(Geometry, LineFromTwoPointsIsNormalisedAndSigned)
{
    // Direction +x: the normal points up (+y), so a point above is at positive distance.
    const cLine2D l({0, 1}, {5, 1});
    EXPECT_DOUBLE_EQ(l.a, 0.0);
    EXPECT_DOUBLE_EQ(l.b, 1.0);
    EXPECT_DOUBLE_EQ(l.c, -1.0);
    // The point (2, 4) put into the line equation gives 0*2 + 1*4 - 1 = 3, a true distance because
    // (a, b) has length 1.
    EXPECT_DOUBLE_EQ(l.a * 2 + l.b * 4 + l.c, 3.0);

    const cLine2D d({0, 0}, {3, 4});
    EXPECT_DOUBLE_EQ(std::hypot(d.a, d.b), 1.0);
    // (4, -3) is at a right angle to the direction (3, 4), as 3*4 - 4*3 = 0, so its foot is the
    // origin. The next point lies on the line and is its own foot.
    ExpectPoint(d.Nearest({4, -3}), 0, 0);
    ExpectPoint(d.Nearest({3, 4}), 3, 4);
}

TEST(Geometry, LineFromEqualPointsHoldsEveryPoint)
{
    // Two equal points give no direction to normalise. With a, b and c all zero the line equation
    // holds everywhere, so Nearest returns its argument unchanged.
    const cLine2D l({2, 3}, {2, 3});
    EXPECT_EQ(l.a, 0.0);
    EXPECT_EQ(l.b, 0.0);
    EXPECT_EQ(l.c, 0.0);
    ExpectPoint(l.Nearest({7, -1}), 7, -1, 0.0);

    // Degenerate segment: p itself within 5e-7 of the point, else the end point.
    const cPoint2D near = cLine2D::NearestToSegment({2, 3}, {2, 3}, {2 + 4e-7, 3});
    EXPECT_EQ(near.x, 2 + 4e-7);
    // 6e-7 is just over the limit, so the result snaps to the end point exactly.
    const cPoint2D far = cLine2D::NearestToSegment({2, 3}, {2, 3}, {2 + 6e-7, 3});
    ExpectPoint(far, 2, 3, 0.0);
}

TEST(Geometry, NearestToSegment)
{
    // The segment lies on the x axis, so the foot of a point is its x with y = 0, and clamping x
    // to 0..10 gives the wanted result.
    const cPoint2D p1(0, 0), p2(10, 0);
    struct Case {
        cPoint2D p;
        cPoint2D want;
    } cases[] = {
        {{5, 7}, {5, 0}},    // level with the middle: the foot
        {{15, 3}, {10, 0}},  // beyond p2: exactly p2
        {{-4, -2}, {0, 0}},  // before p1: exactly p1
        {{10, 5}, {10, 0}},  // above the end: the foot, which is the end
    };
    for (const Case& c : cases) {
        const cPoint2D r = cLine2D::NearestToSegment(p1, p2, c.p);
        EXPECT_EQ(r.x, c.want.x) << c.p.x << "," << c.p.y;
        EXPECT_EQ(r.y, c.want.y) << c.p.x << "," << c.p.y;
    }
}

TEST(Geometry, ParallelIgnoresDirectionAndOffset)
{
    const cLine2D l({0, 0}, {1, 1});
    EXPECT_TRUE(cLine2D::Parallel(l, cLine2D({1, 1}, {0, 0})));  // reversed
    EXPECT_TRUE(cLine2D::Parallel(l, cLine2D({0, 5}, {3, 8})));  // shifted
    EXPECT_FALSE(cLine2D::Parallel(l, cLine2D({0, 0}, {1, -1}))); // right angle
    // The slopes 1 and 1.001 differ by an angle of about 0.0005 radians, which the parallel test
    // must still tell apart.
    EXPECT_FALSE(cLine2D::Parallel(l, cLine2D({0, 0}, {1, 1.001})));
}

TEST(Geometry, Intersection)
{
    const cLine2D h({0, 2}, {1, 2});
    const cLine2D v({3, 0}, {3, 1});
    cPoint2D out;
    EXPECT_TRUE(cLine2D::Intersection(h, v, &out));
    ExpectPoint(out, 3, 2);
    cPoint2D fast;
    EXPECT_TRUE(cLine2D::FastIntersection(h, v, &fast));
    ExpectPoint(fast, 3, 2);

    // The lines are y = x/2 and x + y = 3, which meet at (2, 1). Neither is parallel to an axis,
    // so all the coefficients a and b take part.
    const cLine2D a({0, 0}, {2, 1});
    const cLine2D b({0, 3}, {3, 0});
    EXPECT_TRUE(cLine2D::Intersection(a, b, &out));
    ExpectPoint(out, 2, 1);
}

TEST(Geometry, IntersectionOfParallelLines)
{
    const cLine2D a({0, 0}, {1, 0});
    const cLine2D b({0, 1}, {1, 1});
    // The odd start values show that a refused intersection leaves the output untouched.
    cPoint2D out(-7, -8);
    EXPECT_FALSE(cLine2D::Intersection(a, b, &out));
    EXPECT_EQ(out.x, -7.0);
    EXPECT_EQ(out.y, -8.0);

    // The fast form reports true for parallel lines too, and at least one coordinate comes out
    // infinite or NaN. Its return value therefore does not tell a caller that the lines meet.
    EXPECT_TRUE(cLine2D::FastIntersection(a, b, &out));
    EXPECT_FALSE(std::isfinite(out.x) && std::isfinite(out.y));
}

TEST(Geometry, ContextMultipliesOnTheRight)
{
    // The call made last acts on the point first: (1, 0) turns to (0, 1), then moves to (10, 1).
    // In the opposite order below, it moves to (11, 0) and then turns to (0, 11).
    cContext2D c;
    c.Translate(10, 0);
    c.Rotate(kPi / 2);
    ExpectPoint(c.Apply({1, 0}), 10, 1);

    c.LoadIdentity();
    c.Rotate(kPi / 2);
    c.Translate(10, 0);
    ExpectPoint(c.Apply({1, 0}), 0, 11);

    c.LoadIdentity();
    c.Scale(2, 3);
    // The offsets 5 and 7 sit in the third column. The point (1, 1) moves to (6, 8) and is then
    // scaled to (12, 24).
    c.MultMatrix(cMatrix33(1, 0, 5, 0, 1, 7, 0, 0, 1));
    ExpectPoint(c.Apply({1, 1}), 12, 24, 0.0);
}

TEST(Geometry, ContextCopyIsDeepAndHasItsCursorPage)
{
    cContext2D src;
    EXPECT_EQ(src.Depth(), 0);
    EXPECT_EQ(src.PageSize(), 32);
    EXPECT_EQ(src.PageCapacity(), 16);
    // A fresh context has no page and no cursor yet, though its sizes are already set. Its copy,
    // made below, does have page 0.
    EXPECT_EQ(src.Cursor(), nullptr);
    EXPECT_EQ(src.Page(0), nullptr);

    src.Translate(4, 5);
    cContext2D copy(src);
    ASSERT_NE(copy.Page(0), nullptr);
    EXPECT_EQ(copy.Cursor(), copy.Page(0));
    // The source had no page to copy, so the 32 matrices of the new one must be identities.
    for (int k = 0; k < 32; ++k) {
        const cMatrix33& m = copy.Page(0)[k];
        EXPECT_TRUE(m.m00 == 1 && m.m11 == 1 && m.m22 == 1 && m.m01 == 0 && m.m02 == 0 && m.m12 == 0);
    }
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(copy.Page(i), nullptr);
    ExpectPoint(copy.Apply({0, 0}), 4, 5, 0.0);

    // Changing either leaves the other alone.
    copy.Scale(2, 2);
    ExpectPoint(src.Apply({1, 1}), 5, 6, 0.0);
    // The copy scales first and then moves: (1, 1) becomes (2, 2), then (6, 7).
    ExpectPoint(copy.Apply({1, 1}), 6, 7, 0.0);

    // A copy of a copy duplicates the existing page instead of sharing it.
    cContext2D second(copy);
    EXPECT_NE(second.Page(0), copy.Page(0));
    // The cursor must point into the page of its own context; a cursor copied as a bare pointer
    // would still point into the other one's page.
    EXPECT_EQ(second.Cursor(), second.Page(0));

    // Assignment replaces the whole state.
    cContext2D assigned;
    assigned = copy;
    ExpectPoint(assigned.Apply({1, 1}), 6, 7, 0.0);
    EXPECT_NE(assigned.Page(0), copy.Page(0));
}

TEST(Geometry, Matrix44Kinds)
{
    const cMatrix44d id;
    EXPECT_EQ(id.mKind, cMatrix44d::eIdentity);
    ExpectMatrix(id, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

    // The kind is a stored label, not worked out from the entries: here it says scale while the
    // matrix is the identity.
    const cMatrix44d kindOnly(cMatrix44d::eScale);
    EXPECT_EQ(kindOnly.mKind, cMatrix44d::eScale);
    ExpectMatrix(kindOnly, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

    ExpectMatrix(cMatrix44d(cMatrix44d::eTranslation, 1, 2, 3),
                 {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1});
    ExpectMatrix(cMatrix44d(cMatrix44d::eScale, 2, 3, 4),
                 {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1});
    ExpectMatrix(cMatrix44d(cMatrix44d::eUniformScale, 5),
                 {5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 1});

    // Constructors given a kind they do not make.
    const cMatrix44d wrong1(cMatrix44d::eTranslation, 1.5);
    EXPECT_EQ(wrong1.mKind, cMatrix44d::eTranslation);
    ExpectMatrix(wrong1, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    ExpectMatrix(cMatrix44d(cMatrix44d::eRotationX, 1, 2, 3),
                 {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // The constructor with four numbers leaves zeros when the kind is not one it makes, unlike the
    // shorter ones above, which leave the identity.
    const cMatrix44d zero(cMatrix44d::eIdentity, 1, 2, 3, 4);
    EXPECT_EQ(zero.mKind, cMatrix44d::eIdentity);
    ExpectMatrix(zero, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    const cMatrix44d full(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, cMatrix44d::eGeneral);
    ExpectMatrix(full, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
}

TEST(Geometry, Matrix44Rotations)
{
    const double c = std::cos(0.3), s = std::sin(0.3);
    ExpectMatrix(cMatrix44d(cMatrix44d::eRotationX, 0.3), {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1});
    ExpectMatrix(cMatrix44d(cMatrix44d::eRotationY, 0.3), {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1});
    ExpectMatrix(cMatrix44d(cMatrix44d::eRotationZ, 0.3), {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

    // A quarter turn takes +x to +y. cos(pi/2) is not exactly zero in doubles, hence the small
    // tolerance on x and y, while z and w are untouched by the turn.
    const cPoint3H r = cMatrix44d(cMatrix44d::eRotationZ, kPi / 2) * cPoint3H(1, 0, 0, 1);
    EXPECT_NEAR(r.x, 0, 1e-15);
    EXPECT_NEAR(r.y, 1, 1e-15);
    EXPECT_EQ(r.z, 0.0);
    EXPECT_EQ(r.w, 1.0);

    // An axis rotation about each main axis equals the dedicated rotation, whatever the axis length.
    const struct {
        cMatrix44d::eType kind;
        double x, y, z;
    } axes[] = {{cMatrix44d::eRotationX, 2, 0, 0}, {cMatrix44d::eRotationY, 0, 0.5, 0}, {cMatrix44d::eRotationZ, 0, 0, 5}};
    for (const auto& a : axes) {
        // The axis lengths 2, 0.5 and 5 would distort the matrix if the axis were not normalised
        // first.
        const cMatrix44d byAxis(cMatrix44d::eRotationAxis, kPi / 2, a.x, a.y, a.z);
        EXPECT_EQ(byAxis.mKind, cMatrix44d::eRotationAxis);
        const cMatrix44d direct(a.kind, kPi / 2);
        double want[16];
        for (int i = 0; i < 16; ++i)
            want[i] = direct.m[i / 4][i % 4];
        ExpectMatrix(byAxis, want, 1e-15);
    }
}

TEST(Geometry, Matrix44Perspective)
{
    const double fovy = kPi / 3, aspect = 1.5, n = 1, f = 11;
    const cMatrix44d p(cMatrix44d::ePerspective, fovy, aspect, n, f);
    // This is the cotangent of half the view angle. The depth entries are (f + n)/(n - f) = 12/-10
    // = -1.2 and 2fn/(n - f) = 22/-10 = -2.2.
    const double ff = std::cos(fovy / 2) / std::sin(fovy / 2);
    ExpectMatrix(p, {ff / aspect, 0, 0, 0, 0, ff, 0, 0, 0, 0, -1.2, -2.2, 0, 0, -1, 0}, 1e-15);

    // A point on the near plane lands at depth -1 after the divide, one on the far plane at +1.
    const cPoint3H nearP = p * cPoint3H(cPoint3D(0, 0, -n));
    const cPoint3H farP = p * cPoint3H(cPoint3D(0, 0, -f));
    // At z = -1 the depth is 1.2 - 2.2 = -1 with w = 1; at z = -11 it is 13.2 - 2.2 = 11 with w =
    // 11.
    EXPECT_NEAR(nearP.z / nearP.w, -1.0, 1e-15);
    EXPECT_NEAR(farP.z / farP.w, 1.0, 1e-15);
}

TEST(Geometry, Matrix44Products)
{
    const cMatrix44d t(cMatrix44d::eTranslation, 1, 2, 3);
    const cPoint3H moved = t * cPoint3H(0, 0, 0, 1);
    EXPECT_EQ(moved.x, 1.0);
    EXPECT_EQ(moved.y, 2.0);
    EXPECT_EQ(moved.z, 3.0);
    EXPECT_EQ(moved.w, 1.0);
    // With w = 0 the vector is a direction, so the last column adds nothing to it.
    const cPoint3H dir = t * cPoint3H(0, 0, 0, 0);
    EXPECT_EQ(dir.x, 0.0);
    EXPECT_EQ(dir.y, 0.0);
    EXPECT_EQ(dir.z, 0.0);
    EXPECT_EQ(dir.w, 0.0);

    // Right-hand factor acts first: scale then translate.
    const cMatrix44d st = t * cMatrix44d(cMatrix44d::eScale, 2, 2, 2);
    // A product is labelled general, whatever the kinds of its factors here.
    EXPECT_EQ(st.mKind, cMatrix44d::eGeneral);
    const cPoint3H q = st * cPoint3H(1, 1, 1, 1);
    EXPECT_EQ(q.x, 3.0);
    EXPECT_EQ(q.y, 4.0);
    EXPECT_EQ(q.z, 5.0);

    const cMatrix44d a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, cMatrix44d::eGeneral);
    const cMatrix44d b(2, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, cMatrix44d::eGeneral);
    // The first row shows the pattern: 1*2 + 4*1 = 6, then 2, 3 and 1*1 = 1. The factors do not
    // commute, so swapped operands would fail.
    ExpectMatrix(a * b, {6, 2, 3, 1, 18, 6, 7, 5, 30, 10, 11, 9, 42, 14, 15, 13});
}
