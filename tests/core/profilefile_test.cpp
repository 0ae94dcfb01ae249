/*
 * Checks how a cProfile curve is written to a settings file and read back, and when a read must
 * leave the curve untouched. Save and Load work on a file with a "Curve" section, while SaveSub
 * and LoadSub put the same kind of keys, with a prefix, into a section of a cFileConfig in memory.
 * Tests of a refused read start from a curve unlike the default, so that a partly done read would
 * show. The later tests store thousands of points out of order, to time the reading and to stop it
 * by a pending quit.
 */
#include "core/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "tempfolder.h"
#include "tests/support/savebreakpoll.h"
#include "tests/support/cpuclock.h"

namespace {

cWString W(const std::string& utf8)
{
    return cWString(utf8.c_str(), cWString::eUTF8);
}

std::string Text(const cWString& s)
{
    return cMBString(s).Chars();
}

// Compares coordinates exactly, without a tolerance: a value such as 0.2 written as text must read
// back as the same double as the literal. Mode and current point are left to the callers.
void ExpectPoints(const cProfile& p, const std::vector<cPoint2D>& expected)
{
    // A wrong count ends this helper before expected is indexed past its end. It does not end the
    // calling test, which goes on to its next check.
    ASSERT_EQ(p.Count(), int(expected.size()));
    for (int i = 0; i < p.Count(); ++i) {
        EXPECT_EQ(p.Point(i).x, expected[i].x) << "point " << i;
        EXPECT_EQ(p.Point(i).y, expected[i].y) << "point " << i;
    }
}

// A curve that differs from the default everywhere.
void MakeUnusual(cProfile& p)
{
    // The text starts with the count 4 and the current point 2; after one more number come the x y
    // pairs (0, 0.7), (0.25, 0.1), (0.5, 0.9) and (1, 0.3). Later tests repeat these values as
    // literals, so a change here must be made there too.
    p.FromString(W("4 2 0 0 0.7 0.25 0.1 0.5 0.9 1 0.3"));
}

TEST(ProfileFile, SaveAddsTheExtensionAndLoadsBack)
{
    TempFolder folder;
    cProfile p(7);
    p.Current(5);
    ASSERT_EQ(p.Save(W(folder / "tone")), 1);
    const std::string text = folder.ReadFile("tone.prf");
    // Saved key names are in lower case, yet the tests below load mixed-case ones such as
    // NumPoint, so reading must not depend on case.
    EXPECT_NE(text.find("[Curve]\n"), std::string::npos);
    EXPECT_NE(text.find("numpoint=7\n"), std::string::npos);
    EXPECT_NE(text.find("current=5\n"), std::string::npos);
    EXPECT_NE(text.find("linear=0\n"), std::string::npos);
    EXPECT_NE(text.find("point3=0.5 1\n"), std::string::npos);

    cProfile q(0);
    EXPECT_EQ(q.Load(W(folder / "tone.prf")), 1);
    ExpectPoints(q, {{0, 0}, {0.2, 0.25}, {0.3, 0.75}, {0.5, 1}, {0.7, 0.75}, {0.8, 0.25}, {1, 0}});
    EXPECT_EQ(q.Mode(), cProfile::eSmooth);
    EXPECT_EQ(q.Current(), 5);

    // A name that already has the extension, in any case, keeps it; others lose theirs.
    EXPECT_EQ(p.Save(W(folder / "upper.PRF")), 1);
    EXPECT_EQ(p.Save(W(folder / "other.txt")), 1);
    EXPECT_EQ(p.Save(W(folder / "né €.prf")), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "upper.PRF"));
    EXPECT_TRUE(std::filesystem::exists(folder / "other.prf"));
    EXPECT_FALSE(std::filesystem::exists(folder / "other.txt"));
    EXPECT_EQ(q.Load(W(folder / "né €.prf")), 1);
    EXPECT_EQ(q.Count(), 7);
}

