// The classic convolution: the engine against a plain reference, its matrix
// files and preferences, and the panel's reset.
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "filterstack/filterstackhooks.h"
#include "filterstack/filters/classic/classicpanel.h"
#include "filterstack/filters/classic/convolpanel.h"
#include "filterstack/filters/classic/convolve.h"
#include "keyframes/filterreq.h"
#include "raster/rgbablock.h"
#include "tests/core/tempfolder.h"

#include "classicfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace nClassicConvolveTest {

using namespace nClassicTest;

// The convolution as the definition states it, pixel by pixel.
std::vector<Pixel> Reference(RGBABlock const& b, int const* m, int n)
{
    const int r = n / 2, first = n == 3 ? 6 : 0;
    std::int64_t d = 0;
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            d += m[first + 5 * k + j];
    if (d == 0)
        d = 1;
    auto straight = [&](int x, int y, int shift) -> std::int64_t {
        x = std::clamp(x, 0, b.width - 1);
        y = std::clamp(y, 0, b.height - 1);
        const Pixel p = b.rows[y][x];
        const unsigned a = nPixel::Alpha(p);
        return a == 0 ? 0 : std::min(255u, ((p >> shift) & 0xffu) * 255u / a);
    };
    std::vector<Pixel> out;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const unsigned a = nPixel::Alpha(b.rows[y][x]);
            unsigned c[3] = {};
            for (int ch = 0; ch < 3; ++ch) {
                std::int64_t s = 0;
                for (int k = 0; k < n; ++k)
                    for (int j = 0; j < n; ++j)
                        s += std::int64_t(m[first + 5 * k + j]) * straight(x + j - r, y + k - r, 8 * (ch + 1));
                const std::int64_t q = std::clamp<std::int64_t>(s / d, 0, 255);
                const unsigned t = unsigned(q) * a + 128;
                c[ch] = (t + (t >> 8)) >> 8;
            }
            out.push_back(a == 0 ? 0 : nPixel::Make(a, c[0], c[1], c[2]));
        }
    return out;
}

std::vector<int> Matrix33(std::vector<int> const& nine)
{
    std::vector<int> m(25, 0);
    for (int i = 0; i < 9; ++i)
        m[6 + 5 * (i / 3) + i % 3] = nine[std::size_t(i)];
    return m;
}

TEST(ClassicConvolve, KnownResults)
{
    struct Case {
        char const* what;
        std::vector<int> nine;
        std::vector<Pixel> in, expected;
    };
    const Pixel red90 = Opaque(90, 0, 0);
    const Case cases[] = {
        {"sharpen on one row", {0, -1, 0, -1, 5, -1, 0, -1, 0},
         {Opaque(10, 0, 0), Opaque(20, 0, 0), Opaque(40, 0, 0)},
         {Opaque(0, 0, 0), Opaque(10, 0, 0), Opaque(60, 0, 0)}},
        {"zero sum turns a flat area black, alpha kept", {-1, -1, -1, -1, 8, -1, -1, -1, -1},
         {nPixel::Make(128, 60, 30, 10), nPixel::Make(128, 60, 30, 10), nPixel::Make(128, 60, 30, 10)},
         {nPixel::Make(128, 0, 0, 0), nPixel::Make(128, 0, 0, 0), nPixel::Make(128, 0, 0, 0)}},
        {"a negative sum divides by itself", {-1, -1, -1, -1, -1, -1, -1, -1, -1}, {red90, red90, red90},
         {red90, red90, red90}},
        {"a transparent pixel stays transparent", {1, 1, 1, 1, 1, 1, 1, 1, 1},
         {Opaque(200, 200, 200), 0, Opaque(200, 200, 200)},
         // The transparent middle counts with colour 0: (6 * 200 + 3 * 0) / 9.
         {Opaque(133, 133, 133), 0, Opaque(133, 133, 133)}},
        {"all entries 0 give black", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {Opaque(1, 2, 3)}, {Opaque(0, 0, 0)}},
        {"entries of 2e9 sum in 64 bits", {0, 0, 0, 2000000000, 2000000000, 0, 0, 0, 0},
         {Opaque(10, 0, 0), Opaque(30, 0, 0), Opaque(100, 0, 0)},
         {Opaque(10, 0, 0), Opaque(20, 0, 0), Opaque(65, 0, 0)}},
    };
    for (Case const& c : cases) {
        RGBABlock b = PixelBlock(int(c.in.size()), 1, c.in);
        const std::vector<int> m = Matrix33(c.nine);
        ASSERT_EQ(ExecuteF33_2(&b, m.data()), 0) << c.what;
        EXPECT_EQ(Pixels(b), c.expected) << c.what;
    }
}

