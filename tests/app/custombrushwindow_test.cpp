// The custom brush made from a block and stamped in a display window by queued
// pointer input: stamps of the brush's colour follow the stroke, spaced by the
// brush's step, and the screen shows them.
#include "inputfixture.h"

#include "app/maitre.h"
#include "app/prendmessages.h"
#include "blend/toolcontext.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"
#include "platform/fastsavedir.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"
#include "tools/shapemodes.h"
#include "tools/tooltype.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

void RunQueued()
{
    for (int i = 0; i < 400 && HeadlessInputPending(); ++i)
        if (PrendMessages(1) > 0 || NewBoutonG || NewBoutonD)
            MaitreHandleBatch();
}

constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);
constexpr Pixel kBlue = nPixel::Make(255, 0, 0, 255);

class CustombrushWindow : public InputTest {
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
                b->pixels[i] = kWhite;
        project->RefreshDisplay();
        ZoomResetFirstPass();
        ASSERT_TRUE(OpenMultiMaxiZoom());
        zoom = static_cast<MaxiZoom*>(project->mDisplays);
        zoom->SetZoom(1.0);
        HImage.CurrentTool = GetTool16(0);
        HImage.ToolCtx.Tool = HImage.CurrentTool;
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
    int WX(int x) const { return zoom->req->left + zoom->areaX + x; }
    int WY(int y) const { return zoom->req->top + zoom->areaY + y; }
    void Click(int x, int y)
    {
        HeadlessMouseMove(x, y);
        HeadlessMouseButton(x, y, 1, true);
        HeadlessMouseButton(x, y, 1, false);
        HeadlessMouseMove(x + 3, y + 90);
        RunQueued();
    }
    // The centre of the blue pixels of the page rows y0 .. y1; false when none.
    bool BlueCentre(int y0, int y1, double* cx, double* cy) const
    {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < 300; ++x)
                if (HImage.page->rows[y][x] == kBlue)
                    sx += x, sy += y, ++n;
        if (!n)
            return false;
        *cx = sx / n;
        *cy = sy / n;
        return true;
    }
    // Two clicks give the page point under a window point.
    void Calibrate()
    {
        double px[2], py[2];
        for (int i = 0; i < 2; ++i) {
            Click(WX(50 + 100 * i), WY(20 + 40 * i));
            ASSERT_TRUE(BlueCentre(40 * i, 40 * i + 39, &px[i], &py[i])) << i;
        }
        sx = (px[1] - px[0]) / 100;
        sy = (py[1] - py[0]) / 40;
        ox = px[0] - 50 * sx;
        oy = py[0] - 20 * sy;
    }
    int SX(double x) const { return WX(int(std::lround((x - ox) / sx))); }
    int SY(double y) const { return WY(int(std::lround((y - oy) / sy))); }
    unsigned ScreenBlue(int x, int y) const
    {
        RGBABlock const* s = HScreenBackBuffer();
        return s ? nPixel::Blue(s->rows[SY(y)][SX(x)]) : 1000u;
    }

    double sx = 1, sy = 1, ox = 0, oy = 0;
    cMultiProject* project = nullptr;
    MaxiZoom* zoom = nullptr;
};

TEST_F(CustombrushWindow, BlockBrushStampsAlongAStroke)
{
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

    Calibrate();
    ASSERT_GT(sx, 0.1);
    ASSERT_GT(sy, 0.1);
    // A stroke along page row 150 from x 40 to 260.
    HeadlessMouseMove(SX(40), SY(150));
    HeadlessMouseButton(SX(40), SY(150), 1, true);
    for (int x = 44; x <= 260; x += 4)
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

} // namespace
