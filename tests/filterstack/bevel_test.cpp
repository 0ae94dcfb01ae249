// The bevel engine and filter: shading of a frame without edges, the distance
// map against stamping its kernel at every edge corner, the blur against summing
// its disc at every pixel, the copy cases, and the filter's values and mode.
#include "core/localstring.h"
#include "filterstack/filters/stylize/bevel.h"
#include "filterstack/filters/stylize/bevelblur.h"
#include "filterstack/filters/stylize/beveldistance.h"
#include "filterstack/filters/stylize/bevelengine.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parameterinteger.h"
#include "noiseimage.h"
#include "stackfixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace nStackTest;

namespace nBevelTest {

// The render call takes its angles in radians, while the tables below and the filter's own
// parameters hold degrees.
constexpr double kDegree = 3.14159265358979 / 180.0;

// Alpha comes first, and the colours are expected already multiplied by it, so none may exceed a.
Pixel Px(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, r, g, b);
}

// The map made the plain way: the K x K kernel laid at every edge corner,
// keeping the smaller entry.
std::vector<std::int32_t> StampedMap(RGBABlock const& src, float width, float aspect)
{
    // K is even, so the kernel's centre falls on a corner between pixels and not on a pixel. A
    // width of 7.2 gives K = 16, with offsets from -7.5 to 7.5.
    int const w = src.width, h = src.height, K = 2 * int(std::ceil(width));
    std::vector<std::int32_t> kernel(std::size_t(K) * K, 65536);
    for (int j = 0; j < K; ++j)
        for (int i = 0; i < K; ++i) {
            // The arithmetic stays in float, with each square taken on its own, because the maps
            // are compared for equality. A sum rounded differently could give another kernel
            // entry.
            float const dy = (float(j) + 0.5f - float(K / 2)) * aspect;
            float const dx = float(i) + 0.5f - float(K / 2);
            float const a = dx * dx;
            float const b = dy * dy;
            kernel[std::size_t(j) * K + i] = nFilterStack::nBevel::KernelValue(a + b, width);
        }
    // 65536 is the largest entry and stays wherever no kernel reaches.
    std::vector<std::int32_t> map(std::size_t(w) * h, 65536);
    auto in = [&](int x, int y) { return int(nFilterStack::nBevel::Inside(src.pixels[y * w + x])); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x + 2 < w; ++x) {
            // Corner (x, y) is shared by the pixels at x and x + 1 in rows y and y + 1. It is an
            // edge corner when the four are mixed, that is 1 to 3 of them inside. The last row has
            // no row below it, so there only the two neighbours are compared. The loop's x + 2 < w
            // leaves out the last pair of columns.
            bool edge;
            if (y < h - 1) {
                int const n = in(x, y) + in(x + 1, y) + in(x, y + 1) + in(x + 1, y + 1);
                edge = n >= 1 && n <= 3;
            } else {
                edge = in(x, y) != in(x + 1, y);
            }
            if (!edge)
                continue;
            for (int j = 0; j < K; ++j)
                for (int i = 0; i < K; ++i) {
                    // The + 1 centres the kernel on the corner. With K = 6, i = 2 lands on column
                    // x and i = 3 on x + 1, each half a pixel from it.
                    int const mx = x - K / 2 + 1 + i, my = y - K / 2 + 1 + j;
                    if (mx < 0 || my < 0 || mx >= w || my >= h)
                        continue;
                    std::int32_t& m = map[std::size_t(my) * w + mx];
                    // Taking the minimum makes the result independent of the order in which the
                    // corners are visited.
                    m = std::min(m, kernel[std::size_t(j) * K + i]);
                }
        }
    return map;
}

// A share of about density of the pixels becomes opaque black, and about a tenth of the others get
// alpha 6. The second number is drawn only when the first test fails, so changing either branch
// changes the whole mask that follows from a seed.
std::unique_ptr<RGBABlock> Mask(int w, int h, double density, unsigned seed)
{
    auto block = std::make_unique<RGBABlock>(w, h, true);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < w * h; ++i)
        if (u(random) < density)
            block->pixels[i] = Px(255, 0, 0, 0);
        else if (u(random) < 0.1)
            block->pixels[i] = Px(6, 0, 0, 0); // alpha 8 or less counts as outside
    return block;
}