TEST(ClassicConvolve, MatchesTheReferenceOnSmallAndOddBlocks)
{
    std::mt19937 random(88);
    const std::pair<int, int> sizes[] = {{1, 1}, {4, 1}, {1, 2}, {3, 2}, {5, 3}, {9, 7}, {300, 4}};
    for (int n : {3, 5})
        for (auto [w, h] : sizes)
            for (int round = 0; round < 4; ++round) {
                std::vector<Pixel> in;
                for (int i = 0; i < w * h; ++i) {
                    const unsigned a = random() % 4 == 0 ? 0 : random() % 256;
                    in.push_back(nPixel::Make(a, random() % (a + 1), random() % (a + 1), random() % (a + 1)));
                }
                std::vector<int> m(25);
                for (int& v : m)
                    v = round == 3 ? int(random() % 2 ? INT_MAX - random() % 9 : INT_MIN + random() % 9)
                                   : int(random() % 41) - 15;
                RGBABlock b = PixelBlock(w, h, in);
                const std::vector<Pixel> expected = Reference(b, m.data(), n);
                ASSERT_EQ(n == 3 ? ExecuteF33_2(&b, m.data()) : ExecuteF55_2(&b, m.data()), 0);
                ASSERT_EQ(Pixels(b), expected) << n << "x" << n << " on " << w << "x" << h << ", round " << round;
            }
}

// Entries whose magnitudes add up to exactly total, all of the given sign (0:
// mixed signs), the last used entry taking what is left.
std::vector<int> EntriesAddingUpTo(std::int64_t total, int sign, int n, std::mt19937& random)
{
    const int first = n == 3 ? 6 : 0;
    std::vector<int> m(25, 0);
    std::int64_t left = total;
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j) {
            const bool last = k == n - 1 && j == n - 1;
            const std::int64_t v = last ? left : std::int64_t(random() % std::uint32_t(total / (n * n) + 1));
            left -= v;
            const int s = sign != 0 ? sign : (random() % 2 ? 1 : -1);
            m[std::size_t(first + 5 * k + j)] = int(s * v);
        }
    return m;
}

// Wide rows, where a fast path sums in 32 bits and divides by a reciprocal,
// against the plain 64-bit reference: on both sides of the largest sums and
// divisors that path takes, with positive, negative and mixed entries, on
// random colours and on two close colours whose sums fall on and beside
// multiples of the divisor.
TEST(ClassicConvolve, WideRowsMatchTheReferenceAroundThe32BitLimits)
{
    std::mt19937 random(3232);
    const std::int64_t limits[] = {INT_MAX / 257, INT_MAX / 257 + 1, INT_MAX / 255, INT_MAX / 255 + 1,
                                   1000, 16, 1};
    for (int n : {3, 5})
        for (std::int64_t total : limits)
            for (int sign : {1, -1, 0})
                for (int palette = 0; palette < 2; ++palette) {
                    const int w = 259 + int(random() % 21), h = 3;
                    const unsigned c = random() % 255;
                    std::vector<Pixel> in;
                    for (int i = 0; i < w * h; ++i) {
                        const unsigned a = random() % 5 == 0 ? 255 : 1 + random() % 255;
                        auto colour = [&] {
                            return palette ? (c + random() % 2) * a / 255 : random() % (a + 1);
                        };
                        const unsigned r = colour(), g = colour(), b = colour();
                        in.push_back(nPixel::Make(a, r, g, b));
                    }
                    const std::vector<int> m = EntriesAddingUpTo(total, sign, n, random);
                    RGBABlock b = PixelBlock(w, h, in);
                    const std::vector<Pixel> expected = Reference(b, m.data(), n);
                    ASSERT_EQ(n == 3 ? ExecuteF33_2(&b, m.data()) : ExecuteF55_2(&b, m.data()), 0);
                    ASSERT_EQ(Pixels(b), expected)
                        << n << "x" << n << ", magnitudes " << total << ", sign " << sign << ", palette " << palette;
                }
}

