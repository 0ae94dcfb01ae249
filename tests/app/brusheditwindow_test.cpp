// The custom brush edit panel driven by queued clicks: a quarter turn and the
// apply button rebuild the brush, which then stamps turned on the page shown in
// the display window.
#include "pagewindowfixture.h"

#include "app/keyshapes.h"
#include "core/mbstring.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "requester/menulookup.h"
#include "requester/hmenu.h"
#include "requester/aibuttoncalls.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "tools/custombrush/brushedit.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);
constexpr Pixel kBlue = nPixel::Make(255, 0, 0, 255);
constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);

class BrushEditWindow : public PageWindowTest {
protected:
    void TearDown() override
    {
        CloseCustomBrushEdit();
        PageWindowTest::TearDown();
    }
    // A click at the centre of a gadget of the edit panel.
    static void Click(int id)
    {
        HMenu* g = ChercheBoutonReq(CustomReq, id);
        ASSERT_NE(g, nullptr) << id;
        const int x = CustomReq->left + (g->left + g->right + 1) / 2;
        const int y = CustomReq->top + (g->top + g->bottom + 1) / 2;
        HeadlessMouseMove(x, y);
        HeadlessMouseButton(x, y, 1, true);
        HeadlessMouseButton(x, y, 1, false);
        RunQueued();
    }
    // The box of the pixels of one colour on the page.
    static void Box(Pixel colour, int* x0, int* y0, int* x1, int* y1)
    {
        *x0 = *y0 = 1 << 20;
        *x1 = *y1 = -1;
        for (int y = 0; y < HImage.page->height; ++y)
            for (int x = 0; x < HImage.page->width; ++x)
                if (HImage.page->rows[y][x] == colour) {
                    *x0 = std::min(*x0, x), *y0 = std::min(*y0, y);
                    *x1 = std::max(*x1, x), *y1 = std::max(*y1, y);
                }
    }
};

TEST_F(BrushEditWindow, QuarterTurnAppliedThenStamped)
{
    Calibrate();
    ASSERT_GT(sx, 0.1);
    ASSERT_GT(sy, 0.1);
    // A 21 × 5 brush, blue with a red left end.
    RGBABlock* block = AllocBlock(21, 5);
    ASSERT_NE(block, nullptr);
    block->Fill(kBlue);
    for (int y = 0; y < 5; ++y)
        block->rows[y][0] = kRed;
    ASSERT_EQ(Custombrush16FromBlock(&HImage.ToolCtx, block), 1);
    Custombrush16Tool* t = AsCustombrush(HImage.CurrentTool);
    ASSERT_NE(t, nullptr);
    t->SubPixel = 0;
    t->AntiAlias = 0;

    OpenCustomBrushEdit(&HImage.ToolCtx);
    ASSERT_NE(CustomReq, nullptr);
    Click(87);
    EXPECT_EQ(std::string(cMBString(AIGetTextButton(CustomReq, kEditAngleField)).Chars()), "90.00");
    EXPECT_EQ(t->ChangedBrush, nullptr); // shown, not yet applied
    Click(75);
    EXPECT_EQ(t->Rotation, 90);
    ASSERT_NE(t->ChangedBrush, nullptr);
    EXPECT_EQ(t->ChangedBrush->Width, 5);
    EXPECT_EQ(t->ChangedBrush->Height, 21);

    // One stamp at page (150, 100): upright now, the red end at the bottom
    // (a quarter turn counter-clockwise on the page).
    HeadlessMouseMove(SX(150), SY(100));
    HeadlessMouseButton(SX(150), SY(100), 1, true);
    HeadlessMouseButton(SX(150), SY(100), 1, false);
    HeadlessMouseMove(SX(150) + 60, SY(100) + 60);
    RunQueued();
    int x0, y0, x1, y1;
    Box(kBlue, &x0, &y0, &x1, &y1);
    ASSERT_GE(x1, 0) << "no stamp";
    EXPECT_EQ(x1 - x0 + 1, 5);
    EXPECT_EQ(y1 - y0 + 1, 20);
    int rx0, ry0, rx1, ry1;
    Box(kRed, &rx0, &ry0, &rx1, &ry1);
    ASSERT_GE(rx1, 0);
    EXPECT_EQ(ry0, ry1);
    EXPECT_EQ(ry0, y1 + 1);
    EXPECT_EQ(HImage.page->rows[20][20], kWhite);

    const std::string shot = ::testing::TempDir() + "brushedit_screen.png";
    EXPECT_TRUE(HSaveScreenPNG(shot.c_str()));
    std::remove(shot.c_str());
}

TEST_F(BrushEditWindow, KeyActionsTransformTheCurrentBrush)
{
    RGBABlock* block = AllocBlock(6, 4);
    ASSERT_NE(block, nullptr);
    block->Fill(kBlue);
    ASSERT_EQ(Custombrush16FromBlock(&HImage.ToolCtx, block), 1);
    Custombrush16Tool* t = AsCustombrush(HImage.CurrentTool);
    ASSERT_NE(t, nullptr);
    OpenCustomBrushEdit(&HImage.ToolCtx);
    Key_DoubleBrush();
    Key_BrushHalveHeight();
    Key_RotBrush270(); // a quarter turn, as RotBrush90
    Key_FlipBrushY();
    Key_OutlineBrush();
    EXPECT_EQ(t->Width, 12);
    EXPECT_EQ(t->Height, 4);
    EXPECT_EQ(t->Rotation, 90);
    EXPECT_EQ(t->FlipY, 1);
    EXPECT_EQ(t->Border, 1);
    ASSERT_NE(t->ChangedBrush, nullptr);
    EXPECT_EQ(t->ChangedBrush->Width, 6);
    EXPECT_EQ(t->ChangedBrush->Height, 14);
    // The open panel shows each change.
    EXPECT_EQ(std::string(cMBString(AIGetTextButton(CustomReq, kEditWidthField)).Chars()), "12");
    EXPECT_EQ(std::string(cMBString(AIGetTextButton(CustomReq, kEditBorderField)).Chars()), "1");
    EXPECT_EQ(AIGetCheckBox(CustomReq, kEditFlipY), 1);
}

} // namespace