// The cases mix sparse and dense masks, whole and fractional widths, and aspects either side of 1.
// Some frames are smaller than the kernel: 25 x 17 at width 30 has K = 60, so most of each stamp
// falls outside the frame.
TEST(Bevel, DistanceMapEqualsStampingTheKernel)
{
    struct Case {
        int w, h;
        double density;
        float width, aspect;
    } const cases[] = {
        {37, 23, 0.5, 3.0f, 1.0f},  {41, 29, 0.05, 7.2f, 1.0f}, {33, 31, 0.9, 1.5f, 1.0f},
        {40, 30, 0.3, 5.0f, 1.0925f}, {29, 35, 0.1, 9.5f, 0.9f}, {25, 17, 0.02, 30.0f, 1.0f},
        {9, 3, 0.5, 2.0f, 2.0f},     {3, 7, 0.5, 4.0f, 1.0f},   {300, 40, 0.5, 24.0f, 1.0f},
        {280, 30, 0.5, 24.5f, 1.0f}, {90, 70, 0.01, 40.0f, 0.8f},
        {4, 300, 0.01, 3.0f, 1.0f},
    };
    // The seed runs on across the cases, so the 12 cases of 3 rounds use seeds 1 to 36. The trace
    // prints it, which is enough to make a failing mask again.
    unsigned seed = 1;
    for (Case const& c : cases) {
        for (int round = 0; round < 3; ++round, ++seed) {
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " width " << c.width << " aspect " << c.aspect
                                            << " seed " << seed);
            auto const mask = Mask(c.w, c.h, c.density, seed);
            std::vector<std::int32_t> fast(std::size_t(c.w) * c.h);
            nFilterStack::nBevel::DistanceMap(mask.get(), c.width, c.aspect, fast.data());
            ASSERT_EQ(fast, StampedMap(*mask, c.width, c.aspect));
        }
    }
    // An edge between the last two columns is not found.
    RGBABlock last(6, 4, false);
    last.Fill(Px(255, 0, 0, 0));
    // Only column 5 is clear. The last pair of columns looked at is 3 and 4, both opaque, so all
    // 24 entries must stay at 65536.
    for (int y = 0; y < 4; ++y)
        last.pixels[y * 6 + 5] = 0;
    std::vector<std::int32_t> map(24);
    nFilterStack::nBevel::DistanceMap(&last, 5.0f, 1.0f, map.data());
    EXPECT_EQ(map, std::vector<std::int32_t>(24, 65536));
}

