#include "inputfixture.h"

#include "app/screenbuffer.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiaddbutton.h"
#include "requester/aimessage.h"
#include "requester/helpbubble.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "platform/pointerstate.h"
#include "requester/aiopenreq.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/ownplace.h"
#include "requester/reqdock.h"
#include "tests/requester/dockedpanel.h"

#include <vector>

namespace {

// A docked panel that takes the rectangle its dock gives it.
int DockPanel(HReq* req, int msg, void* data)
{
    if (msg != kAIMsgDockResized)
        return 1;
    FitDockedPanel(req, static_cast<AIReqRectMsg*>(data));
    return 1;
}

std::vector<int> sgTaken;

int MaximizedPanel(HReq*, int msg, void* data)
{
    if (msg == kAIMsgTakeRect)
        sgTaken.push_back(static_cast<AIReqRectMsg*>(data)->w);
    return 1;
}

} // namespace

TEST_F(InputTest, WindowResizeRelaysDocksAndBringsRequestersInWhole)
{
    HReq* bar = AllocDockReq(131072, kDockTop, 0, 30, DockPanel);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width, 1026);
    HReq* view = AIOpenReq(300, 200, 100, 100, 0, "V", MaximizedPanel);
    HReq* panel = AIOpenReq(100, 80, 900, 700, 0, "P", nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(panel, nullptr);
    view->maximized = 1;
    sgTaken.clear();
    // A help bubble shown over the panel's button.
    AIAddActionButton(panel, 5, 10, 10, 60, 0, "B");
    AISetButtonInfo(panel, 5, "help");
    int const bubbles = HImage.screen->bubbles, mode = GetBulleMode();
    HImage.screen->bubbles = 1;
    ChangeBulleMode(0 == mode ? 1 : mode);
    HMenu* button = ChercheBoutonReq(panel, 5);
    ASSERT_NE(button, nullptr);
    ReelX = panel->left + button->left + 5;
    ReelY = panel->top + button->top + 5;
    sgBubble = FaitBubble(panel, button);
    ASSERT_NE(sgBubble, nullptr);

    HResizeScreen(HImage.screen, 800, 600); // the screen rebuilds the requesters' layout
    EXPECT_EQ(bar->width, 802);
    // The maximized view is asked to fit the free area, not pushed back on screen.
    EXPECT_EQ(sgTaken, std::vector<int>{803 - (view->width - view->innerWidth)});
    EXPECT_EQ(RefaitVelmoraScreenBuffer(), 1);
    // The bubble belonged to the old window: it is gone.
    EXPECT_EQ(sgBubble, nullptr);
    HImage.screen->bubbles = bubbles;
    ChangeBulleMode(mode);
    EXPECT_EQ(view->left, 100 - view->innerLeft);
    // A floating requester past the new edges comes in whole, as a start on
    // a window of this size places it; its own place stays.
    EXPECT_EQ(panel->left, 800 - panel->width);
    EXPECT_EQ(panel->top, 600 - panel->height);
    int x = 0, y = 0, w = 0, h = 0;
    AIGetReqOwnRect(panel, &x, &y, &w, &h);
    EXPECT_EQ(x, 900);
    EXPECT_EQ(y, 700);
    view->maximized = 0;
}
