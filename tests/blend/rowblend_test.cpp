/*
 * Checks the row blend functions, which rewrite a run of destination pixels from a run of source
 * pixels. Literal results pin the arithmetic; other tests compare two ways to the same bytes: full
 * opacity against the short form, one long run against single-pixel calls, and Replace against an
 * integer formula written out here. kModes pairs the two overloads of each mode under a name, and
 * that name drives both the lookup and the exceptions for modes that behave differently. The
 * operations work in place, so the comparisons run on copies of the destination.
 */
#include "blend/blendpixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Short = void (*)(const Pixel*, Pixel*, int);
using Long = void (*)(const Pixel*, Pixel*, int, int);

// The blend functions are overloaded, and the member type picks the overload: an entry names the
// same function twice, and the pointer with a fourth parameter takes the form with opacity.
struct Mode {
    const char* name;
    Short shortForm;
    Long longForm;
};

// The names are keys: kRowCases looks them up, and the full-opacity test compares them to choose
// what to skip. A renamed entry has to be renamed there too, or its skip no longer applies. A mode
// added here joins the loops over full opacity, long runs and empty runs, but has no literal
// results until rows are added.
const Mode kModes[] = {
    {"Blend", BlendPixels_Blend, BlendPixels_Blend},
    {"Behind", BlendPixels_Behind, BlendPixels_Behind},
    {"Erase", BlendPixels_Erase, BlendPixels_Erase},
    {"Shade", BlendPixels_Shade, BlendPixels_Shade},
    {"Light", BlendPixels_Light, BlendPixels_Light},
    {"Add", BlendPixels_Add, BlendPixels_Add},
    {"Sub", BlendPixels_Sub, BlendPixels_Sub},
    {"Multiply", BlendPixels_Multiply, BlendPixels_Multiply},
    {"Screen", BlendPixels_Screen, BlendPixels_Screen},
    {"Replace", BlendPixels_Replace, BlendPixels_Replace},
    {"Copy", BlendPixels_Copy, BlendPixels_Copy},
    {"ReplaceSet", BlendPixels_ReplaceSet, BlendPixels_ReplaceSet},
    {"Colorize", BlendPixels_Colorize, BlendPixels_Colorize},
    {"Tint", BlendPixels_Tint, BlendPixels_Tint},
};

// Returns a reference into the static kModes, so a caller may keep its address, as the HSL test
// does.
const Mode& FindMode(const std::string& name)
{
    for (const Mode& m : kModes)
        if (name == m.name)
            return m;
    // An unknown name throws, which GoogleTest reports as a failed test, so a misspelt row cannot
    // pass unnoticed.
    throw std::runtime_error("no mode " + name);
}

// Channels in the order of nPixel::Make, alpha first. Nothing holds a colour to at most alpha, so
// rows can contain pixels that are not premultiplied, such as {0, 40, 0, 0}.
struct Bytes {
    unsigned a, r, g, b;
    Pixel P() const { return nPixel::Make(a, r, g, b); }
};

// Gives alpha, red, green, blue as text, so a mismatch prints as 228,175,100,45 and not as one
// packed number.
std::string Show(Pixel p)
{
    return std::to_string(nPixel::Alpha(p)) + "," + std::to_string(nPixel::Red(p)) + "," +
           std::to_string(nPixel::Green(p)) + "," + std::to_string(nPixel::Blue(p));
}

// Mode, opacity (-1: the short form), source, destination, result.
struct RowCase {
    const char* mode;
    // Any negative value selects the short form, so a negative opacity for the long form cannot be
    // expressed in this table.
    int opacity;
    // want is the whole destination pixel after the call. Shade and Replace, among others, keep
    // the destination's alpha, so there its first value repeats that of dst.
    Bytes src, dst, want;
};

