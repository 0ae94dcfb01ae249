/*
 * Checks that each blending mode leads to its row operation, and that antialiased lines and arcs
 * put the right weights in the right pixels without leaving their block. The mode test runs the
 * same premultiplied input through Blend and through the expected operation and compares the rows.
 * The drawing tests use blocks set between two guard rows, so that writes above or below the image
 * show up.
 */
#include "blend/aadraw.h"
#include "blend/blendingmodes.h"
#include "blend/blendpixels.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using nPixel::Make;

// Random pixels whose colours never exceed their alpha, as the operations expect, followed by two
// fixed extremes: clear and opaque white. Needs n of at least 2. The three colour draws may be
// evaluated in any order, so tests should compare results for the same input and not rely on
// particular values from a seed.
std::vector<Pixel> Premultiplied(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<Pixel> v(static_cast<std::size_t>(n));
    for (Pixel& p : v) {
        unsigned const a = rng() & 0xff;
        p = Make(a, (rng() & 0xff) * a / 255, (rng() & 0xff) * a / 255, (rng() & 0xff) * a / 255);
    }
    v[0] = 0;
    v[1] = Make(255, 255, 255, 255);
    return v;
}

TEST(BlendingModes, EachModeRunsItsRowOperation)
{
    using F = void (*)(Pixel const*, Pixel*, int);
    using G = void (*)(Pixel const*, Pixel*, int, int);
    // Full strength: the short form, or the opacity form at 256 where a mode has no short form.
    struct {
        eBlendingModesRGBA mode;
        // The member's type picks the overload, so the same function name can stand in both
        // columns. Null means that the mode has no short form.
        F full;
        G withOpacity;
    } const cases[] = {
        {kBlendingBlend, BlendPixels_Blend, BlendPixels_Blend},
        {kBlendingBehind, nullptr, BlendPixels_Behind},
        {kBlendingErase, BlendPixels_Erase, BlendPixels_Erase},
        {kBlendingShade, BlendPixels_Shade, BlendPixels_Shade},
        {kBlendingLight, BlendPixels_Light, BlendPixels_Light},
        {kBlendingColorize, nullptr, BlendPixels_Colorize},
        {kBlendingTint, nullptr, BlendPixels_Tint},
        {kBlendingAdd, BlendPixels_Add, BlendPixels_Add},
        {kBlendingSub, BlendPixels_Sub, BlendPixels_Sub},
        {kBlendingMultiply, BlendPixels_Multiply, BlendPixels_Multiply},
        {kBlendingScreen, BlendPixels_Screen, BlendPixels_Screen},
        {kBlendingReplace, BlendPixels_Replace, BlendPixels_Replace},
        {kBlendingCopy, BlendPixels_Copy, BlendPixels_Copy},
        {kBlendingMix, nullptr, BlendPixels_Mix},
        {kBlendingReplaceSet, BlendPixels_ReplaceSet, BlendPixels_ReplaceSet},
        // Unknown modes blend.
        {eBlendingModesRGBA(15), BlendPixels_Blend, BlendPixels_Blend},
        {eBlendingModesRGBA(-1), BlendPixels_Blend, BlendPixels_Blend},
    };
    std::vector<Pixel> const src = Premultiplied(64, 1);
    std::vector<Pixel> const dst = Premultiplied(64, 2);
    for (auto const& c : cases) {
        // Both start from the same destination, since the operations change it in place.
        std::vector<Pixel> got = dst, want = dst;
        Blend(src.data(), got.data(), 64, c.mode);
        if (c.full)
            c.full(src.data(), want.data(), 64);
        else
            c.withOpacity(src.data(), want.data(), 64, 256);
        EXPECT_EQ(got, want) << "full, mode " << int(c.mode);

        got = dst;
        want = dst;
        Blend(src.data(), got.data(), 64, 100, c.mode);
        c.withOpacity(src.data(), want.data(), 64, 100);
        EXPECT_EQ(got, want) << "opacity, mode " << int(c.mode);
        // GetBlend hands out the form that takes an opacity, also for modes that have a short one.
        EXPECT_EQ(GetBlend(c.mode), c.withOpacity) << int(c.mode);
    }
}

TEST(BlendingModes, MenusOfferFourteenModes)
{
    cArray<int> const& values = GetBlendingModesRGBAValues();
    ASSERT_EQ(values.Count(), 14);
    // The values are simply 0 to 13. The test above names fifteen modes, so not every mode is
    // offered in the menus.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(values[i], i);
    EXPECT_EQ(GetBlendingModesRGBANames().Count(), 14);
    // The same array comes back on each call, so callers may keep the reference.
    EXPECT_EQ(&GetBlendingModesRGBAValues(), &values);
}

