/*
 * Checks cGradient from outside: how it blends, edits, samples, mirrors, stores and reads its
 * points. The fixture installs pen hooks that read two file-level pixels, so a test changes the
 * pens by assigning to them and the next sampling sees it. Ramp builds opaque gradients for the
 * tests that need given positions, while numbered constructors supply the built-ins. Storage is
 * tried three ways: keys in a cFileConfig section, gradient files in a temporary folder named
 * after the process, and palette ranges thinned to a few points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "colour/gradient/gradient.h"
#include "colour/gradient/gradienthooks.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/limits.h"
#include "core/mbstring.h"
#include "core/warn.h"

#include "tests/support/heard.h"

namespace {

// Takes red first and alpha last, the reverse of nPixel::Make, which wants alpha in front. An
// omitted alpha means opaque.
Pixel RGB(unsigned r, unsigned g, unsigned b, unsigned a = 255)
{
    return nPixel::Make(a, r, g, b);
}

// Not constant on purpose of use: the hooks return whatever these hold at the moment of the call.
Pixel sgAPen = RGB(255, 0, 0);
Pixel sgBPen = RGB(0, 0, 255);

class GradientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pens are file-level state that a test may have overwritten, so they are set back
        // before the next test reads them.
        sgAPen = RGB(255, 0, 0);
        sgBPen = RGB(0, 0, 255);
        cGradientHooks hooks;
        // The lambdas capture nothing; they can reach the pens because those have static storage.
        // A local pixel would need a capture.
        hooks.getAPen = [] { return sgAPen; };
        hooks.getBPen = [] { return sgBPen; };
        SetGradientHooks(hooks);
    }
    // Default hooks replace the lambdas, so code run after this fixture does not see its pens.
    void TearDown() override { SetGradientHooks(cGradientHooks()); }
};

// A gradient of user colours at the given positions.
cGradient Ramp(std::initializer_list<std::pair<double, Pixel>> points)
{
    cGradient g;
    cArray<GradientColorPoint> colours;
    for (auto const& p : points)
        colours.Append({p.first, 0.5, ePointUser, p.second});
    // Two opaque alpha points at the ends keep alpha out of the way: a colour read from the result
    // depends on the colour points alone.
    cArray<GradientAlphaPoint> alphas;
    alphas.Append({0.0, 0.5, 255});
    alphas.Append({1.0, 0.5, 255});
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a gradient.
    EXPECT_TRUE(g.SetPoints(colours, alphas));
    return g;
}

// Creates the folder on demand and returns a path in it; the file itself is not created. The
// process number keeps test runs at the same time apart. An empty name gives the folder with a
// closing separator, which the file tests use as a path that is no file.
std::string Temp(char const* name)
{
    auto dir = std::filesystem::temp_directory_path() / ("velmora-grad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

} // namespace

TEST_F(GradientTest, InterpolatesThroughTheMidPoint)
{
    cGradient g = Ramp({{0.0, RGB(255, 0, 0)}, {1.0, RGB(0, 0, 255)}});
    // Index 1 names the point on the right of the segment, while the mid point that bends the
    // blend is stored in the point on the left. Half of 255 is 127.5, cut to 127.
    EXPECT_EQ(g.InterpolateColor(1, 0.5), RGB(127, 0, 127));
    g.ColorPoint(0).MPos = 0.25;
    EXPECT_EQ(g.InterpolateColor(1, 0.25), RGB(127, 0, 127));
    // The mid point is where the blend reaches one half. With it at 0.25, position 0.125 is half
    // way there, so a quarter of the blend: 255 * 0.75 = 191.25 gives 191 and 255 * 0.25 = 63.75
    // gives 63.
    EXPECT_EQ(g.InterpolateColor(1, 0.125), RGB(191, 0, 63));
    // Mid points of exactly 0 and 1 stand for 0.001 and 0.999.
    g.ColorPoint(0).MPos = 0.0;
    // 0.0005 is half of 0.001, so again a quarter of the blend. At the other end 0.9995 lies half
    // way from 0.999 to 1, which is three quarters.
    EXPECT_EQ(g.InterpolateColor(1, 0.0005), RGB(191, 0, 63));
    g.ColorPoint(0).MPos = 1.0;
    EXPECT_EQ(g.InterpolateColor(1, 0.9995), RGB(63, 0, 191));
    // Ends give the stored colours, alpha byte included.
    g.ColorPoint(1).Color = RGB(0, 0, 255, 7);
    EXPECT_EQ(g.InterpolateColor(1, 1.0), RGB(0, 0, 255, 7));
}

TEST_F(GradientTest, AddsAndDeletesPointsKeepingTheCurrentOne)
{
    cGradient empty;
    // With no points there is no segment to insert into, so adding leaves both lists empty.
    empty.AddColorPoint(0.5, RGB(1, 2, 3));
    empty.AddAlphaPoint(0.5, 9);
    EXPECT_EQ(empty.ColorPoints().Count(), 0);
    EXPECT_EQ(empty.AlphaPoints().Count(), 0);

    cGradient g(4);
    g.AddColorPoint(1.2, RGB(1, 2, 3)); // past the last point: nothing
    EXPECT_EQ(g.ColorPoints().Count(), 2);
    // A position before the first point is accepted, unlike one past the last: the new point goes
    // to the front and becomes the current one.
    g.AddColorPoint(-0.1, RGB(1, 2, 3));
    EXPECT_EQ(g.ColorPoints().Count(), 3);
    EXPECT_EQ(g.mCurrent, 0);
    EXPECT_EQ(g.ColorPoints()[0].Pos, -0.1);
    // Moved off 0.5 so that the replacement below can be seen to reset the mid point as well as
    // the colour.
    g.ColorPoint(1).MPos = 0.2;
    g.AddColorPoint(0.0, RGB(9, 9, 9)); // an equal position replaces
    EXPECT_EQ(g.ColorPoints().Count(), 3);
    EXPECT_EQ(g.mCurrent, 1);
    EXPECT_EQ(g.ColorPoints()[1].MPos, 0.5);
    EXPECT_EQ(g.ColorPoints()[1].Color, RGB(9, 9, 9));
    g.AddColorPoint(0.5, RGB(0, 255, 0));
    g.AddColorPoint(0.7, RGB(0, 255, 0));
    // The positions are now -0.1, 0, 0.5, 0.7 and 1.
    ASSERT_EQ(g.ColorPoints().Count(), 5);
    g.mCurrent = 2;
    g.DeleteCurrentColorPoint();
    EXPECT_EQ(g.ColorPoints().Count(), 4);
    // Deleting the current point makes its left neighbour current, here 2 to 1.
    EXPECT_EQ(g.mCurrent, 1);

    // End points, the other list, and indexes from a damaged file delete nothing.
    for (auto [current, type] : {std::pair{0, 0}, {3, 0}, {1, 1}, {-5, 0}, {1000, 0}}) {
        g.mCurrent = current;
        g.mTypeC = type;
        g.DeleteCurrentColorPoint();
        EXPECT_EQ(g.ColorPoints().Count(), 4) << current << " " << type;
    }
    g.mCurrent = 99;
    g.mTypeC = 1;
    g.DeleteCurrentAlphaPoint();
    EXPECT_EQ(g.AlphaPoints().Count(), 2);
}

// A list of points never grows past the bound, whoever changes it: one given
// whole, and a point added to a full list, are refused and nothing changes.
TEST_F(GradientTest, ThePointListsStayWithinTheBound)
{
    cArray<GradientColorPoint> colours;
    // Append with a count fills the list right up to the bound; the loop then spreads the
    // positions evenly from 0 to 1.
    colours.Append(GradientColorPoint(), nLimits::kGradientPoints);
    for (int i = 0; i < colours.Count(); ++i)
        colours[i].Pos = double(i) / (colours.Count() - 1);
    cArray<GradientAlphaPoint> alphas;
    alphas.Append({0.0, 0.5, 255});
    alphas.Append({1.0, 0.5, 255});
    // One point over the bound, the smallest list that has to be refused.
    cArray<GradientColorPoint> tooMany = colours;
    tooMany.Append(GradientColorPoint());

    cGradient g;
    g.SetToDefault();
    EXPECT_FALSE(g.SetPoints(tooMany, alphas));
    EXPECT_EQ(g.ColorPoints().Count(), 2);
    ASSERT_TRUE(g.SetPoints(colours, alphas));
    g.mCurrent = 7;
    // Half way between the first two points, so that this is a true insertion. A position equal to
    // an existing point would replace it and the full list would not matter.
    g.AddColorPoint(0.5 / (colours.Count() - 1), RGB(1, 2, 3));
    EXPECT_EQ(g.ColorPoints().Count(), nLimits::kGradientPoints);
    // A refused insertion must leave the selection alone too.
    EXPECT_EQ(g.mCurrent, 7);
}

TEST_F(GradientTest, SamplesRowsWithPensAndPremultipliedAlpha)
{
    cGradient g(1);
    // Room for 257 entries, since the same row is sampled at 256 and at 257.
    Pixel row[257];
    g.SampleGradients(row, nullptr, 256);
    EXPECT_EQ(row[0], sgAPen);
    // At 256 entries the last one may fall one step short of the B pen; at 257 it must match
    // exactly. The pen's blue is 255, so the unsigned difference cannot wrap.
    EXPECT_LE(nPixel::Blue(sgBPen) - nPixel::Blue(row[255]), 1u);
    g.SampleGradients(row, nullptr, 257);
    EXPECT_EQ(row[256], sgBPen);
    // The pens are read at every sampling.
    sgAPen = RGB(0, 255, 0);
    g.SampleGradients(row, nullptr, 1);
    EXPECT_EQ(row[0], sgAPen);

    cGradient fade(2);
    Pixel colour[3], full[3];
    sgAPen = RGB(255, 255, 255);
    sgBPen = RGB(255, 255, 255);
    // The first row receives colours, the second colours multiplied by their alpha. White at half
    // alpha therefore comes out as 127 in all four channels.
    fade.SampleGradients(colour, full, 3);
    EXPECT_EQ(nPixel::Alpha(full[0]), 255u);
    EXPECT_EQ(full[1], RGB(127, 127, 127, 127));
    EXPECT_EQ(nPixel::Alpha(full[2]), 0u);

    // A list without points samples as a new point's value: colour transparent
    // black, alpha 0; every entry is written.
    cGradient empty;
    // Nonzero starting values, so an entry that was skipped would show.
    Pixel colours[2] = {1, 2}, fulls[2] = {3, 4};
    empty.SampleGradients(colours, fulls, 2);
    EXPECT_EQ(colours[0], 0u);
    EXPECT_EQ(colours[1], 0u);
    EXPECT_EQ(fulls[0], 0u);
    EXPECT_EQ(fulls[1], 0u);
    cGradient noAlpha(1);
    // An empty alpha list is accepted by SetPoints. It clears the full row but does not touch the
    // colour row.
    ASSERT_TRUE(noAlpha.SetPoints(noAlpha.ColorPoints(), cArray<GradientAlphaPoint>()));
    Pixel opaque[3] = {5, 6, 7};
    noAlpha.SampleGradients(colour, opaque, 3);
    EXPECT_EQ(colour[0], sgAPen) << "the colours stay";
    for (Pixel p : opaque)
        EXPECT_EQ(p, 0u);
}

TEST_F(GradientTest, InvertMirrorsPositionsAndMidPoints)
{
    cGradient g = Ramp({{0.0, RGB(1, 0, 0)}, {0.3, RGB(2, 0, 0)}, {1.0, RGB(3, 0, 0)}});
    g.ColorPoint(0).MPos = 0.25;
    g.ColorPoint(1).MPos = 0.8;
    g.ColorPoint(2).MPos = 0.6;
    // Positions become 1 - Pos, so 0.3 goes to 0.7. A mid point belongs to the segment on the
    // right of its point, so it changes owner when the order turns: 0.8 of the last segment
    // becomes 0.2 on the new first point, and 0.25 becomes 0.75 on the middle one. The old last
    // point's 0.6 has no segment and is dropped; the new last point gets 0.
    g.Invert();
    ASSERT_EQ(g.ColorPoints().Count(), 3);
    EXPECT_DOUBLE_EQ(g.ColorPoints()[1].Pos, 0.7);
    EXPECT_DOUBLE_EQ(g.ColorPoints()[0].MPos, 0.2);
    EXPECT_DOUBLE_EQ(g.ColorPoints()[1].MPos, 0.75);
    EXPECT_DOUBLE_EQ(g.ColorPoints()[2].MPos, 0.0);
    EXPECT_EQ(g.ColorPoints()[0].Color, RGB(3, 0, 0));
    EXPECT_EQ(g.ColorPoints()[2].Color, RGB(1, 0, 0));
    // Inverting twice restores the positions and the mid points that bend a segment.
    g.Invert();
    EXPECT_DOUBLE_EQ(g.ColorPoints()[0].MPos, 0.25);
    EXPECT_DOUBLE_EQ(g.ColorPoints()[1].Pos, 0.3);
}

TEST_F(GradientTest, BuiltInsAndDefault)
{
    // Apart from 1, these numbers have no built-in of their own and fall back to the gradient
    // between the pens.
    for (int n : {0, 1, 9, 100, -1}) {
        cGradient g(n);
        ASSERT_EQ(g.ColorPoints().Count(), 2);
        EXPECT_EQ(g.ColorPoints()[0].Type, ePointAPen);
        EXPECT_EQ(g.ColorPoints()[1].Type, ePointBPen);
        EXPECT_EQ(g.AlphaPoints()[1].Alpha, 255);
    }
    cGradient eight(8);
    EXPECT_EQ(eight.ColorPoints().Count(), 7);
    // The last colour equals the first, so the gradient closes on itself.
    EXPECT_EQ(eight.ColorPoints()[0].Color, eight.ColorPoints()[6].Color);
    EXPECT_DOUBLE_EQ(eight.ColorPoints()[1].Pos, 0.166);
    for (int n = 1; n <= 8; ++n) {
        cGradient g(n);
        EXPECT_EQ(g.AlphaPoints().Count(), 2);
        EXPECT_EQ(g.mCurrent + g.mTypeC + g.mNoise + g.mDither, 0);
    }
    cGradient named(5);
    named.mName = L"Mine";
    // The reset replaces the points but leaves the name.
    named.SetToDefault();
    EXPECT_EQ(Compare(named.mName, cWString(L"Mine")), 0);
    EXPECT_EQ(named.ColorPoints().Count(), 2);
}

TEST_F(GradientTest, SectionKeysRoundTripWithPrefix)
{
    cFileConfig config;
    cGradient g(5);
    g.mName = L"Three";
    // More digits than the file keeps: the position is written as 0.123457, and that rounded value
    // is what comes back.
    g.ColorPoint(1).Pos = 0.123456789;
    g.ColorPoint(1).Color = RGB(10, 20, 30);
    g.mNoise = 7;
    ASSERT_TRUE(g.Save(&config, L"S", L"Grad"));
    EXPECT_EQ(Compare(config.Get(L"S", L"GradPointC1 Pos", L""), cWString(L"0.123457")), 0);
    EXPECT_EQ(Compare(config.Get(L"S", L"GradPointC1 Color", L""), cWString(L"10 20 30 255")), 0);

    cGradient back;
    ASSERT_TRUE(back.Load(&config, L"S", L"Grad"));
    EXPECT_EQ(Compare(back.mName, cWString(L"Three")), 0);
    ASSERT_EQ(back.ColorPoints().Count(), 3);
    EXPECT_DOUBLE_EQ(back.ColorPoints()[1].Pos, 0.123457);
    EXPECT_EQ(back.mNoise, 7);

    // A prefix with no keys in the section still loads: the name becomes Default and the gradient
    // gets two points.
    cGradient other;
    ASSERT_TRUE(other.Load(&config, L"S", L"Other"));
    EXPECT_EQ(Compare(other.mName, cWString(L"Default")), 0);
    ASSERT_EQ(other.ColorPoints().Count(), 2);
    EXPECT_EQ(other.ColorPoints()[1].Color, 0u);

    // The points present, whatever the counts say: a key missing from a point
    // takes its default, a short colour text zeros, and a count makes no point.
    config.Set(L"T", L"NumPC", 3);
    config.Set(L"T", L"PointC0 Color", L"10 20");
    // Index 7 with nothing between it and 0. The points found are packed together, so it is read
    // as point 1.
    config.Set(L"T", L"PointC7 Pos", 0.5);
    config.Set(L"T", L"NumPA", -4);
    cGradient part;
    ASSERT_TRUE(part.Load(&config, L"T", L""));
    ASSERT_EQ(part.ColorPoints().Count(), 2);
    // Two numbers of four: blue and alpha become zero, and the point is not dropped.
    EXPECT_EQ(part.ColorPoints()[0].Color, RGB(10, 20, 0, 0));
    EXPECT_EQ(part.ColorPoints()[1].Type, ePointUser);
    EXPECT_DOUBLE_EQ(part.ColorPoints()[1].Pos, 0.5);
    EXPECT_EQ(part.AlphaPoints().Count(), 0);
    for (wchar_t const* count : {L"2147483647", L"65535", L"0"}) {
        config.Set(L"T", L"NumPA", count);
        config.Set(L"T", L"NumPC", count);
        ASSERT_TRUE(part.Load(&config, L"T", L""));
        EXPECT_EQ(part.AlphaPoints().Count(), 0);
        EXPECT_EQ(part.ColorPoints().Count(), 2);
    }
    // An alpha is a byte.
    config.Set(L"T", L"PointA0 Alpha", 2147483647);
    config.Set(L"T", L"PointA1 Alpha", -5);
    ASSERT_TRUE(part.Load(&config, L"T", L""));
    ASSERT_EQ(part.AlphaPoints().Count(), 2);
    EXPECT_EQ(part.AlphaPoints()[0].Alpha, 255);
    EXPECT_EQ(part.AlphaPoints()[1].Alpha, 0);
    // Written again, the section holds the points read and no other.
    ASSERT_TRUE(part.Save(&config, L"T", L""));
    EXPECT_FALSE(config.Exists(L"T", L"PointC7 Pos"));
    EXPECT_TRUE(config.Exists(L"T", L"PointC1 Pos"));
    EXPECT_FALSE(config.Exists(L"T", L"PointC2 Pos"));
    EXPECT_EQ(config.Get(L"T", L"NumPC", 0), 2);
}

TEST_F(GradientTest, GradientFiles)
{
    std::string const sunset = Temp("Sunset.grd");
    {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before Load opens it. It has no name key, which leaves the file name to
        // supply the name.
        std::ofstream(sunset) << "[Gradient]\nNumPC=2\nPointC0 Pos=0\nPointC1 Pos=1\nPointC1 Color=255 128 0 255\n";
    }
    cGradient g;
    EXPECT_TRUE(g.Load(cWString(sunset.c_str(), cWString::eUTF8)));
    EXPECT_EQ(Compare(g.mName, cWString(L"Sunset")), 0);
    ASSERT_EQ(g.ColorPoints().Count(), 2);
    // The first point has no colour key and reads as opaque black.
    EXPECT_EQ(g.ColorPoints()[0].Color, RGB(0, 0, 0, 255));
    EXPECT_EQ(g.ColorPoints()[1].Color, RGB(255, 128, 0));

    // What holds no gradient is refused, and the gradient stays as it was:
    // nothing there, a folder, a file of another kind.
    std::string const curve = Temp("Curve.grd");
    {
        std::ofstream(curve) << "[Curve]\nNumPoint=2\n";
    }
    for (std::string const& path : {Temp("Nowhere.grd"), Temp(""), curve}) {
        // A fresh three-point gradient for each path, so a partial load would show in its name or
        // its count.
        cGradient kept(6);
        EXPECT_FALSE(kept.Load(cWString(path.c_str(), cWString::eUTF8))) << path;
        EXPECT_EQ(Compare(kept.mName, cGradient(6).mName), 0) << path;
        EXPECT_EQ(kept.ColorPoints().Count(), 3) << path;
    }

    // Saving adds the extension; a declined replacement keeps the file.
    cGradient fire(6);
    std::string const base = Temp("Fire");
    ASSERT_TRUE(fire.Save(cWString(base.c_str(), cWString::eUTF8)));
    cGradient back;
    ASSERT_TRUE(back.Load(cWString((base + ".grd").c_str(), cWString::eUTF8)));
    ASSERT_EQ(back.ColorPoints().Count(), 3);
    EXPECT_EQ(back.ColorPoints()[1].Color, RGB(255, 0, 0));

    {
        // The callback answers 1, which keeps the existing file. The save then counts as failed,
        // and reading the file again must still give the three points of the first save.
        cHeard keep;
        keep.KeepFiles([](char const*) { return 1; });
        cGradient other(3);
        EXPECT_FALSE(other.Save(cWString((base + ".grd").c_str(), cWString::eUTF8)));
    }
    ASSERT_TRUE(back.Load(cWString((base + ".grd").c_str(), cWString::eUTF8)));
    EXPECT_EQ(back.ColorPoints().Count(), 3);

    // A name without room for the extension in a path buffer is refused, not cut.
    std::string const longName = Temp("") + std::string(4093, 'a');
    EXPECT_FALSE(fire.Save(cWString(longName.c_str(), cWString::eUTF8)));
    // An unwritable place reports failure.
    EXPECT_FALSE(fire.Save(cWString(L"/proc/velmora-no/x.grd")));
}

TEST_F(GradientTest, PaletteThinsToItsCorners)
{
    cFileConfig config;
    // Eight keys, range0 to range224, with 32 entries of eight hex digits: red, green, blue,
    // alpha. The buffer has nine places for the digits and the closing zero.
    for (int r = 0; r < 256; r += 32) {
        std::string text;
        char entry[9];
        for (int k = 0; k < 32; ++k) {
            int v = r + k;
            std::snprintf(entry, sizeof entry, "%02x%02x%02xff", v, v, v);
            text += entry;
        }
        config.Set(L"P", cWString((std::string("range") + std::to_string(r)).c_str(), cWString::eDefault),
                   cWString(text.c_str(), cWString::eDefault));
    }
    cGradient g;
    ASSERT_TRUE(g.LoadPalette(&config, L"P", 1.0));
    // Entry v is the grey v, a straight line, so the 254 entries between the ends add nothing and
    // are thinned out.
    ASSERT_EQ(g.ColorPoints().Count(), 2);
    EXPECT_DOUBLE_EQ(g.ColorPoints()[1].Pos, 1.0);
    EXPECT_EQ(g.ColorPoints()[1].Color, RGB(255, 255, 255));
    EXPECT_EQ(g.AlphaPoints().Count(), 2);

    // Only the first range; a short value is ignored; alpha 0x80 by 0.5 is 64.
    cFileConfig one;
    std::string text;
    // Blue and red alternate, so every entry is a corner and none can be thinned. The alpha stays
    // the same throughout and needs just its two ends.
    for (int k = 0; k < 32; ++k)
        text += (k % 2) ? "ff000080" : "0000ff80";
    one.Set(L"P", L"range0", cWString((text + "extra").c_str(), cWString::eDefault));
    // One character short of 256, so the range is ignored as a whole, while the surplus text after
    // range0 does no harm.
    one.Set(L"P", L"range32", cWString(text.substr(1).c_str(), cWString::eDefault));
    ASSERT_TRUE(g.LoadPalette(&one, L"P", 0.5));
    EXPECT_EQ(g.ColorPoints().Count(), 32);
    // Positions are measured against 255 even when the palette stops early, so entry 31 stays at
    // 31 / 255 and is not stretched to 1.
    EXPECT_DOUBLE_EQ(g.ColorPoints()[31].Pos, 31 / 255.0);
    ASSERT_EQ(g.AlphaPoints().Count(), 2);
    EXPECT_EQ(g.AlphaPoints()[0].Alpha, 64);
}
