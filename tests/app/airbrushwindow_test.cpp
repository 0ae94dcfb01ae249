// The airbrush stroked in a display window by queued pointer input: the page
// follows the wet stroke mask, a right-button stroke with dry off takes the
// wet paint away, and the screen shows it.
#include "inputfixture.h"

#include "app/maitre.h"
#include "app/prendmessages.h"
#include "blend/toolcontext.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"
#include "formats/pngfile.h"
#include "platform/fastsavedir.h"
#include "platform/headless.h"
#include "platform/screenshot.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectdisplay.h"
#include "project/projectchange.h"
#include "raster/maskblock.h"
#include "tools/brushes/airbrush.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"
#include "tools/shapemodes.h"
#include "tools/tooltype.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void RunQueued()
{
    for (int i = 0; i < 200 && HeadlessInputPending(); ++i)
        if (PrendMessages(1) > 0 || NewBoutonG || NewBoutonD)
            MaitreHandleBatch();
}

class AirbrushWindow : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        SetFastSaveDir(nullptr);
        SetCacheMemSize(std::int64_t(1) << 28);
        ASSERT_EQ(InitCaches(), 1);
        delete HImage.page;
        HImage.page = nullptr;
        project = new cMultiProject(300, 200, "", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(project);
        ASSERT_NE(PUNewLayerEx(project, nullptr, 1), nullptr);
        ASSERT_TRUE(MultiProject_AllocPageBuffers(300, 200, false));
        for (RGBABlock* b : {HImage.page, HImage.undo})
            for (int i = 0; i < 300 * 200; ++i)
                b->pixels[i] = nPixel::Make(255, 255, 255, 255);
        ZoomResetFirstPass();
        ASSERT_TRUE(OpenMultiMaxiZoom());
        zoom = static_cast<MaxiZoom*>(project->mDisplays);
        zoom->SetZoom(1.0);
        tool = AsAirbrush(GetTool16(0));
        ASSERT_NE(tool, nullptr);
        tool->ConPower = 0;
        tool->Power = 100;
        DrawAirMask(tool, 1, 1, 1);
        HImage.CurrentTool = &tool->Header;
        HImage.ToolCtx.Tool = &tool->Header;
        FillDefaultToolContext(&HImage.ToolCtx);
        HImage.CurrentShape = InitNewDraw();
        HImage.CurrentShape->Context = &HImage.ToolCtx;
    }
    void TearDown() override
    {
        HImage.CurrentShape = nullptr;
        HImage.CurrentTool = nullptr;
        HImage.ToolCtx.Tool = nullptr;
        while (project->mDisplays)
            MultiProject_RemoveDisplay(project->mDisplays, 0x2);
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
    int SX(int x) const { return zoom->req->left + zoom->areaX + x; }
    int SY(int y) const { return zoom->req->top + zoom->areaY + y; }
    void Stroke(int x0, int x1, int y, int button)
    {
        HeadlessMouseMove(SX(x0), SY(y));
        HeadlessMouseButton(SX(x0), SY(y), button, true);
        for (int x = x0 + 4; x <= x1; x += 4)
            HeadlessMouseMove(SX(x), SY(y));
        HeadlessMouseButton(SX(x1), SY(y), button, false);
        HeadlessMouseMove(SX(x1) + 5, SY(y) + 60);
        RunQueued();
    }
    unsigned Red(int x, int y) const { return nPixel::Red(HImage.page->rows[y][x]); }

    cMultiProject* project = nullptr;
    MaxiZoom* zoom = nullptr;
    Airbrush16Tool* tool = nullptr;
};

TEST_F(AirbrushWindow, StrokePaintsWetAndTheRightButtonTakesItAway)
{
    Stroke(100, 200, 100, 1);
    EXPECT_EQ(tool->Dirty, 1);
    EXPECT_LT(Red(150, 100), 128u);
    EXPECT_EQ(Red(150, 20), 255u);
    EXPECT_GT(HImage.ToolCtx.StrokeMask->rows[100][150], 0);

    // The screen shows the stroke.
    char path[] = "/tmp/velmora-airbrush-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_TRUE(HSaveScreenPNG(path));
    int w = 0, h = 0;
    ASSERT_EQ(check_png(path, &w, &h, nullptr), 1);
    RGBABlock shot(w, h, true);
    ASSERT_EQ(read_png(path, &shot, Guess), 1);
    std::remove(path);
    EXPECT_LT(nPixel::Red(shot.rows[SY(100)][SX(150)]), 128u);
    EXPECT_GT(nPixel::Red(shot.rows[SY(20)][SX(150)]), 200u);

    // With dry off the right button removes the wet paint.
    Stroke(40, 260, 100, 2);
    EXPECT_EQ(HImage.ToolCtx.StrokeMask->rows[100][150], 0);
    EXPECT_EQ(Red(150, 100), 255u);
}

} // namespace
