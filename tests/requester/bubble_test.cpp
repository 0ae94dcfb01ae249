/*
 * Gives a gadget a help text, asks FaitBubble for its bubble and checks the size, place and
 * priority of the requester that comes back, or that none does. On the way the owning requester's
 * callback hears kAIMsgHelpBubble, and the id it carries is kept in sgAsked. The bubble mode, the
 * toolkit hooks and the pointer position are shared by the whole process, so the fixture sets the
 * mode and the pointer before each test and puts the mode and the hooks back after it.
 */
#include "reqfixture.h"

#include "platform/screen.h"
#include "platform/textdrawing.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/helpbubble.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "requester/toolkithooks.h"
#include "tests/core/scopedtable.h"

#include <vector>

namespace {

class BubbleTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        mTable = new ScopedTable("$40 \"|\"\n$19920 \"Key:\"\n$1102 \"Closes the panel\"\n");
        ChangeBulleMode(2);
        // The list is static and outlives the fixture object. Ids left by an earlier test would
        // break the comparisons with a whole vector.
        sgAsked.clear();
        // The callback captures nothing, so it can only reach the static list, not the fixture's
        // members.
        mReq = AIOpenReq(300, 100, 100, 100, 0, "B", [](HReq*, int msg, void* data) {
            if (msg == kAIMsgHelpBubble)
                sgAsked.push_back(static_cast<AIBubbleMsg*>(data)->id);
            return 1;
        });
        ASSERT_NE(mReq, nullptr);
        ASSERT_EQ(AIAddButton(mReq, 1, 10, 10, 60, 20, "B"), 1);
        ReelX = 150;
        ReelY = 150;
    }
    void TearDown() override
    {
        // Also runs when an assertion in SetUp failed. The table is made before the first of those
        // that SetUp itself holds.
        delete mTable;
        ChangeBulleMode(2);
        SetToolkitHooks(cToolkitHooks());
        ReqTest::TearDown();
    }
    HReq* Bubble(char const* help)
    {
        AISetButtonInfo(mReq, 1, help);
        return FaitBubble(mReq, ChercheBoutonReq(mReq, 1));
    }
    // The width a one-line bubble should have: the drawn text plus 10 pixels.
    static int Width(wchar_t const* text) { return StringLength(cWString(text)) + 10; }

    HReq* mReq = nullptr;
    ScopedTable* mTable = nullptr;
    static std::vector<int> sgAsked;
};

std::vector<int> BubbleTest::sgAsked;

} // namespace

TEST_F(BubbleTest, ShortAndLongForms)
{
    // Mode 1 shows what stands before the bar, or the whole text if there is no bar. With nothing
    // before the bar there is no bubble at all.
    ChangeBulleMode(1);
    HReq* b = Bubble("Whole text");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, Width(L"Whole text"));
    // Each line takes 14 pixels and the bubble adds 8 once: 22 for one line, 50 for three, 64 for
    // four.
    EXPECT_EQ(b->height, 14 + 8);
    EXPECT_EQ(b->priority, -2);
    // Compared before the next bubble is asked for, while the list holds one request only.
    EXPECT_EQ(sgAsked, std::vector<int>{1});
    b = Bubble("Short|and the long part");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, Width(L"Short"));
    EXPECT_EQ(Bubble("|only long"), nullptr);

    ChangeBulleMode(2);
    b = Bubble("|only long");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, Width(L"only long"));
    b = Bubble("Short|and the long part");
    ASSERT_NE(b, nullptr);
    // Mode 2 joins both parts and drops the bar without putting a space in its place.
    EXPECT_EQ(b->width, Width(L"Shortand the long part"));

    EXPECT_EQ(Bubble(""), nullptr);
    ChangeBulleMode(0);
    EXPECT_EQ(Bubble("Text"), nullptr);
    // A mode out of range is refused: mode 0, set just before, stays.
    EXPECT_EQ(ChangeBulleMode(5), 0);
    EXPECT_EQ(GetBulleMode(), 0);
}

TEST_F(BubbleTest, TheShortcutOfTheGadgetsActionAddsLines)
{
    cToolkitHooks hooks;
    // Answers the same key whatever action is asked for, so "Refresh" need not exist anywhere.
    hooks.actionShortcut = [](char const*) -> char const* { return "F5"; };
    SetToolkitHooks(hooks);
    AISetButtonInfoEx(mReq, 1, "first line\nsecond line", "Refresh");
    HReq* b = FaitBubble(mReq, ChercheBoutonReq(mReq, 1));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->height, 64); // two lines, an empty one, the key
    ChangeBulleMode(1);
    b = FaitBubble(mReq, ChercheBoutonReq(mReq, 1));
    ASSERT_NE(b, nullptr);
    // One line less than in mode 2, with the same text and key.
    EXPECT_EQ(b->height, 3 * 14 + 8);
}

TEST_F(BubbleTest, PlacedBelowThePointerOrAboveItNearTheBottom)
{
    HReq* b = Bubble("Text");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->left, 150);
    EXPECT_EQ(b->top, 150 + 16);
    // Near the bottom and the right edge of the monitor under the pointer.
    int mx = 0, my = 0, mw = 0, mh = 0;
    FindBestScreenPos(150, 150, &mx, &my, &mw, &mh);
    // Only 8 pixels remain below the pointer, so a bubble starting 16 below it would lie off the
    // monitor. It must end 10 above the pointer instead, and move left until its right side meets
    // the monitor's edge.
    ReelX = std::int16_t(mx + mw - 4);
    ReelY = std::int16_t(my + mh - 8);
    b = Bubble("Text");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bottom, ReelY - 10);
    EXPECT_EQ(b->right, mx + mw);
}

TEST_F(BubbleTest, SystemGadgetsHaveTextsOfTheirOwn)
{
    HReq* b = FaitBubble(mReq, ChercheMenu(mReq->sysMenus, kSysClose));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, Width(L"Closes the panel"));
    // The active resize corner has no bubble.
    HMenu corner{};
    corner.id = kSysResize;
    corner.kind = 0x208010;
    EXPECT_EQ(FaitBubble(mReq, &corner), nullptr);
}

// A panel's own gadget may have a negative id, as system gadgets have: it is
// still found by its unique id after the panel heard of the bubble, and shows
// its text.
TEST_F(BubbleTest, APanelsGadgetWithANegativeIdShowsItsOwnText)
{
    ASSERT_EQ(AIAddButton(mReq, -1030, 10, 40, 60, 20, "N"), 1);
    AISetButtonInfo(mReq, -1030, "Airbrush");
    HReq* b = FaitBubble(mReq, ChercheBoutonReq(mReq, -1030));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, Width(L"Airbrush"));
    EXPECT_EQ(sgAsked, std::vector<int>{-1030});
}