// First row: 255 - 128 = 127 parts of the destination stay, so alpha is 128 + 200 * 127 / 255,
// rounded, = 128 + 100 = 228, and red is 100 + 75 = 175. At opacity 128 the source is first scaled
// by 128 / 256 and truncated to {64, 50, 25, 10}; then 191 parts stay and alpha is 64 + 150 = 214.
// The source {0, 40, 0, 0} leaves the destination alone in the short Blend, but at 128 it adds 20
// to red: 80 becomes 100.
const RowCase kRowCases[] = {
    {"Blend", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {228, 175, 100, 45}},
    {"Blend", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Blend", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {255, 255, 0, 128}},
    {"Blend", -1, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 80, 60, 40}},
    {"Blend", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 64, 160, 255}},
    {"Blend", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {214, 162, 100, 47}},
    {"Blend", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Blend", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {127, 127, 0, 64}},
    {"Blend", 128, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 100, 60, 40}},
    {"Blend", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 32, 144, 255}},
    {"Blend", 254, {200, 30, 180, 90}, {90, 20, 60, 90}, {218, 33, 191, 109}},
    {"Behind", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {228, 172, 111, 54}},
    {"Behind", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Behind", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {255, 255, 0, 128}},
    {"Behind", -1, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 104, 60, 40}},
    {"Behind", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 0, 128, 255}},
    {"Behind", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {214, 160, 105, 52}},
    {"Behind", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Behind", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {127, 127, 0, 64}},
    {"Behind", 128, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 92, 60, 40}},
    {"Behind", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 0, 128, 255}},
    {"Behind", 254, {200, 30, 180, 90}, {90, 20, 60, 90}, {218, 39, 175, 147}},
    {"Erase", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {100, 75, 50, 25}},
    {"Erase", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Erase", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Erase", -1, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 80, 60, 40}},
    {"Erase", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {191, 0, 96, 191}},
    {"Erase", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {150, 112, 75, 37}},
    {"Erase", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Erase", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Erase", 128, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 80, 60, 40}},
    {"Erase", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {223, 0, 112, 223}},
    {"Erase", 254, {200, 30, 180, 90}, {90, 20, 60, 90}, {20, 4, 13, 20}},
    {"Shade", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 22, 0, 0}},
    {"Shade", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Shade", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Shade", -1, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 80, 60, 40}},
    {"Shade", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 0, 64, 191}},
    {"Shade", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 86, 36, 0}},
    {"Shade", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Shade", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Shade", 128, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 80, 60, 40}},
    {"Shade", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 0, 96, 223}},
    {"Shade", 254, {200, 30, 180, 90}, {90, 20, 60, 90}, {90, 0, 0, 0}},
    {"Light", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {255, 255, 228, 178}},
    {"Light", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Light", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {255, 255, 255, 255}},
    {"Light", -1, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 80, 60, 40}},
    {"Light", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 64, 192, 255}},
    {"Light", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {255, 214, 164, 114}},
    {"Light", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Light", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {127, 127, 127, 127}},
    {"Light", 128, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 80, 60, 40}},
    {"Light", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 32, 160, 255}},
    {"Light", 254, {200, 30, 180, 90}, {90, 20, 60, 90}, {255, 218, 255, 255}},
    {"Add", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {255, 250, 150, 70}},
    {"Add", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Add", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {255, 255, 0, 128}},
    {"Add", -1, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 120, 60, 40}},
    {"Add", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 64, 192, 255}},
    {"Add", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {255, 200, 125, 60}},
    {"Add", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Add", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {127, 127, 0, 64}},
    {"Add", 128, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 100, 60, 40}},
    {"Add", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 32, 160, 255}},
    {"Add", 254, {200, 30, 180, 90}, {90, 20, 60, 90}, {255, 49, 238, 179}},
    {"Sub", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 122, 22, 0}},
    {"Sub", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Sub", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Sub", -1, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 120, 60, 40}},
    {"Sub", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 0, 128, 255}},
    {"Sub", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 136, 61, 0}},
    {"Sub", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Sub", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Sub", 128, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 100, 60, 40}},
    {"Sub", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 0, 128, 255}},
    {"Sub", 254, {200, 30, 180, 90}, {90, 20, 60, 90}, {90, 0, 41, 0}},
    {"Multiply", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 134, 70, 29}},
    {"Multiply", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Multiply", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Multiply", -1, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 93, 60, 40}},
    {"Multiply", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 0, 128, 255}},
    {"Multiply", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 141, 85, 39}},
    {"Multiply", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Multiply", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Multiply", 128, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 86, 60, 40}},
    {"Multiply", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 0, 128, 255}},
    {"Multiply", 254, {200, 30, 180, 90}, {90, 20, 60, 90}, {90, 6, 55, 51}},
    {"Screen", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 160, 110, 56}},
    {"Screen", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Screen", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Screen", -1, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 80, 60, 40}},
    {"Screen", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 16, 136, 255}},
    {"Screen", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 153, 103, 52}},
    {"Screen", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Screen", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Screen", 128, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 80, 60, 40}},
    {"Screen", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 4, 130, 255}},
    {"Screen", 254, {200, 30, 180, 90}, {90, 20, 60, 90}, {90, 26, 76, 90}},
    {"Replace", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 153, 89, 40}},
    {"Replace", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Replace", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Replace", -1, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 80, 60, 40}},
    {"Replace", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 64, 160, 255}},
    {"Replace", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {200, 151, 97, 48}},
    {"Replace", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {200, 150, 100, 50}},
    {"Replace", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"Replace", 128, {0, 40, 0, 0}, {100, 80, 60, 40}, {100, 80, 60, 40}},
    {"Replace", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {255, 8, 132, 255}},
    {"Replace", 254, {200, 30, 180, 90}, {90, 20, 60, 90}, {90, 16, 73, 60}},
    {"Copy", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {128, 100, 50, 20}},
    {"Copy", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {0, 0, 0, 0}},
    {"Copy", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {255, 255, 0, 128}},
    {"Copy", -1, {0, 40, 0, 0}, {100, 80, 60, 40}, {0, 40, 0, 0}},
    {"Copy", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {64, 64, 64, 64}},
    {"Copy", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {64, 50, 25, 10}},
    {"Copy", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {0, 0, 0, 0}},
    {"Copy", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {127, 127, 0, 64}},
    {"Copy", 128, {0, 40, 0, 0}, {100, 80, 60, 40}, {0, 40, 0, 0}},
    {"Copy", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {32, 32, 32, 32}},
    {"Copy", 254, {200, 30, 180, 90}, {90, 20, 60, 90}, {198, 29, 178, 89}},
    {"ReplaceSet", -1, {128, 100, 50, 20}, {200, 150, 100, 50}, {100, 78, 39, 16}},
    {"ReplaceSet", -1, {0, 0, 0, 0}, {200, 150, 100, 50}, {0, 0, 0, 0}},
    {"ReplaceSet", -1, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"ReplaceSet", -1, {64, 64, 64, 64}, {255, 0, 128, 255}, {64, 64, 64, 64}},
    {"ReplaceSet", 256, {128, 100, 50, 20}, {200, 150, 100, 50}, {100, 78, 39, 16}},
    {"ReplaceSet", 256, {0, 0, 0, 0}, {200, 150, 100, 50}, {0, 0, 0, 0}},
    {"ReplaceSet", 256, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"ReplaceSet", 256, {64, 64, 64, 64}, {255, 0, 128, 255}, {64, 64, 64, 64}},
    {"ReplaceSet", 255, {128, 100, 50, 20}, {200, 150, 100, 50}, {100, 78, 39, 16}},
    {"ReplaceSet", 255, {0, 0, 0, 0}, {200, 150, 100, 50}, {0, 0, 0, 0}},
    {"ReplaceSet", 255, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"ReplaceSet", 255, {64, 64, 64, 64}, {255, 0, 128, 255}, {64, 64, 64, 64}},
    {"ReplaceSet", 128, {128, 100, 50, 20}, {200, 150, 100, 50}, {50, 39, 20, 8}},
    {"ReplaceSet", 128, {0, 0, 0, 0}, {200, 150, 100, 50}, {0, 0, 0, 0}},
    {"ReplaceSet", 128, {255, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"ReplaceSet", 128, {64, 64, 64, 64}, {255, 0, 128, 255}, {32, 32, 32, 32}},
};

