// Rectangles drawn in a display window by queued input: a selection lands in
// the project's selection, and a fill re-applied with Enter paints every image
// of the selected range in one undo step.
#include "inputfixture.h"

#include "app/maitre.h"
#include "app/prendmessages.h"
#include "blend/selectionmask.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"
#include "platform/fastsavedir.h"
#include "platform/headless.h"
#include "platform/keymap.h"
#include "platform/screenshot.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"
#include "project/undolist.h"
#include "raster/byteblock.h"
#include "tools/newfoncdraw.h"
#include "tools/pens.h"
#include "tools/selection.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include <filesystem>
#include <memory>

namespace {

void RunQueued()
{
    for (int i = 0; i < 50 && HeadlessInputPending(); ++i)
        if (PrendMessages(1) > 0 || NewBoutonG || NewBoutonD)
            MaitreHandleBatch();
}

class RectWindow : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        SetFastSaveDir(nullptr);
        SetCacheMemSize(std::int64_t(1) << 28);
        ASSERT_EQ(InitCaches(), 1);
        saved = GetProjectHooks();
        project = new cMultiProject(300, 200, "", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(project);
        layer = PUNewLayerEx(project, nullptr, 2);
        ASSERT_NE(layer, nullptr);
        for (int i = 1; i < 4; ++i)
            layer->AddImage(layer->mStop);
        ZoomResetFirstPass();
        ASSERT_TRUE(OpenMultiMaxiZoom());
        zoom = static_cast<MaxiZoom*>(project->mDisplays);
        zoom->SetZoom(1.0);
    }
    void TearDown() override
    {
        SetProjectHooks(saved);
        HImage.CurrentShape = nullptr;
        HImage.CurrentTool = nullptr;
        HImage.ToolCtx.Tool = nullptr;
        while (project->mDisplays)
            MultiProject_RemoveDisplay(project->mDisplays, 0x2);
        MultiProject_SetCurrentDirect(nullptr);
        delete project;
        FreeAllToolType();
        FreeCacheFile();
        HImage.currentReq = nullptr;
        HImage.activeMenu = nullptr;
        HImage.activeReq = nullptr;
        InputTest::TearDown();
    }
    int SX(int x) const { return zoom->req->left + zoom->areaX + x; }
    int SY(int y) const { return zoom->req->top + zoom->areaY + y; }
    void Drag(int x0, int y0, int x1, int y1)
    {
        Queue(kMsgPointerMoved, 0, SX(x0), SY(y0));
        Queue(kMsgButton, kLeftPressed, SX(x0), SY(y0));
        Queue(kMsgPointerMoved, 0, SX((x0 + x1) / 2), SY((y0 + y1) / 2));
        Queue(kMsgPointerMoved, 0, SX(x1), SY(y1));
        Queue(kMsgButton, kLeftReleased, SX(x1), SY(y1));
        Queue(kMsgPointerMoved, 0, SX(x1 + 5), SY(y1 + 5));
    }
    Pixel FramePixel(int frame, int x, int y)
    {
        std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> b(AllocBlock(300, 200), rgbablock_free);
        if (!b || layer->DisplayRead(b.get(), frame) != 1)
            return 0;
        return b->pixels[y * 300 + x];
    }
    cProjectHooks saved;
    cMultiProject* project = nullptr;
    cLayer* layer = nullptr;
    MaxiZoom* zoom = nullptr;
};

TEST_F(RectWindow, ADraggedRectangleBecomesTheSelection)
{
    Shape_Activate_Select_Rect();
    ASSERT_NE(HImage.CurrentShape, nullptr);
    Drag(100, 50, 140, 80);
    RunQueued();
    SelectionMask* mask = GetSelectionMask();
    ASSERT_NE(mask, nullptr);
    auto at = [&](int x, int y) { return mask->mask->samples[y * 300 + x]; };
    EXPECT_EQ(at(120, 65), 255);
    EXPECT_EQ(at(90, 65), 0);
    EXPECT_EQ(at(120, 100), 0);
    const auto png = std::filesystem::temp_directory_path() / "velmora_rectwindow.png";
    EXPECT_TRUE(HSaveScreenPNG(png.c_str()));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    std::filesystem::remove(png);
}

TEST_F(RectWindow, EnterFillsTheRectangleOnThreeImagesAsOneUndoStep)
{
    cProjectHooks hooks = saved;
    hooks.lpGetImageSelection = [](int, int* first, int* last) {
        *first = 0, *last = 2;
        return 1;
    };
    SetProjectHooks(hooks);
    APen = nPixel::Make(255, 0, 200, 0);
    Shape_Activate_RectFill();
    ASSERT_NE(HImage.CurrentShape, nullptr);
    Drag(20, 20, 60, 40);
    RunQueued();
    EXPECT_EQ(FramePixel(0, 40, 30), APen);
    EXPECT_NE(FramePixel(1, 40, 30), APen);
    ULReset();
    QueueKey(kVK_Return, L'\r');
    RunQueued();
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(FramePixel(f, 40, 30), APen) << f;
    EXPECT_NE(FramePixel(3, 40, 30), APen);
    EXPECT_NE(FramePixel(1, 10, 10), APen);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_NE(FramePixel(1, 40, 30), APen);
    EXPECT_NE(FramePixel(2, 40, 30), APen);
}

} // namespace
