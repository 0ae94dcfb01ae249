/*
 * Pins the exact bytes of kernels that compute a pixel channel by channel from the undo image, the
 * mask strength and a colour. RunOne covers what a single pixel can show: it takes kernel, undo
 * pixel, mask sample, stencil, pen, table and page, in that order. Gradient and paper relief need
 * neighbouring pixels or extra context, so those tests build a Canvas and call the kernel on it
 * directly.
 */
#include "blend/kernels_arith.h"

#include <gtest/gtest.h>

#include "blend/paperrelief.h"
#include "canvas.h"

TEST(ArithKernels, OnePixelCases)
{
    struct Case {
        const char* what;
        BlendMIFunc kernel;
        Pixel undo;
        std::uint16_t m;
        int stencil;
        Pixel pen;
        Pixel expected;
        // Wider than a pixel because any 32-bit value, 0 included, is a valid page; -1 lies
        // outside that range.
        long long page = -1; // the page before the kernel, when it differs from the undo pixel
    };
    const Pixel white = 0xffffffffu, black = Px(255, 0, 0, 0);
    // Strength is the high byte of the mask sample, so 0x8000 means 128. In "sub" red is 200 - 100
    // * 128 / 255 = 150. In "multiply half" green moves by (128 - 255) * 200 * 128 / 65025 =
    // -49.999, truncated to -49, so 200 becomes 151. Light shifts by 8 where others divide by 255,
    // so a full stroke on 0 ends at 254.
    const Case cases[] = {
        // light: + (a * L) >> 8, at most a
        {"light full", Blend16Light, Px(255, 0, 100, 255), 0xffff, -1, white, Px(255, 254, 255, 255)},
        {"light half alpha", Blend16Light, Px(128, 0, 64, 128), 0xffff, -1, white, Px(128, 127, 128, 128)},
        {"light keeps page alpha", Blend16Light, Px(255, 0, 0, 0), 0xffff, -1, white, Px(9, 254, 254, 254),
         Px(9, 0, 0, 0)},
        {"light mask 0", Blend16Light, Px(255, 1, 2, 3), 0, -1, white, Px(255, 1, 2, 3), Px(9, 9, 9, 9)},
        // shade: - (page alpha * L) >> 8
        {"shade white", Blend16Shade, white, 0xffff, -1, white, Px(255, 1, 1, 1)},
        {"shade page alpha 0", Blend16Shade, white, 0xffff, -1, white, white, 0},
        {"shade by page alpha", Blend16Shade, white, 0xffff, -1, white, Px(128, 128, 128, 128), Px(128, 0, 0, 0)},
        // add: + div255(C * div255(L * a)), at most a
        {"add black pen", Blend16Add, Px(255, 10, 20, 30), 0xffff, -1, black, Px(255, 10, 20, 30)},
        {"add", Blend16Add, Px(255, 10, 10, 250), 0xffff, -1, Px(255, 100, 0, 100), Px(255, 110, 10, 255)},
        {"add half alpha", Blend16Add, Px(128, 10, 10, 10), 0xffff, -1, white, Px(128, 128, 128, 128)},
        // sub: - div255((255 - C) * div255(L * a)), at least 0
        {"sub white pen", Blend16Sub, Px(255, 10, 20, 30), 0xffff, -1, white, Px(255, 10, 20, 30)},
        {"sub black pen", Blend16Sub, Px(255, 50, 200, 255), 0xffff, -1, black, Px(255, 0, 0, 0)},
        {"sub", Blend16Sub, Px(255, 200, 200, 200), 0x8000, -1, Px(255, 155, 255, 0), Px(255, 150, 200, 72)},
        // screen and multiply
        {"screen transparent", Blend16Screen, 0, 0xffff, -1, white, 0},
        {"screen full", Blend16Screen, Px(255, 100, 0, 200), 0xffff, -1, Px(255, 255, 128, 0),
         Px(255, 255, 128, 200)},
        {"screen half", Blend16Screen, Px(255, 100, 0, 200), 0x8000, -1, Px(255, 255, 128, 0),
         Px(255, 177, 64, 200)},
        {"multiply white pen", Blend16Multiply, Px(255, 100, 50, 25), 0xc800, -1, white, Px(255, 100, 50, 25)},
        {"multiply full", Blend16Multiply, Px(255, 100, 200, 50), 0xffff, -1, Px(255, 255, 128, 0),
         Px(255, 100, 100, 0)},
        {"multiply half", Blend16Multiply, Px(255, 100, 200, 50), 0x8000, -1, Px(255, 255, 128, 0),
         Px(255, 100, 151, 25)},
        {"multiply transparent", Blend16Multiply, 0, 0xffff, -1, black, 0},
        // negative: c toward a - c
        {"negative full", Blend16Negative, Px(200, 0, 50, 200), 0xffff, -1, white, Px(200, 200, 150, 0)},
        {"negative half", Blend16Negative, Px(255, 0, 255, 100), 0x8000, -1, white, Px(255, 128, 127, 128)},
        {"negative stencil 128", Blend16Negative, Px(255, 0, 255, 100), 0xffff, 128, white, Px(255, 128, 127, 128)},
        {"negative stencil, strength 254", Blend16Negative, Px(255, 0, 255, 100), 0xfe00, 128, white,
         Px(255, 127, 128, 127)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunOne(c.kernel, c.undo, c.m, c.stencil, c.pen, nullptr, c.page), c.expected) << c.what;
}

// The page starts at (7, 7, 7, 7), so getting the undo pixel back proves a write and not a skipped
// pixel.
TEST(ArithKernels, CoverageFirstStencil)
{
    // Stencil 0 zeroes the coverage: the undo pixel, page alpha included.
    for (BlendMIFunc k : {Blend16Light, Blend16Shade, Blend16Add, Blend16Sub})
        EXPECT_EQ(RunOne(k, Px(255, 50, 50, 50), 0xffff, 0, Px(255, 9, 9, 9), nullptr, Px(7, 7, 7, 7)),
                  Px(255, 50, 50, 50));
}

TEST(ArithKernels, ScreenAndMultiplyTakeGradientByStrength)
{
    Pixel gradient[256];
    for (int i = 0; i < 256; ++i)
        gradient[i] = Px(255, i, 0, 0);
    Canvas cv(2, 1);
    cv.FillUndo(Px(255, 100, 100, 100));
    cv.ctx.GradientColor = gradient;
    cv.M(0, 0) = 0xffff; // strength 255: gradient[255] = (255, 0, 0)
    cv.M(1, 0) = 0x8000; // strength 128: gradient[128]
    Blend16Multiply(&cv.mask, 0, 0, 0, 0, 2, 1, &cv.ctx, nullptr);
    EXPECT_EQ(cv.P(0, 0), Px(255, 100, 0, 0));
    // 100 + trunc(f((128 - 255) * 100) * f(128) * k) = 100 - 24; green: 100 + trunc(-25500 * ...) = 50
    EXPECT_EQ(cv.P(1, 0), Px(255, 76, 50, 50));
}

TEST(ArithKernels, AddAndSubUseRelief)
{
    Canvas cv(2, 2);
    cv.FillUndo(Px(255, 0, 0, 0));
    cv.AddPaper(0);
    cv.paper->samples[0] = 10; // slope 20 at (0, 0): toward black with k = 80
    cv.M(0, 0) = 0xffff;
    cv.pen = 0xffffffffu;
    // The switch is process-wide, so it goes back to 0 at the end; EXPECT checks carry on after a
    // failure, so that line is still reached.
    gMagicBlend = 1;
    Blend16Add(&cv.mask, 0, 0, 0, 0, 1, 1, &cv.ctx, nullptr);
    EXPECT_EQ(cv.P(0, 0), Px(255, 175, 175, 175));
    cv.FillUndo(0xffffffffu);
    cv.pen = Px(255, 0, 0, 0); // darkness (255, 255, 255) darkened to 175
    // Relief acts on 255 minus the pen, and 255 - 175 leaves 80. Applied to the black pen itself
    // it would change nothing and the page would reach 0.
    Blend16Sub(&cv.mask, 0, 0, 0, 0, 1, 1, &cv.ctx, nullptr);
    EXPECT_EQ(cv.P(0, 0), Px(255, 80, 80, 80));
    gMagicBlend = 0;
}
