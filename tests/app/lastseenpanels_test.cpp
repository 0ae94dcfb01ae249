// The panels come back as they were last seen: over one another in the order
// they lay, and where the program had moved one, there again on a main window
// of the same size (their own places kept); on another size at their own.
#include "app/lastseenpanels.h"

#include "requester/aiopenreq.h"
#include "requester/ownplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class LastSeenPanels : public ::testing::Test {
protected:
    void SetUp() override { OpenHeadlessScreen(); }
    void TearDown() override { CloseHeadlessScreen(); }
    // A panel whose content's top-left is (x, y).
    static HReq* Panel(int x, int y)
    {
        HReq* r = AIOpenReq(120, 80, x, y, 0, "panel", nullptr);
        int ix = 0, iy = 0;
        AIGetReqPos(r, &ix, &iy);
        if (r && (ix != x || iy != y))
            AIMoveReq(r, x, y, 0);
        return r;
    }
    static std::set<int> None() { return {}; }
    // The panels' order from the back.
    static std::vector<HReq*> Order()
    {
        std::vector<HReq*> order;
        for (HReq* r = HImage.firstReq; r; r = r->next)
            order.push_back(r);
        return order;
    }
};

TEST_F(LastSeenPanels, TheyComeBackOverOneAnotherAndWhereTheyShowed)
{
    HReq* a = Panel(100, 100);
    HReq* b = Panel(150, 120);
    HReq* c = Panel(600, 300);
    ASSERT_TRUE(a && b && c);
    // c moved aside by the program (a fit), then a raised over the others.
    {
        cFitToScreen const fit;
        AIMoveReq(c, 800, 200, 0);
    }
    AIReqToFront(a, 0);
    std::string const text = LastSeenPanelsText();
    ASSERT_EQ(Order(), (std::vector<HReq*>{b, c, a})) << text;
    CloseHeadlessScreen();

    // The next start opens them at their own places, in another order.
    OpenHeadlessScreen();
    HReq* a2 = Panel(100, 100);
    HReq* c2 = Panel(600, 300);
    HReq* b2 = Panel(150, 120);
    RestoreLastSeenPanels(text, None());
    EXPECT_EQ(Order(), (std::vector<HReq*>{b2, c2, a2}));
    int x = 0, y = 0, w = 0, h = 0;
    AIGetReqPos(c2, &x, &y);
    EXPECT_EQ(x, 800);
    EXPECT_EQ(y, 200);
    AIGetReqOwnRect(c2, &x, &y, &w, &h);
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 300);
    AIGetReqPos(a2, &x, &y);
    EXPECT_EQ(x, 100);
    CloseHeadlessScreen();

    // On a main window of another size: the order, at their own places.
    OpenHeadlessScreen();
    HResizeScreen(HImage.screen, 1000, 700);
    HReq* c3 = Panel(600, 300);
    HReq* a3 = Panel(100, 100);
    RestoreLastSeenPanels(text, None());
    EXPECT_EQ(Order(), (std::vector<HReq*>{c3, a3}));
    AIGetReqPos(c3, &x, &y);
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 300);

    // Text that cannot be read changes nothing.
    for (char const* bad : {"", "x|", "1024,768|1,2,3;", "1024,768|100,100,120,80,-5,-5,120,80;"})
        RestoreLastSeenPanels(bad, None());
    EXPECT_EQ(Order(), (std::vector<HReq*>{c3, a3}));
    AIGetReqPos(a3, &x, &y);
    EXPECT_EQ(x, 100);
}

// A panel the user left partly off the screen opens held inside it by its
// stored place's rule (its own place is then the held one): it is known by
// its entry and shows where it was left, held to the edge only as far as the
// rule must, not where the program had put it meanwhile.
TEST_F(LastSeenPanels, OneLeftPartlyOffTheScreenComesBackHeldToTheEdgeOnly)
{
    int const screenW = HImage.screen->width;
    HReq* a = AIOpenReq(120, 80, screenW - 60, 300, 0, "panel", nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(AIMoveReq(a, screenW - 60, 300, 1), 1);
    int x = 0, y = 0, w = 0, h = 0;
    AIGetReqPos(a, &x, &y);
    ASSERT_EQ(x, screenW - 60) << "the panel is not partly off the screen";
    std::string const text = LastSeenPanelsText();
    CloseHeadlessScreen();

    OpenHeadlessScreen();
    int ox = screenW - 60, oy = 300, ow = 0, oh = 0;
    AIFitStoredPos(&ox, &oy, 120, 80, 0);
    HReq* b = Panel(ox, oy);
    ASSERT_NE(b, nullptr);
    ASSERT_LT(ox, screenW - 60);
    AIGetReqOwnRect(b, &x, &y, &ow, &oh);
    // Moved up meanwhile by the program (as above a panel along the bottom).
    {
        cFitToScreen const fit;
        AIMoveReq(b, ox, 100, 0);
    }
    RestoreLastSeenPanels(text, None());
    AIGetReqPos(b, &x, &y);
    EXPECT_EQ(y, 300) << "not where it was left";
    EXPECT_EQ(x, ox);
    EXPECT_EQ(b->left + b->width, screenW) << "not held to the edge";
    AIGetReqOwnRect(b, &x, &y, &w, &h);
    EXPECT_EQ(x, ox);
    EXPECT_EQ(y, oy);
}

} // namespace
