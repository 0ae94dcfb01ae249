/*
 * Runs the sharpen, emboss and blur kernels through ClipBlendMaskImage on small canvases and
 * compares the page with hand-worked pixels. The undo image is the source and the page the target,
 * so a test paints the undo image, calls SyncPage and then runs the kernel. Further tests cover
 * the image border and rows held by LineProtect.
 */
#include "blend/kernels_neighbour.h"

#include <gtest/gtest.h>

#include "blend/strokeblend.h"
#include "canvas.h"

namespace {

Pixel Grey(unsigned a, unsigned v) { return Px(a, v, v, v); }

// A 3 x 3 image: centre, four direct neighbours, four diagonal ones; only the
// centre is covered. Answers the centre after the kernel.
Pixel Centre(BlendMIFunc k, unsigned a, unsigned centre, unsigned direct, unsigned upLeft, unsigned downRight,
             std::uint16_t m)
{
    // FillUndo also gives the corners (2, 0) and (0, 2) the direct value, so it must come before
    // the single writes.
    Canvas cv(3, 3);
    cv.FillUndo(Grey(a, direct));
    cv.U(1, 1) = Grey(a, centre);
    cv.U(0, 0) = Grey(a, upLeft);
    cv.U(2, 2) = Grey(a, downRight);
    cv.SyncPage();
    cv.M(1, 1) = m;
    ClipBlendMaskImage(&cv.mask, 0, 0, 0, 0, 3, 3, &cv.ctx, nullptr, k);
    return cv.P(1, 1);
}

} // namespace

TEST(NeighbourKernels, SharpenAndEmbossCases)
{
    struct Case {
        const char* what;
        BlendMIFunc kernel;
        unsigned a, centre, direct, upLeft, downRight;
        std::uint16_t m;
        Pixel expected;
    };
    // Sharpening takes 17 times the centre less 16 times an even surround: 1700 - 1440 = 260, held
    // at 255. The hold comes after the mask: at half strength 100 + 80 = 180, whereas holding
    // first would give 178. Emboss adds four times the lower right less the upper left: 100 + 4 *
    // (40 - 10) = 220.
    const Case cases[] = {
        {"sharp full", Blend16Sharp, 255, 100, 90, 90, 90, 0xffff, Grey(255, 255)},    // 1700 - 1440
        {"sharp half", Blend16Sharp, 255, 100, 90, 90, 90, 0x8000, Grey(255, 180)},    // + div255s(160 * 128)
        {"sharp held at alpha", Blend16Sharp, 200, 100, 90, 90, 90, 0xffff, Grey(200, 200)},
        {"sharp held at 0", Blend16Sharp, 255, 60, 70, 70, 70, 0xffff, Grey(255, 0)},
        {"sharp flat", Blend16Sharp, 255, 77, 77, 77, 77, 0x9000, Grey(255, 77)},
        {"sharp mask 0", Blend16Sharp, 255, 100, 90, 90, 90, 0, Grey(255, 100)},
        {"emboss lightens", Blend16Emboss, 255, 100, 0, 10, 40, 0xffff, Grey(255, 220)},
        {"emboss half", Blend16Emboss, 255, 100, 0, 10, 40, 0x8000, Grey(255, 160)},
        {"emboss darkens", Blend16Emboss, 255, 100, 0, 40, 10, 0xffff, Grey(255, 0)},
        {"emboss darkens half", Blend16Emboss, 255, 100, 0, 40, 10, 0x8000, Grey(255, 40)},
        {"emboss held at alpha", Blend16Emboss, 150, 100, 0, 10, 40, 0xffff, Grey(150, 150)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Centre(c.kernel, c.a, c.centre, c.direct, c.upLeft, c.downRight, c.m), c.expected) << c.what;
}

TEST(NeighbourKernels, SharpenAndEmbossLeaveImageBorder)
{
    for (BlendMIFunc k : {Blend16Sharp, Blend16Emboss}) {
        Canvas cv(5, 4);
        // The values wrap at 256, so the slope has jumps: (3, 2) holds 221 and its right neighbour
        // 274 - 256 = 18.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                cv.U(x, y) = Grey(255, (x * 53 + y * 31) % 256);
        cv.SyncPage();
        // The border is covered at full strength too, so a mask of 0 cannot be what keeps it
        // unchanged.
        cv.FillMask(0xffff);
        ClipBlendMaskImage(&cv.mask, 0, 0, 0, 0, 5, 4, &cv.ctx, nullptr, k);
        int changed = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                if (x == 0 || y == 0 || x == 4 || y == 3) {
                    EXPECT_EQ(cv.P(x, y), cv.U(x, y)) << x << ',' << y;
                } else {
                    changed += cv.P(x, y) != cv.U(x, y);
                }
            }
        EXPECT_GT(changed, 0);
    }
}

TEST(NeighbourKernels, BlurFootprint)
{
    struct Case {
        const char* what;
        std::uint16_t m;
        int px, py;       // the covered pixel
        Pixel background; // the image, with one white pixel at (6, 6)
        Pixel expected;
    };
    // The numbers fit a box side of the mask's high byte over 32: 0x1f gives less than one pixel,
    // 0xff gives 7.96875. Around (0, 0) the box covers 0.5 + 3.984375 = 4.484375 pixels each way,
    // and what lies beyond the image counts as 0 in alpha as well.
    const Case cases[] = {
        {"below one pixel", 0x1f00, 6, 6, Px(255, 0, 0, 0), 0xffffffffu},
        {"full: 7.97 box", 0xffff, 6, 6, Px(255, 0, 0, 0), Px(255, 4, 4, 4)}, // 255 / 63.5
        {"border averages zeros", 0xffff, 0, 0, 0xffffffffu, Px(80, 80, 80, 80)}, // 4.484375^2 / 63.5
        {"mask 0", 0, 6, 6, Px(255, 0, 0, 0), 0xffffffffu},
    };
    for (const Case& c : cases) {
        Canvas cv(16, 16);
        cv.FillUndo(c.background);
        cv.U(6, 6) = 0xffffffffu;
        cv.SyncPage();
        cv.M(c.px, c.py) = c.m;
        ClipBlendMaskImage(&cv.mask, 0, 0, 0, 0, 16, 16, &cv.ctx, nullptr, Blend16Smooth);
        EXPECT_EQ(cv.P(c.px, c.py), c.expected) << c.what;
    }
}

TEST(NeighbourKernels, BlurKeepsToPaintedField)
{
    // Even rows red, odd rows blue; even rows protected: odd rows blur among themselves.
    Canvas cv(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            cv.U(x, y) = (y & 1) ? Px(255, 0, 0, 255) : Px(255, 255, 0, 0);
    cv.SyncPage();
    cv.FillMask(0xffff);
    cv.ctx.LineProtect = 2;
    cv.ctx.LineProtectOther = 1;
    ClipBlendMaskImage(&cv.mask, 0, 0, 2, 2, 8, 8, &cv.ctx, nullptr, Blend16Smooth);
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 10; ++x) {
            // Red must be exactly 0, since even rows in the average would bring some in; the
            // amount of blue is left open.
            if (y & 1) {
                EXPECT_EQ(nPixel::Red(cv.P(x, y)), 0u) << x << ',' << y;
                EXPECT_GT(nPixel::Blue(cv.P(x, y)), 0u);
            } else {
                EXPECT_EQ(cv.P(x, y), cv.U(x, y)) << x << ',' << y;
            }
        }
}
