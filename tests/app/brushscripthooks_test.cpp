// The custom brush's script hooks as the shell installs them: the flips and
// the outline go through the brush transforms and rebuild the brush; the stamp
// mode is the tool's own.
#include "blend/toolcontext.h"
#include "pluginhost/scripttoolhooks.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/fillcontext.h"

#include <gtest/gtest.h>

namespace {

constexpr Pixel kHookRed = nPixel::Make(255, 255, 0, 0);
constexpr Pixel kHookGrey = nPixel::Make(255, 90, 90, 90);
constexpr Pixel kHookGreen = nPixel::Make(255, 0, 255, 0);

TEST(CustomBrushScriptHooks, FlipsOutlineAndStampModeChangeTheCurrentBrush)
{
    RGBABlock page(20, 10, true), undo(20, 10, true);
    MaskBlock mask(20, 10, true);
    HImage.page = &page;
    HImage.undo = &undo;
    ToolContext& ctx = HImage.ToolCtx;
    ctx = ToolContext{};
    NewTool* tool = GetCustombrush16Tool();
    ASSERT_NE(tool, nullptr);
    ctx.Tool = tool;
    HImage.CurrentTool = tool;
    ctx.StrokeMask = &mask;
    FillDefaultToolContext(&ctx);
    Pixel penA = kHookGreen;
    ctx.ColorA = &penA;
    // A 4 x 2 brush with its left column red.
    RGBABlock* block = AllocBlock(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            block->rows[y][x] = x == 0 ? kHookRed : kHookGrey;
    cb_ImageAnim* brush = cb_NewAnim(4, 2, 1.0, 0);
    brush->SetImage(block);
    ASSERT_EQ(CustomBrush16SetAnim(&ctx, brush, 1), 1);
    Custombrush16Tool* t = AsCustombrush(tool);

    nScriptTool::CB_FlipBrushX();
    EXPECT_EQ(t->FlipX, 1);
    ASSERT_NE(t->ChangedBrush, nullptr);
    RGBABlock* flipped = cb_GetImage(t->ChangedBrush, 0);
    EXPECT_EQ(flipped->rows[0][3], kHookRed);
    EXPECT_EQ(flipped->rows[1][0], kHookGrey);
    nScriptTool::CB_FlipBrushX();
    EXPECT_EQ(t->FlipX, 0);
    EXPECT_EQ(cb_GetImage(t->ChangedBrush, 0)->rows[0][0], kHookRed);

    // The outline in the A pen: one pixel more on each side.
    nScriptTool::CB_AddOutLineQuorvel(penA);
    EXPECT_EQ(t->Border, 1);
    EXPECT_EQ(t->BorderColor, kHookGreen);
    ASSERT_EQ(t->ChangedBrush->Width, 6);
    ASSERT_EQ(t->ChangedBrush->Height, 4);
    RGBABlock* outlined = cb_GetImage(t->ChangedBrush, 0);
    EXPECT_EQ(outlined->rows[1][0], kHookGreen);
    EXPECT_EQ(outlined->rows[1][1], kHookRed);

    nScriptTool::CustomBrush_SetStampMode(1);
    EXPECT_EQ(t->Stamp, 1);
    nScriptTool::CustomBrush_SetStampMode(0);
    EXPECT_EQ(t->Stamp, 0);

    HImage.CurrentTool = nullptr;
    ctx = ToolContext{};
    tool->DeleteTool(tool, 0);
    HImage.page = HImage.undo = nullptr;
}

} // namespace
