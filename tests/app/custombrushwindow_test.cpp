// The custom brush made from a block and stamped in a display window by queued
// pointer input: stamps of the brush's colour follow the stroke, spaced by the
// brush's step, and the screen shows them.
#include "pagewindowfixture.h"

#include "platform/screen.h"
#include "platform/screenshot.h"
#include "raster/shape.h"
#include "tools/custombrush/brushcut.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"

#include <cstdio>
#include <string>

namespace {

constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);
constexpr Pixel kBlue = nPixel::Make(255, 0, 0, 255);

class CustombrushWindow : public PageWindowTest {
protected:
    unsigned ScreenBlue(int x, int y) const
    {
        RGBABlock const* s = HScreenBackBuffer();
        return s ? nPixel::Blue(s->rows[SY(y)][SX(x)]) : 1000u;
    }
};

TEST_F(CustombrushWindow, BlockBrushStampsAlongAStroke)
{
    // The page under the window, found with the airbrush.
    Calibrate();
    ASSERT_GT(sx, 0.1);
    ASSERT_GT(sy, 0.1);
    // A 3 x 3 blue brush: the tool becomes current with its handle at the centre.
    RGBABlock* block = AllocBlock(3, 3);
    ASSERT_NE(block, nullptr);
    block->Fill(kBlue);
    ASSERT_EQ(Custombrush16FromBlock(&HImage.ToolCtx, block), 1);
    Custombrush16Tool* t = AsCustombrush(HImage.CurrentTool);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t, ContextCustombrush(&HImage.ToolCtx));
    EXPECT_EQ(t->CenterX, 1);
    EXPECT_EQ(t->CenterY, 1);
    t->SubPixel = 0;
    t->StepOn = 1;
    t->StepVal = 1000; // a stamp every 30 dot calls
    CustombrushUpdateStep(t);
    ASSERT_EQ(t->Step, 30);

    // A stroke along page row 150 from x 40 to 260.
    HeadlessMouseMove(SX(40), SY(150));
    HeadlessMouseButton(SX(40), SY(150), 1, true);
    for (int x = 50; x <= 260; x += 10)
        HeadlessMouseMove(SX(x), SY(150));
    HeadlessMouseButton(SX(260), SY(150), 1, false);
    HeadlessMouseMove(SX(260), SY(150) + 40);
    RunQueued();

    // Stamps along the row, separated by gaps of white.
    int stamps = 0, first = -1, last = -1;
    bool inside = false;
    for (int x = 0; x < 300; ++x) {
        const bool blue = HImage.page->rows[150][x] == kBlue;
        if (blue && !inside) {
            ++stamps;
            if (first < 0)
                first = x;
        }
        if (blue)
            last = x;
        inside = blue;
    }
    EXPECT_GE(stamps, 4);
    EXPECT_LE(stamps, 9);
    EXPECT_NEAR(first, 39, 2); // the first dot stamps at the press
    EXPECT_LE(last, 262);
    EXPECT_EQ(HImage.page->rows[120][150], kWhite);
    EXPECT_EQ(ScreenBlue(first + 1, 150), 255u);

    const std::string shot = ::testing::TempDir() + "custombrush_screen.png";
    EXPECT_TRUE(HSaveScreenPNG(shot.c_str()));
    std::remove(shot.c_str());
}

TEST_F(CustombrushWindow, ShapeCopiedIntoABrushStampsAlongAStroke)
{
    Calibrate();
    ASSERT_GT(sx, 0.1);
    ASSERT_GT(sy, 0.1);
    // A blue square on the page, copied into a brush through a shape around it.
    for (int y = 20; y < 25; ++y)
        for (int x = 20; x < 25; ++x)
            HImage.page->rows[y][x] = HImage.undo->rows[y][x] = kBlue;
    FShape* shape = NewFShape(L"copy");
    ASSERT_NE(shape, nullptr);
    FShapeAddSimplePoint(shape, 20, 20);
    FShapeAddSimplePoint(shape, 25, 20);
    FShapeAddSimplePoint(shape, 25, 25);
    FShapeAddSimplePoint(shape, 20, 25);
    ASSERT_EQ(Custombrush16CopyShape(&HImage.ToolCtx, shape, 0), 1);
    DeleteFShape(shape);
    Custombrush16Tool* t = AsCustombrush(HImage.CurrentTool);
    ASSERT_NE(t, nullptr);
    RGBABlock const* image = cb_GetImage(GetCustombrush16Anim(&HImage.ToolCtx), -1);
    ASSERT_NE(image, nullptr);
    // The square, with the shape's edge pixel on its right and bottom.
    EXPECT_EQ(image->width, 6);
    EXPECT_EQ(image->height, 6);
    EXPECT_EQ(image->rows[2][2], kBlue);
    // Copying leaves the page as it was.
    EXPECT_EQ(HImage.page->rows[22][22], kBlue);
    t->SubPixel = 0;
    t->StepOn = 1;
    t->StepVal = 600; // a stamp every 30 dot calls
    CustombrushUpdateStep(t);

    HeadlessMouseMove(SX(40), SY(150));
    HeadlessMouseButton(SX(40), SY(150), 1, true);
    for (int x = 50; x <= 260; x += 10)
        HeadlessMouseMove(SX(x), SY(150));
    HeadlessMouseButton(SX(260), SY(150), 1, false);
    HeadlessMouseMove(SX(260), SY(150) + 40);
    RunQueued();

    int stamps = 0;
    bool inside = false;
    for (int x = 0; x < 300; ++x) {
        const bool blue = HImage.page->rows[150][x] == kBlue;
        stamps += blue && !inside;
        inside = blue;
    }
    EXPECT_GE(stamps, 3);
    EXPECT_EQ(HImage.page->rows[120][150], kWhite);

    const std::string shot = ::testing::TempDir() + "custombrush_shape_screen.png";
    EXPECT_TRUE(HSaveScreenPNG(shot.c_str()));
    std::remove(shot.c_str());
}

} // namespace
