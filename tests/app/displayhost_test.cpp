// The host side of the display windows: the callbacks the shell gives every
// added display, the pointer over the windows and the drawing in them.
#include "app/displaypointer.h"
#include "platform/pointerstate.h"
#include "project/himage.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "raster/rgbablock.h"
#include "requester/hreq.h"
#include "tools/newfoncdraw.h"

#include "tests/project/displayfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ProjectDisplayTest = ProjectDisplayBase;

// Commands and callbacks heard by the displays, as "name what".
Strings gHeard;

void Hear(MultiDisplay* d, void*, int command)
{
    gHeard.push_back(std::string(d->mName) + " " + std::to_string(command));
}

MultiDisplay Named(char const* name, cMultiProject* project, unsigned long flags, int kind = 0)
{
    MultiDisplay d;
    d.mName = name;
    d.mProject = project;
    d.mFlags = flags;
    d.mKind = kind;
    d.mCommand = Hear;
    return d;
}

TEST_F(ProjectDisplayTest, AddedDisplaysGetTheHostCallbacks)
{
    EXPECT_EQ(mDisplay.mHostPointerWrap, &Host_PointerWrap);
    EXPECT_EQ(mDisplay.mHostDraw, &Host_Draw);
    MultiDisplay orphan;
    EXPECT_EQ(MultiProject_AddDisplay(&orphan), 0); // no project: not listed
    EXPECT_EQ(mProject->mDisplays, &mDisplay);
    EXPECT_EQ(MultiProject_AddDisplay(nullptr), 0);
}

// A display window at a place of the main window, whose drawing area starts at
// (10, 20) inside it and is 50 x 50.
struct Window {
    MultiDisplay display; // first: the callbacks get its address
    HReq req{};
};

int WindowWrap(MultiDisplay* d, double x, double y, double* px, double* py)
{
    Window* w = reinterpret_cast<Window*>(d);
    *px = x;
    *py = y;
    return d->mHostPointerWrap(d, &w->req, px, py, 10, 20, 50, 50);
}

class PointerTest : public ProjectDisplayTest {
protected:
    void SetUp() override
    {
        ProjectDisplayTest::SetUp();
        mSaved = HImage.lastReq;
        Place(mLeft, "left", 0);
        Place(mRight, "right", 200);
        mRight.req.prev = &mLeft.req;
        HImage.lastReq = &mRight.req;
        mProject->mDisplays = nullptr;
        MultiProject_AddDisplay(&mRight.display);
        MultiProject_AddDisplay(&mLeft.display); // left, then right
        gRefreshes.clear();
    }
    void TearDown() override
    {
        HImage.lastReq = mSaved;
        BoutonG = 0;
        ProjectDisplayTest::TearDown();
    }
    void Place(Window& w, char const* name, int left)
    {
        w.display = Named(name, mProject, 0);
        w.display.mPointerWrap = WindowWrap;
        w.display.mRefresh = Refresh;
        w.req.left = left;
        w.req.right = left + 100;
        w.req.top = 0;
        w.req.bottom = 100;
        w.req.shown = 1;
    }
    Window mLeft, mRight;
    HReq* mSaved = nullptr;
};

