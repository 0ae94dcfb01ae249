#include "blend/toolcontext.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tools/brushes/specialkernels.h"

#include <gtest/gtest.h>

namespace {

TEST(SpecialKernels, RoundedBlendAndProductTables)
{
    struct Blend {
        int d, c, a;
        unsigned out;
    };
    const Blend blends[] = {
        {100, 200, 128, 150}, {200, 100, 128, 150}, {100, 200, 255, 200}, {0, 255, 1, 1},
        {255, 0, 255, 0},     {37, 37, 200, 37},    {10, 250, 0, 10},
    };
    for (const Blend& b : blends)
        EXPECT_EQ(SpecialBlendByte(b.d, b.c, b.a), b.out) << b.d << " -> " << b.c << " by " << b.a;
    struct Product {
        unsigned t, s, out;
    };
    const Product products[] = {{255, 255, 255}, {128, 255, 128}, {1, 1, 0}, {0, 255, 0}, {128, 128, 64}};
    for (const Product& p : products)
        EXPECT_EQ(SpecialProduct(p.t, p.s), p.out) << p.t << " x " << p.s;
}

// A 6 x 6 image whose row y has every byte 10 * (y + 1); a full 4 x 4 dab.
class Kernels : public ::testing::Test {
protected:
    RGBABlock image{6, 6, true};
    MaskBlock dab{4, 4, true};
    ToolContext ctx;

    void SetUp() override
    {
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const unsigned v = 10u * unsigned(y + 1);
                image.rows[y][x] = nPixel::Make(v, v, v, v);
            }
        for (int i = 0; i < 16; ++i)
            dab.samples[i] = 65535;
        ctx.Width = ctx.Height = 6;
        ctx.Image = &image;
    }
};

TEST_F(Kernels, AverageCountsTheRowsOfTheField)
{
    // Rows 1 .. 4 hold 20, 30, 40, 50: odd rows 20 and 40, even rows 30 and 50.
    struct Case {
        nField::eFieldPosition field;
        unsigned mean;
    };
    const Case cases[] = {{nField::kFrame, 35}, {nField::kOddField, 30}, {nField::kEvenField, 40}};
    for (const Case& c : cases) {
        const Pixel p = FoundColorUnderMask(&dab, &image, 1, 1, 4, 4, c.field);
        EXPECT_EQ(p, nPixel::Make(c.mean, c.mean, c.mean, c.mean)) << "field " << c.field;
    }
    // Weighted by the dab: only its top row counts when the rest is 0.
    for (int i = 4; i < 16; ++i)
        dab.samples[i] = 0;
    EXPECT_EQ(nPixel::Red(FoundColorUnderMask(&dab, &image, 1, 1, 4, 4, nField::kFrame)), 20u);
}

TEST_F(Kernels, AverageOffThePageOrOverNothingIsTransparent)
{
    EXPECT_EQ(FoundColorUnderMask(&dab, &image, 6, 0, 4, 4, nField::kFrame), 0u);
    EXPECT_EQ(FoundColorUnderMask(&dab, &image, -4, -4, 4, 4, nField::kFrame), 0u);
    // Clipped at the top left, the dab is read from the matching corner.
    EXPECT_EQ(nPixel::Red(FoundColorUnderMask(&dab, &image, -2, -3, 4, 4, nField::kFrame)), 10u);
    image.Clear();
    EXPECT_EQ(FoundColorUnderMask(&dab, &image, 1, 1, 4, 4, nField::kFrame), 0u);
}