TEST(ProfileFile, ReplacingKeepsOtherKeys)
{
    TempFolder folder;
    cProfile eleven(3); // 11 points
    ASSERT_EQ(eleven.Save(W(folder / "c.prf")), 1);
    // Adds a section that is not the curve's, to see that the second save merges into the file
    // instead of writing it anew.
    folder.WriteFile("c.prf", folder.ReadFile("c.prf") + "[Other]\nkeep=1\n\n");
    cProfile five(5);
    ASSERT_EQ(five.Save(W(folder / "c.prf")), 1);
    const std::string text = folder.ReadFile("c.prf");
    // A five-point curve has no point9, so this key is left over from the eleven points. It is not
    // read back, because numpoint is now 5.
    EXPECT_NE(text.find("point9=0.9 1\n"), std::string::npos);
    EXPECT_NE(text.find("keep=1\n"), std::string::npos);

    cProfile q(0);
    EXPECT_EQ(q.Load(W(folder / "c.prf")), 1);
    ExpectPoints(q, {{0, 0}, {0.25, 1}, {0.5, 0}, {0.75, 1}, {1, 0}});
}

TEST(ProfileFile, LoadReadsWhatTheFileGives)
{
    // For a result of 0 the fields after it are not looked at, as the loop then compares the whole
    // curve with its starting text.
    struct Case {
        const char* name;
        const char* body; // section "Curve"
        int result;
        std::vector<cPoint2D> points;
        cProfile::eProfileMode mode;
        int current;
    };
    // In these cases the end point stands at x = 1 whatever its key says, and takes just its y
    // from there. In "last point beyond the others", point1 has x = 1 and is skipped as an inner
    // point; the end then has index 1, reads point1 and gets y = 0.5. Without a key for the end, y
    // is 1, as in "missing keys".
    const Case cases[] = {
        {"one point", "NumPoint=1\npoint0=0 0.5\n", 1, {{0, 0.5}, {1, 1}}, cProfile::eSmooth, 0},
        {"one point, end key", "NumPoint=1\npoint1=0 0.25\n", 1, {{0, 0}, {1, 0.25}}, cProfile::eSmooth, 0},
        // Inner points not strictly between x = 0 and 1 (a missing key reads as 0 0) are skipped.
        {"missing keys", "NumPoint=3\nLinear=1\n", 1, {{0, 0}, {1, 1}}, cProfile::eLinear, 0},
        // (The end point reads the key of its own index, here point2.)
        {"inner points outside", "NumPoint=5\npoint1=-5 0.5\npoint2=0.5 0.25\npoint3=3 0.5\npoint4=1 0.75\n", 1,
         {{0, 0}, {0.5, 0.25}, {1, 0.25}}, cProfile::eSmooth, 0},
        {"unknown mode", "NumPoint=2\nLinear=9\n", 1, {{0, 0}, {1, 1}}, cProfile::eLinear, 0},
        {"polynomial", "NumPoint=2\nLinear=2\n", 1, {{0, 0}, {1, 1}}, cProfile::ePolynomial, 0},
        {"current beyond the points", "NumPoint=3\nCurrent=40\npoint1=0.5 0.5\n", 1,
         {{0, 0}, {0.5, 0.5}, {1, 1}}, cProfile::eSmooth, 2},
        {"negative current", "NumPoint=3\nCurrent=-2\npoint1=0.5 0.5\n", 1, {{0, 0}, {0.5, 0.5}, {1, 1}},
         cProfile::eSmooth, 0},
        {"points that are not numbers", "NumPoint=3\npoint0=a b\npoint1=0.5\npoint2=zz\n", 1,
         {{0, 0}, {0.5, 0}, {1, 0}}, cProfile::eSmooth, 0},
        {"last point beyond the others", "NumPoint=3\npoint1=1 0.5\npoint2=1 0.7\n", 1, {{0, 0}, {1, 0.5}},
         cProfile::eSmooth, 0},
        // Failures leave the curve as it was.
        {"no count", "Current=1\npoint0=0 1\n", 0, {}, cProfile::eLinear, 0},
        {"count 0", "NumPoint=0\n", 0, {}, cProfile::eLinear, 0},
        {"negative count", "NumPoint=-4\npoint0=0 1\n", 0, {}, cProfile::eLinear, 0},
        {"count beyond the file", "NumPoint=2000000000\npoint1=0.5 0.5\n", 0, {}, cProfile::eLinear, 0},
        {"count too large", "NumPoint=99999999999999\n", 0, {}, cProfile::eLinear, 0},
    };
    cProfile unusual(0);
    MakeUnusual(unusual);
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteFile("t.prf", std::string("[Curve]\n") + c.body + "\n");
        cProfile p(0);
        MakeUnusual(p);
        EXPECT_EQ(p.Load(W(folder / "t.prf")), c.result);
        if (c.result == 0) {
            // The text holds count, current point and coordinates, so one comparison catches a
            // curve that was changed in part before the read failed.
            EXPECT_EQ(Text(p.ToString()), Text(unusual.ToString()));
            continue;
        }
        ExpectPoints(p, c.points);
        EXPECT_EQ(p.Mode(), c.mode);
        EXPECT_EQ(p.Current(), c.current);
    }

    cProfile p(0);
    MakeUnusual(p);
    EXPECT_EQ(p.Load(W(folder / "missing.prf")), 0);
    EXPECT_EQ(Text(p.ToString()), Text(unusual.ToString()));
    // Forty blank lines before the section make Load fail, although a NumPoint of 3 without points
    // is accepted in the table above.
    folder.WriteFile("bad.prf", std::string(40, '\n') + "[Curve]\nNumPoint=3\n");
    EXPECT_EQ(p.Load(W(folder / "bad.prf")), 0);
    EXPECT_EQ(Text(p.ToString()), Text(unusual.ToString()));
}

