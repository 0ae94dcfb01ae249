// Rectangles dragged in a display window by queued input: a fill paints the
// page and Enter fills the images selected in the layer panel as one undo
// step; a selection lands in the project's selection and Enter selects the
// same rectangle again; the screen is then saved as a picture.
#include "pagewindowfixture.h"

#include "blend/selectionmask.h"
#include "layerpanel/lpstate.h"
#include "platform/screenshot.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/packanim.h"
#include "project/undolist.h"
#include "raster/byteblock.h"
#include "app/keytable.h"
#include "tools/filltool.h"
#include "tools/modehelpers.h"
#include "tools/shapemodes.h"
#include "platform/screen.h"
#include "tools/pens.h"
#include "tools/selection.h"
#include "tools/stencil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace {

constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);

class RectWindow : public PageWindowTest {
protected:
    void TearDown() override
    {
        nLayerPanel::State().iSel = 0;
        // A selection turned the stencil on.
        HImage.stencilOn = 0;
        FreeStencil();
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
    // The shape mode drives the tool.
    static void UseMode(NewTool* t, NewFoncDraw* mode)
    {
        UseTool(t);
        HImage.CurrentShape = mode;
        HImage.CurrentShape->Context = &HImage.ToolCtx;
    }
    // A drag between two page points, by way of their middle.
    void Drag(int x0, int y0, int x1, int y1)
    {
        HeadlessMouseMove(SX(x0), SY(y0));
        HeadlessMouseButton(SX(x0), SY(y0), 1, true);
        HeadlessMouseMove(SX((x0 + x1) / 2), SY((y0 + y1) / 2));
        HeadlessMouseMove(SX(x1), SY(y1));
        HeadlessMouseButton(SX(x1), SY(y1), 1, false);
        HeadlessMouseMove(SX(x1) + 5, SY(y1) + 40);
        RunQueued();
    }
    // Images 0 to 2 selected in the layer panel; Enter.
    static void EnterOverThree()
    {
        HImage.ToolCtx.DryCB(&HImage.ToolCtx);
        ULReset();
        nLayerPanel::State().iSel = 1;
        nLayerPanel::State().iSelStart = 0;
        nLayerPanel::State().iSelStop = 2;
        HeadlessKey(36, true, 0, "\r");
        HeadlessKey(36, false, 0, "\r");
        RunQueued();
    }
    // Red of the page point (x, y) of each image of the layer.
    static std::string Reds(cLayer* l, int x, int y)
    {
        std::ostringstream s;
        RGBABlock* b = AllocBlock(300, 200);
        for (int f = l->Start(); f <= l->Stop(); ++f) {
            s << (f > l->Start() ? " " : "");
            if (l->DisplayRead(b, f) != 1)
                s << "?";
            else
                s << nPixel::Red(b->rows[y][x]);
        }
        rgbablock_free(b);
        return s.str();
    }
    // The screen saved as a picture.
    static void Shot(char const* name)
    {
        const std::string shot = ::testing::TempDir() + name;
        EXPECT_TRUE(HSaveScreenPNG(shot.c_str()));
        std::remove(shot.c_str());
    }
};

// Every shape's cross-hair follows the pointer over the display and leaves
// with it, however the pointer leaves: the shapes of the key table.
TEST_F(RectWindow, EveryShapesCrossHairLeavesTheDisplayWithThePointer)
{
    Calibrate();
    auto guides = [this] {
        RGBABlock const* screen = HScreenBackBuffer();
        int n = 0;
        for (int y = std::max(zoom->req->top, 0); y < std::min(zoom->req->bottom, screen->height); ++y)
            for (int x = std::max(zoom->req->left, 0); x < std::min(zoom->req->right, screen->width); ++x)
                n += screen->pixels[std::size_t(y) * screen->width + x] == nModeHelpers::kGuideColour;
        return n;
    };
    int shapes = 0, crossed = 0;
    for (int i = 0; i < kStaticActionCount && FoncNameBase[i].name; ++i) {
        std::string const name = FoncNameBase[i].name;
        bool const shape = name.rfind("Shape", 0) == 0 || name.rfind("SelectShape", 0) == 0;
        if (!shape || name == "ShapeApply")
            continue;
        SCOPED_TRACE(name);
        ++shapes;
        FoncNameBase[i].function();
        // Into the display as a pointer comes, in more than one move.
        HeadlessMouseMove(SX(140), SY(90));
        RunQueued();
        HeadlessMouseMove(SX(150), SY(100));
        RunQueued();
        crossed += guides() > 200; // two lines across the window
        // Off every display in one move: the main window's corner, past the panels.
        HeadlessMouseMove(HImage.screen->width - 2, HImage.screen->height - 2);
        RunQueued();
        EXPECT_EQ(guides(), 0);
    }
    EXPECT_GE(shapes, 15);
    EXPECT_GE(crossed, 4); // rectangles, ellipses, fills and selections show one
}

TEST_F(RectWindow, AFillDragPaintsThePageAndEnterFillsTheSelectedImagesInOneUndoStep)
{
    Calibrate();
    ASSERT_GT(sx, 0.1);
    ASSERT_GT(sy, 0.1);
    cLayer* anim = WhiteAnimation();
    ASSERT_NE(anim, nullptr);

    NewTool* fill = GetTool16(1001);
    ASSERT_NE(AsFillTool(fill), nullptr);
    AsFillTool(fill)->FloodKind = 0;
    fill->UseGradient = 0;
    UseMode(fill, InitNewRectFill());
    APen = nPixel::Make(255, 0, 0, 0);

    Drag(40, 30, 120, 90);
    EXPECT_EQ(Red(80, 60), 0u);
    EXPECT_EQ(Red(30, 60), 255u);
    EXPECT_EQ(Red(80, 100), 255u);

    APen = nPixel::Make(255, 90, 0, 0);
    EnterOverThree();
    EXPECT_EQ(Reds(anim, 80, 60), "90 90 90");
    EXPECT_EQ(Reds(anim, 130, 60), "255 255 255");
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(Reds(anim, 80, 60), "0 255 255");
    Shot("rectfill_screen.png");
}

TEST_F(RectWindow, ASelectionDragSelectsAndEnterSelectsTheSameRectangleAgainInOneUndoStep)
{
    Calibrate();
    ASSERT_GT(sx, 0.1);
    cLayer* anim = WhiteAnimation();
    ASSERT_NE(anim, nullptr);

    NewTool* select = GetTool16(1005);
    ASSERT_NE(select, nullptr);
    UseMode(select, InitNewRectSelect());
    Drag(100, 50, 140, 80);
    SelectionMask* mask = GetSelectionMask();
    ASSERT_NE(mask, nullptr);
    auto at = [&](int x, int y) { return mask->mask->samples[y * 300 + x]; };
    EXPECT_EQ(at(120, 65), 255);
    EXPECT_EQ(at(90, 65), 0);
    EXPECT_EQ(at(120, 100), 0);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(at(120, 65), 0);

    // The selection is not per image: Enter over three images selects the
    // stored rectangle once and paints none of them.
    EnterOverThree();
    EXPECT_EQ(at(120, 65), 255);
    EXPECT_EQ(at(90, 65), 0);
    EXPECT_EQ(Reds(anim, 120, 65), "255 255 255");
    Shot("rectselect_screen.png");
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(at(120, 65), 0);
}

} // namespace