TEST_F(Kernels, SmearReplacesAtFullStrengthAndKeepsStencilledPixels)
{
    const Pixel c = nPixel::Make(255, 200, 100, 0);
    SMCouleur = c;
    Blend16Smear(&dab, 0, 0, 4, 4, 4, 4, &ctx, nullptr, 256);
    EXPECT_EQ(image.rows[4][4], c);
    EXPECT_EQ(image.rows[5][5], c);
    EXPECT_EQ(image.rows[3][3], nPixel::Make(40, 40, 40, 40)); // outside the dab
    // At strength 128 half way.
    SetUp();
    SMCouleur = nPixel::Make(200, 200, 200, 200);
    Blend16Smear(&dab, 0, 0, 0, 0, 4, 4, &ctx, nullptr, 128);
    EXPECT_EQ(nPixel::Red(image.rows[0][0]), 105u);
    // A table halving every coverage weighs the blend in.
    SetUp();
    unsigned char half[256];
    for (int i = 0; i < 256; ++i)
        half[i] = static_cast<unsigned char>(i / 2);
    Blend16Smear(&dab, 0, 0, 0, 0, 4, 4, &ctx, half, 256);
    EXPECT_EQ(nPixel::Red(image.rows[0][0]), 105u);
    // A stencil byte 0 keeps the pixel, 255 lets the change through.
    SetUp();
    ByteBlock stencil(6, 6, true);
    stencil.rows[0][1] = 255;
    ctx.Stencil = &stencil;
    SMCouleur = c;
    Blend16Smear(&dab, 0, 0, 0, 0, 4, 4, &ctx, nullptr, 256);
    EXPECT_EQ(image.rows[0][0], nPixel::Make(10, 10, 10, 10));
    EXPECT_EQ(image.rows[0][1], c);
}

TEST_F(Kernels, SmearOffThePageChangesNothing)
{
    RGBABlock before(6, 6, true);
    for (int i = 0; i < 36; ++i)
        before.pixels[i] = image.pixels[i];
    SMCouleur = nPixel::Make(255, 1, 2, 3);
    for (auto [x, y] : {std::pair{6, 0}, {0, 6}, {-4, 0}, {0, -4}, {-100, 50}})
        Blend16Smear(&dab, 0, 0, x, y, 4, 4, &ctx, nullptr, 256);
    for (int i = 0; i < 36; ++i)
        ASSERT_EQ(image.pixels[i], before.pixels[i]) << i;
}

TEST_F(Kernels, DepositLaysOnlyOpaqueBlockPixelsWholeAndPicksUpThePage)
{
    // A 6 x 6 block around the 4 x 4 dab: the dab reads its middle.
    RGBABlock block(6, 6, true);
    const Pixel red = nPixel::Make(255, 255, 0, 0), half = nPixel::Make(128, 128, 0, 0);
    block.rows[1][1] = red;  // laid at (2, 2)
    block.rows[1][2] = half; // blended at (3, 2)
    // block (1, 3) stays transparent: (2, 4) is left.
    const SpecialSpan span = SpecialDeposit(&dab, &block, 2, 2, &ctx, 256);
    EXPECT_EQ(span.w, 4);
    EXPECT_EQ(span.h, 4);
    EXPECT_EQ(image.rows[2][2], red);
    EXPECT_EQ(image.rows[2][3], nPixel::Make(128, 128, 0, 0));
    EXPECT_EQ(image.rows[4][2], nPixel::Make(50, 50, 50, 50));
    // The stencil keeps a pixel even under an opaque block pixel.
    ByteBlock stencil(6, 6, true);
    ctx.Stencil = &stencil;
    image.rows[2][2] = nPixel::Make(30, 30, 30, 30);
    SpecialDeposit(&dab, &block, 2, 2, &ctx, 256);
    EXPECT_EQ(image.rows[2][2], nPixel::Make(30, 30, 30, 30));
    // Pick-up: the block holds the page around the dab; off the page it is transparent.
    SpecialPickUp(&block, 3, 3, span, &ctx);
    EXPECT_EQ(block.rows[0][0], image.rows[2][2]);
    EXPECT_EQ(block.rows[3][3], image.rows[5][5]);
    EXPECT_EQ(block.rows[4][4], 0u);
    EXPECT_EQ(block.rows[5][0], 0u);
}

} // namespace