TEST(ProfileFile, SaveReportsAFailedWrite)
{
    TempFolder folder;
    folder.WriteFile("file", "x");
    cProfile p(5);
    // "file" is a regular file and not a folder, so nothing can be created under it.
    EXPECT_EQ(p.Save(W(folder / "file/curve")), 0);
    EXPECT_EQ(folder.ReadFile("file"), "x");
}

TEST(ProfileFile, KeysInAnotherSection)
{
    cFileConfig file;
    file.Set(W("Brush"), W("size"), 4);
    cProfile p(9);
    p.Current(2);
    p.SaveSub(&file, W("Brush"), W("Size"));
    EXPECT_EQ(file.Get(W("Brush"), W("SizeProf_NumPoint"), 0), 4);
    EXPECT_EQ(file.Get(W("Brush"), W("SizeProf_Current"), 0), 2);
    // The fallback 9 differs from the expected 0, so a missing key cannot pass for a stored smooth
    // mode.
    EXPECT_EQ(file.Get(W("Brush"), W("SizeProf_Linear"), 9), 0);
    EXPECT_EQ(Text(file.Get(W("Brush"), W("SizeProf_point1"), L"")), "0.25 0.2");

    cProfile q(0);
    EXPECT_EQ(q.LoadSub(&file, W("Brush"), W("Size")), 1);
    ExpectPoints(q, {{0, 0}, {0.25, 0.2}, {0.75, 0.8}, {1, 1}});
    EXPECT_EQ(q.Mode(), cProfile::eSmooth);
    EXPECT_EQ(q.Current(), 2);

    // Fewer than two points, or more than the section could hold: the curve stays.
    struct Case {
        const char* name;
        const wchar_t* count;
    };
    // A count of 1 is refused here, whereas Load accepts it in the table above and completes the
    // curve to two points.
    const Case cases[] = {
        {"missing", nullptr}, {"one", L"1"}, {"negative", L"-7"}, {"beyond the section", L"1000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cFileConfig other;
        other.Set(W("S"), W("Prof_point1"), W("0.5 0.5"));
        if (c.count)
            other.Set(W("S"), W("Prof_NumPoint"), cWString(c.count));
        cProfile r(0);
        MakeUnusual(r);
        // An empty prefix leaves plain "Prof_" names, as stored above.
        EXPECT_EQ(r.LoadSub(&other, W("S"), cWString()), 0);
        ExpectPoints(r, {{0, 0.7}, {0.25, 0.1}, {0.5, 0.9}, {1, 0.3}});
        EXPECT_EQ(r.Current(), 2);
    }
}

} // namespace

