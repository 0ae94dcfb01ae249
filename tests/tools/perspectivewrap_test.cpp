/*
 * Checks the perspective wrap at three depths: the convexity test on bare coordinates, the driver
 * drawing into a block through a row writer, and the call that draws on the global page. The
 * recording writer counts its calls and hands them on to WritePixels, so both calls and pixels can
 * be judged.
 */
#include "tools/perspectivewrap.h"

#include "display/displayhooks.h"
#include "project/himage.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

TEST(PerspectiveWrapDriver, ConvexityOfEitherWinding)
{
    // Corners are x, y pairs in order round the outline. A straight corner counts as not convex:
    // (5,5) lies on the line from (0,0) to (10,10), so the result must be 0.
    struct Case {
        double c[8];
        unsigned convex;
    } const cases[] = {
        {{0, 0, 10, 0, 10, 10, 0, 10}, 1},   // counter-clockwise on the page
        {{0, 0, 0, 10, 10, 10, 10, 0}, 1},   // clockwise
        {{0, 0, 10, 0, 0, 10, 10, 10}, 0},   // bow-tie
        {{0, 0, 5, 5, 10, 10, 0, 10}, 0},    // P2 on the line P1 P3
        {{0, 0, 10, 0, 2, 2, 0, 10}, 0},     // reflex corner
    };
    for (auto const& t : cases)
        EXPECT_EQ(convexe(t.c[0], t.c[1], t.c[2], t.c[3], t.c[4], t.c[5], t.c[6], t.c[7]), t.convex);
}

std::atomic<int> gMaxRow{-1}, gWrites{0};

void Record(Pixel const* line, RGBABlock* dst, int x, int y, int count)
{
    int seen = gMaxRow.load();
    // A failed exchange reloads seen, so the loop ends once this row or a higher one is stored,
    // even with several threads writing.
    while (y > seen && !gMaxRow.compare_exchange_weak(seen, y)) {
    }
    ++gWrites;
    WritePixels(line, dst, x, y, count);
}

TEST(PerspectiveWrapDriver, TiledWrapFillsEveryRowAndNoMore)
{
    RGBABlock* src = AllocBlock(4, 4);
    src->Fill(nPixel::Make(255, 1, 2, 3));
    RGBABlock* dst = AllocBlock(64, 48);
    dst->Clear();
    gMaxRow = -1;
    gWrites = 0;
    // The quadrilateral spans only 10 to 20 each way, yet the repeated source must fill all 64 x
    // 48 pixels, with one writer call per row.
    EXPECT_EQ(PersWrap(src, dst, 10, 10, 20, 10, 20, 20, 10, 20, nullptr, Record, 1), 1);
    EXPECT_EQ(gMaxRow.load(), 47);
    EXPECT_EQ(gWrites.load(), 48);
    for (int i = 0; i < 64 * 48; ++i)
        ASSERT_EQ(dst->pixels[i], nPixel::Make(255, 1, 2, 3));

    // Outside the destination nothing is written.
    gWrites = 0;
    PersWrap(src, dst, 100, 100, 120, 100, 120, 120, 100, 120, nullptr, Record, 0);
    EXPECT_EQ(gWrites.load(), 0);
    rgbablock_free(src);
    rgbablock_free(dst);
}

TEST(PerspectiveWrapDriver, WritePixelsClipsAndBlendsOver)
{
    RGBABlock* dst = AllocBlock(4, 2);
    Pixel const under = nPixel::Make(255, 9, 9, 9);
    dst->Fill(under);
    Pixel const line[6] = {nPixel::Make(255, 1, 1, 1), 0, nPixel::Make(255, 2, 2, 2), 0, 0, nPixel::Make(255, 3, 3, 3)};
    WritePixels(line, dst, 0, -1, 4);
    WritePixels(line, dst, 0, 2, 4);
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(dst->pixels[i], under);
    WritePixels(line, dst, -2, 0, 6);  // starts at line[2]
    EXPECT_EQ(dst->pixels[0], line[2]);
    EXPECT_EQ(dst->pixels[1], under);  // transparent leaves the page
    EXPECT_EQ(dst->pixels[3], line[5]);
    rgbablock_free(dst);
}

int gUndo[4];

TEST(PerspectiveWrapDriver, NewPersReportsTheQuadrilateral)
{
    RGBABlock* page = AllocBlock(60, 50);
    page->Clear();
    RGBABlock* saved = HImage.page;
    HImage.page = page;
    cDisplayHooks hooks;
    hooks.faitSizeUndo = [](int x0, int y0, int x1, int y1) {
        gUndo[0] = x0;
        gUndo[1] = y0;
        gUndo[2] = x1;
        gUndo[3] = y1;
    };
    SetDisplayHooks(hooks);
    RGBABlock* src = AllocBlock(8, 8);
    src->Fill(nPixel::Make(255, 5, 5, 5));
    // The reported corners are cut to whole pixels: 10.7 gives 10 and 50.9 gives 50.
    EXPECT_EQ(NewPers(src, 10.7, 5.2, 50.9, 5.2, 50.9, 40.5, 10.7, 40.5, 0), 1);
    EXPECT_EQ(gUndo[0], 10);
    EXPECT_EQ(gUndo[1], 5);
    EXPECT_EQ(gUndo[2], 50);
    EXPECT_EQ(gUndo[3], 40);
    EXPECT_EQ(page->pixels[20 * 60 + 30], nPixel::Make(255, 5, 5, 5));
    EXPECT_EQ(page->pixels[2 * 60 + 2], 0u);
    SetDisplayHooks(cDisplayHooks{});
    // Put back before the page is freed, so the global is not left pointing at freed memory.
    HImage.page = saved;
    rgbablock_free(src);
    rgbablock_free(page);
}

} // namespace
