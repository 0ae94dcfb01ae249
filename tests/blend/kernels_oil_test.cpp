#include "blend/kernels_oil.h"

#include <gtest/gtest.h>

#include "blend/strokeblend.h"
#include "canvas.h"

namespace {

// Colour i names its own index.
struct Colours {
    Pixel c[512];
    Colours()
    {
        for (int i = 0; i < 512; ++i)
            c[i] = Px(255, i & 0xff, i >> 8, 9);
    }
    static int Index(Pixel p) { return int(nPixel::Red(p) | (nPixel::Green(p) << 8)); }
};

} // namespace

TEST(OilKernels, SlopePicksColour)
{
    // Mask (4 x 3), in units of 128:   a b c d / e f g h / i j k l
    const int u = 128;
    const std::uint16_t m[12] = {std::uint16_t(10 * u), std::uint16_t(5 * u), std::uint16_t(7 * u), 0,
                                 std::uint16_t(20 * u), std::uint16_t(3 * u), std::uint16_t(1 * u), std::uint16_t(2 * u),
                                 0, 0, 0, 65535};
    Colours colours;
    FlatTable full(255); // entry 0 too: the mask sample itself is not tested
    Canvas cv(4, 3);
    cv.FillUndo(Px(255, 0, 0, 0));
    for (int i = 0; i < 12; ++i)
        cv.mask.samples[i] = m[i];
    ClipBlendOilMaskImage(&cv.mask, 0, 0, 0, 0, 4, 3, &cv.ctx, full.t, colours.c, Blend16OilColor);
    struct Expect {
        int x, y, index;
    };
    const Expect expect[] = {
        {0, 0, 256 + 10 - 3}, // first column with mx = 0: M - B = a - f
        {1, 0, 256 + 5 - 1},  // top row: U is the sample itself: b - g
        {3, 0, 256},          // last column, top row: U - M = 0
        {3, 1, 256 + 7 - 2},  // last column: U - M = c - h
        {1, 2, 256 + 20 - 0}, // bottom row: B is the sample itself: e - j
        {2, 1, 0},            // U - B = b - 65535, held at 0
        {0, 2, 256},          // first column, bottom row: M - M
    };
    for (const Expect& e : expect)
        EXPECT_EQ(Colours::Index(cv.P(e.x, e.y)), e.index) << e.x << ',' << e.y;

    // A rectangle not starting at mask column 0 uses U - B in its first column.
    Canvas sub(4, 3);
    for (int i = 0; i < 12; ++i)
        sub.mask.samples[i] = m[i];
    ClipBlendOilMaskImage(&sub.mask, 1, 1, 1, 1, 2, 1, &sub.ctx, full.t, colours.c, Blend16OilColor);
    EXPECT_EQ(Colours::Index(sub.P(1, 1)), 256 + 10 - 0); // a - k
    EXPECT_EQ(sub.P(0, 1), 0u);
}

TEST(OilKernels, ColourAndBehindRules)
{
    Colours colours;
    FlatTable full(255), half(128), none(0);
    const Pixel flat = colours.c[256];
    struct Case {
        const char* what;
        BlendOilMIFunc kernel;
        const unsigned char* table;
        int stencil;
        Pixel undo, expected;
    };
    const Case cases[] = {
        {"colour full", Blend16OilColor, full.t, -1, Px(0, 0, 0, 0), flat},
        {"colour half", Blend16OilColor, half.t, -1, Px(0, 0, 0, 0), Px(128, 0, 1, 5)},
        {"colour stencil", Blend16OilColor, full.t, 128, Px(255, 100, 100, 100), Px(255, 50, 50, 54)},
        {"colour strength 0", Blend16OilColor, none.t, -1, Px(7, 7, 7, 7), Px(7, 7, 7, 7)},
        {"behind opaque", Blend16OilBehind, full.t, -1, Px(255, 1, 2, 3), Px(255, 1, 2, 3)},
        {"behind transparent", Blend16OilBehind, full.t, -1, 0, flat}, // k = 256
        // k = trunc(float(255 * 127) * f(256 / 65025)) = 127
        {"behind half alpha", Blend16OilBehind, full.t, -1, Px(128, 10, 10, 10), Px(254, 10, 10, 14)},
        {"behind strength 0", Blend16OilBehind, none.t, -1, Px(7, 7, 7, 7), Px(7, 7, 7, 7)},
    };
    for (const Case& c : cases) {
        Canvas cv(3, 3);
        cv.FillUndo(c.undo);
        cv.FillMask(0xffff);
        if (c.stencil >= 0)
            cv.AddStencil(static_cast<unsigned char>(c.stencil));
        ClipBlendOilMaskImage(&cv.mask, 0, 0, 0, 0, 3, 3, &cv.ctx, c.table, colours.c, c.kernel);
        EXPECT_EQ(cv.P(1, 1), c.expected) << c.what;
    }
}

TEST(OilKernels, MaskOfWidthOneDrawsNothing)
{
    Colours colours;
    FlatTable full(255);
    Canvas cv(1, 3);
    cv.FillMask(0xffff);
    for (BlendOilMIFunc k : {Blend16OilColor, Blend16OilBehind}) {
        ClipBlendOilMaskImage(&cv.mask, 0, 0, 0, 0, 1, 3, &cv.ctx, full.t, colours.c, k);
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(cv.P(0, y), 0u);
    }
}
