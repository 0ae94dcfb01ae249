// An ellipse drawn in a display window by queued input: the press is the
// centre, the drag gives the radii, and the release hands one ellipse to the
// current tool in project coordinates.
#include "inputfixture.h"
#include "tests/tools/recordingtool.h"

#include "app/maitre.h"
#include "app/prendmessages.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"
#include "platform/fastsavedir.h"
#include "platform/headless.h"
#include "platform/keymap.h"
#include "project/imagecache.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectdisplay.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"
#include "tools/shapemodes.h"
#include "tools/tooltype.h"

#include <vector>

namespace {

// Queues pointer and button messages over a real display window and records what reaches the
// current tool's Ellipse callback. SetUp builds the caches, a project with one layer and a window
// at zoom 1, then installs the recording tool and an ellipse shape in the global HImage. RunQueued
// drives the main loop, and the callback appends to a vector shared by the file, which SetUp
// empties.
struct Drawn {
    double cx, cy, rx, ry;
};
std::vector<Drawn> gEllipses;

void RunQueued()
{
    // A held button keeps the batch handler running even when a pass reports no message. The limit
    // of 50 passes ends the loop if the input never drains.
    for (int i = 0; i < 50 && HeadlessInputPending(); ++i)
        if (PrendMessages(1) > 0 || NewBoutonG || NewBoutonD)
            MaitreHandleBatch();
}

class EllipseWindow : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        SetFastSaveDir(nullptr);
        SetCacheMemSize(std::int64_t(1) << 28);
        ASSERT_EQ(InitCaches(), 1);
        project = new cMultiProject(300, 200, "", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(project);
        ASSERT_NE(PUNewLayerEx(project, nullptr, 1), nullptr);
        ZoomResetFirstPass();
        ASSERT_TRUE(OpenMultiMaxiZoom());
        zoom = static_cast<MaxiZoom*>(project->mDisplays);
        // At zoom 1 a screen pixel is a project pixel, so drag distances can be compared with
        // radii directly.
        EXPECT_TRUE(zoom->SetZoom(1.0));
        gEllipses.clear();
        rec.tool.Type = FindToolType(0);
        // The lambda captures nothing, so its results go to the file's vector.
        rec.tool.Ellipse = [](ToolContext*, double cx, double cy, double rx, double ry, double, cPointDevice*, int) {
            gEllipses.push_back({cx, cy, rx, ry});
        };
        HImage.CurrentTool = &rec.tool;
        HImage.CurrentShape = InitNewEllipse();
        HImage.CurrentShape->Context = &HImage.ToolCtx;
        // The context follows the project made current, as a project change does.
        FillDefaultToolContext(&HImage.ToolCtx);
    }
    void TearDown() override
    {
        HImage.CurrentShape = nullptr;
        // The tool is a member of the fixture and dies with it, so the globals must let go of it
        // here.
        HImage.CurrentTool = nullptr;
        HImage.ToolCtx.Tool = nullptr;
        // Each removal must move the head of the list on, as the loop ends only when it is null.
        while (project->mDisplays)
            MultiProject_RemoveDisplay(project->mDisplays, 0x2);
        MultiProject_SetCurrentDirect(nullptr);
        delete project;
        // The shared context outlives the project just deleted and must not keep pointing at it.
        HImage.ToolCtx.Project = nullptr;
        HImage.ToolCtx.Hud = nullptr;
        FreeAllToolType();
        FreeCacheFile();
        HImage.currentReq = nullptr;
        HImage.activeMenu = nullptr;
        HImage.activeReq = nullptr;
        InputTest::TearDown();
    }
    // Turns a point of the drawing area into screen coordinates by adding the requester's position
    // and the area's offset within it.
    int SX(int x) const { return zoom->req->left + zoom->areaX + x; }
    int SY(int y) const { return zoom->req->top + zoom->areaY + y; }
    cMultiProject* project = nullptr;
    MaxiZoom* zoom = nullptr;
    RecordingTool rec;
};

TEST_F(EllipseWindow, PressDragReleaseDrawsOneEllipse)
{
    Queue(kMsgPointerMoved, 0, SX(200), SY(150));
    Queue(kMsgButton, kLeftPressed, SX(200), SY(150));
    Queue(kMsgPointerMoved, 0, SX(215), SY(160));
    Queue(kMsgPointerMoved, 0, SX(230), SY(170));
    Queue(kMsgButton, kLeftReleased, SX(230), SY(170));
    // A move after the release must change nothing: a drag still running would give radii of 40
    // and 25.
    Queue(kMsgPointerMoved, 0, SX(240), SY(175));
    RunQueued();
    ASSERT_EQ(gEllipses.size(), 1u);
    // From the press at (200, 150) to the release at (230, 170) is 30 across and 20 down, give or
    // take a pixel.
    EXPECT_NEAR(gEllipses[0].rx, 30, 1.0);
    EXPECT_NEAR(gEllipses[0].ry, 20, 1.0);
    // The centre is only required to lie inside the 300 x 200 project, which screen coordinates
    // passed on unconverted need not do.
    EXPECT_GE(gEllipses[0].cx, 0);
    EXPECT_LT(gEllipses[0].cx, 300);
    EXPECT_GE(gEllipses[0].cy, 0);
    EXPECT_LT(gEllipses[0].cy, 200);
}

} // namespace
