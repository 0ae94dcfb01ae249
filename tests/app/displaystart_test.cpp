// The first display window of a run on a screen too short for the size it
// computes: fitted to the screen as it opens, its picture drawn once; at quit
// put back at its own place and size, which are stored, without being drawn.
#include "app/prefs.h"
#include "app/saveallprefs.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "project/multiproject.h"
#include "requester/hreq.h"
#include "requester/ownplace.h"
#include "requester/reqpos.h"

#include "startupfixture.h"

#include <string>

namespace {

using DisplayStart = StartupTest;

int StoredDisplayInt(wchar_t const* key)
{
    char text[64] = {};
    LoadPrefString(L"Display", key, text, L"", sizeof text);
    return std::stoi(std::string(text));
}

} // namespace

TEST_F(DisplayStart, AFittedFirstWindowIsDrawnOnceAndPutBackUndrawnAtQuit)
{
    ASSERT_TRUE(StartLikeTheProgram());
    cMultiProject* project = cMultiProject::Current();
    ZoomResetFirstPass();
    ASSERT_EQ(OpenMultiMaxiZoom(), 1);
    auto* window = static_cast<MaxiZoom*>(project->mDisplays);
    ASSERT_NE(window, nullptr);
    HReq* const req = window->req;
    ASSERT_TRUE(AIReqFitted(req)) << "the screen holds the computed size: nothing is fitted";
    EXPECT_EQ(window->draws, 1) << "the picture was drawn before the window was fitted, or again after";

    int x = 0, y = 0, w = 0, h = 0;
    AIGetReqOwnRect(req, &x, &y, &w, &h);
    ASSERT_NE(h, req->innerHeight);
    int atX = 0, atY = 0;
    AIGetReqPosEx(req, &atX, &atY, 0);
    // Put back, the window moves to its own place with its page, then takes its
    // own size, which keeps the page's centre on the screen.
    int const centreX = int(atX + window->centerHudX + window->areaX) + x - (req->left + req->innerLeft);
    int const centreY = int(atY + window->centerHudY + window->areaY) + y - (req->top + req->innerTop);
    // Another project current: putting the first one's window back leaves it
    // current, and no page is taken out of its store for the move.
    cMultiProject* const other = MultiProject_NewEx(8, 4, "other", 25.0, 1.0, 0, 0);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(cMultiProject::Current(), other);
    SaveAllPrefs();
    EXPECT_EQ(cMultiProject::Current(), other) << "putting a window back made its project current";
    EXPECT_EQ(window->draws, 1) << "the window was drawn anew to store its place";
    EXPECT_EQ(StoredDisplayInt(L"ReqX"), x);
    EXPECT_EQ(StoredDisplayInt(L"ReqY"), y);
    EXPECT_EQ(StoredDisplayInt(L"ReqW"), w);
    EXPECT_EQ(StoredDisplayInt(L"ReqH"), h);
    EXPECT_EQ(StoredDisplayInt(L"CenterX"), centreX);
    EXPECT_EQ(StoredDisplayInt(L"CenterY"), centreY);
}