namespace {

// A curve of n points, the inner ones stored in a shuffled order, as "Prof_" keys.
void StoreShuffled(cFileConfig& file, int n)
{
    file.Set(W("S"), W("Prof_NumPoint"), n);
    file.Set(W("S"), W("Prof_point0"), W("0 0"));
    for (int i = 1; i < n - 1; ++i) {
        // Since 7919 is prime, the remainders give 1 to n - 2 once each, as long as n - 2 is no
        // multiple of it. With n = 5000 the first inner key gets 1 + 7919 % 4998 = 2922, so x =
        // 0.5844. As at stays within 1 to n - 2, x lies strictly between 0 and 1 and the point is
        // not skipped.
        int const at = 1 + int((long long)i * 7919 % (n - 2));
        file.Set(W("S"), W("Prof_point" + std::to_string(i)), W(std::to_string(double(at) / n) + " 0.5"));
    }
    file.Set(W("S"), W("Prof_point" + std::to_string(n - 1)), W("1 1"));
}

} // namespace

// A curve's reading grows with its points: four times the points take about four
// times as long (one by one into a sorted table they took sixteen), read from
// keys stored out of order or copied. (A curve's text holds a few thousand.)
TEST(ProfileFile, ReadingGrowsWithThePoints)
{
    int const counts[2] = {16000, 64000};
    cFileConfig files[2];
    std::unique_ptr<cProfile> curves[2];
    for (int k = 0; k < 2; ++k) {
        StoreShuffled(files[k], counts[k]);
        curves[k] = std::make_unique<cProfile>(0);
        ASSERT_EQ(curves[k]->LoadSub(&files[k], W("S"), cWString()), 1);
        ASSERT_EQ(curves[k]->Count(), counts[k]);
    }
    struct Reader {
        char const* name;
        std::function<int(int)> read; // the points read of input k
    };
    Reader const readers[] = {
        {"keys",
         [&](int k) {
             cProfile p(0);
             (void)p.LoadSub(&files[k], W("S"), cWString()); // the points counted either way
             return p.Count();
         }},
        {"copy", [&](int k) { return std::unique_ptr<cProfile>(curves[k]->Clone())->Count(); }},
    };
    for (Reader const& r : readers) {
        SCOPED_TRACE(r.name);
        // Keeps the counts from the timed calls, so that a reader that is fast because it gave up
        // early fails.
        int read[2] = {};
        double const once = LeastCpuSeconds([&] { read[0] = r.read(0); });
        double const four = LeastCpuSeconds([&] { read[1] = r.read(1); });
        EXPECT_EQ(read[0], counts[0]);
        EXPECT_EQ(read[1], counts[1]);
        // The factor 8 lies between linear growth (4) and quadratic growth (16), and the 5 ms
        // absorb noise in very short times. If the small curve takes 0.010 s, the limit is 0.085
        // s: linear reading needs about 0.040 s, quadratic about 0.160 s.
        EXPECT_LT(four, 8 * once + 0.005) << once << " s for " << counts[0] << " points, " << four << " s for "
                                          << counts[1];
    }
}

// A pending quit stops a long curve's reading: the curve stays as it was.
TEST(ProfileFile, AQuitStopsALongCurve)
{
    cFileConfig file;
    StoreShuffled(file, 5000);
    // Raised after the keys are stored and before the read. Curves from the same helper load in
    // the test above, so the 0 below comes from the pending quit.
    cScopedSaveBreak raised(1);
    cProfile p(0);
    MakeUnusual(p);
    EXPECT_EQ(p.LoadSub(&file, W("S"), cWString()), 0);
    ExpectPoints(p, {{0, 0.7}, {0.25, 0.1}, {0.5, 0.9}, {1, 0.3}});
    EXPECT_GE(raised.Polls(), 1);
}