// Every colour under every alpha, colours above their alpha included, through
// a matrix that mixes three columns of one row.
TEST(ClassicConvolve, EveryColourAndAlphaUnmultipliesAsTheReferenceDoes)
{
    std::vector<Pixel> in;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c)
            in.push_back(nPixel::Make(a, c, 255 - c, c / 2));
    const std::vector<int> m = Matrix33({0, 0, 0, 1, 3, 1, 0, 0, 0});
    RGBABlock b = PixelBlock(256, 256, in);
    const std::vector<Pixel> expected = Reference(b, m.data(), 3);
    ASSERT_EQ(ExecuteF33_2(&b, m.data()), 0);
    EXPECT_EQ(Pixels(b), expected);
}

TEST(ClassicConvolve, ABlockWithoutPixelsIsLeftAlone)
{
    int identity[25] = {};
    identity[12] = 1;
    RGBABlock empty(0, 0, nullptr);
    EXPECT_EQ(ExecuteF33_2(&empty, identity), 0);
    EXPECT_EQ(ExecuteF55_2(nullptr, identity), 0);
}

TEST(ClassicConvolve, NumbersSaturateInsteadOfOverflowing)
{
    struct Case {
        char const* text;
        int value;
    };
    const Case cases[] = {{"12", 12},        {"  -7x", -7},      {"+3", 3},          {"abc", 0},
                          {"", 0},           {"--5", 0},         {"99999999999", INT_MAX},
                          {"-99999999999", INT_MIN}, {"-2147483648", INT_MIN}, {"2147483648", INT_MAX}};
    for (Case const& c : cases)
        EXPECT_EQ(TextInt(c.text), c.value) << c.text;
}

class ClassicConvolvePanel : public ::testing::Test {
protected:
    void SetUp() override { mSaved = ConvolutionSettings(); }
    void TearDown() override
    {
        ConvolutionSettings() = mSaved;
        SetFilterStackHooks(cFilterStackHooks());
    }
    cConvolutionSettings mSaved;
};

TEST_F(ClassicConvolvePanel, PreferencesReadAndWrittenBack)
{
    cPrefStore prefs;
    ConvolutionSettings() = cConvolutionSettings();
    prefs["Convolutions/Mat_0"] = "1 2 3";
    prefs["Convolutions/Mode"] = "5";
    prefs["Convolutions/Preview"] = "-4";
    LoadConvolutionPrefs();
    EXPECT_EQ(ConvolutionPanel(), nullptr);
    SaveConvolutionPrefs();
    std::string mat = " 1 2 3";
    for (int i = 0; i < 22; ++i)
        mat += " 0";
    EXPECT_EQ(prefs["Convolutions/Mat_0"], mat);
    EXPECT_EQ(prefs["Convolutions/Mode"], "1");
    EXPECT_EQ(prefs["Convolutions/Preview"], "0");
    EXPECT_EQ(prefs["Convolutions/Display"], "OFF");
    EXPECT_NE(prefs["Convolutions/Path"].find("convolve"), std::string::npos);

    // An empty matrix leaves the entries; huge ones saturate; the mode's default is the current mode.
    prefs["Convolutions/Mat_0"] = "";
    sgPrefs.erase("Convolutions/Mode");
    LoadConvolutionPrefs();
    EXPECT_EQ(ConvolutionSettings().conv[2], 3);
    EXPECT_EQ(ConvolutionSettings().mode, 1);
    cConvolutionPrefText text;
    text.mat = "99999999999 -99999999999";
    text.display = "on";
    EXPECT_TRUE(ReadConvolutionPrefs(text));
    EXPECT_EQ(ConvolutionSettings().conv[0], INT_MAX);
    EXPECT_EQ(ConvolutionSettings().conv[1], INT_MIN);
}