// Other modes trace the same way on the first source and destination. Behind adds the source
// scaled by 255 - 200 = 55: red 150 + 22 = 172. Erase scales the destination by 127: red 75. Sub
// gives red 150 + 100 - 128 = 122 and stops at 0, as blue 50 + 20 - 128 shows. ReplaceSet scales
// the source by the destination's alpha: red 100 * 200 / 255 = 78.
TEST(BlendPixels, EachModeOnChosenPixels)
{
    for (const RowCase& c : kRowCases) {
        const Mode& m = FindMode(c.mode);
        // Each case in the middle of a run of 9 so that the vector loops meet it too.
        std::vector<Pixel> src(9, c.src.P()), dst(9, c.dst.P());
        if (c.opacity < 0)
            m.shortForm(src.data(), dst.data(), 9);
        else
            m.longForm(src.data(), dst.data(), 9, c.opacity);
        EXPECT_EQ(Show(dst[4]), Show(c.want.P()))
            << c.mode << " op " << c.opacity << " src " << Show(c.src.P()) << " dst " << Show(c.dst.P());
        // All nine inputs are equal, so both ends must agree. With groups of four or eight pixels,
        // index 0 lies inside a group and index 8 is the one left over.
        EXPECT_EQ(dst[0], dst[8]);
    }
}

