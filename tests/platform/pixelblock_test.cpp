/*
 * Exercises the pixel blocks and the title button icons by writing known pictures and reading
 * single pixels back. Ramps hold a pixel's own coordinates in red and green, so a red value found
 * in a target tells which source column landed there. Blocks from NewBlock free themselves, while
 * those from AllocBlock, Ramp or an icon maker go back through rgbablock_free at the end of the
 * test. Most expectations sit just inside and just outside a clipped area, which is why targets
 * are cleared or filled between steps.
 */
#include "headlessfixture.h"

#include "core/point2d.h"
#include "platform/ospixelblock.h"
#include "platform/screendraw.h"
#include "platform/titlebuttons.h"
#include "raster/rgbablock.h"

#include <memory>

namespace {

using PixelBlockTest = HeadlessTest;

// Opaque pixel (x, y): red x, green y.
RGBABlock* Ramp(int w, int h)
{
    // Full alpha keeps even pixel (0, 0) different from an untouched 0. The masks make values
    // repeat from 256 on, so a larger ramp no longer identifies a column uniquely. The caller
    // frees the block.
    RGBABlock* b = AllocBlock(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->pixels[y * w + x] = nPixel::Make(255, x & 255, y & 255, 0);
    return b;
}

Pixel At(RGBABlock const* b, int x, int y)
{
    // Rows lie width pixels apart without padding. Nothing checks the coordinates, so they must be
    // inside the block.
    return b->pixels[y * b->width + x];
}

std::unique_ptr<cMacOSXPixelBlock> NewBlock(int w, int h)
{
    // The cast is unchecked and rests on New making a cMacOSXPixelBlock, which NewMakesRGBABlocks
    // confirms. Pass sizes above zero: New returns null for a width of 0, and the tests use the
    // result at once.
    return std::unique_ptr<cMacOSXPixelBlock>(
        static_cast<cMacOSXPixelBlock*>(cOSPixelBlock::New(w, h, cOSPixelBlock::kRGBA)));
}

TEST_F(PixelBlockTest, NewMakesRGBABlocks)
{
    // A request for a screen buffer also ends up as a block of type kRGBA.
    std::unique_ptr<cOSPixelBlock> video(cOSPixelBlock::New(8, 6, cOSPixelBlock::kScreenBuffer));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->type, cOSPixelBlock::kRGBA);
    EXPECT_EQ(video->width, 8);
    auto* mac = dynamic_cast<cMacOSXPixelBlock*>(video.get());
    ASSERT_NE(mac, nullptr);
    ASSERT_NE(mac->Block(), nullptr);
    EXPECT_EQ(mac->Block()->height, 6);
    EXPECT_EQ(cOSPixelBlock::New(0, 6, cOSPixelBlock::kRGBA), nullptr);
}

TEST_F(PixelBlockTest, CopyPlainOrResampled)
{
    RGBABlock* ramp = Ramp(8, 8);
    auto same = NewBlock(8, 8);
    // Equal sizes must give an exact copy, so this part compares without the tolerance used below.
    same->Copy(ramp);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(same->Block()->pixels[i], ramp->pixels[i]);

    RGBABlock* flat = AllocBlock(5, 3);
    flat->Fill(nPixel::Make(255, 10, 200, 30));
    auto bigger = NewBlock(12, 7);
    bigger->Copy(flat);
    // Resampled: the same colour everywhere, give or take the filter's rounding.
    for (int i = 0; i < 12 * 7; ++i) {
        Pixel p = bigger->Block()->pixels[i];
        ASSERT_NEAR(nPixel::Alpha(p), 255, 1) << i;
        ASSERT_NEAR(nPixel::Green(p), 200, 1) << i;
        ASSERT_NEAR(nPixel::Blue(p), 30, 1) << i;
    }
    rgbablock_free(ramp);
    rgbablock_free(flat);
}

TEST_F(PixelBlockTest, StretchBetweenBlocksIsClipped)
{
    auto src = NewBlock(10, 10);
    RGBABlock* ramp = Ramp(10, 10);
    src->Copy(ramp);
    auto dst = NewBlock(10, 10);

    // Half left of the target: the right half of the source lands on the left.
    dst->Blit(src.get(), 0, 0, 10, 10, -5, 0, 10, 10);
    // Target column x shows source column x + 5, so columns 0 to 4 read 5 to 9. The span ends at
    // -5 + 10 = 5, exclusive, and column 5 stays 0.
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(nPixel::Red(At(dst->Block(), x, 3)), unsigned(5 + x)) << x;
    EXPECT_EQ(At(dst->Block(), 5, 3), 0u);

    // Doubled and partly below: only the rows inside are written.
    dst->Block()->Clear();
    dst->Blit(src.get(), 0, 0, 4, 4, 2, 6, 8, 8);
    // Scaling 4 to 8 halves the offset into the target: row 9 takes source row (9 - 6) / 2 = 1,
    // and column 9 takes source column (9 - 2) / 2 = 3.
    EXPECT_EQ(nPixel::Green(At(dst->Block(), 2, 9)), 1u);
    EXPECT_EQ(nPixel::Red(At(dst->Block(), 9, 6)), 3u);
    EXPECT_EQ(At(dst->Block(), 1, 9), 0u);
    EXPECT_EQ(At(dst->Block(), 2, 5), 0u);

    // Wholly outside, or of zero size: nothing.
    dst->Block()->Clear();
    // The first target starts at the width, 10; the second ends at -20 + 10 = -10; the third has
    // no width.
    dst->Blit(src.get(), 0, 0, 10, 10, 10, 0, 5, 5);
    dst->Blit(src.get(), 0, 0, 10, 10, -20, 0, 10, 10);
    dst->Blit(src.get(), 0, 0, 10, 10, 0, 0, 0, 10);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(dst->Block()->pixels[i], 0u);
    rgbablock_free(ramp);
}

TEST_F(PixelBlockTest, CompositeOfTwoBlocks)
{
    RGBABlock* a = AllocBlock(6, 6);
    a->Fill(nPixel::Make(255, 0, 0, 200));
    RGBABlock* b = AllocBlock(6, 6);
    b->Fill(nPixel::Make(0, 0, 0, 0));
    b->pixels[0] = nPixel::Make(255, 100, 0, 0);
    b->pixels[1] = nPixel::Make(128, 64, 0, 0);
    auto dst = NewBlock(6, 6);

    // b's left edge at -1: all three rectangles move one pixel right and the
    // width shrinks by one.
    dst->Blit(a, 0, 0, b, -1, 0, 0, 0, 4, 2);
    // After the shift, target columns 1 to 3 take b's columns 0 to 2 over a. Column 0 was cut off
    // and column 4 lies past the original width.
    EXPECT_EQ(At(dst->Block(), 0, 0), 0u);
    EXPECT_EQ(At(dst->Block(), 1, 0), nPixel::Make(255, 100, 0, 0));
    // b's half-covered pixel keeps its premultiplied red of 64, and a's blue shows through at
    // about 200 × 127 / 255 = 100.
    EXPECT_EQ(nPixel::Red(At(dst->Block(), 2, 0)), 64u);
    EXPECT_GT(nPixel::Blue(At(dst->Block(), 2, 0)), 90u);
    EXPECT_EQ(At(dst->Block(), 3, 0), nPixel::Make(255, 0, 0, 200));
    EXPECT_EQ(At(dst->Block(), 4, 0), 0u);
    EXPECT_EQ(At(dst->Block(), 1, 2), 0u);

    // Rectangles running past the blocks are cut to them.
    dst->Block()->Clear();
    // From (4, 4) a has just 2 × 2 pixels left, so target pixels 3 and 4 are written in both
    // directions and (5, 5) is not.
    dst->Blit(a, 4, 4, b, 0, 0, 3, 3, 10, 10);
    EXPECT_EQ(At(dst->Block(), 3, 3), nPixel::Make(255, 100, 0, 0));
    EXPECT_EQ(At(dst->Block(), 4, 4), nPixel::Make(255, 0, 0, 200));
    EXPECT_EQ(At(dst->Block(), 5, 5), 0u);

    // Blend: a then b laid over what is there (here b's first pixel, then its
    // half-transparent second one).
    dst->Block()->Fill(nPixel::Make(255, 0, 255, 0));
    // The opaque first layer replaces the green with red 100. The second adds 64 and leaves 100 ×
    // 127 / 255, about 50, of what is below.
    dst->Blend(b, 0, 0, b, 1, 0, 2, 2, 1, 1);
    EXPECT_EQ(nPixel::Red(At(dst->Block(), 2, 2)), 64u + 50u);
    EXPECT_EQ(nPixel::Green(At(dst->Block(), 2, 2)), 0u);
    EXPECT_EQ(At(dst->Block(), 3, 2), nPixel::Make(255, 0, 255, 0));
    rgbablock_free(a);
    rgbablock_free(b);
}

TEST_F(PixelBlockTest, ToScreenCopiesWhenTheSizesAgree)
{
    HScreen* screen = HOpenScreen(nullptr);
    HResizeScreen(screen, 120, 20);
    auto block = NewBlock(110, 10);
    RGBABlock* ramp = Ramp(110, 10);
    block->Copy(ramp);

    // A source width of 99.995 counts as equal to 100. A truncating stretch would put source
    // column 98 in target column 99, which the last x of the loop would show.
    EXPECT_EQ(block->BlitToScreen(0, 0, 99.995, 10, 0, 0, 100, 10), 1);
    for (int x : {0, 50, 98, 99})
        EXPECT_EQ(nPixel::Red(HGetPixelScreen(screen, x, 5)), unsigned(x)) << x;
    EXPECT_EQ(HGetPixelScreen(screen, 100, 5), 0xffu);

    // A real size change stretches: 50 source columns over 100.
    block->BlitToScreen(0, 0, 50, 10, 0, 10, 100, 10);
    EXPECT_EQ(nPixel::Red(HGetPixelScreen(screen, 99, 10)), 49u);
    EXPECT_EQ(nPixel::Red(HGetPixelScreen(screen, 1, 10)), 0u);
    EXPECT_EQ(nPixel::Red(HGetPixelScreen(screen, 2, 10)), 1u);

    RGBABlock* out = AllocBlock(20, 20);
    // Columns are squeezed and rows stretched here, so the test asks for rising red and full alpha
    // rather than exact values.
    EXPECT_EQ(block->BlitToBlock(0, 0, 110, 10, 0, 0, 20, 20, out), 1);
    EXPECT_LT(nPixel::Red(At(out, 0, 0)), nPixel::Red(At(out, 19, 0)));
    EXPECT_EQ(nPixel::Alpha(At(out, 19, 19)), 255u);
    rgbablock_free(ramp);
    rgbablock_free(out);
}

TEST_F(PixelBlockTest, PerspectiveBlitOntoARectangle)
{
    auto src = NewBlock(4, 4);
    src->Block()->Fill(nPixel::Make(255, 9, 9, 9));
    auto dst = NewBlock(20, 20);
    // Corners go round the outline from the top left. Right and bottom edges are exclusive: (11,
    // 8) is painted, (12, 8) and (5, 9) are not.
    dst->Blit(src.get(), cPoint2D(2, 3), cPoint2D(12, 3), cPoint2D(12, 9), cPoint2D(2, 9));
    EXPECT_EQ(At(dst->Block(), 2, 3), nPixel::Make(255, 9, 9, 9));
    EXPECT_EQ(At(dst->Block(), 11, 8), nPixel::Make(255, 9, 9, 9));
    EXPECT_EQ(At(dst->Block(), 12, 8), 0u);
    EXPECT_EQ(At(dst->Block(), 5, 9), 0u);
    // A crossed quadrilateral draws nothing.
    dst->Block()->Clear();
    dst->Blit(src.get(), cPoint2D(2, 3), cPoint2D(12, 9), cPoint2D(12, 3), cPoint2D(2, 9));
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(dst->Block()->pixels[i], 0u);
}

TEST(TitleButtons, RoundIconsInTheirColours)
{
    struct Case {
        RGBABlock* (*make)();
        double r, g, b;
    } const cases[] = {
        {MacOSX_NewGreenIcon, 135, 181, 87},
        {MacOSX_NewRedIcon, 194, 105, 100},
        {MacOSX_NewYellowIcon, 214, 168, 84},
    };
    for (auto const& c : cases) {
        RGBABlock* icon = c.make();
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(icon->width, 14);
        ASSERT_EQ(icon->height, 14);
        // Indices of the four corners of a 14 × 14 block, which the round shape leaves empty.
        for (int corner : {0, 13, 14 * 13, 14 * 14 - 1})
            EXPECT_EQ(icon->pixels[corner], 0u);
        double sum[3] = {0, 0, 0};
        int opaque = 0, partial = 0;
        for (int i = 0; i < 196; ++i) {
            Pixel p = icon->pixels[i];
            // Premultiplied: no channel above alpha.
            EXPECT_LE(nPixel::Red(p), nPixel::Alpha(p));
            EXPECT_LE(nPixel::Blue(p), nPixel::Alpha(p));
            // The average takes opaque pixels alone, because premultiplied edge pixels are darker
            // and would pull it down.
            if (nPixel::Alpha(p) == 255) {
                ++opaque;
                sum[0] += nPixel::Red(p);
                sum[1] += nPixel::Green(p);
                sum[2] += nPixel::Blue(p);
            } else if (nPixel::Alpha(p) > 0) {
                ++partial;
            }
        }
        EXPECT_GT(opaque, 100);
        EXPECT_GT(partial, 10);
        EXPECT_NEAR(sum[0] / opaque, c.r, 3);
        EXPECT_NEAR(sum[1] / opaque, c.g, 3);
        EXPECT_NEAR(sum[2] / opaque, c.b, 3);
        // Highlight on top, darker under it, brighter towards the bottom.
        auto luma = [&](int y) { Pixel p = At(icon, 7, y); return nPixel::Red(p) + nPixel::Green(p) + nPixel::Blue(p); };
        EXPECT_GT(luma(3), luma(7));
        EXPECT_LT(luma(7), luma(11));
        // A second call must build a separate block with the same picture, since both are freed
        // here.
        RGBABlock* again = c.make();
        EXPECT_NE(again, icon);
        EXPECT_EQ(again->pixels[7 * 14 + 7], icon->pixels[7 * 14 + 7]);
        rgbablock_free(icon);
        rgbablock_free(again);
    }
}

} // namespace