TEST(Bevel, BlurIsTheMeanOverItsDiscWithEdgesRepeated)
{
    struct Case {
        int w, h;
        float softness, aspect;
    } const cases[] = {
        {40, 30, 2.0f, 1.0f}, {33, 21, 5.5f, 1.0f}, {50, 20, 3.0f, 1.0925f}, {29, 40, 4.0f, 0.7f},
        {6, 5, 9.0f, 1.0f},   {1, 9, 2.0f, 1.0f},   {25, 1, 3.0f, 2.0f},     {17, 13, 1.0f, 1.0f},
        // Discs of about 31000 and 38000 entries over mostly full entries:
        // the largest sums either way of 32 bits.
        {7, 5, 99.5f, 1.0f},  {5, 4, 110.0f, 1.0f},
    };
    std::mt19937 random(11);
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " softness " << c.softness << " aspect " << c.aspect);
        nFilterStack::nBevel::cDiscBlur const blur(c.softness, c.aspect);
        // Guards the division by Count() below: an empty disc has no mean.
        ASSERT_GT(blur.Count(), 0);
        std::vector<std::int32_t> map(std::size_t(c.w) * c.h);
        // The comparison with the softness turns the draw round. Small discs get about a quarter
        // of full entries, those above 50 about three quarters. Over 38000 entries of 65536 a sum
        // comes to about 2.49 billion, past the signed 32-bit limit of 2147483647, while 31000
        // entries stay below it at about 2.03 billion.
        for (std::int32_t& v : map)
            v = (random() % 4 == 0) != (c.softness > 50) ? 65536 : std::int32_t(random() % 65537);
        std::vector<std::int32_t> row(std::size_t(c.w)), steps(std::size_t(c.w));
        // Coordinates outside the frame are clamped to it, so the border pixels repeat outwards.
        // In the 1 x 9 frame every column offset reads column 0.
        auto at = [&](int x, int y) {
            return map[std::size_t(std::clamp(y, 0, c.h - 1)) * c.w + std::size_t(std::clamp(x, 0, c.w - 1))];
        };
        for (int y = 0; y < c.h; ++y) {
            // One blur object serves all rows. The output and the work buffer each hold one frame
            // width and are used again for each row.
            blur.Row(y, map.data(), c.w, c.h, row.data(), steps.data());
            for (int x = 0; x < c.w; ++x) {
                // The sum is 64 bits wide so that the reference itself cannot overflow on the
                // large discs.
                long long sum = 0;
                // The disc is one run of entries per kernel row, beginning at SpanStart(j).
                // Subtracting half the columns and half the rows puts its centre on (x, y).
                for (int j = 0; j < blur.Rows(); ++j)
                    for (int i = 0; i < blur.SpanLength(j); ++i)
                        sum += at(x - blur.Columns() / 2 + blur.SpanStart(j) + i, y - blur.Rows() / 2 + j);
                // The division drops the fraction, and Row() has to match it exactly; a rounded
                // mean would differ by one at many pixels.
                ASSERT_EQ(row[std::size_t(x)], sum / blur.Count()) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(nFilterStack::nBevel::cDiscBlur(0.0f, 1.0f).Count(), 0);
    // The rows multiply as the aspect shrinks, and an aspect this close to zero would ask for an
    // absurd number. The count stops at 20001.
    EXPECT_EQ(nFilterStack::nBevel::cDiscBlur(3.0f, 1e-30f).Rows(), 20001);
}

// Without edges the whole frame takes one tint, the same share in each channel. In the second case
// 50 goes to 148, which is 98 of the 205 left to white, 60 goes to 153 (93 of 195) and 70 to 158
// (88 of 185), each about 48 percent. In the third, blue stays 0 because image and highlight both
// have none.
TEST(Bevel, InnerBevelOfAFrameWithoutEdgesTintsItEvenly)
{
    Pixel const white = Px(255, 255, 255, 255), black = Px(255, 0, 0, 0);
    struct Case {
        double azimuth, elevation;
        Pixel image, highlight, shadow, want;
    } const cases[] = {
        {45, 0, black, white, black, Px(255, 1, 1, 1)},
        {180, 45, Px(255, 50, 60, 70), white, Px(255, 20, 20, 20), Px(255, 148, 153, 158)},
        {0, 60, black, Px(255, 255, 255, 0), black, Px(255, 184, 184, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.azimuth);
        RGBABlock src(7, 5, false), dst(7, 5, true);
        src.Fill(c.image);
        // The last two arguments switch the inner and the outer bevel, in that order.
        cRenderBevel(&dst, &src, c.azimuth * kDegree, c.elevation * kDegree, 5, 2, 1, 1, 0, c.highlight, c.shadow,
                     1, true, false);
        EXPECT_EQ(nNoiseImage::PixelsOf(dst), std::vector<Pixel>(35, c.want));
    }
}

TEST(Bevel, CopiesAndLeavesAsTheSwitchesSay)
{
    RGBABlock src(6, 6, false);
    src.Fill(Px(255, 90, 80, 70));
    // The mark differs from the source, so a frame left alone can be told from one that was
    // copied.
    Pixel const mark = Px(255, 1, 2, 3);
    RGBABlock dst(6, 6, false);
    dst.Fill(mark);
    cRenderBevel(&dst, &src, 0.3, 0.2, 5, 2, 1, 1, 0, Px(255, 255, 255, 255), 0, 1, false, false);
    EXPECT_EQ(nNoiseImage::PixelsOf(dst), std::vector<Pixel>(36, mark)) << "neither bevel writes nothing";
    cRenderBevel(&dst, &src, 0.3, 0.2, 5, 2, 1, 1, 0, Px(255, 255, 255, 255), 0, 1, false, true);
    EXPECT_EQ(nNoiseImage::PixelsOf(dst), nNoiseImage::PixelsOf(src)) << "outer only on an opaque frame";
    // A frame one pixel wide or high is copied even with both bevels on. The source is translucent
    // here, so the copy must carry alpha as well.
    for (auto [w, h] : {std::pair{1, 5}, {5, 1}, {1, 1}}) {
        RGBABlock thin(w, h, false), out(w, h, false);
        thin.Fill(Px(40, 30, 20, 10));
        out.Fill(mark);
        cRenderBevel(&out, &thin, 0.3, 0.2, 5, 2, 1, 1, 0, Px(255, 255, 255, 255), 0, 1, true, true);
        EXPECT_EQ(nNoiseImage::PixelsOf(out), nNoiseImage::PixelsOf(thin)) << w << " x " << h;
    }
}

TEST(Bevel, ShapesKeepValidPixelsAndTheOuterRimFades)
{
    // A disc of radius 12 in a 48 x 40 frame with soft edges.
    RGBABlock src(48, 40, true), dst(48, 40, true);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            double const d = std::hypot(x - 24.0, y - 20.0);
            // The alpha falls from 255 at distance 11 to 0 at distance 13; at 12 it is 255 * 1 /
            // 2, cut to 127. The colours are fractions of it, so the source meets the rule checked
            // on the output.
            unsigned const a = d < 11 ? 255 : (d < 13 ? unsigned(255 * (13 - d) / 2) : 0);
            src.pixels[y * 48 + x] = Px(a, a * 3 / 4, a / 2, a / 4);
        }
    for (double elevation : {0.0, 30.0, 80.0})
        for (double rounding : {0.0, 1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << elevation << " " << rounding);
            cRenderBevel(&dst, &src, 30 * kDegree, elevation * kDegree, 6, 3, 3.0, 2.5, rounding,
                         Px(255, 255, 240, 200), Px(255, 20, 0, 60), 1, true, true);
            bool lit = false, rim = false;
            for (int i = 0; i < 48 * 40; ++i) {
                double const d = std::hypot(i % 48 - 24.0, i / 48 - 20.0);
                // The source is empty beyond distance 13, so any pixel set in this ring was laid
                // by the outer bevel.
                rim = rim || (d > 13 && d < 18 && dst.pixels[i] != 0);
                Pixel const p = dst.pixels[i];
                unsigned const a = nPixel::Alpha(p);
                // No colour may exceed its alpha, as pixels hold colours multiplied by alpha.
                // Blending a highlight without scaling it would break this first on the soft edge.
                ASSERT_LE(nPixel::Red(p), a) << i;
                ASSERT_LE(nPixel::Green(p), a) << i;
                ASSERT_LE(nPixel::Blue(p), a) << i;
                lit = lit || p != src.pixels[i];
            }
            // Pixel (2, 2) lies about 28 from the centre, some 15 past the end of the soft edge,
            // with a width of 6 and a softness of 3.
            EXPECT_TRUE(lit);
            // Far outside, beyond the width (and the blur), nothing is laid.
            EXPECT_EQ(dst.pixels[2 * 48 + 2], 0u);
            EXPECT_TRUE(rim) << "the rim just outside the disc";
        }
}

TEST(Bevel, FilterValuesModeAndOlderModeKey)
{
    cFSFBevel bevel(nullptr);
    EXPECT_EQ(bevel.LocaleName(), cWString(GetLocalString(40600), cWString::eUTF8));
    EXPECT_DOUBLE_EQ(bevel.azimuth->Value(), 45.0);
    // Mode and width are moved off their defaults first, so the reset has something to undo.
    bevel.mode->Value(cFSFBevel::eBoth);
    bevel.width->Value(12);
    bevel.ResetAllValues();
    EXPECT_EQ(bevel.mode->Value(), cFSFBevel::eInner);
    EXPECT_DOUBLE_EQ(bevel.width->Value(), 5.0);
    EXPECT_EQ(bevel.softness->Value(), 2);
    EXPECT_DOUBLE_EQ(bevel.azimuth->Value(), 0.0) << "the reset turns the light to 0, the constructor to 45";
    EXPECT_EQ(bevel.highlight->Value(), Px(255, 255, 255, 255));
    EXPECT_EQ(bevel.shadow->Value(), Px(255, 0, 0, 0));

    // An older file's "enum" key wins over "_value"; a mode outside the list copies.
    cFileConfig config;
    ASSERT_TRUE(bevel.Save(&config, cFileSystemPath(), cWString(L"F")));
    // The two keys get different values, so the 7 read back shows which one was used.
    config.Set(cWString(L"F"), cWString(L"Param_0_enum"), 7);
    config.Set(cWString(L"F"), cWString(L"Param_0__value"), 1);
    cFSFBevel loaded(nullptr);
    ASSERT_TRUE(loaded.Load(&config, cFileSystemPath(), cWString(L"F")));
    EXPECT_EQ(int(loaded.mode->Value()), 7);
    RGBABlock src(8, 8, true), dst(8, 8, false);
    // Four opaque columns beside four clear ones give one vertical edge, with enough for a bevel
    // to shade. The copy therefore comes from the mode, as the second render with eInner shows.
    for (int i = 0; i < 64; ++i)
        src.pixels[i] = (i % 8) < 4 ? Px(255, 200, 100, 0) : 0;
    dst.Fill(Px(255, 1, 1, 1));
    loaded.Render(&src, &dst, Context(8, 8));
    EXPECT_EQ(nNoiseImage::PixelsOf(dst), nNoiseImage::PixelsOf(src));
    loaded.mode->Value(cFSFBevel::eInner);
    loaded.azimuth->Value(90); // across the edge: a light along it would not shade
    loaded.Render(&src, &dst, Context(8, 8));
    EXPECT_NE(nNoiseImage::PixelsOf(dst), nNoiseImage::PixelsOf(src));
}

} // namespace nBevelTest

