// The first display window of a run stands beside the tool panels' column,
// not under it.
#include "custompanels/menuanimator.h"
#include "display/hud.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "layerpanel/lpstate.h"
#include "project/multiproject.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "tests/requester/headlessscreen.h"

#include "configfixture.h"
#include "startupfixture.h"

#include <algorithm>
#include <cmath>

namespace {

using DisplayPlace = StartupTest;

TEST_F(DisplayPlace, FirstWindowBesideTheToolPanels)
{
    ASSERT_TRUE(StartLikeTheProgram()); // the panels dock along the left edge
    cMultiProject* project = cMultiProject::Current();
    int zx = 0, zy = 0, zw = 0, zh = 0;
    CalcDockingZone(&zx, &zy, &zw, &zh);
    ZoomResetFirstPass(); // the run's first window, whatever windows opened before
    ASSERT_EQ(OpenMultiMaxiZoom(), 1);
    auto* window = static_cast<MaxiZoom*>(project->mDisplays);
    ASSERT_NE(window, nullptr);
    HReq* req = window->req;
    // The tools' column along the left edge of the free area, and the window under it.
    int right = 0;
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (HReq* r = static_cast<HReq*>(sgReqList[i]); r != req && r->shown && r->left <= zx && r->width < 300)
            right = std::max(right, r->left + r->width);
    ASSERT_GT(right, zx) << "no panel along the left edge";
    ASSERT_LT(req->left, right) << "the window was already clear";
    int const top = req->top, width = req->width, height = req->height;

    ZoomPlaceBesidePanels();
    EXPECT_EQ(req->left, right);
    EXPECT_GE(req->top, zy);
    EXPECT_LE(req->top, std::max(top, zy));
    EXPECT_EQ(req->width, width);
    EXPECT_LE(req->height, height);
    int const placedTop = req->top, placedHeight = req->height;
    ZoomPlaceBesidePanels(); // clear already: stays
    EXPECT_EQ(req->left, right);
    EXPECT_EQ(req->top, placedTop);
    EXPECT_EQ(req->height, placedHeight);
}

// On a screen too short for the window above the layer panel, the first
// window ends where the panel begins and shows the whole page there, its
// play bar in sight; a window at a stored place is left where it is.
TEST_F(DisplayPlace, FirstWindowEndsAboveTheLayerPanel)
{
    ASSERT_TRUE(StartLikeTheProgram());
    HReq* const layers = nLayerPanel::State().req;
    ASSERT_NE(layers, nullptr) << "the layer panel opens with the preferences";
    cMultiProject* project = cMultiProject::Current();
    int zx = 0, zy = 0, zw = 0, zh = 0;
    CalcDockingZone(&zx, &zy, &zw, &zh);
    ZoomResetFirstPass();
    ASSERT_EQ(OpenMultiMaxiZoom(), 1);
    auto* window = static_cast<MaxiZoom*>(project->mDisplays);
    HReq* req = window->req;
    ASSERT_GT(req->top + req->height, layers->top) << "the panel already clear of the window";
    ASSERT_GT(req->height, layers->top - zy) << "room enough by moving up alone";

    ZoomPlaceBesidePanels();
    EXPECT_EQ(req->top, zy);
    EXPECT_EQ(req->top + req->height, layers->top);
    EXPECT_LT(window->zoomX, 1.0);
    EXPECT_LE(project->mWidth * window->zoomX, window->areaW);
    EXPECT_LE(project->mHeight * window->zoomY, window->areaH);
    EXPECT_EQ(window->centerHudX, std::trunc(window->hud->Width() * 0.5));

    // Put back over the panel, as a stored place would: it stays there.
    window->placeComputed = 0;
    AIReqRectMsg rect{req->left + req->innerLeft, req->top + req->innerTop, req->innerWidth, req->innerHeight + 120, 0, 0};
    AISendMessage(req, kAIMsgTakeRect, &rect);
    int const storedHeight = req->height;
    ASSERT_GT(req->top + storedHeight, layers->top);
    ZoomPlaceBesidePanels();
    EXPECT_EQ(req->top, zy);
    EXPECT_EQ(req->height, storedHeight);
}

// Floating panels that carry user data of their own (a custom panel) stay
// where they were stored; only display windows move.
TEST_F(DisplayPlace, FloatingPanelsStayWhereTheyWereStored)
{
    ASSERT_TRUE(StartLikeTheProgram());
    for (int const x : {0, 50, 120}) {
        auto* panel = new cMenuAnimator;
        panel->mX = x;
        panel->mY = 300;
        panel->mW = 160;
        panel->mH = 60;
        panel->OpenReq();
        ASSERT_NE(panel->mReq, nullptr);
        int px = -1, py = -1;
        AIGetReqPos(panel->mReq, &px, &py);
        ASSERT_EQ(px, std::max(x, 1)); // the frame's outline on the screen
        ZoomPlaceBesidePanels();
        AIGetReqPos(panel->mReq, &px, &py);
        EXPECT_EQ(px, std::max(x, 1));
        EXPECT_EQ(py, 300);
        cMenuAnimator::End(panel);
    }
}

} // namespace
