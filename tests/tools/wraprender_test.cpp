/*
 * Runs RenderWrap on the fixture's small page and compares the result pixel by pixel, then checks
 * two helpers, WriteBytePixels and ScaleWrapQuad, on their own. The page tests share one scheme:
 * Paint puts a known pattern in the undo image, which is the source of the warp, and a marker in
 * the page, which is its target. HImage and the change counter are global, so a test that counts
 * changes zeroes the counter and installs the callback just before rendering.
 */
#include "pagefixture.h"

#include "blend/selectionmask.h"
#include "raster/maskblock.h"
#include "tools/brushes/wraprender.h"
#include "tools/selection.h"
#include "tools/stencil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WrapRender : public PageTest {
protected:
    void Paint()
    {
        // Column and row go to separate channels, so a wrong pixel shows which source position was
        // read instead.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                HImage.undo->pixels[y * W + x] = nPixel::Make(255, x * 10, y * 20, 7);
        // No byte of the marker is 7, while each painted pixel has a channel of 7, so a page pixel
        // equal to the marker was not written by the warp.
        HImage.page->Fill(kMarker);
    }
    Pixel Undo(int x, int y) const { return HImage.undo->pixels[y * W + x]; }
    Pixel Page(int x, int y) const { return HImage.page->pixels[y * W + x]; }
    std::vector<Pixel> PageCopy() const { return {HImage.page->pixels, HImage.page->pixels + W * H}; }

    static constexpr Pixel kMarker = 0x11223344u;
};

int gChanges = 0;
void CountChange(ToolContext*, int, int, int, int)
{
    ++gChanges;
}

TEST_F(WrapRender, TheWholePageOntoItsOwnCornersIsUnchanged)
{
    Paint();
    gChanges = 0;
    HImage.ToolCtx.ChangeCB = CountChange;
    // Corners run top left, top right, bottom right, bottom left, and lie on pixel edges: the far
    // ones are W and H, not W - 1 and H - 1.
    EXPECT_EQ(RenderWrap(&HImage.ToolCtx, 0, 0, W, 0, W, H, 0, H, 0, 1, 0), 1);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(Page(x, y), Undo(x, y)) << x << "," << y;
    // One render reports one change, however many rows it draws.
    EXPECT_EQ(gChanges, 1);
}

// Corners that do not make a convex quadrilateral leave the page as it was
// (it used to be cleared and then nothing drawn).
TEST_F(WrapRender, CornersThatCannotBeDrawnLeaveThePage)
{
    // Each row breaks convexity in its own way: the last two corners swapped so that edges cross,
    // three corners on the line y = x / 2, a third corner pulled inside the triangle of the
    // others, and two equal corners.
    struct Case {
        char const* name;
        double c[8];
    } const cases[] = {
        {"bow-tie", {0, 0, W, 0, 0, H, W, H}},
        {"collinear", {0, 0, 4, 2, 8, 4, 0, H}},
        {"reflex", {0, 0, W, 0, 2, 2, 0, H}},
        {"coincident", {0, 0, 0, 0, W, H, 0, H}},
    };
    for (auto const& t : cases) {
        Paint();
        gChanges = 0;
        HImage.ToolCtx.ChangeCB = CountChange;
        auto const before = PageCopy();
        EXPECT_EQ(RenderWrap(&HImage.ToolCtx, t.c[0], t.c[1], t.c[2], t.c[3], t.c[4], t.c[5], t.c[6], t.c[7], 0, 1, 1),
                  0)
            << t.name;
        EXPECT_EQ(PageCopy(), before) << t.name;
        EXPECT_EQ(gChanges, 0) << t.name;
    }
}

TEST_F(WrapRender, OutsideTheQuadrilateralIsClearedUnlessTiled)
{
    for (int tile : {0, 1}) {
        Paint();
        // The left half of the page, mirrored left to right.
        ASSERT_EQ(RenderWrap(&HImage.ToolCtx, W / 2, 0, 0, 0, 0, H, W / 2, H, tile, 1, 0), 1);
        // The quadrilateral covers columns 0 to W / 2 - 1, so the last column is outside it: zero
        // without tiling, filled by a repeat with it.
        EXPECT_EQ(Page(W - 1, H / 2) != 0, tile != 0) << tile;
        // Just outside the quadrilateral the marker must be gone in both modes, since the area is
        // either cleared or tiled.
        EXPECT_EQ(Page(W / 2 + 1, 1) != kMarker, true) << tile;
        // Twice narrower: page column 0 samples source columns 14 and 15 half each.
        EXPECT_EQ(Page(0, 3), nPixel::Make(255, 145, 60, 7)) << tile;
    }
}

