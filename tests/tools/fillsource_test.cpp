/*
 * Runs a single flood by calling the fill tool directly, with no mode object in between. Two still
 * layers are stacked and the upper one is loaded into the page; then Down, Dot, the refresh
 * callback, Up and the dry callback follow in that order, before the page is checked pixel by
 * pixel.
 */
#include "pagefixture.h"

#include "project/layerchange.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "tools/filltool.h"
#include "tools/pens.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class FillSource : public PageTest {};

// The flood compares the whole frame: on an empty layer it stops at the
// outline of the layer below, and only the flooded area of the page changes.
TEST_F(FillSource, WholeFrameFloodFollowsTheOtherLayers)
{
    RGBABlock bar(W, H, true);
    bar.Fill(Colour(200));
    // An opaque black column at x = 8 over the full height, so a flood from (2, 3) may reach only
    // x = 0 to 7.
    for (int y = 0; y < H; ++y)
        bar.pixels[y * W + 8] = nPixel::Make(255, 0, 0, 0);
    cLayer* below = StillLayer(nullptr, 1);
    below->Compress(&bar, 0, nullptr);
    RGBABlock empty(W, H, true);
    cLayer* top = StillLayer(below, 1);
    top->Compress(&empty, 0, nullptr);
    PUChangeCurrentLayer(top, 0);
    Load(0);
    // The page holds no edge of its own, so the stop at x = 8 can only come from the layer below.
    ASSERT_EQ(HImage.page->pixels[0], Pixel(0));

    fill16Tool* tool = AsFillTool(GetFillbrush16Tool());
    ASSERT_NE(tool, nullptr);
    MaskBlock mask(W, H, true);
    Refill();
    HImage.ToolCtx.Tool = tool;
    HImage.ToolCtx.StrokeMask = &mask;
    ToolContext& ctx = HImage.ToolCtx;
    tool->Range = 0;
    tool->FloodSource = kFloodSrcFrame;
    APen = nPixel::Make(255, 10, 20, 30);
    cPointDevice d{};
    d.X = 2;
    d.Y = 3;
    d.Buttons = 1;
    tool->Down(&ctx, &d, 0);
    tool->Dot(&ctx, &d, 2);
    ctx.RefreshCB(&ctx);
    tool->Up(&ctx, &d, 0);
    ctx.DryCB(&ctx);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            EXPECT_EQ(HImage.page->pixels[y * W + x], x < 8 ? APen : Pixel(0)) << x << "," << y;
    tool->DeleteTool(tool, 0);
}

} // namespace
