// The tools bin's geometry: the snapped page height, the thumbnails and where
// a saved tool's picture or dab lands in its cell.
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tools/newtool.h"
#include "tools/toolsbin.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ToolsBin, HeightSnapsToWholeRows)
{
    struct Case {
        int inner, height;
    } const cases[] = {{80, 114}, {100, 114}, {131, 147}, {213, 213}, {229, 213}, {230, 246}, {-50, 114}};
    for (Case c : cases)
        EXPECT_EQ(BinSnapHeight(c.inner), c.height) << c.inner;
}

TEST(ToolsBin, ThumbnailsFitTheCellWithNoSideBelowOne)
{
    struct Case {
        int w, h, tw, th;
    } const cases[] = {{64, 16, 32, 8}, {20, 20, 20, 20}, {61, 61, 32, 32}, {16, 64, 8, 32}, {1, 61, 1, 32},
                       {200, 3, 32, 1}, {32, 32, 32, 32}};
    for (Case c : cases) {
        int tw = -1, th = -1;
        BinThumbnailSize(c.w, c.h, &tw, &th);
        EXPECT_EQ(tw, c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(th, c.th) << c.w << "x" << c.h;
    }
}

TEST(ToolsBin, CellUnderThePointer)
{
    EXPECT_EQ(BinPositionAt(0, 0), 0);
    EXPECT_EQ(BinPositionAt(32.9, 0), 0);
    EXPECT_EQ(BinPositionAt(33, 0), 1);
    EXPECT_EQ(BinPositionAt(100, 34), 7);
}

// A tool whose picture (or dab) has the size of the test.
int gW = 0, gH = 0;
bool gDab = false;

struct PictureTool {
    NewTool tool{};
    PictureTool()
    {
        FillDefaultTool(&tool);
        tool.GetImage = [](NewTool*) -> RGBABlock* {
            if (gDab)
                return nullptr;
            RGBABlock* b = AllocBlock(gW, gH);
            b->Fill(nPixel::Make(255, 0, 0, 255));
            return b;
        };
        tool.GetMask = [](NewTool*) -> MaskBlock* {
            MaskBlock* m = AllocMaskBlock(gW, gH);
            for (int i = 0; i < gW * gH; ++i)
                m->samples[i] = 0x8000;
            return m;
        };
        tool.InfoSizeText = [](NewTool*, char*, int) { return 0; };
    }
};

TEST(ToolsBin, PicturesAreCentredInTheirCell)
{
    PictureTool t;
    RGBABlock picture(132, 198, true);
    auto alpha = [&](int x, int y) { return nPixel::Alpha(picture.pixels[y * 132 + x]); };
    gW = 64, gH = 16, gDab = false;
    DrawBin(&t.tool, &picture, 0, 0);
    EXPECT_EQ(alpha(0, 11), 0u);
    EXPECT_EQ(alpha(0, 12), 255u);
    EXPECT_EQ(alpha(31, 19), 255u);
    EXPECT_EQ(alpha(31, 20), 0u);

    picture.Clear();
    gW = 20, gH = 20;
    DrawBin(&t.tool, &picture, 5, 1);  // second row, second cell: corner (33, 33)
    EXPECT_EQ(alpha(33 + 5, 33 + 6), 0u);
    EXPECT_EQ(alpha(33 + 6, 33 + 6), 255u);
    EXPECT_EQ(picture.pixels[(33 + 15) * 132 + 33], nPixel::Make(255, 255, 0, 0)) << "the red frame";

    // A one-pixel-wide brush still shows.
    picture.Clear();
    gW = 1, gH = 61;
    DrawBin(&t.tool, &picture, 0, 0);
    EXPECT_EQ(alpha(15, 16), 255u);

    // Without a picture the dab shows in black at half its coverage.
    picture.Clear();
    gW = 9, gH = 9, gDab = true;
    DrawBin(&t.tool, &picture, 0, 0);
    EXPECT_EQ(picture.pixels[16 * 132 + 16], nPixel::Make(128, 0, 0, 0));
    EXPECT_EQ(alpha(10, 10), 0u);
}

} // namespace