TEST_F(WrapRender, OnlyTheEditedFieldIsRedrawn)
{
    MakeProject(1);
    Refill();
    HImage.ToolCtx.LineProtect = 2; // even rows protected: the odd field is edited
    HImage.ToolCtx.LineProtectOther = 1;
    Paint();
    ASSERT_EQ(RenderWrap(&HImage.ToolCtx, 0, 0, W, 0, W, H, 0, H, 0, 1, 0), 1);
    // Even rows must still hold the marker, which shows that they were neither drawn nor cleared.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(Page(x, y), (y & 1) ? Undo(x, y) : kMarker) << x << "," << y;
}

TEST_F(WrapRender, TheSelectionAloneIsWarpedAndThePageKept)
{
    Paint();
    SelectionMask* s = GetSelectionMask();
    ASSERT_NE(s, nullptr);
    MaskBlock stroke(W, H, true);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            stroke.samples[y * W + x] = 0xffff;
    // The stroke goes through the mask's own blend first, after which the context must have a
    // stencil; the loop below then sets the samples directly.
    s->sm_blendmask(s, &stroke, 0, 0, W, H);
    ASSERT_NE(HImage.ToolCtx.Stencil, nullptr);
    s->sm_dry(s);
    auto const before = PageCopy();
    for (int tile : {0, 1}) {
        // The mask is rebuilt on each pass because the previous warp has changed it.
        sm_clear(s, 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                s->mask->samples[y * W + x] = 255;
        // The samples were written without sm_blendmask, so the flag is set by hand.
        s->empty = 0;
        s->sm_wet(s, 0, 0, W, H);
        s->sm_dry(s);
        // Moved by (4, 2).
        EXPECT_EQ(RenderWrap(&HImage.ToolCtx, 4, 2, W + 4, 2, W + 4, H + 2, 4, H + 2, tile, 0, 1), 1);
        EXPECT_EQ(PageCopy(), before);
        // Exact without tiling; the repeating samples are mip-mapped, softer.
        int at = 0;
        // The strict comparison keeps the first of equal maxima in row order.
        for (int i = 1; i < W * H; ++i)
            if (s->mask->samples[i] > s->mask->samples[at])
                at = i;
        // The 2 x 2 square at the origin moves to columns 4 and 5 of rows 2 and 3, so the peak has
        // to be one of those four samples.
        EXPECT_TRUE(at == 2 * W + 4 || at == 2 * W + 5 || at == 3 * W + 4 || at == 3 * W + 5) << tile << " " << at;
        EXPECT_EQ(s->mask->samples[0], 0) << tile;
        if (!tile) {
            EXPECT_EQ(s->mask->samples[3 * W + 5], 255);
            EXPECT_EQ(s->mask->samples[2 * W + 6], 0);
        }
    }
}

TEST(WrapBytes, RowsAreClippedToTheBlock)
{
    ByteBlock block(8, 2, true);
    Pixel values[10];
    // Only the low byte should reach the block: 0xab01 is stored as 1.
    for (int i = 0; i < 10; ++i)
        values[i] = 0xab00u | unsigned(i + 1);
    // Starting at column -3, the values 1 to 3 fall off the left edge, 4 to 10 fill columns 0 to
    // 6, and column 7 stays 0.
    WriteBytePixels(values, &block, -3, 1, 10);
    std::vector<int> row(block.samples + 8, block.samples + 16);
    EXPECT_EQ(row, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 0}));
    // From column 5 only three values fit; the other seven are dropped and do not run on into row
    // 1.
    WriteBytePixels(values, &block, 5, 0, 10);
    EXPECT_EQ((std::vector<int>(block.samples, block.samples + 8)), (std::vector<int>{0, 0, 0, 0, 0, 1, 2, 3}));
    // These four spans miss the block completely: above it, below it, starting at its right edge,
    // and ending at its left edge (-10 + 10 = 0). Row 0 must keep its earlier contents.
    WriteBytePixels(values, &block, 0, -1, 10);
    WriteBytePixels(values, &block, 0, 2, 10);
    WriteBytePixels(values, &block, 8, 0, 4);
    WriteBytePixels(values, &block, -10, 0, 10);
    EXPECT_EQ((std::vector<int>(block.samples, block.samples + 8)), (std::vector<int>{0, 0, 0, 0, 0, 1, 2, 3}));
}

TEST(WrapGeometry, ScalingAboutTheCentre)
{
    cPoint2D const square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    cPoint2D q[4];
    std::copy(square, square + 4, q);
    // Each corner moves along its line from the centre: 5 + (0 - 5) * 1.5 = -2.5 and 5 + (10 - 5)
    // * 1.5 = 12.5.
    EXPECT_TRUE(ScaleWrapQuad(q, {5, 5}, 1.5));
    EXPECT_DOUBLE_EQ(q[0].x, -2.5);
    EXPECT_DOUBLE_EQ(q[2].y, 12.5);
    // A factor that is tiny, zero or negative is refused, and the corners stay where they were.
    for (double f : {0.0009, 0.0, -1.0}) {
        std::copy(square, square + 4, q);
        EXPECT_FALSE(ScaleWrapQuad(q, {5, 5}, f)) << f;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(q[i].x, square[i].x) << f;
    }
}

} // namespace
