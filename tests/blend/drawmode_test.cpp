/*
 * Runs the mask kernels through their choosers and the clipping driver and compares the pages
 * pixel by pixel. A mode number goes to GetFoncBlendMI, or to GetFoncBlendOilMI for kernels that
 * take a colour array, and the kernel returned goes to ClipBlendMaskImage, which cuts the
 * rectangle to the context before painting. Canvas holds the mask, undo image, pen and context
 * that the tests fill in. Apart from the modes the last test skips, a kernel computes from the
 * undo image, so a repeated pass gives the same page.
 */
#include "blend/drawmode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "blend/kernels_arith.h"
#include "blend/kernels_colour.h"
#include "blend/kernels_neighbour.h"
#include "blend/kernels_oil.h"
#include "blend/kernels_transform.h"
#include "blend/rounding.h"
#include "blend/strokeblend.h"
#include "canvas.h"

namespace {

// Taking the argument as a BlendMIFunc makes the compiler choose the overload with that signature
// and gives the comparison macros a plain function pointer.
BlendMIFunc K(BlendMIFunc f) { return f; }

// A premultiplied pixel from a random word.
Pixel Premultiplied(std::uint32_t v)
{
    // The low byte becomes alpha and the other three are scaled by it, truncating, so no channel
    // exceeds alpha. The word 0xff804080 gives alpha 128 and channels 64 * 128 / 255 = 32, 64 and
    // 128.
    const unsigned a = v & 0xffu;
    return nPixel::Make(a, ((v >> 8) & 0xffu) * a / 255, ((v >> 16) & 0xffu) * a / 255, (v >> 24) * a / 255);
}

} // namespace

TEST(DrawMode, KernelOfEveryMode)
{
    // Entry 0 belongs to mode -1, hence the mode + 1 below. Modes 10, 15 and 16 share the colour
    // kernel with mode 0, so those entries are meant to repeat it.
    const BlendMIFunc expected[] = {
        K(Blend16Preview), K(Blend16Color),    K(Blend16Merge),  K(Blend16Behind),   K(Blend16Light),
        K(Blend16Shade),   K(Blend16Noise),    K(Blend16Erase),  K(Blend16Tint),     K(Blend16Clrize),
        K(Blend16Smooth),  K(Blend16Color),    K(Blend16Negative), K(Blend16Sharp),  K(Blend16Grain),
        K(Blend16Emboss),  K(Blend16Color),    K(Blend16Color),  K(Blend16Solarize), K(Blend16Panto),
        K(Blend16Sat),     K(Blend16UnSat),    K(Blend16Add),    K(Blend16Sub),      K(Blend16Copy),
        K(Blend16Multiply), K(Blend16Screen),
    };
    for (int mode = -1; mode <= 25; ++mode)
        EXPECT_EQ(GetFoncBlendMI(mode), expected[mode + 1]) << mode;
    for (int mode : {26, -2, 32, 1000, -1000})
        EXPECT_EQ(GetFoncBlendMI(mode), K(Blend16Color)) << mode;
}

TEST(DrawMode, PopupListsKeywordModesInOrder)
{
    std::string keywords;
    for (const DrawModeName& m : kDrawModePopup) {
        keywords += m.keyword;
        keywords += ' ';
        // Mode 0 is the colour mode itself; for the others the colour kernel would mean that the
        // popup offers a keyword the chooser answers with its fallback.
        if (m.mode != 0) {
            EXPECT_NE(GetFoncBlendMI(m.mode), K(Blend16Color)) << m.keyword;
        }
    }
    EXPECT_EQ(keywords, "color behind erase panto merge shade light colorize tint grain blur noise negative sharp "
                        "emboss solarize saturate unsaturate add sub multiply screen ");
    const DrawModeName& blur = kDrawModePopup[10];
    EXPECT_EQ(blur.mode, 9);
    EXPECT_EQ(blur.label, 23871);
    EXPECT_EQ(kDrawModePopup[0].label, 23850);
    EXPECT_EQ(kDrawModePopup[21].label, 23869);
}

TEST(DrawMode, OilChooser)
{
    EXPECT_EQ(GetFoncBlendOilMI(0), static_cast<BlendOilMIFunc>(Blend16OilColor));
    EXPECT_EQ(GetFoncBlendOilMI(2), static_cast<BlendOilMIFunc>(Blend16OilBehind));
    // Other modes run the ordinary kernel and ignore the colours.
    Pixel colours[512];
    for (Pixel& c : colours)
        c = Px(255, 1, 2, 3);
    for (int mode : {3, 6, 11, 99}) {
        Canvas a(4, 4), b(4, 4);
        for (Canvas* cv : {&a, &b}) {
            cv->FillUndo(Px(200, 100, 50, 20));
            cv->FillMask(0x9000);
            cv->pen = Px(255, 10, 200, 30);
        }
        ClipBlendOilMaskImage(&a.mask, 0, 0, 0, 0, 4, 4, &a.ctx, nullptr, colours, GetFoncBlendOilMI(mode));
        ClipBlendMaskImage(&b.mask, 0, 0, 0, 0, 4, 4, &b.ctx, nullptr, GetFoncBlendMI(mode));
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(a.page.pixels[i], b.page.pixels[i]) << mode;
        // Without this check the comparison above would also pass if neither kernel had painted.
        EXPECT_NE(a.P(0, 0), a.U(0, 0)) << mode;
    }
}

