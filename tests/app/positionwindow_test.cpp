// The position mode in a display window by queued input: the main panel's
// button makes it current, a drag moves the outline, and Enter moves every
// image selected in the layer panel by the dragged offset as one undo step;
// the screen is then saved as a picture.
#include "pagewindowfixture.h"

#include "layerpanel/lpstate.h"
#include "platform/screenshot.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/packanim.h"
#include "project/undolist.h"
#include "tools/mainpanel.h"
#include "tools/positionmodes.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);
constexpr Pixel kRed = nPixel::Make(255, 255, 0, 0);

class PositionWindow : public PageWindowTest {
protected:
    void TearDown() override
    {
        nLayerPanel::State().iSel = 0;
        PageWindowTest::TearDown();
    }
    // A white animation layer of three images, each with a red 20 x 20 square
    // at (100, 80); current, its first image on the page.
    cLayer* SquareAnimation()
    {
        cLayer* anim = PUNewLayerEx(project, nullptr, 2);
        if (!anim)
            return nullptr;
        for (int i = 1; i < 3; ++i)
            anim->AddImage(anim->Stop());
        RGBABlock* image = AllocBlock(300, 200);
        image->Fill(kWhite);
        for (int y = 80; y < 100; ++y)
            for (int x = 100; x < 120; ++x)
                image->rows[y][x] = kRed;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(anim->mAnim->PutImage(image, i, 0));
        rgbablock_free(image);
        EXPECT_TRUE(anim->SetRange(0, 2));
        PUChangeCurrentLayer(anim, 0);
        anim->Edit(HImage.page, 0);
        std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * 300 * 200);
        return anim;
    }
    // Whether each image of the layer holds the square at (100 + dx, 80 + dy)
    // and white around it: "1" or "0" per image.
    static std::string Squares(cLayer* l, int dx, int dy)
    {
        std::string s;
        RGBABlock* b = AllocBlock(300, 200);
        for (int f = l->Start(); f <= l->Stop(); ++f) {
            bool ok = l->DisplayRead(b, f) == 1;
            for (int y = 70; ok && y < 110; ++y)
                for (int x = 90; ok && x < 130; ++x) {
                    const bool inside = x >= 100 && x < 120 && y >= 80 && y < 100;
                    ok = b->rows[y + dy][x + dx] == (inside ? kRed : kWhite);
                }
            s += ok ? "1" : "0";
        }
        rgbablock_free(b);
        return s;
    }
};

TEST_F(PositionWindow, DragThenEnterMovesTheSelectedImagesInOneUndoStep)
{
    Calibrate();
    ASSERT_GT(sx, 0.1);
    ASSERT_GT(sy, 0.1);
    cLayer* anim = SquareAnimation();
    ASSERT_NE(anim, nullptr);

    Gere_Position();
    ASSERT_EQ(HImage.CurrentShape, InitNewPosition());
    ASSERT_NE(HImage.CurrentTool, nullptr);
    EXPECT_EQ(HImage.CurrentTool->DrawMode, 26);

    // A drag of (30, 20) page pixels with the first button.
    HeadlessMouseMove(SX(150), SY(100));
    HeadlessMouseButton(SX(150), SY(100), 1, true);
    for (int i = 1; i <= 5; ++i)
        HeadlessMouseMove(SX(150 + 6 * i), SY(100 + 4 * i));
    HeadlessMouseButton(SX(180), SY(120), 1, false);
    HeadlessMouseMove(SX(180) + 3, SY(120) + 40);
    RunQueued();
    EXPECT_EQ(PositionModeState(), 0);
    const double px = PositionModeParams().x, py = PositionModeParams().y;
    EXPECT_NEAR(px, 30, 1.5);
    EXPECT_NEAR(py, 20, 1.5);
    const int dx = int(std::lround(px)), dy = int(std::lround(py));
    ASSERT_EQ(px, dx) << "a drag at zoom 1 moves by whole pixels";
    ASSERT_EQ(py, dy);
    EXPECT_EQ(Squares(anim, 0, 0), "111") << "the drag only previews";

    // Images 0 and 1 selected; Enter moves them both.
    HImage.ToolCtx.DryCB(&HImage.ToolCtx);
    ULReset();
    nLayerPanel::State().iSel = 1;
    nLayerPanel::State().iSelStart = 0;
    nLayerPanel::State().iSelStop = 1;
    HeadlessKey(36, true, 0, "\r");
    HeadlessKey(36, false, 0, "\r");
    RunQueued();
    EXPECT_EQ(Squares(anim, dx, dy), "110");
    EXPECT_EQ(Squares(anim, 0, 0), "001");
    EXPECT_EQ(PositionModeParams().preview, 0) << "applying ends the preview";

    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(Squares(anim, 0, 0), "111") << "one undo step puts both back";

    const std::string shot = ::testing::TempDir() + "position_screen.png";
    EXPECT_TRUE(HSaveScreenPNG(shot.c_str()));
    std::remove(shot.c_str());
}

} // namespace
