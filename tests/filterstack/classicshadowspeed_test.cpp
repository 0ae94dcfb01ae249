// The engines of the classic shadow and speed filters.
#include "blend/toolcontext.h"
#include "filterstack/filters/classic/classicshadow.h"
#include "filterstack/filters/classic/classicspeed.h"
#include "filterstack/filters/classic/speedpanel.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

#include "classicfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace nClassicShadowSpeedTest {

using namespace nClassicTest;

constexpr double kDegree = std::numbers::pi / 180.0;

TEST(ClassicShadow, Offsets)
{
    struct Case {
        double degrees, distance;
        int dx, dy;
    };
    const Case cases[] = {{-45, 15, 11, 11}, {90, 10, 0, -9}, {180, 10, -9, 0}, {0, 2, 2, 0}, {0, 1e300, 100, 0},
                          {-90, 1e12, 0, 60}};
    for (Case const& c : cases) {
        int dx = 99, dy = 99;
        ASSERT_TRUE(ShadowOffsets(c.degrees * kDegree, c.distance, 100, 60, dx, dy)) << c.degrees;
        EXPECT_EQ(dx, c.dx) << c.degrees << " " << c.distance;
        EXPECT_EQ(dy, c.dy) << c.degrees << " " << c.distance;
    }
    int dx = 0, dy = 0;
    EXPECT_FALSE(ShadowOffsets(std::numeric_limits<double>::quiet_NaN(), 10, 8, 6, dx, dy));
    EXPECT_FALSE(ShadowOffsets(std::numeric_limits<double>::infinity(), 10, 8, 6, dx, dy));
}

// A 6 x 4 transparent image holding an opaque 2 x 2 square at (1, 1).
RGBABlock Square()
{
    RGBABlock b(6, 4, true);
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 2; ++x)
            b.rows[y][x] = Opaque(200, 100, 0);
    return b;
}

const Pixel kBlue = Opaque(0, 0, 255);

// The square with the shadow two pixels to its right: (3, 1) .. (4, 2) blue.
std::vector<Pixel> SquareWithShadow(bool keepSquare)
{
    RGBABlock b = Square();
    if (!keepSquare)
        std::fill_n(b.pixels, 24, Pixel(0));
    for (int y = 1; y <= 2; ++y)
        for (int x = 3; x <= 4; ++x)
            b.rows[y][x] = kBlue;
    return Pixels(b);
}

class ClassicShadowEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.Width = 6;
        ctx.Height = 4;
        ctx.Image = &image;
        ctx.UndoImage = &undo;
        ctx.StrokeMask = &mask;
    }
    std::vector<Pixel> Shadow(double degrees, int distance, int softness, int power, int clear)
    {
        RGBABlock shape = Square();
        std::copy_n(shape.pixels, 24, image.pixels);
        std::copy_n(shape.pixels, 24, undo.pixels);
        FaitShadowContext(&ctx, &shape, degrees * kDegree, distance, softness, power, kBlue, clear);
        return Pixels(image);
    }
    RGBABlock image{6, 4, true};
    RGBABlock undo{6, 4, true};
    MaskBlock mask{6, 4, true};
    ToolContext ctx;
};

TEST_F(ClassicShadowEngine, FullEngine)
{
    const std::vector<Pixel> square = Pixels(Square());
    EXPECT_EQ(Shadow(0, 2, 0, 100, 0), SquareWithShadow(true));
    // Power above 100 would wrap the 16-bit mask; it counts as 100, a negative softness as 0.
    EXPECT_EQ(Shadow(0, 2, -3, 500, 0), SquareWithShadow(true));
    EXPECT_EQ(Shadow(0, 2, 0, 0, 0), square);
    EXPECT_EQ(Shadow(std::numeric_limits<double>::quiet_NaN(), 2, 0, 100, 0), square);
    EXPECT_EQ(Shadow(0, 2000000000, 0, 100, 0), square);
    // Cleared first: the shadow alone.
    EXPECT_EQ(Shadow(0, 2, 0, 100, 1), SquareWithShadow(false));
    // The pen and gradient of the context come back.
    EXPECT_EQ(ctx.ColorA, nullptr);
    // Softened and weaker: partial, never over the square itself.
    const std::vector<Pixel> soft = Shadow(0, 2, 1, 50, 0);
    EXPECT_EQ(soft[1 * 6 + 1], square[1 * 6 + 1]);
    EXPECT_GT(nPixel::Alpha(soft[1 * 6 + 3]), 0u);
    EXPECT_LT(nPixel::Alpha(soft[1 * 6 + 3]), 128u);
}

TEST(ClassicShadow, BlockForm)
{
    RGBABlock b = Square();
    FaitShadowBlock(&b, 0, 2, 0, 100, kBlue);
    EXPECT_EQ(Pixels(b), SquareWithShadow(true));
    for (auto [distance, power] : {std::pair{0, 0}, {7, 100}, {-7, 100}, {2000000000, 100}}) {
        RGBABlock c = Square();
        FaitShadowBlock(&c, 0, distance, 0, power, kBlue);
        EXPECT_EQ(Pixels(c), Pixels(Square())) << distance << " " << power;
    }
    // A softness of any size blurs as one wider than the block does.
    RGBABlock wide = Square(), huge = Square();
    FaitShadowBlock(&wide, 0, 1, 6, 100, kBlue);
    FaitShadowBlock(&huge, 0, 1, std::numeric_limits<int>::max(), 100, kBlue);
    EXPECT_EQ(Pixels(huge), Pixels(wide));
    EXPECT_NE(Pixels(huge), Pixels(Square()));
}

