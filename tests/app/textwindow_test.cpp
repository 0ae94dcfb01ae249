// The text tool stroked in a display window by queued pointer input writes its
// text along the stroke; the text then becomes the custom brush and the screen
// is saved as a picture.
#include "inputfixture.h"

#include "app/maitre.h"
#include "app/prendmessages.h"
#include "blend/toolcontext.h"
#include "core/wstring.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"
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
#include "core/wstring.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/textblock.h"
#include "tools/custombrush/textstroke.h"
#include "tools/custombrush/texttool.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"
#include "tools/shapemodes.h"
#include "tools/tooltype.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void RunQueued()
{
    for (int i = 0; i < 200 && HeadlessInputPending(); ++i)
        if (PrendMessages(1) > 0 || NewBoutonG || NewBoutonD)
            MaitreHandleBatch();
}

class TextWindow : public InputTest {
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
    int WX(int x) const { return zoom->req->left + zoom->areaX + x; }
    int WY(int y) const { return zoom->req->top + zoom->areaY + y; }
    // Window points of page points, from where two right clicks (which lay no
    // wet paint on an empty stroke mask) fall on the page.
    void Calibrate()
    {
        double px[2], py[2];
        for (int i = 0; i < 2; ++i) {
            const int w = 100 + 100 * i;
            HeadlessMouseMove(WX(w), WY(w));
            HeadlessMouseButton(WX(w), WY(w), 2, true);
            HeadlessMouseButton(WX(w), WY(w), 2, false);
            RunQueued();
            px[i] = tool->LastSample.X;
            py[i] = tool->LastSample.Y;
        }
        sx = (px[1] - px[0]) / 100;
        sy = (py[1] - py[0]) / 100;
        ox = px[0] - 100 * sx;
        oy = py[0] - 100 * sy;
        tool->Dirty = 0;
    }
    int SX(int x) const { return WX(int(std::lround((x - ox) / sx))); }
    int SY(int y) const { return WY(int(std::lround((y - oy) / sy))); }
    double sx = 1, sy = 1, ox = 0, oy = 0;
    void Stroke(int x0, int x1, int y, int button)
    {
        HeadlessMouseMove(SX(x0), SY(y));
        HeadlessMouseButton(SX(x0), SY(y), button, true);
        // Few, long moves: the headless input queue holds a bounded number of events.
        for (int x = x0 + 10; x <= x1; x += 10)
            HeadlessMouseMove(SX(x), SY(y));
        HeadlessMouseButton(SX(x1), SY(y), button, false);
        HeadlessMouseMove(SX(x1) + 5, SY(y) + 60);
        RunQueued();
    }
    unsigned Red(int x, int y) const { return nPixel::Red(HImage.page->rows[y][x]); }
    // The text tool becomes the tool the freehand mode drives.
    Textbrush16Tool* UseText()
    {
        Textbrush16Tool* text = AsTextTool(GetTool16(9));
        if (!text)
            return nullptr;
        text->Header.DrawMode = 0;
        HImage.CurrentTool = &text->Header;
        HImage.ToolCtx.Tool = &text->Header;
        FillDefaultToolContext(&HImage.ToolCtx);
        HImage.CurrentShape = InitNewDraw();
        HImage.CurrentShape->Context = &HImage.ToolCtx;
        return text;
    }

    cMultiProject* project = nullptr;
    MaxiZoom* zoom = nullptr;
    Airbrush16Tool* tool = nullptr;
};

TEST_F(TextWindow, QueuedStrokeWritesTheTextAndMakesABrush)
{
    Calibrate();
    ASSERT_GT(sx, 0.1);
    ASSERT_GT(sy, 0.1);
    Textbrush16Tool* text = UseText();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(TextTool_SetFontName(&HImage.ToolCtx, "DejaVu Sans"), 1);
    TextToolSetText(text, cWString(L"Velmora"));
    text->Letter = 1;
    text->Size = 30;
    MakeModePop(text);
    ASSERT_EQ(text->Stamp, 1);
    Stroke(30, 280, 120, 1);

    // Ink above the baseline along the stroke, and the page untouched far below it.
    int first = -1, last = -1;
    for (int x = 0; x < 300; ++x)
        for (int y = 80; y < 125; ++y)
            if (Red(x, y) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    ASSERT_GE(first, 0);
    EXPECT_GT(last - first, 40) << first << " " << last;
    EXPECT_EQ(Red(150, 190), 255u);

    std::unique_ptr<cArray<int>> glyphs = TextToolGlyphs(text);
    ASSERT_EQ(glyphs->Count(), 7);
    EXPECT_EQ(text_CreateBrush(text, &HImage.ToolCtx, *glyphs), 1);

    char folder[] = "/tmp/textwinXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/screen.png";
    ASSERT_TRUE(HSaveScreenPNG(path.c_str()));
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_GT(st.st_size, 100);
    if (char const* keep = std::getenv("VELMORA_KEEP_SCREENSHOT"))
        std::rename(path.c_str(), keep);
    std::remove(path.c_str());
    rmdir(folder);
}

} // namespace