// A block over rows 1..h of a buffer with a guard row above and below.
struct cGuarded {
    // The buffer has h + 2 rows and the block starts at the second. For 6 by 4 that is 36 pixels:
    // 0 to 5 and 30 to 35 are guards, 6 to 29 the image.
    cGuarded(int w, int h, Pixel fill) : buffer(std::size_t(w) * std::size_t(h + 2), kGuard), block(w, h, &buffer[std::size_t(w)])
    {
        for (int i = 0; i < w * h; ++i)
            block.pixels[i] = fill;
    }
    Pixel At(int x, int y) const { return block.pixels[y * block.width + x]; }
    bool GuardsIntact() const
    {
        int const w = block.width;
        // Walks the first row from the front and the last row from the back in one loop.
        for (int i = 0; i < w; ++i)
            if (buffer[std::size_t(i)] != kGuard || buffer[buffer.size() - 1 - std::size_t(i)] != kGuard)
                return false;
        return true;
    }
    static constexpr Pixel kGuard = 0xdeadbeef;
    // Must stay declared before block, which points into it: members are built in declaration
    // order. A copy of the struct would keep pointing at the old buffer.
    std::vector<Pixel> buffer;
    RGBABlock block;
};

TEST(AADraw, LineWeightsAlongTheMajorAxis)
{
    Pixel const white = Make(255, 255, 255, 255);
    Pixel const half = Make(127, 127, 127, 127);
    cGuarded g(6, 4, 0);
    // The line climbs one row every two columns. At x = 1 it passes at y = 0.5, so rows 0 and 1
    // share the weight and get 127 each; at x = 2 it meets row 1 exactly and is fully white.
    AADrawLine(&g.block, 0, 0, 4, 2, white);
    EXPECT_EQ(g.At(0, 0), white);
    EXPECT_EQ(g.At(2, 1), white);
    EXPECT_EQ(g.At(4, 2), white);
    EXPECT_EQ(g.At(1, 0), half);
    EXPECT_EQ(g.At(1, 1), half);
    EXPECT_EQ(g.At(3, 2), half);
    EXPECT_EQ(g.At(5, 2), 0u);

    // Horizontal: full weight along the row; the weight-0 side row is left alone.
    Pixel const grey = Make(255, 9, 9, 9);
    cGuarded h(5, 3, grey);
    AADrawLine(&h.block, 0, 0, 3, 0, white);
    for (int x = 0; x <= 3; ++x) {
        EXPECT_EQ(h.At(x, 0), white);
        EXPECT_EQ(h.At(x, 1), grey);
    }
    EXPECT_EQ(h.At(4, 0), grey);

    // Steep lines swap the axes; a translucent colour lies over what is there.
    cGuarded s(3, 5, grey);
    Pixel const red50 = Make(128, 128, 0, 0);
    // Drawn from the bottom up, so the order of the end points must not matter either. Red becomes
    // 128 plus the 127 / 255 of the grey's 9 that shows through.
    AADrawLine(&s.block, 1, 4, 1, 0, red50);
    for (int y = 0; y <= 4; ++y)
        EXPECT_EQ(s.At(1, y), Make(128 + div255(255 * 127), 128 + div255(9 * 127), div255(9 * 127), div255(9 * 127)));
    EXPECT_EQ(s.At(0, 2), grey);
}

TEST(AADraw, OnlyPixelsInsideTheBlockAreTouched)
{
    Pixel const white = Make(255, 255, 255, 255);
    struct {
        int x0, y0, x1, y1;
    } const cases[] = {
        {0, -1, 5, -1},   // x inside, y above
        {0, 4, 5, 4},     // x inside, y below
        {1, -3, 2, 9},    // steep, through and past both edges
        {-9, -9, 20, 13}, // both ends outside
        {-5, 1, 12, 2},   // side pixels fall outside
        {9, 9, 9, 9},     // a single point outside
    };
    // Pixels are addressed by y * width + x, so an unclipped write above or below lands in a guard
    // row or even outside the buffer.
    for (auto const& c : cases) {
        cGuarded g(6, 4, 0);
        AADrawLine(&g.block, c.x0, c.y0, c.x1, c.y1, white);
        EXPECT_TRUE(g.GuardsIntact()) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    }
    cGuarded arc(6, 4, 0);
    // The radius of 5 round (3, 2) puts all four extremes outside the 6 by 4 block, and 6.3 is
    // just over a full turn.
    AADrawArc(&arc.block, 3, 2, 5, 0.0, 6.3, white);
    EXPECT_TRUE(arc.GuardsIntact());
}

TEST(AADraw, ArcRunsFromTheLeftUpwards)
{
    Pixel const white = Make(255, 255, 255, 255);
    cGuarded g(21, 21, 0);
    // A quarter from the left (angle 0) to the top (pi / 2), radius 8 round (10, 10).
    AADrawArc(&g.block, 10, 10, 8, 0.0, 1.5707963267948966, white);
    // Rows count downwards, so the top of the circle is at y = 10 - 8 = 2. The right and bottom
    // points, at 18, belong to the other quarters and stay clear.
    EXPECT_EQ(g.At(2, 10), white);
    EXPECT_EQ(g.At(10, 2), white);
    EXPECT_EQ(g.At(18, 10), 0u);
    EXPECT_EQ(g.At(10, 18), 0u);
    // Equal angles: a single pixel.
    cGuarded one(21, 21, 0);
    AADrawArc(&one.block, 10, 10, 8, 1.0, 1.0, white);
    int drawn = 0;
    for (int i = 0; i < 21 * 21; ++i)
        drawn += one.block.pixels[i] != 0;
    // Equal angles mean an empty span, not a whole circle, but the point itself is still drawn.
    EXPECT_EQ(drawn, 1);
}

} // namespace
