// The flood fill in a display window by queued input: a click floods the
// current image, Enter floods every image selected in the layer panel from the
// same point, as one undo step; the screen is then saved as a picture.
#include "pagewindowfixture.h"

#include "layerpanel/lpstate.h"
#include "platform/screenshot.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/packanim.h"
#include "project/undolist.h"
#include "tools/filltool.h"
#include "tools/pens.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace {

constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);

class FloodWindow : public PageWindowTest {
protected:
    void TearDown() override
    {
        nLayerPanel::State().iSel = 0;
        PageWindowTest::TearDown();
    }
    // A white animation layer of three images, current, its first on the page.
    cLayer* WhiteAnimation()
    {
        cLayer* anim = PUNewLayerEx(project, nullptr, 2);
        if (!anim)
            return nullptr;
        for (int i = 1; i < 3; ++i)
            anim->AddImage(anim->Stop());
        RGBABlock* white = AllocBlock(300, 200);
        white->Fill(kWhite);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(anim->mAnim->PutImage(white, i, 0));
        rgbablock_free(white);
        EXPECT_TRUE(anim->SetRange(0, 2));
        PUChangeCurrentLayer(anim, 0);
        anim->Edit(HImage.page, 0);
        std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * 300 * 200);
        return anim;
    }
    // The fill tool with the shape mode, filling in red r.
    void UseFill(NewFoncDraw* mode, int kind, int r)
    {
        NewTool* fill = GetTool16(1001);
        ASSERT_NE(AsFillTool(fill), nullptr);
        AsFillTool(fill)->FloodKind = kind;
        AsFillTool(fill)->Range = 0;
        fill->UseGradient = 0;
        UseTool(fill);
        HImage.CurrentShape = mode;
        HImage.CurrentShape->Context = &HImage.ToolCtx;
        APen = nPixel::Make(255, r, 0, 0);
    }
    // Images 0 to 2 selected in the layer panel; Enter.
    void EnterOverThree(int r)
    {
        HImage.ToolCtx.DryCB(&HImage.ToolCtx);
        ULReset();
        nLayerPanel::State().iSel = 1;
        nLayerPanel::State().iSelStart = 0;
        nLayerPanel::State().iSelStop = 2;
        APen = nPixel::Make(255, r, 0, 0);
        HeadlessKey(36, true, 0, "\r");
        HeadlessKey(36, false, 0, "\r");
        RunQueued();
    }
    // Red of the page point (x, y) of each image of the layer.
    static std::string Reds(cLayer* l, int x = 150, int y = 100)
    {
        std::ostringstream s;
        RGBABlock* b = AllocBlock(300, 200);
        for (int f = l->Start(); f <= l->Stop(); ++f) {
            if (l->DisplayRead(b, f) != 1)
                s << (f > l->Start() ? " " : "") << "?";
            else
                s << (f > l->Start() ? " " : "") << nPixel::Red(b->rows[y][x]);
        }
        rgbablock_free(b);
        return s.str();
    }
};

TEST_F(FloodWindow, ClickFloodsAndEnterFloodsTheSelectedImagesInOneUndoStep)
{
    Calibrate();
    ASSERT_GT(sx, 0.1);
    ASSERT_GT(sy, 0.1);

    cLayer* anim = WhiteAnimation();
    ASSERT_NE(anim, nullptr);

    UseFill(InitNewFloodFill(), 2, 200);

    HeadlessMouseMove(SX(150), SY(100));
    HeadlessMouseButton(SX(150), SY(100), 1, true);
    HeadlessMouseButton(SX(150), SY(100), 1, false);
    HeadlessMouseMove(SX(150) + 3, SY(100) + 60);
    RunQueued();
    EXPECT_EQ(nPixel::Red(HImage.page->rows[100][150]), 200u);

    // Images 0 to 2 selected; Enter floods them all from the click.
    EnterOverThree(90);
    EXPECT_EQ(Reds(anim), "90 90 90");
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(Reds(anim), "200 255 255");

    const std::string shot = ::testing::TempDir() + "flood_screen.png";
    EXPECT_TRUE(HSaveScreenPNG(shot.c_str()));
    std::remove(shot.c_str());
}

} // namespace
