/*
 * Drives the maximize mode and the docking of requesters through View, a panel callback that logs
 * the maximize messages it gets in sgGot under the requester's id. The switches sgObey and
 * sgRaiseDuring113 change how View answers, so a test sets them before the call that sends the
 * messages. They are global, as is HImage.maximizeMode, and MaxiTest resets them for each test.
 */
#include "reqfixture.h"

#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/maxireq.h"
#include "requester/reqdock.h"
#include "tests/requester/dockedpanel.h"

#include <map>
#include <vector>

namespace {

// Every maximize message each view received, and how the views answer.
std::map<int, std::vector<int>> sgGot;
// When false, View leaves its maximized and ghost bits set, like a panel that ignores the request
// to leave.
bool sgObey = true;
HReq* sgRaiseDuring113 = nullptr;

int View(HReq* req, int msg, void* data)
{
    // Relies on the maximize messages being numbered together between these two.
    if (msg >= kAIMsgMaxiHidden && msg <= kAIMsgMaxiRaised)
        sgGot[req->id].push_back(msg);
    if (msg == kAIMsgDockResized)
        FitDockedPanel(req, static_cast<AIReqRectMsg*>(data));
    if (msg == kAIMsgMaxiShown && sgObey)
        req->maximizeState &= ~(kMaxiMaximized | kMaxiGhost);
    // Calls back into the layout while it is still sending its messages.
    if (msg == kAIMsgMaxiShown && sgRaiseDuring113)
        AIMaxiReqToFront(sgRaiseDuring113, 0);
    return 1;
}

class MaxiTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        HResizeScreen(HImage.screen, 800, 600);
        sgGot.clear();
        sgObey = true;
        sgRaiseDuring113 = nullptr;
        HImage.maximizeMode = 0;
    }
    void TearDown() override
    {
        HImage.maximizeMode = 0;
        ReqTest::TearDown();
    }
};

char sgTitle[] = "View";

} // namespace

TEST_F(MaxiTest, FloatingViewsGhostsAndModes)
{
    HReq* a = AIOpenMaxiReq(200, 100, 10, 10, 0, sgTitle, View);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->maximizeState, kMaxiMaximizable | kMaxiFloating);
    EXPECT_EQ(AIGetMaxiReqMode(a), 1);
    HReq* ghost = AIOpenMaxiGhostReq(sgTitle, View);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->left, -1000);
    EXPECT_EQ(AIGetMaxiReqMode(ghost), 0);
    HReq* plain = AIOpenReq(50, 50, 300, 300, 0, "P", LogMsg);
    EXPECT_EQ(AIGetMaxiReqMode(plain), 1);

    // To the same mode: nothing at all.
    ChangeMaxiReqMode(0, a);
    EXPECT_TRUE(sgGot.empty());

    // On: the floating view is hidden, the one given takes the area.
    ChangeMaxiReqMode(1, a);
    EXPECT_EQ(HImage.maximizeMode, 1);
    EXPECT_EQ(sgGot[a->id], (std::vector<int>{kAIMsgMaxiRaised}));
    // Off: the ghost leaves the maximized layout and becomes floating.
    ChangeMaxiReqMode(0, nullptr);
    // This is the ghost's whole log, so it heard nothing when the mode went on; View's answer to
    // this message clears its ghost bit.
    EXPECT_EQ(sgGot[ghost->id], (std::vector<int>{kAIMsgMaxiShown}));
    EXPECT_EQ(AIGetMaxiReqMode(ghost), 1);
}

TEST_F(MaxiTest, OpeningInMaximizeModeHidesTheViewBefore)
{
    HImage.maximizeMode = 1;
    HReq* first = AIOpenMaxiReq(200, 100, 10, 10, 0, sgTitle, View);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->maximizeState, kMaxiMaximizable | kMaxiMaximized);
    EXPECT_TRUE(IsDockedReq(first));
    // It fills the free area.
    EXPECT_EQ(first->left, -1);
    // The outer edge lies one pixel beyond each side of the 800-pixel screen: 800 + 2 = 802,
    // starting at -1.
    EXPECT_EQ(first->width, 802);
    HReq* second = AIOpenMaxiReq(200, 100, 10, 10, 0, sgTitle, View);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sgGot[first->id], (std::vector<int>{kAIMsgMaxiHidden}));
    // View changes its state only on kAIMsgMaxiShown, so the maximized bit was cleared by the
    // toolkit, not by the panel.
    EXPECT_EQ(first->maximizeState, kMaxiMaximizable);
    // An unknown mode opens nothing.
    HImage.maximizeMode = 7;
    EXPECT_EQ(AIOpenMaxiReq(200, 100, 10, 10, 0, sgTitle, View), nullptr);
}

TEST_F(MaxiTest, AViewThatIgnoresLeavingIsAskedOnce)
{
    HImage.maximizeMode = 1;
    HReq* a = AIOpenMaxiReq(200, 100, 10, 10, 0, sgTitle, View);
    HReq* b = AIOpenMaxiGhostReq(sgTitle, View);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    sgObey = false;
    ShowAllMaximizableReq();
    // One message each although the bits stay set: asking until no view is maximized would never
    // end here.
    EXPECT_EQ(sgGot[a->id], (std::vector<int>{kAIMsgMaxiShown}));
    EXPECT_EQ(sgGot[b->id], (std::vector<int>{kAIMsgMaxiShown}));
    // While the layout sends its own messages, bringing a view forward does
    // nothing.
    sgGot.clear();
    sgObey = true;
    HReq* floating = AIOpenReq(80, 80, 300, 300, 0, "F", View);
    floating->maximizeState = kMaxiMaximizable | kMaxiFloating;
    sgRaiseDuring113 = floating;
    // The views kept their bits in the first pass, so this one reaches them again and View tries
    // the nested call.
    ShowAllMaximizableReq();
    EXPECT_TRUE(sgGot[floating->id].empty());
    sgRaiseDuring113 = nullptr;
    // The same call outside the layout's pass does arrive, so the empty log above came from the
    // nesting.
    AIMaxiReqToFront(floating, 0);
    EXPECT_EQ(sgGot[floating->id], (std::vector<int>{kAIMsgMaxiRaised}));
}

TEST_F(MaxiTest, AViewLeavingTheDockGivesTheAreaToAnother)
{
    HImage.maximizeMode = 1;
    HReq* a = AIOpenMaxiReq(200, 100, 10, 10, 0, sgTitle, View);
    HReq* ghost = AIOpenMaxiGhostReq(sgTitle, View);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(ghost, nullptr);
    sgGot.clear();
    // The log was emptied just before, so the raise below comes from this call; a must not be read
    // after it.
    FreeHReq(a);
    EXPECT_EQ(sgGot[ghost->id], (std::vector<int>{kAIMsgMaxiRaised}));
}

TEST_F(MaxiTest, ATopDockOfHeightFortyOnAnEightHundredWindow)
{
    // Inner height 38: outer height 40.
    HReq* top = AllocDockReq(131072, kDockTop, 0, 38, View);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->left, -1);
    EXPECT_EQ(top->top, -1);
    EXPECT_EQ(top->width, 802);
    EXPECT_EQ(top->height, 40);
    int x, y, w, h;
    CalcDockingZone(&x, &y, &w, &h);
    // From top -1 a height of 40 covers rows -1 to 38, and the free zone starts on the row after
    // the dock's last.
    EXPECT_EQ(y, top->bottom + 1);
}