TEST(DrawMode, DriverClipsToContext)
{
    // Page pixel = the strength it was painted with: white over black at mask column v << 8.
    struct Case {
        int mx, x, y, w, h;
        int first, last;   // painted image columns, -1 for none
        int maskShift;     // mask column - image column
    };
    // In the second row nothing is cut on the left, so image column 2 takes mask column 0 and the
    // shift is -2, while width 100 ends at the last page column, 11.
    const Case cases[] = {
        {5, -3, 0, 10, 1, 0, 6, 8},  // mask columns mx + 3 ... mx + 9
        {0, 2, 0, 100, 1, 2, 11, -2},
        {0, 12, 0, 4, 1, -1, -1, 0}, // wholly right
        {0, 0, 1, 4, 1, -1, -1, 0},  // wholly below
        {0, -5, 0, 5, 1, -1, -1, 0}, // wholly left
    };
    for (const Case& c : cases) {
        Canvas cv(12, 1);
        MaskBlock mask(40, 2, true);
        // Each column has its own strength, starting at 1 so that column 0 paints too; a mask
        // origin off by one then changes the result. In the first case image column 0 reads mask
        // column 8, whose sample 9 << 8 gives red 9.
        for (int i = 0; i < 40; ++i)
            mask.samples[i] = std::uint16_t((i + 1) << 8);
        cv.FillUndo(Px(255, 0, 0, 0));
        ClipBlendMaskImage(&mask, c.mx, 0, c.x, c.y, c.w, c.h, &cv.ctx, nullptr, GetFoncBlendMI(0));
        for (int x = 0; x < 12; ++x) {
            const bool painted = c.first >= 0 && x >= c.first && x <= c.last;
            const unsigned expect = painted ? Toward(0, 255, x + c.maskShift + 1) : 0;
            EXPECT_EQ(nPixel::Red(cv.P(x, 0)), expect) << c.x << ' ' << x;
        }
    }
}

TEST(DrawMode, FieldProtectionSkipsRows)
{
    for (int protect : {1, 2}) {
        Canvas cv(3, 4);
        cv.FillUndo(Px(255, 0, 0, 0));
        cv.FillMask(0xffff);
        cv.ctx.LineProtect = protect;
        ClipBlendMaskImage(&cv.mask, 0, 0, 0, 0, 3, 4, &cv.ctx, nullptr, GetFoncBlendMI(0));
        for (int y = 0; y < 4; ++y) {
            // Value 1 protects the odd rows and value 2 the even ones, with row 0 counted as even.
            const bool isProtected = protect == 1 ? (y & 1) : !(y & 1);
            EXPECT_EQ(cv.P(1, y), isProtected ? Px(255, 0, 0, 0) : 0xffffffffu) << protect << ' ' << y;
        }
    }
}

TEST(DrawMode, StencilOrders)
{
    // Full mask under stencil 128: strength-first (colour) and coverage-first (light).
    unsigned char hard[256];
    hard[0] = 0;
    for (int i = 1; i < 256; ++i)
        hard[i] = 255;
    const Pixel black = Px(255, 0, 0, 0);
    // No table: strength 128 in both orders.
    EXPECT_EQ(RunOne(Blend16Color, black, 0xffff, 128), Px(255, 128, 128, 128));
    EXPECT_EQ(RunOne(Blend16Light, black, 0xffff, 128), Px(255, 127, 127, 127)); // (255 * 128) >> 8
    // Table 1 ... 255 -> 255: div255(255 * 128) = 128 strength-first, table[128] = 255 coverage-first.
    EXPECT_EQ(RunOne(Blend16Color, black, 0xffff, 128, 0xffffffffu, hard), Px(255, 128, 128, 128));
    // The result is 254 and not 255 because the light kernel shifts by 8: (255 * 255) >> 8 = 254.
    EXPECT_EQ(RunOne(Blend16Light, black, 0xffff, 128, 0xffffffffu, hard), Px(255, 254, 254, 254));
}

TEST(DrawMode, SecondPassWithSameMaskChangesNothing)
{
    std::mt19937 rng(7);
    const int W = 24, H = 20;
    Pixel gradient[256];
    for (int i = 0; i < 256; ++i)
        gradient[i] = nPixel::Make(255, i, 255 - i, (i * 3) & 0xff);
    for (int mode = -1; mode <= 25; ++mode) {
        if (mode == -1 || mode == 5 || mode == 13 || mode == 23)
            continue; // preview, noise, grain and copy do not recompute from the undo image
        for (int variant = 0; variant < 3; ++variant) {
            Canvas cv(W, H);
            for (int i = 0; i < W * H; ++i) {
                cv.undo.pixels[i] = Premultiplied(rng());
                cv.mask.samples[i] = (rng() & 3) ? std::uint16_t(rng()) : 0;
            }
            cv.SyncPage();
            cv.pen = Px(255, 200, 40, 90);
            // Variant 0 has pen and mask alone, 1 adds a stencil and a spare page, and 2 puts a
            // gradient on top of those.
            if (variant >= 1) {
                cv.AddStencil(0);
                for (int i = 0; i < W * H; ++i)
                    cv.stencil->samples[i] = static_cast<unsigned char>(rng());
                cv.AddSpare(Px(255, 9, 99, 199));
            }
            if (variant == 2)
                cv.ctx.GradientColor = gradient;
            BlendMIFunc k = GetFoncBlendMI(mode);
            // Mask and image origins agree, so each pixel meets the sample at its own position.
            // The rectangle covers columns 2 to 22 and rows 1 to 18, which leaves a border for
            // kernels that read neighbours.
            ClipBlendMaskImage(&cv.mask, 2, 1, 2, 1, W - 3, H - 2, &cv.ctx, nullptr, k);
            RGBABlock once(cv.page);
            ClipBlendMaskImage(&cv.mask, 2, 1, 2, 1, W - 3, H - 2, &cv.ctx, nullptr, k);
            for (int i = 0; i < W * H; ++i)
                ASSERT_EQ(cv.page.pixels[i], once.pixels[i]) << "mode " << mode << " variant " << variant << " at " << i;
        }
    }
}