// Makes n pixels whose colours never exceed their alpha. mt19937 yields the same numbers for the
// same seed everywhere, but the order in which the arguments of Make draw them is up to the
// compiler, so a test may rely on the kinds of pixel and not on particular values.
std::vector<Pixel> RandomPremultiplied(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<Pixel> v(n);
    for (Pixel& p : v) {
        // About one pixel in four gets alpha 0 or 255; a plain draw would hit either of them only
        // about once in 128.
        unsigned a = rng() % 4 == 0 ? (rng() % 2) * 255 : rng() % 256;
        // The modulus a + 1 keeps each colour within 0 ... a. It is at least 1, so alpha 0 gives
        // colour 0 and no division by zero.
        p = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
        if (rng() % 8 == 0)
            p = 0;
    }
    return v;
}

TEST(BlendPixels, FullOpacityIsTheShortFormAndZeroOpacityChangesNothing)
{
    // Two seeds give different runs. Both stay const and each call works on a copy, so no mode
    // sees the output of the one before.
    const std::vector<Pixel> src = RandomPremultiplied(1000, 1), dst = RandomPremultiplied(1000, 2);
    for (const Mode& m : kModes) {
        std::vector<Pixel> want = dst;
        m.shortForm(src.data(), want.data(), int(want.size()));
        // Scaling multiplies by the opacity and shifts right by 8, so 256 is the exact full value:
        // 255 * 256 >> 8 = 255, but 255 * 255 >> 8 = 254. The modes not skipped below must
        // therefore take 255 as full too, or they would differ from the short form.
        for (int op : {255, 256}) {
            const std::string name = m.name;
            if (op == 255 && (name == "ReplaceSet" || name == "Colorize" || name == "Tint"))
                continue; // these scale at every opacity
            std::vector<Pixel> got = dst;
            m.longForm(src.data(), got.data(), int(got.size()), op);
            EXPECT_EQ(got, want) << m.name << " at " << op;
        }
        const std::string name = m.name;
        if (name == "Copy" || name == "ReplaceSet" || name == "Colorize" || name == "Tint")
            continue; // a scaled source; a round trip through HSL
        std::vector<Pixel> got = dst;
        // The comparison is exact, so a destination weighted by its full share has to come back
        // with no rounding loss in any byte.
        m.longForm(src.data(), got.data(), int(got.size()), 0);
        EXPECT_EQ(got, dst) << m.name << " at 0";
    }
}