namespace nBevelTest {

TEST(Bevel, FieldsRenderHalfAFrameApart)
{
    // A frame without edges: each field's rows show one uniform tint, the first
    // field's at elevation 0 (none, with the light along the slope), the second
    // at the elevation half a frame later.
    for (auto order : {nField::kLowerFirst, nField::kUpperFirst}) {
        SCOPED_TRACE(order);
        cFSFBevel bevel(nullptr);
        bevel.azimuth->Value(180);
        bevel.shadow->Value(Px(255, 20, 20, 20));
        MoveTo(&bevel, 10);
        bevel.elevation->Value(0);
        // This puts the first key at frame 10, and the value set at frame 11 becomes the second.
        // Halfway between them the elevation is 0 + 90 / 2 = 45.
        bevel.elevation->KeysStateKButton();
        MoveTo(&bevel, 11);
        bevel.elevation->Value(90);
        // Goes back to frame 10, since setting the second key left the filter at 11.
        bevel.RenderTime(10);
        RGBABlock src(6, 6, false), dst(6, 6, true);
        src.Fill(Px(255, 50, 60, 70));
        cRenderContext context(6, 6, 25.0, 1.0, order, 0, 20, 10, 1.0, false);
        bevel.Render(&src, &dst, context);
        // Rendering leaves the parameters at the second field's time, half a frame on, and does
        // not return them to frame 10.
        EXPECT_DOUBLE_EQ(bevel.elevation->Value(), 45.0);
        for (int y = 0; y < 6; ++y) {
            // With the lower field first the odd rows belong to the first field, otherwise the
            // even ones. The second field's tint is that of the 45 degree case in the even tint
            // test, which has the same light and colours.
            bool const first = (y % 2 == 1) == (order == nField::kLowerFirst);
            Pixel const want = first ? Px(255, 50, 60, 70) : Px(255, 148, 153, 158);
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(dst.pixels[y * 6 + x], want) << x << ", " << y;
        }
    }
}

} // namespace nBevelTest