TEST_F(PointerTest, ThePointGoesToTheDisplayUnderIt)
{
    double x = 0, y = 0;
    ASSERT_EQ(MultiProject_PointerWrap(215, 25, &x, &y), 1);
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 5.0);
    EXPECT_EQ(MultiProject_ContactDisplay(), &mRight.display);
    EXPECT_EQ(MultiProject_IsPointerOverDisplay(), 1);

    // Outside every drawing area the contact display still maps the point.
    ASSERT_EQ(MultiProject_PointerWrap(150, 25, &x, &y), 1);
    EXPECT_EQ(x, -60.0);
    EXPECT_EQ(MultiProject_IsPointerOverDisplay(), 0);
    EXPECT_EQ(MultiProject_DrawDisplay(), nullptr);

    // Without a contact display, the last display that refused maps it.
    MultiProject_SetContactDisplay(nullptr);
    ASSERT_EQ(MultiProject_PointerWrap(150, 25, &x, &y), 1);
    EXPECT_EQ(MultiProject_ContactDisplay(), &mRight.display);
    EXPECT_EQ(x, -60.0);

    // A window in front hides the drawing area behind it.
    HReq cover{};
    cover.left = 0, cover.right = 300, cover.top = 0, cover.bottom = 300, cover.shown = 1;
    cover.prev = &mRight.req;
    HImage.lastReq = &cover;
    MultiProject_SetContactDisplay(nullptr);
    x = 15, y = 25;
    EXPECT_EQ(Host_PointerWrap(&mLeft.display, &mLeft.req, &x, &y, 10, 20, 50, 50), 0);
    HImage.lastReq = &mRight.req;

    // No current project: nothing maps.
    MultiProject_SetCurrentDirect(nullptr);
    EXPECT_EQ(MultiProject_PointerWrap(215, 25, &x, &y), 0);
    MultiProject_SetCurrentDirect(mProject);
}

TEST_F(PointerTest, ADrawingKeepsItsDisplayUntilTheButtonIsReleased)
{
    // A deferred display gathers refreshes while another display draws.
    mRight.display.mFlags = MultiDisplay::kDeferred;
    mProject->RefreshArea(0, 0, 4, 4, 0);
    EXPECT_EQ(gRefreshes, (Strings{"0,0,4,4"}));

    BoutonG = 1;
    MultiProject_SetDrawDisplay(&mLeft.display);
    double x = 0, y = 0;
    ASSERT_EQ(MultiProject_PointerWrap(215, 25, &x, &y), 1); // over the right window
    EXPECT_EQ(x, 205.0);                                     // still mapped by the left one
    EXPECT_EQ(MultiProject_DrawDisplay(), &mLeft.display);
    EXPECT_EQ(mRight.display.mPendingCount, 1);

    // Released: the drawing ends and the gathered refresh is shown.
    BoutonG = 0;
    gRefreshes.clear();
    ASSERT_EQ(MultiProject_PointerWrap(15, 25, &x, &y), 1);
    EXPECT_EQ(MultiProject_DrawDisplay(), nullptr);
    EXPECT_EQ(gRefreshes, (Strings{"0,0,4,4"}));
    EXPECT_EQ(mRight.display.mPendingCount, 0);

    // Taking the pointer shows a display's gathered refresh too.
    mProject->RefreshArea(1, 1, 2, 2, 0);
    gRefreshes.clear();
    ASSERT_EQ(MultiProject_PointerWrap(215, 25, &x, &y), 1);
    EXPECT_EQ(gRefreshes, (Strings{"1,1,2,2"}));
}

int gEvents = 0;

void CountEvent(NewFoncDraw*, cPointDevice*)
{
    ++gEvents;
}

TEST_F(ProjectDisplayTest, DrawingRunsInTheDisplayOfTheCurrentProject)
{
    cMultiProject other(8, 8, "other", 25.0, 1.0, 0, 0);
    MultiDisplay elsewhere = Named("elsewhere", &other, 0);
    MultiProject_AddDisplay(&elsewhere);
    NewFoncDraw mode;
    mode.Event = CountEvent;
    NewFoncDraw* const shape = HImage.CurrentShape;
    HImage.CurrentShape = &mode;
    HReq pressed{};
    HImage.currentReq = &pressed;
    gEvents = 0;

    Host_Draw(&elsewhere); // its project is not current
    EXPECT_EQ(MultiProject_DrawDisplay(), nullptr);
    EXPECT_EQ(gEvents, 0);
    Host_Draw(&mDisplay);
    EXPECT_EQ(MultiProject_DrawDisplay(), &mDisplay);
    EXPECT_EQ(gEvents, 1);
    EXPECT_EQ(HImage.currentReq, nullptr);

    HImage.CurrentShape = shape;
    other.mDisplays = nullptr;
}

} // namespace