// Long runs go through the vector loops, single pixels through the plain ones: both must
// give the same bytes for any input, premultiplied or not.
TEST(BlendPixels, LongRunsMatchPixelByPixel)
{
    std::mt19937 rng(7);
    // 67 is eight groups of eight, or sixteen of four, plus three pixels, so whole groups and a
    // remainder both occur.
    std::vector<Pixel> src(67), dst(67);
    for (size_t i = 0; i < src.size(); ++i) {
        // Raw random words are mostly not premultiplied. The zeros come at periods 5 and 7, so a
        // zero source meets zero destinations (at 0 and 35) as well as others.
        src[i] = i % 5 == 0 ? 0 : Pixel(rng());
        dst[i] = i % 7 == 0 ? 0 : Pixel(rng());
        // The low byte is alpha. Every third source pixel is forced opaque at odd indices and
        // transparent at even ones, with its colour kept: index 3 gets alpha 255, index 6 gets
        // alpha 0 with colour left over.
        if (i % 3 == 0)
            src[i] = (src[i] & ~0xffu) | (i % 2 ? 255u : 0u);
        // The same for every fourth destination pixel: 4 and 12 become opaque, 0 and 8
        // transparent.
        if (i % 4 == 0)
            dst[i] = (dst[i] & ~0xffu) | (i % 8 ? 255u : 0u);
    }
    // Runs fn once over the whole row and then once per pixel, both from the same starting
    // destination. The ASSERT returns from this lambda only, so one failing operation does not
    // keep the later ones from being checked.
    auto check = [&](const std::string& what, const std::function<void(const Pixel*, Pixel*, int)>& fn) {
        std::vector<Pixel> run = dst;
        fn(src.data(), run.data(), int(run.size()));
        for (size_t i = 0; i < src.size(); ++i) {
            Pixel one = dst[i];
            fn(&src[i], &one, 1);
            ASSERT_EQ(Show(run[i]), Show(one)) << what << " at " << i;
        }
    };
    for (const Mode& m : kModes) {
        check(std::string(m.name), m.shortForm);
        // The opacities include the edges: nothing, the smallest step, both sides of 255, the
        // exact full 256 and a value beyond it.
        for (int op : {0, 1, 100, 128, 254, 255, 256, 300})
            check(std::string(m.name) + " op " + std::to_string(op),
                  [&](const Pixel* a, Pixel* b, int n) { m.longForm(a, b, n, op); });
    }
    // Weights outside 0 ... 256 are included. Only agreement between the long run and the single
    // pixels is asked here, not a particular result.
    for (int t : {0, 77, 128, 256, 300, -20}) {
        check("Mix3 " + std::to_string(t), [t](const Pixel* a, Pixel* b, int n) { BlendPixels_Mix(a, b, b, n, t); });
        check("Mix " + std::to_string(t), [t](const Pixel* a, Pixel* b, int n) { BlendPixels_Mix(a, b, n, t); });
    }
    // The output is also the bottom run here, so each bottom pixel has to be read before its place
    // is written.
    check("FastBlend", [](const Pixel* a, Pixel* b, int n) { BlendPixels_FastBlend(b, a, b, n); });
    for (int step : {0, 100, 256, 400, -3})
        check("DensityColor " + std::to_string(step), [step](const Pixel* a, Pixel* b, int n) {
            BlendPixels_DensityColor(a, b, n, step, nPixel::Make(200, 150, 100, 50));
        });
    // Fade has no source, so the first argument goes unused. Factors 0 and 256 are covered with
    // literal results further down.
    for (unsigned short f : {1, 128, 255})
        check("Fade " + std::to_string(f), [f](const Pixel*, Pixel* b, int n) { BlendPixels_Fade(b, n, f); });
}

// A count of zero or less must return before the first pixel. The runs are single pixels, so a
// loop that ran until n equals 0, or took n as unsigned, would go far past them at -5.
TEST(BlendPixels, EmptyRunsTouchNothing)
{
    const Pixel src[1] = {nPixel::Make(255, 1, 2, 3)};
    for (const Mode& m : kModes)
        for (int n : {0, -5}) {
            Pixel d = nPixel::Make(9, 9, 9, 9);
            m.shortForm(src, &d, n);
            m.longForm(src, &d, n, 128);
            EXPECT_EQ(d, nPixel::Make(9, 9, 9, 9)) << m.name;
        }
    Pixel d = nPixel::Make(9, 9, 9, 9), out = 0;
    // Factor 0 would clear d, and the opaque source would replace out, so the unchanged values
    // show that the count is respected whatever the other arguments ask for.
    BlendPixels_Fade(&d, 0, 0);
    BlendPixels_FastBlend(src, src, &out, 0);
    BlendPixels_DensityColor(src, &d, -1, 256, 0xffffffffu);
    EXPECT_EQ(d, nPixel::Make(9, 9, 9, 9));
    EXPECT_EQ(out, 0u);
}

