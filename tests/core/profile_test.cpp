#include "core/profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/mbstring.h"

// An enumeration whose values are every int (fixed underlying type int): casting
// any number to it is defined.
template <typename E>
constexpr bool kHoldsEveryInt = requires(int i) { E{i}; };

namespace {

std::vector<cPoint2D> Points(const cProfile& p)
{
    std::vector<cPoint2D> out;
    for (int i = 0; i < p.Count(); ++i)
        out.push_back(p.Point(i));
    return out;
}

std::string Text(const cWString& s)
{
    return cMBString(s).Chars();
}

void ExpectPoints(const cProfile& p, const std::vector<cPoint2D>& expected)
{
    ASSERT_EQ(p.Count(), int(expected.size()));
    for (int i = 0; i < p.Count(); ++i) {
        EXPECT_EQ(p.Point(i).x, expected[i].x) << "point " << i;
        EXPECT_EQ(p.Point(i).y, expected[i].y) << "point " << i;
    }
}

TEST(Profile, DefaultCurveEvaluates)
{
    cProfile line(0);
    EXPECT_EQ(Text(line.Name()), "Preset");
    EXPECT_EQ(line.Mode(), cProfile::eLinear);
    EXPECT_EQ(line.Evaluate(0.0), 1.0);
    EXPECT_EQ(line.Evaluate(1.0), 0.0);
    EXPECT_EQ(line.Evaluate(0.5), 32767.0 / 65535.0); // trunc(65535 - 65.535 * 500)
    EXPECT_EQ(line.Evaluate(-3.0), 1.0);
    EXPECT_EQ(line.Evaluate(7.0), 0.0);
    EXPECT_EQ(line.Evaluate(std::nan("")), 1.0);
    EXPECT_NEAR(line.Evaluate(std::nextafter(1.0, 0.0)), 0.0, 1e-12);
    // Between entries 250 (49151) and 251 (49085): a quarter of the way.
    EXPECT_DOUBLE_EQ(line.Evaluate(0.25025), (49151.0 * 0.75 + 49085.0 * 0.25) / 65535.0);

    cProfile named(cWString(L"mine"));
    EXPECT_EQ(Text(named.Name()), "mine");
    ExpectPoints(named, {{0, 0}, {1, 1}});

    // Every change empties the cached table.
    line.FlipY();
    EXPECT_EQ(line.Evaluate(0.0), 0.0);
    line.Point(1, cPoint2D(1.0, 0.5));
    EXPECT_EQ(line.Evaluate(0.0), 32767.0 / 65535.0);
}

TEST(Profile, Presets)
{
    struct Case {
        int preset;
        cProfile::eProfileMode mode;
        std::vector<cPoint2D> points;
    };
    const Case cases[] = {
        {0, cProfile::eLinear, {{0, 0}, {1, 1}}},
        {-4, cProfile::eLinear, {{0, 0}, {1, 1}}},
        {12, cProfile::eLinear, {{0, 0}, {1, 1}}},
        {1, cProfile::eLinear, {{0, 1}, {1, 0}}},
        {2, cProfile::eLinear, {{0, 0}, {0.1, 1}, {0.2, 0}, {0.8, 0}, {0.9, 1}, {1, 0}}},
        {3,
         cProfile::eLinear,
         {{0, 0}, {0.1, 1}, {0.2, 0}, {0.3, 1}, {0.4, 0}, {0.5, 1}, {0.6, 0}, {0.7, 1}, {0.8, 0}, {0.9, 1}, {1, 0}}},
        {4, cProfile::eLinear, {{0, 0}, {0.25, 1}, {0.26, 0}, {0.5, 1}, {0.51, 0}, {0.75, 1}, {0.76, 0}, {1, 1}}},
        {5, cProfile::eLinear, {{0, 0}, {0.25, 1}, {0.5, 0}, {0.75, 1}, {1, 0}}},
        {6, cProfile::eSmooth, {{0, 0}, {0.5, 1}, {1, 0}}},
        {7, cProfile::eSmooth, {{0, 0}, {0.2, 0.25}, {0.3, 0.75}, {0.5, 1}, {0.7, 0.75}, {0.8, 0.25}, {1, 0}}},
        {8, cProfile::eLinear, {{0, 0}, {0.5, 1}, {1, 0}}},
        {9, cProfile::eSmooth, {{0, 0}, {0.25, 0.2}, {0.75, 0.8}, {1, 1}}},
        {10, cProfile::eLinear, {{0, 0}, {1, 1}}},
        {11, cProfile::eLinear, {{0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        cProfile p(c.preset);
        EXPECT_EQ(p.Mode(), c.mode);
        EXPECT_EQ(p.Current(), 0);
        ExpectPoints(p, c.points);
    }
}

TEST(Profile, InsertPoint)
{
    struct Case {
        double x;
        int count;
        int current;
    };
    const Case cases[] = {
        {0.5, 3, 1}, {1.0, 2, 0}, {2.0, 2, 0}, {-0.5, 3, 0}, {0.0, 3, 1}, {std::nan(""), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        cProfile p(0);
        p.InsertPoint(c.x, 0.3);
        EXPECT_EQ(p.Count(), c.count);
        EXPECT_EQ(p.Current(), c.current);
        if (c.count == 3) {
            EXPECT_EQ(p.Point(c.current).x, c.x);
            EXPECT_EQ(p.Point(c.current).y, 0.3);
        }
    }
    // A point with the x of an existing one goes after it.
    cProfile p(0);
    p.InsertPoint(0.5, 0.1);
    p.InsertPoint(0.5, 0.2);
    EXPECT_EQ(p.Current(), 2);
    ExpectPoints(p, {{0, 0}, {0.5, 0.1}, {0.5, 0.2}, {1, 1}});
}

// Many points at once land as they do one by one: after every point of no greater
// x, those at the last point's x or beyond (or not numbers) left out, whatever
// their order; only the current point is the last one added.
TEST(Profile, InsertPointsAsOneByOne)
{
    const double nan = std::nan("");
    std::vector<std::vector<cPoint2D>> cases = {
        {{0.5, 0.1}, {0.25, 0.2}, {0.5, 0.3}, {0.75, 0.4}, {0.25, 0.5}},
        {{-0.5, 0.1}, {0.0, 0.2}, {1.0, 0.3}, {2.0, 0.4}, {nan, 0.5}, {0.0, 0.6}, {-0.5, 0.7}},
        {{1.0, 0.1}, {nan, 0.2}},
        {{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}},
    };
    std::vector<cPoint2D> shuffled;
    for (int i = 0; i < 200; ++i)
        shuffled.push_back({double((i * 37) % 50) / 50.0, double(i) / 200.0});
    cases.push_back(shuffled);
    for (const std::vector<cPoint2D>& points : cases) {
        SCOPED_TRACE(points.size());
        cProfile one(9);
        cProfile many(9);
        for (const cPoint2D& point : points)
            one.InsertPoint(point.x, point.y);
        many.InsertPoints(points.data(), int(points.size()));
        ExpectPoints(many, Points(one));
        const cPoint2D* last = nullptr;
        for (const cPoint2D& point : points)
            if (point.x < 1.0)
                last = &point;
        if (last) {
            EXPECT_EQ(many.Point(many.Current()).x, last->x);
            EXPECT_EQ(many.Point(many.Current()).y, last->y);
        }
    }
}

TEST(Profile, DeleteCurrentPoint)
{
    cProfile p(0);
    p.InsertPoint(0.5, 0.3);
    for (int current : {0, 2, -1, 3, 1000}) {
        p.Current(current);
        p.DeleteCurrentPoint();
        EXPECT_EQ(p.Count(), 3) << current;
    }
    p.Current(1);
    p.DeleteCurrentPoint();
    ExpectPoints(p, {{0, 0}, {1, 1}});
    EXPECT_EQ(p.Current(), 0);

    cProfile q(5);
    q.Current(3);
    q.DeleteCurrentPoint();
    EXPECT_EQ(q.Current(), 2);
    ExpectPoints(q, {{0, 0}, {0.25, 1}, {0.5, 0}, {1, 0}});
}

TEST(Profile, FlipAndReset)
{
    cProfile p(9);
    p.Current(2);
    p.FlipX();
    ExpectPoints(p, {{0, 1}, {0.25, 0.8}, {0.75, 0.2}, {1, 0}});
    EXPECT_EQ(p.Current(), 2);

    cProfile q(10);
    q.FlipY();
    ExpectPoints(q, {{0, 1}, {1, 0}});

    p.Reset();
    ExpectPoints(p, {{0, 0}, {1, 1}});
    EXPECT_EQ(p.Mode(), cProfile::eLinear);
    EXPECT_EQ(p.Current(), 0);
    EXPECT_EQ(Text(p.Name()), "Preset");
}

TEST(Profile, CloneCopiesTheCurveNotTheCache)
{
    cProfile p(7);
    p.Current(4);
    p.Point(0, cPoint2D(0.0, 0.4));
    const double before = p.Evaluate(0.6);
    std::unique_ptr<cProfile> copy(p.Clone());
    ExpectPoints(*copy, Points(p));
    EXPECT_EQ(copy->Mode(), cProfile::eSmooth);
    EXPECT_EQ(copy->Current(), 4);
    EXPECT_EQ(copy->Evaluate(0.6), before);
    p.FlipY();
    EXPECT_EQ(copy->Evaluate(0.6), before);
}

// --- Tables ---------------------------------------------------------------------

std::vector<unsigned short> Table(const cProfile& p, double scale, int maximum, std::size_t size,
                                  unsigned short fill = 0)
{
    std::vector<unsigned short> t(size, fill);
    p.Build(t.data(), scale, maximum);
    return t;
}

TEST(ProfileTable, LinearPiecesRunFromTheRightEnd)
{
    cProfile p(2);
    std::vector<unsigned short> t(256, 7);
    p.BuildLUT(t.data(), 255);
    EXPECT_EQ(t[0], 0);      // x = 1
    EXPECT_EQ(t[25], 65535); // x = 0.9: (1 - 0.9) * 255 truncates to 25
    EXPECT_EQ(t[255], 0);    // x = 0
    EXPECT_EQ(t[12], 31456); // trunc(12 * 65535 / 25)
    for (unsigned short v : t)
        EXPECT_NE(v, 7);

    // The straight line at scale 4 and maximum 100.
    EXPECT_EQ(Table(cProfile(0), 4, 100, 6, 9), (std::vector<unsigned short>{100, 75, 50, 25, 0, 9}));
    // Linear pieces join truncated coordinates: with scale 2.5 the line ends at
    // entry 2, and entry 3 (x = -0.2) is not reached.
    EXPECT_EQ(Table(cProfile(0), 2.5, 10, 5, 9), (std::vector<unsigned short>{10, 5, 0, 9, 9}));
}

TEST(ProfileTable, EntriesNotReachedKeepTheirValues)
{
    cProfile p(0);
    p.Point(1, cPoint2D(0.5, 1.0)); // the curve now ends at x = 0.5
    const std::vector<unsigned short> t = Table(p, 10, 100, 13, 9);
    EXPECT_EQ(t, (std::vector<unsigned short>{9, 9, 9, 9, 9, 100, 80, 60, 40, 20, 0, 9, 9}));

    // Points outside the unit square are clipped to the table, values to 0 .. maximum.
    cProfile q(0);
    q.Point(0, cPoint2D(-1.0, -1.0));
    q.Point(1, cPoint2D(1.5, 3.0));
    EXPECT_EQ(Table(q, 4, 100, 6, 9), (std::vector<unsigned short>{100, 100, 100, 100, 60, 9}));
}

TEST(ProfileTable, SmoothCurveIsFlatAtItsPoints)
{
    cProfile p(6); // (0, 0), (0.5, 1), (1, 0), smooth
    EXPECT_EQ(p.Evaluate(0.5), 1.0);
    EXPECT_EQ(p.Evaluate(0.0), 0.0);
    EXPECT_EQ(p.Evaluate(1.0), 0.0);
    // Half way along a piece the smooth step gives one half.
    EXPECT_NEAR(p.Evaluate(0.25), 0.5, 2.0 / 65535);
    EXPECT_NEAR(p.Evaluate(0.75), 0.5, 2.0 / 65535);
    // Flat near the points: s^2 (3 - 2s) at s = 0.04 is 0.004672.
    EXPECT_NEAR(p.Evaluate(0.02), 0.004672, 2.0 / 65535);
    EXPECT_NEAR(p.Evaluate(0.48), 1.0 - 0.004672, 2.0 / 65535);

    // An inner point's slope is the same on both sides: the curve through
    // (0, 0), (0.5, 0.5), (1, 1) is the straight line in its middle.
    cProfile q(0);
    q.InsertPoint(0.5, 0.5);
    q.Mode(cProfile::eSmooth);
    const double left = q.Evaluate(0.51), middle = q.Evaluate(0.5), right = q.Evaluate(0.49);
    EXPECT_NEAR(middle, 0.5, 2.0 / 65535);
    EXPECT_NEAR((right - middle) - (middle - left), 0.0, 3.0 / 65535);
    EXPECT_NEAR(right - left, 0.0204, 0.0005); // not flat: 1337 steps of 65535 over 0.02

    // Every entry is written: a table filled with 9 keeps none of it.
    for (unsigned short v : Table(cProfile(7), 300, 65535, 301, 9))
        EXPECT_NE(v, 9);
}

TEST(ProfileTable, PolynomialThroughEveryPoint)
{
    cProfile p(8); // (0, 0), (0.5, 1), (1, 0): 1 - p(x) = 4x(1 - x)
    p.Mode(cProfile::ePolynomial);
    EXPECT_EQ(Table(p, 4, 65535, 6, 9), (std::vector<unsigned short>{0, 49151, 65535, 49151, 0, 9}));
    // Every entry 0 .. ceil(scale) is evaluated, truncated and limited: entry 2 is
    // 63.99999999999999, entry 3 (x = -0.2) is below 0.
    EXPECT_EQ(Table(p, 2.5, 100, 5, 9), (std::vector<unsigned short>{0, 96, 63, 0, 9}));
    // Values beyond the maximum are limited.
    cProfile q(8);
    q.InsertPoint(0.25, 1.0);
    q.Mode(cProfile::ePolynomial);
    for (unsigned short v : Table(q, 100, 1000, 101))
        EXPECT_LE(v, 1000);

    // Two points are always joined straight; an unknown mode draws nothing from three.
    cProfile r(0);
    r.Mode(cProfile::eProfileMode(7));
    EXPECT_TRUE(kHoldsEveryInt<cProfile::eProfileMode>);
    EXPECT_EQ(Table(r, 2, 10, 3), (std::vector<unsigned short>{10, 5, 0}));
    r.InsertPoint(0.5, 0.5);
    EXPECT_EQ(Table(r, 2, 10, 3, 9), (std::vector<unsigned short>{9, 9, 9}));
}

TEST(ProfileTable, FloatTable)
{
    cProfile p(0);
    std::vector<float> t(6, -1.0f);
    p.BuildLUT(t.data(), 4);
    EXPECT_EQ(t, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f, -1.0f}));
}

TEST(ProfileTable, DrawInLutClipsIndexesAndValues)
{
    std::vector<unsigned short> t(8, 9);
    cProfileLutTarget target = {t.data(), 5, 100};
    DrawInLut(8, 110, -3, 0, &target); // ends in either order
    EXPECT_EQ(t, (std::vector<unsigned short>{30, 40, 50, 60, 70, 80, 9, 9}));
    DrawInLut(2.2, 10, 2.7, 31, &target); // one entry: the mean of the ends
    EXPECT_EQ(t[2], 20);
    DrawInLut(0, 300, 1, -50, &target);
    EXPECT_EQ(t[0], 100);
    EXPECT_EQ(t[1], 0);

    // Far ends, infinities and values that are not numbers write nothing beyond the table.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    DrawInLut(-1e300, 0, 1e300, 50, &target);
    EXPECT_EQ(t, (std::vector<unsigned short>{25, 25, 25, 25, 25, 25, 9, 9}));
    DrawInLut(-inf, 10, inf, 20, &target);
    DrawInLut(nan, 10, 3, 20, &target);
    DrawInLut(1, nan, 3, inf, &target);
    DrawInLut(1e12, 1, 2e12, 1, &target);
    DrawInLut(-2e12, 1, -1e12, 1, &target);
    EXPECT_EQ(t[6], 9);
    EXPECT_EQ(t[7], 9);
}

// --- Text -----------------------------------------------------------------------------

TEST(ProfileText, ToStringAndBack)
{
    cProfile line(0);
    EXPECT_EQ(Text(line.ToString()), "2 0 1 0 0 1 1 ");

    cProfile p(7);
    p.Current(3);
    cProfile q(0);
    q.FromString(p.ToString());
    ExpectPoints(q, Points(p));
    EXPECT_EQ(q.Mode(), cProfile::eSmooth);
    EXPECT_EQ(q.Current(), 3);

    // Six significant digits.
    cProfile r(0);
    r.InsertPoint(0.123456789, 1.0 / 3.0);
    EXPECT_EQ(Text(r.ToString()), "3 1 1 0 0 0.123457 0.333333 1 1 ");
}

TEST(ProfileText, ReloadingGivesTheSameText)
{
    // Damaged texts settle at the first load: saving and loading again changes nothing.
    for (const wchar_t* text : {L"9     -5 0", L"4 1 0 0 0 -5 0.5 0.25 0.125 1 1", L"3 0 2 0 1 1 0.5 1 0"}) {
        SCOPED_TRACE(Text(cWString(text)));
        cProfile p(0);
        p.FromString(cWString(text));
        const cWString once = p.ToString();
        cProfile q(0);
        q.FromString(once);
        EXPECT_EQ(Text(q.ToString()), Text(once));
    }
}

TEST(ProfileText, FromString)
{
    cProfile p(0);
    p.FromString(cWString(L"3 1 0 0 0.5 0.5 1 1 0.25"));
    ExpectPoints(p, {{0, 0.5}, {0.5, 1}, {1, 0.25}});
    EXPECT_EQ(p.Mode(), cProfile::eSmooth);
    EXPECT_EQ(p.Current(), 1);

    struct Case {
        const wchar_t* text;
        std::vector<cPoint2D> points;
        cProfile::eProfileMode mode;
        int current;
    };
    const Case cases[] = {
        // Fewer than three tokens: nothing changes.
        {L"", {{0, 0.5}, {0.5, 1}, {1, 0.25}}, cProfile::eSmooth, 1},
        {L"3 1", {{0, 0.5}, {0.5, 1}, {1, 0.25}}, cProfile::eSmooth, 1},
        // Stops early: the points read so far, the default end and current 0.
        {L"4 2 0 0", {{0, 0}, {1, 1}}, cProfile::eSmooth, 0},
        {L"4 2 0 0 0.3 0.4 0.6 0.7", {{0, 0.3}, {0.4, 0.6}, {1, 1}}, cProfile::eSmooth, 0},
        // The first x is not used; the last point is at x = 1.
        {L"2 1 1 0.5 0.2 0.7 0.9", {{0, 0.2}, {1, 0.9}}, cProfile::eLinear, 1},
        // A current index outside the points is brought to the nearest point.
        {L"2 9 1 0 0 1 1", {{0, 0}, {1, 1}}, cProfile::eLinear, 1},
        {L"3 -5 1 0 0 0.5 0.5 1 1", {{0, 0}, {0.5, 0.5}, {1, 1}}, cProfile::eLinear, 0},
        // A count far beyond the text stops where the text does.
        {L"2147483647 0 1 0 0 0.5 0.5", {{0, 0}, {0.5, 0.5}, {1, 1}}, cProfile::eLinear, 0},
        {L"-3 0 1 0 0 0.5 0.5", {{0, 0}, {1, 1}}, cProfile::eLinear, 0},
        // An unknown mode number becomes linear.
        {L"2 0 7 0 0 1 1", {{0, 0}, {1, 1}}, cProfile::eLinear, 0},
        {L"2 0 2 0 0 1 1", {{0, 0}, {1, 1}}, cProfile::ePolynomial, 0},
        // Words read as 0.
        {L"x y z a b c d", {{0, 0}, {1, 1}}, cProfile::eSmooth, 0},
        // Inner points not strictly between x = 0 and 1 are skipped.
        {L"3 0 1 0 0 -5 0.5 1 1", {{0, 0}, {1, 1}}, cProfile::eLinear, 0},
        {L"5 0 1 0 0 0 0.2 0.5 0.5 1 0.7 1 1", {{0, 0}, {0.5, 0.5}, {1, 1}}, cProfile::eLinear, 0},
        {L"4 0 1 0 0 nan 0.5 7 0.5 1 1", {{0, 0}, {1, 1}}, cProfile::eLinear, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(cWString(c.text)));
        p.FromString(cWString(c.text));
        ExpectPoints(p, c.points);
        EXPECT_EQ(p.Mode(), c.mode);
        EXPECT_EQ(p.Current(), c.current);
    }
}

} // namespace

TEST(Profile, AssignmentCopiesTheWholeCurve)
{
    cProfile from(4);
    from.Name(cWString(L"Source"));
    from.Mode(cProfile::ePolynomial);
    from.Current(1);
    cProfile to(cWString(L"Target"));
    unsigned short before[1002];
    to.BuildLUT(before, 1000.0); // a cached table that must not survive
    to = from;
    EXPECT_EQ(Compare(to.Name(), cWString(L"Source")), 0);
    EXPECT_EQ(to.Mode(), cProfile::ePolynomial);
    EXPECT_EQ(to.Current(), 1);
    ASSERT_EQ(to.Count(), from.Count());
    EXPECT_DOUBLE_EQ(to.Evaluate(0.3), from.Evaluate(0.3));
    cProfile& self = to;
    to = self;
    EXPECT_EQ(to.Count(), from.Count());
}
