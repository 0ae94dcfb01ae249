// Window tests of the drawing tools: a white 300 x 200 page shown at zoom 1 in
// one display window, the airbrush as the freehand mode's tool, the mapping of
// page points to window points and strokes by queued pointer input.
#pragma once

#include "inputfixture.h"

#include "app/maitre.h"
#include "app/prendmessages.h"
#include "blend/toolcontext.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"
#include "platform/fastsavedir.h"
#include "platform/headless.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "requester/reqplace.h"
#include "tools/brushes/airbrush.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"
#include "tools/pens.h"
#include "tools/shapemodes.h"
#include "tools/tooltype.h"

#include <cmath>

class PageWindowTest : public InputTest {
protected:
    // As the main loop does: a batch of input, moves alone included, then one
    // step of the shell.
    static void RunQueued(int rounds = 200)
    {
        for (int i = 0; i < rounds && HeadlessInputPending(); ++i)
            if (PrendMessages(1) != 0 || NewBoutonG || NewBoutonD)
                MaitreHandleBatch();
    }
    void SetUp() override
    {
        InputTest::SetUp();
        savedA = APen, savedB = BPen;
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
        ResetCascadePos(); // the display and the panels open where a run's first ones do
        ASSERT_TRUE(OpenMultiMaxiZoom());
        zoom = static_cast<MaxiZoom*>(project->mDisplays);
        ASSERT_TRUE(zoom->SetZoom(1.0));
        tool = AsAirbrush(GetTool16(0));
        ASSERT_NE(tool, nullptr);
        tool->ConPower = 0;
        tool->Power = 100;
        DrawAirMask(tool, 1, 1, 1);
        UseTool(&tool->Header);
    }
    void TearDown() override
    {
        HImage.CurrentShape = nullptr;
        HImage.CurrentTool = nullptr;
        HImage.ToolCtx.Tool = nullptr;
        APen = savedA, BPen = savedB;
        // The kernels of the last tool's draw mode go with it, and the preview
        // its last stroke left (else the next project change redraws it).
        HImage.ToolCtx.BlendMI = nullptr;
        HImage.ToolCtx.BlendMM = nullptr;
        HImage.ToolCtx.PreviewOn = 0;
        while (project->mDisplays)
            MultiProject_RemoveDisplay(project->mDisplays, 0x2);
        MultiProject_SetCurrentDirect(nullptr);
        delete project;
        // The context named the project just deleted.
        HImage.ToolCtx.Project = nullptr;
        HImage.ToolCtx.Hud = nullptr;
        FreeAllToolType();
        MultiProject_FreePageBuffers();
        FreeCacheFile();
        HImage.currentReq = nullptr;
        HImage.activeMenu = nullptr;
        HImage.activeReq = nullptr;
        InputTest::TearDown();
    }
    // The tool becomes the one the freehand mode drives.
    static void UseTool(NewTool* t)
    {
        HImage.CurrentTool = t;
        HImage.ToolCtx.Tool = t;
        FillDefaultToolContext(&HImage.ToolCtx);
        HImage.CurrentShape = InitNewDraw();
        HImage.CurrentShape->Context = &HImage.ToolCtx;
    }
    int WX(int x) const { return zoom->req->left + zoom->areaX + x; }
    int WY(int y) const { return zoom->req->top + zoom->areaY + y; }
    // Window points of page points, from where two right clicks of the airbrush
    // (which lay no wet paint on an empty stroke mask) fall on the page.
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
    int SX(double x) const { return WX(int(std::lround((x - ox) / sx))); }
    int SY(double y) const { return WY(int(std::lround((y - oy) / sy))); }
    // A stroke along the page row y with moves of step pixels (the headless
    // input queue holds a bounded number of events).
    void Stroke(int x0, int x1, int y, int button, int step = 10)
    {
        HeadlessMouseMove(SX(x0), SY(y));
        HeadlessMouseButton(SX(x0), SY(y), button, true);
        for (int x = x0 + step; x <= x1; x += step)
            HeadlessMouseMove(SX(x), SY(y));
        HeadlessMouseButton(SX(x1), SY(y), button, false);
        HeadlessMouseMove(SX(x1) + 5, SY(y) + 60);
        RunQueued();
    }
    unsigned Red(int x, int y) const { return nPixel::Red(HImage.page->rows[y][x]); }

    double sx = 1, sy = 1, ox = 0, oy = 0;
    Pixel savedA = 0, savedB = 0;
    cMultiProject* project = nullptr;
    MaxiZoom* zoom = nullptr;
    Airbrush16Tool* tool = nullptr;
};
