/*
 * Checks the kernels that erase, recolour or roughen a pixel from its own undo value. Most cases
 * go through RunOne as a table of one-pixel inputs and results. The last two tests call a kernel
 * directly on a small canvas, to see which pixels it leaves unwritten and how many random numbers
 * it draws.
 */
#include "blend/kernels_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "canvas.h"

namespace {
const Pixel kWhite = 0xffffffffu;
const Pixel kRed = Px(255, 255, 0, 0), kGreen = Px(255, 0, 255, 0), kBlue = Px(255, 0, 0, 255);
} // namespace

TEST(TransformKernels, OnePixelCases)
{
    struct Case {
        const char* what;
        BlendMIFunc kernel;
        Pixel undo;
        std::uint16_t m;
        // -1 where the case has no stencil; 0 is a real stencil value that keeps the pixel whole.
        int stencil;
        Pixel pen;
        // A colour byte above the alpha is first lowered to it: at alpha 128 a red of 200 counts
        // as 128 and solarizes to 129 - 128 = 1.
        Pixel expected;
    };
    // Solarize turns bytes over half the alpha into alpha + 1 - byte: 256 - 200 = 56, while 100
    // stays. Tint keeps the pixel's largest and smallest byte and takes their places from the pen;
    // orange puts the middle one at 50 + 150 * 128 / 255 = 125. Saturate spreads the bytes about
    // 125, the midpoint of 200 and 50, until they span 0 to 250; unsaturate brings all three to
    // 125.
    const Case cases[] = {
        {"erase full", Blend16Erase, kWhite, 0xffff, -1, kWhite, 0},
        {"erase half", Blend16Erase, kWhite, 0x8000, -1, kWhite, Px(127, 127, 127, 127)},
        {"erase stencil 255", Blend16Erase, kWhite, 0xffff, 255, kWhite, 0},
        {"erase stencil 128", Blend16Erase, kWhite, 0xffff, 128, kWhite, Px(126, 126, 126, 126)}, // k = 126
        {"erase stencil 0", Blend16Erase, kWhite, 0xffff, 0, kWhite, kWhite},
        {"erase alpha 0", Blend16Erase, Px(0, 5, 5, 5), 0xffff, -1, kWhite, Px(0, 5, 5, 5)},
        {"erase mask 0", Blend16Erase, kWhite, 0, -1, kWhite, kWhite},

        {"solarize opaque", Blend16Solarize, Px(255, 200, 100, 50), 0xffff, -1, kWhite, Px(255, 56, 100, 50)},
        {"solarize half strength", Blend16Solarize, Px(255, 200, 100, 50), 0x8000, -1, kWhite,
         Px(255, 128, 100, 50)},
        {"solarize alpha 128", Blend16Solarize, Px(128, 100, 64, 10), 0xffff, -1, kWhite, Px(128, 29, 64, 10)},
        {"solarize byte above alpha", Blend16Solarize, Px(128, 200, 0, 0), 0xffff, -1, kWhite, Px(128, 1, 0, 0)},
        {"solarize transparent", Blend16Solarize, Px(0, 3, 0, 0), 0xffff, -1, kWhite, 0},

        {"tint red by green", Blend16Tint, kRed, 0xffff, -1, kGreen, kGreen},
        {"tint by blue", Blend16Tint, Px(255, 200, 100, 50), 0xffff, -1, kBlue, Px(255, 50, 50, 200)},
        {"tint by orange", Blend16Tint, Px(255, 200, 100, 50), 0xffff, -1, Px(255, 255, 128, 0),
         Px(255, 200, 125, 50)},
        {"tint alpha 128", Blend16Tint, Px(128, 100, 50, 0), 0xffff, -1, kGreen, Px(128, 0, 100, 0)},
        {"tint byte above alpha", Blend16Tint, Px(128, 255, 0, 0), 0xffff, -1, kGreen, Px(128, 0, 128, 0)},
        {"tint half strength", Blend16Tint, kRed, 0x8000, -1, kGreen, Px(255, 127, 128, 0)},

        {"colorize red", Blend16Clrize, kRed, 0xffff, -1, kRed, kRed},
        {"colorize white", Blend16Clrize, kWhite, 0xffff, -1, kRed, kWhite},
        {"colorize black", Blend16Clrize, Px(255, 0, 0, 0), 0xffff, -1, kRed, Px(255, 0, 0, 0)},
        {"colorize grey", Blend16Clrize, Px(255, 128, 128, 128), 0xffff, -1, kRed, Px(255, 255, 74, 74)},
        {"colorize alpha 128", Blend16Clrize, Px(128, 64, 64, 64), 0xffff, -1, kRed, Px(128, 128, 37, 37)},
        {"colorize byte above alpha", Blend16Clrize, Px(128, 255, 255, 255), 0xffff, -1, kRed,
         Px(128, 128, 128, 128)},

        {"saturate grey", Blend16Sat, Px(255, 100, 100, 100), 0xffff, -1, kWhite, Px(255, 100, 100, 100)},
        {"saturate full", Blend16Sat, Px(255, 200, 100, 50), 0xffff, -1, kWhite, Px(255, 250, 84, 0)},
        {"saturate half", Blend16Sat, Px(255, 200, 100, 50), 0x8000, -1, kWhite, Px(255, 225, 92, 25)},
        {"saturate alpha 0", Blend16Sat, Px(0, 5, 10, 0), 0xffff, -1, kWhite, 0},
        {"unsaturate full", Blend16UnSat, Px(255, 200, 100, 50), 0xffff, -1, kWhite, Px(255, 125, 125, 125)},
        {"unsaturate half", Blend16UnSat, Px(255, 200, 100, 50), 0x8000, -1, kWhite, Px(255, 163, 112, 87)},
        {"unsaturate alpha 0", Blend16UnSat, Px(0, 5, 10, 0), 0xffff, -1, kWhite, Px(0, 5, 10, 0)},
        {"unsaturate grey", Blend16UnSat, Px(255, 9, 9, 9), 0xffff, -1, kWhite, Px(255, 9, 9, 9)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunOne(c.kernel, c.undo, c.m, c.stencil, c.pen), c.expected) << c.what;
}

TEST(TransformKernels, TintWithGreyPenWritesNothing)
{
    Canvas cv(3, 2);
    cv.FillUndo(kRed);
    // Differs from the undo image, so a kernel that merely copied the undo pixel would be caught
    // too.
    cv.page.Fill(Px(9, 9, 9, 9));
    cv.M(1, 1) = 0xffff;
    // Equal colour bytes have no hue to give.
    cv.pen = Px(255, 128, 128, 128);
    Blend16Tint(&cv.mask, 0, 0, 0, 0, 3, 2, &cv.ctx, nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cv.page.pixels[i], Px(9, 9, 9, 9));
}

TEST(TransformKernels, GrainJittersEachChannel)
{
    // Pixels: opaque full strength, opaque strength 0, transparent, uncovered, opaque half alpha.
    Canvas cv(5, 1);
    const Pixel opaque = Px(255, 3, 128, 250);
    cv.U(0, 0) = opaque;
    cv.U(1, 0) = opaque;
    cv.U(2, 0) = 0;
    cv.U(3, 0) = opaque;
    cv.U(4, 0) = Px(128, 64, 64, 64);
    cv.SyncPage();
    cv.P(2, 0) = Px(1, 1, 1, 1); // transparent undo: not written
    // Turns the mask's high byte into a strength. Entry 1 is 0, so the mask sample 0x0100 is
    // covered yet has no effect.
    unsigned char table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = i == 1 ? 0 : 255;
    cv.M(0, 0) = cv.M(2, 0) = cv.M(4, 0) = 0xffff;
    cv.M(1, 0) = 0x0100; // strength 0
    std::srand(77);
    Blend16Grain(&cv.mask, 0, 0, 0, 0, 5, 1, &cv.ctx, table);
    // Taken before the reseed; it equals the thirteenth number of the replay if the kernel drew
    // twelve.
    const int next = std::rand();

    std::srand(77);
    // The rows belong to the covered pixels 0, 1, 2 and 4. Pixels 1 and 2 use up their numbers
    // without changing, so pixel 4 has j[3]. A jitter runs from -15 to 16, which can take 3 below
    // 0 and 250 above 255, hence the clamps.
    int j[4][3];
    for (auto& p : j)
        for (int& v : p)
            v = (std::rand() & 31) - 15;
    EXPECT_EQ(std::rand(), next) << "three numbers for each covered pixel";
    EXPECT_EQ(cv.P(0, 0), Px(255, std::clamp(3 + j[0][0], 0, 255), std::clamp(128 + j[0][1], 0, 255),
                             std::clamp(250 + j[0][2], 0, 255)));
    EXPECT_EQ(cv.P(1, 0), opaque);
    EXPECT_EQ(cv.P(2, 0), Px(1, 1, 1, 1));
    EXPECT_EQ(cv.P(3, 0), opaque);
    const Pixel half = cv.P(4, 0);
    EXPECT_EQ(nPixel::Alpha(half), 128u);
    // Alpha is the lowest byte, so the shift starts at 8. The tolerance of 1 takes up rounding and
    // 128 / 255 not being quite a half.
    for (int c = 0; c < 3; ++c) {
        const int v = int((half >> (8 * (c + 1))) & 0xffu);
        EXPECT_LE(v, 128);
        EXPECT_NEAR(v, 64 + j[3][c] / 2.0, 1.0) << c; // jitter scaled by the alpha
    }
}
