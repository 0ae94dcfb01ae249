// A flood fill clicked in a display window by queued input, then re-applied by
// Enter over three selected images as one undo step.
#include "inputfixture.h"

#include "app/maitre.h"
#include "app/prendmessages.h"
#include "blend/toolcontext.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"
#include "layerpanel/lpstate.h"
#include "platform/fastsavedir.h"
#include "platform/headless.h"
#include "platform/keymap.h"
#include "platform/screenshot.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "project/undolist.h"
#include "tools/brushes/apen.h"
#include "tools/filltool.h"
#include "tools/newfoncdraw.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kW = 300, kH = 200;

Pixel Solid(int i)
{
    return nPixel::Make(255, unsigned(40 * i), 90, 200);
}

void RunQueued()
{
    for (int i = 0; i < 200 && HeadlessInputPending(); ++i)
        if (PrendMessages(1) > 0 || NewBoutonG || NewBoutonD)
            MaitreHandleBatch();
}

class FloodWindow : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        SetFastSaveDir(nullptr);
        SetCacheMemSize(std::int64_t(1) << 28);
        ASSERT_EQ(InitCaches(), 1);
        delete HImage.page;
        HImage.page = nullptr;
        project = new cMultiProject(kW, kH, "", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(project);
        layer = PUNewLayerEx(project, nullptr, 2);
        ASSERT_NE(layer, nullptr);
        layer->AddImage(layer->mStop);
        layer->AddImage(layer->mStop);
        RGBABlock frame(kW, kH, true);
        for (int i = 0; i < 3; ++i) {
            frame.Fill(Solid(i + 1));
            ASSERT_EQ(layer->mAnim->PutImage(&frame, i, 0), 1);
        }
        layer->mStart = 0;
        layer->mStop = 2;
        ASSERT_TRUE(MultiProject_AllocPageBuffers(kW, kH, false));
        PUChangeCurrentLayer(layer, 0);
        layer->Edit(HImage.page, 0);
        layer->Edit(HImage.undo, 0);
        project->RefreshDisplay();
        ZoomResetFirstPass();
        ASSERT_TRUE(OpenMultiMaxiZoom());
        zoom = static_cast<MaxiZoom*>(project->mDisplays);
        zoom->SetZoom(1.0);
        ULReset();
    }
    void TearDown() override
    {
        HImage.CurrentShape = nullptr;
        HImage.CurrentTool = nullptr;
        HImage.ToolCtx.Tool = nullptr;
        while (project->mDisplays)
            MultiProject_RemoveDisplay(project->mDisplays, 0x2);
        ULReset();
        MultiProject_SetCurrentDirect(nullptr);
        delete project;
        FreeAllToolType();
        MultiProject_FreePageBuffers();
        FreeCacheFile();
        HImage.currentReq = nullptr;
        HImage.activeMenu = nullptr;
        HImage.activeReq = nullptr;
        InputTest::TearDown();
    }
    int WX(int x) const { return zoom->req->left + zoom->areaX + x; }
    int WY(int y) const { return zoom->req->top + zoom->areaY + y; }
    Pixel FrameAt(int f)
    {
        RGBABlock b(kW, kH, true);
        layer->DisplayRead(&b, f);
        return b.pixels[(kH / 2) * kW + kW / 2];
    }
    cMultiProject* project = nullptr;
    cLayer* layer = nullptr;
    MaxiZoom* zoom = nullptr;
};

TEST_F(FloodWindow, ClickFloodsAndEnterFloodsTheSelectedImagesInOneUndoStep)
{
    ASSERT_EQ(Shape_Activate_FloodFill(), 1);
    fill16Tool* fill = AsFillTool(HImage.CurrentTool);
    ASSERT_NE(fill, nullptr);
    ASSERT_EQ(HImage.ToolCtx.Tool, HImage.CurrentTool);
    const Pixel first = nPixel::Make(255, 250, 10, 10), second = nPixel::Make(255, 10, 250, 10);
    HSetAPen(first);
    HeadlessMouseMove(WX(100), WY(80));
    HeadlessMouseButton(WX(100), WY(80), 1, true);
    HeadlessMouseButton(WX(100), WY(80), 1, false);
    HeadlessMouseMove(WX(120), WY(90));
    RunQueued();
    EXPECT_EQ(HImage.page->pixels[(kH / 2) * kW + kW / 2], first) << "the click floods the whole solid image";
    const std::string shot = ::testing::TempDir() + "flood_screen.png";
    EXPECT_TRUE(HSaveScreenPNG(shot.c_str()));
    std::remove(shot.c_str());

    // Enter floods from the same point on every selected image.
    LPInitSelection(1);
    SetISelStart(0);
    SetISelStop(2);
    HSetAPen(second);
    ULReset();
    QueueKey(kVK_Return, L'\r');
    RunQueued();
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(FrameAt(f), second) << "image " << f;
    // One undo takes all three back.
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_NE(FrameAt(0), second);
    EXPECT_EQ(FrameAt(1), Solid(2));
    EXPECT_EQ(FrameAt(2), Solid(3));
    LPInitSelection(0);
}

} // namespace