// Replace keeps the destination's alpha and moves each colour toward the source colour rescaled to
// that alpha. The expected bytes are computed here in plain integers, apart from the function
// under test.
TEST(BlendPixels, ReplaceTargetDividesExactly)
{
    // Every source colour, destination alpha and source alpha against the integer rule.
    std::vector<Pixel> src(256), dst(256);
    // Source alpha starts at 1 because the rule divides by it. Destination alpha takes the 37
    // values 1, 8, ... 253, so 255 is not among them.
    for (unsigned sa = 1; sa < 256; ++sa)
        for (unsigned da = 1; da < 256; da += 7) {
            for (unsigned c = 0; c < 256; ++c) {
                // The colours do not depend on sa, so small alphas also meet colours far above
                // them, where the target no longer fits a byte.
                src[c] = nPixel::Make(sa, c, 255 - c, c / 2);
                dst[c] = nPixel::Make(da, c / 3, 7, 200);
            }
            std::vector<Pixel> got = dst;
            BlendPixels_Replace(src.data(), got.data(), 256);
            for (unsigned c = 0; c < 256; ++c) {
                Pixel want = dst[c];
                for (int k = 1; k < 4; ++k) {
                    // k starts at 1 because byte 0 is alpha; want keeps that byte from dst.
                    int sc = int((src[c] >> (8 * k)) & 255), dc = int((dst[c] >> (8 * k)) & 255);
                    // The source colour rescaled from alpha sa to alpha da, with eight extra bits
                    // that the shift drops again. For colour 100, sa 128 and da 200: 100 * 51200 /
                    // 128 = 40000, and >> 8 gives 156. The largest product in this loop, 255 * 253
                    // * 256, fits an int.
                    int t = ((sc * int(da * 256)) / int(sa)) >> 8;
                    // Starts a signed division by 255. With t 78, dc 100 and sa 128, v is -22 *
                    // 128 + 128 = -2688, v >> 8 is -11, the sum -2699 shifts to -11, and r is 89.
                    // The shifts have to round down for negative v; dividing by 256 would round
                    // toward zero.
                    int v = (t - dc) * int(sa) + 128;
                    // The mask wraps and does not clamp. For red with c 255, sa 1 and da 253, t is
                    // 64515 and the step is 253, so 85 + 253 = 338 becomes 82.
                    int r = (dc + ((v + (v >> 8)) >> 8)) & 255;
                    want = (want & ~(0xffu << (8 * k))) | (Pixel(r) << (8 * k));
                }
                ASSERT_EQ(Show(got[c]), Show(want)) << "sa " << sa << " da " << da << " c " << c;
            }
        }
}