TEST_F(ClassicConvolvePanel, ResetGivesTheIdentityIn3x3)
{
    cConvolutionSettings& s = ConvolutionSettings();
    std::fill(std::begin(s.conv), std::end(s.conv), 7);
    s.mode = 1;
    nConvolution::AIFConvFonc(nullptr, kFilterMsgReset, nullptr);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(s.conv[i], i == 12 ? 1 : 0) << i;
    EXPECT_EQ(s.mode, 0);
}

namespace {
std::string sgChosen;
bool sgSaving = false;
bool Choose(cWString const&, cWString const& pattern, bool save, cWString&, cWString& path)
{
    if (cMBString(pattern, cWString::eUTF8).Chars() != std::string("*.acv"))
        return false;
    sgSaving = save;
    path = cWString(sgChosen.c_str(), cWString::eUTF8);
    return true;
}
} // namespace

TEST_F(ClassicConvolvePanel, MatrixFilesSaveBesideAndLoadUnclamped)
{
    TempFolder folder;
    cFilterStackHooks hooks;
    hooks.chooseFile = Choose;
    SetFilterStackHooks(hooks);
    cConvolutionSettings& s = ConvolutionSettings();
    for (int i = 0; i < 25; ++i)
        s.conv[i] = i * 1000 - 12000;
    s.mode = 1;

    // The extension is added; an existing file is replaced as a whole.
    folder.WriteFile("m.ACV", "[Other]\nkey=1\n");
    sgChosen = folder / "m.ACV";
    nConvolution::AIFConvFonc(nullptr, kFilterMsgSave, nullptr);
    EXPECT_TRUE(sgSaving);
    const std::string saved = folder.ReadFile("m.ACV");
    EXPECT_EQ(saved.find("[Other]"), std::string::npos);
    EXPECT_NE(saved.find("c24=12000"), std::string::npos) << saved;
    sgChosen = folder / "plain";
    nConvolution::AIFConvFonc(nullptr, kFilterMsgSave, nullptr);
    EXPECT_TRUE(std::filesystem::exists(folder / "plain.acv"));

    // A save that cannot be made reports it and keeps nothing half-written.
    folder.WriteFile("file", "x");
    EXPECT_FALSE(SaveConvolutionFile(cWString((folder / "file/inside.acv").c_str(), cWString::eUTF8)));
    EXPECT_EQ(folder.ReadFile("file"), "x");

    // Loading takes entries as they are (beyond the panel's -999 .. 999), missing ones as 0.
    folder.WriteFile("big.acv", "[Convolution]\nC0=5000\nC12=-99999999999\nMode=7\n");
    sgChosen = folder / "big.acv";
    nConvolution::AIFConvFonc(nullptr, kFilterMsgLoad, nullptr);
    EXPECT_FALSE(sgSaving);
    EXPECT_EQ(s.conv[0], 5000);
    EXPECT_EQ(s.conv[1], 0);
    EXPECT_EQ(s.conv[12], INT_MIN);
    EXPECT_EQ(s.mode, 1);

    sgChosen = folder / "plain.acv";
    nConvolution::AIFConvFonc(nullptr, kFilterMsgLoad, nullptr);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(s.conv[i], i * 1000 - 12000) << i;
}

} // namespace nClassicConvolveTest