// The trail as the definition states it, pixel by pixel.
std::vector<Pixel> ReferenceBlur(std::vector<Pixel> const& src, int length, int begin)
{
    const int n = int(src.size());
    std::vector<Pixel> dst = src;
    const int b = std::clamp(begin, 0, n - 1);
    const std::int64_t step = 65536 / (n - b);
    std::int64_t acc = 0;
    for (int i = b; i < n; ++i) {
        acc += step;
        const std::int64_t k = std::min<std::int64_t>((((acc * length) >> 16) * acc) >> 16, i);
        std::uint64_t s[4] = {};
        for (std::int64_t j = i - k; j <= i; ++j)
            for (int c = 0; c < 4; ++c)
                s[c] += (src[std::size_t(j)] >> (8 * c)) & 0xffu;
        unsigned v[4];
        for (int c = 0; c < 4; ++c)
            v[c] = unsigned(s[c] / std::uint64_t(k + 1));
        dst[std::size_t(i)] = nPixel::Make(v[0], std::min(v[1], v[0]), std::min(v[2], v[0]), std::min(v[3], v[0]));
    }
    return dst;
}

TEST(ClassicSpeed, BlurMatchesTheReference)
{
    std::mt19937 random(128);
    for (int n : {1, 2, 5, 37, 400})
        for (int length : {0, 1, 6, 300, 100000})
            for (int begin : {0, 1, n / 2, n - 1, n + 5, -3}) {
                std::vector<Pixel> src;
                for (int i = 0; i < n; ++i) {
                    const unsigned a = random() % 3 == 0 ? 0 : random() % 256;
                    src.push_back(nPixel::Make(a, random() % (a + 1), random() % (a + 1), random() % (a + 1)));
                }
                std::vector<Pixel> dst(std::size_t(n), 0);
                Blur(src.data(), dst.data(), n, length, begin);
                ASSERT_EQ(dst, ReferenceBlur(src, length, begin)) << n << " " << length << " " << begin;
            }
}

TEST(ClassicSpeed, Directions)
{
    const std::vector<Pixel> row = {Opaque(0, 0, 0), Opaque(40, 0, 0), Opaque(80, 0, 0), Opaque(120, 0, 0)};
    auto red = [](std::vector<int> values) {
        std::vector<Pixel> out;
        for (int v : values)
            out.push_back(Opaque(unsigned(v), 0, 0));
        return out;
    };
    struct Case {
        int direction, power, begin;
        std::vector<Pixel> expected;
    };
    const Case cases[] = {
        {1, 2, 100, red({0, 20, 40, 60})},
        {0, 2, 100, red({60, 80, 100, 120})},
        {1, 2, 0, red({0, 40, 80, 60})},
        {1, 0, 100, row},
        {-4, 2, 0, red({60, 40, 80, 120})},
        {1, 1000000000, 100, red({0, 20, 40, 60})},
    };
    for (Case const& c : cases) {
        RGBABlock h = PixelBlock(4, 1, row), v = PixelBlock(1, 4, row);
        ASSERT_EQ(HoriSpeedBlock(&h, c.direction, c.power, c.begin), 1);
        ASSERT_EQ(VertSpeedBlock(&v, c.direction, c.power, c.begin), 1);
        EXPECT_EQ(Pixels(h), c.expected) << c.direction << " " << c.power << " " << c.begin;
        EXPECT_EQ(Pixels(v), c.expected) << c.direction << " " << c.power << " " << c.begin;
    }
}

TEST(ClassicSpeed, ScriptModes)
{
    RGBABlock* page = HImage.page;
    const std::vector<Pixel> row = {Opaque(0, 0, 0), Opaque(40, 0, 0), Opaque(80, 0, 0), Opaque(120, 0, 0)};
    RGBABlock b = PixelBlock(4, 1, row);
    HImage.page = &b;
    for (int mode : {0, 5, -1})
        SpeedQuorvel(mode, 100, 2);
    EXPECT_EQ(Pixels(b), row);
    SpeedQuorvel(2, 100, 2);
    EXPECT_EQ(b.pixels[0], Opaque(60, 0, 0));
    HImage.page = page;
}

TEST(ClassicSpeed, PreviewScalesTheTrailAndKeepsItShorterThanTheIcon)
{
    const std::vector<Pixel> row = {Opaque(0, 0, 0), Opaque(40, 0, 0), Opaque(80, 0, 0), Opaque(120, 0, 0)};
    struct Case {
        int pageWidth, power, mode;
        int power1; // the page trail of the same length
    };
    // A trail of 300 is held to 3 on a 4-pixel line; half scale (icon width over
    // page width) makes 6 into 3.
    const Case cases[] = {{4, 100, 1, 1}, {8, 2, 1, 1}, {2, 2, 4, 1}, {4, 0, 2, 0}};
    for (Case const& c : cases) {
        const bool rows = c.mode <= 2;
        RGBABlock icon = rows ? PixelBlock(4, 1, row) : PixelBlock(1, 4, row);
        RGBABlock page = rows ? PixelBlock(4, 1, row) : PixelBlock(1, 4, row);
        cSpeedSettings s;
        s.power = c.power;
        s.begin = 100;
        s.mode = c.mode;
        nSpeedPanel::PreviewTrails(&icon, c.pageWidth, s);
        const int direction = c.mode == 1 || c.mode == 3 ? 1 : 0;
        ASSERT_EQ(rows ? HoriSpeedBlock(&page, direction, c.power1, 100) : VertSpeedBlock(&page, direction, c.power1, 100),
                  1);
        EXPECT_EQ(Pixels(icon), Pixels(page)) << c.pageWidth << " " << c.power << " " << c.mode;
    }
}

} // namespace nClassicShadowSpeedTest