TEST(BlendPixels, ThreeRunAndSpecialOperations)
{
    using nPixel::Make;
    // FastBlend: transparent top keeps bottom, opaque top replaces, others truncate
    const Pixel bottom[3] = {Make(255, 200, 100, 50), Make(255, 200, 100, 50), Make(255, 200, 100, 50)};
    const Pixel top[3] = {Make(0, 9, 9, 9), Make(255, 1, 2, 3), Make(128, 64, 0, 32)};
    Pixel out[3];
    // The third pixel tells this from BlendPixels_Blend: 127 * 255 >> 8 truncates to 126, so the
    // alpha over an opaque bottom is 254, where the rounding rule would give 128 + 127 = 255.
    BlendPixels_FastBlend(bottom, top, out, 3);
    EXPECT_EQ(Show(out[0]), Show(bottom[0]));
    EXPECT_EQ(Show(out[1]), Show(top[1]));
    // k = 127: 128 + (127*255 >> 8) = 254, 64 + 99, 0 + 49, 32 + 24
    EXPECT_EQ(Show(out[2]), Show(Make(254, 163, 49, 56)));

    // Fade: factor 255 takes 1 to 0 and 255 to 254; above 255 nothing; 0 clears
    Pixel run[2] = {Make(255, 1, 128, 0), Make(10, 20, 30, 40)};
    // Each byte becomes value * 255 >> 8, so every nonzero byte here loses one: 128 gives 127 and
    // 10 gives 9.
    BlendPixels_Fade(run, 2, 255);
    EXPECT_EQ(Show(run[0]), Show(Make(254, 0, 127, 0)));
    EXPECT_EQ(Show(run[1]), Show(Make(9, 19, 29, 39)));
    // run carries over from the call before, so the expected pixel is the faded one, not the
    // initial one.
    BlendPixels_Fade(run, 2, 256);
    EXPECT_EQ(Show(run[0]), Show(Make(254, 0, 127, 0)));
    // A count of 1 clears the first pixel only; the nonzero second one shows that the run stops
    // where it should.
    BlendPixels_Fade(run, 1, 0);
    EXPECT_EQ(run[0], 0u);
    EXPECT_NE(run[1], 0u);

    // DensityColor: only the source alpha counts; alpha 0 leaves d
    const Pixel cover[2] = {Make(0, 255, 255, 255), Make(255, 0, 0, 0)};
    Pixel dst[2] = {Make(100, 50, 60, 70), Make(100, 50, 60, 70)};
    // Step 128 scales the cover's alpha to 255 * 128 >> 8 = 127. The colour's bytes are scaled by
    // that level in the same way, 255 to 126 and 128 to 63, and k is 255 less the scaled alpha:
    // 255 - 126 = 129.
    BlendPixels_DensityColor(cover, dst, 2, 128, Make(255, 255, 0, 128));
    EXPECT_EQ(Show(dst[0]), Show(Make(100, 50, 60, 70)));
    // level = 127, e = (126, 126, 0, 63), k = 129: A 126 + 50, R 25 + 126, G 30, B 35 + 63
    EXPECT_EQ(Show(dst[1]), Show(Make(176, 151, 30, 98)));
}

TEST(BlendPixels, ColorizeAndTintThroughHsl)
{
    using nPixel::Make;
    // halfBlue is full blue in premultiplied form: at alpha 128 its blue byte is 128, not 255.
    const Pixel red = Make(255, 255, 0, 0), grey = Make(255, 128, 128, 128), halfBlue = Make(128, 0, 0, 128);
    // A grey source, a transparent source or destination change nothing.
    const Pixel srcs[3] = {grey, Make(0, 50, 0, 0), red};
    // The transparent source and the transparent destination both carry some red, so it has to be
    // the alpha, not an all-zero pixel, that makes the operation skip them.
    for (const Mode* m : {&FindMode("Colorize"), &FindMode("Tint")}) {
        Pixel d[3] = {halfBlue, halfBlue, Make(0, 10, 0, 0)};
        m->shortForm(srcs, d, 3);
        EXPECT_EQ(d[0], halfBlue) << m->name;
        EXPECT_EQ(d[1], halfBlue) << m->name;
        EXPECT_EQ(d[2], Make(0, 10, 0, 0)) << m->name;
    }
    // Full strength: the blue destination (l 0.5, s 1) takes red's hue: pure red at its alpha.
    Pixel d = halfBlue;
    BlendPixels_Tint(&red, &d, 1);
    EXPECT_EQ(Show(d), Show(Make(128, 128, 0, 0)));
    // Half strength: w = (255 * 128) >> 8 = 127, hue (0 * 127 + (2/3) * 128) / 255, about
    // 120.47 degrees: green full, blue (120.47 - 120) / 60 = 0.0078 of 128 = 1, red 0.
    d = halfBlue;
    // The hue is mixed as a plain number from 2/3 down toward 0, so halfway lies near green; the
    // shorter way round the circle, through magenta, is not taken.
    BlendPixels_Colorize(&red, &d, 1, 128);
    EXPECT_EQ(Show(d), Show(Make(128, 0, 128, 1)));
    // Tint keeps a grey destination grey; Colorize gives it the hue at the source's weight.
    d = grey;
    BlendPixels_Tint(&red, &d, 1);
    EXPECT_EQ(Show(d), Show(grey));
    d = grey;
    // With an opaque red source at full strength the grey comes out equal to the source itself,
    // while Tint above left it unchanged.
    BlendPixels_Colorize(&red, &d, 1);
    EXPECT_EQ(Show(d), Show(red));
}

} // namespace
