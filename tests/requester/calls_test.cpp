/*
 * Makes gadgets through the AIAdd calls, changes them, and reads the result back through the
 * getters or straight from the HMenu that ChercheBoutonReq finds. Every test works on a fresh
 * requester of its own. Side effects are watched separately: redraws through a counting refresh
 * function, messages through gLog, and memory through AddUseMem. Most calls answer 1 when done and
 * 0 for an unknown id, but AIActivateButton and AISetButtonCursor answer -1 for an unknown id.
 */
#include "reqfixture.h"

#include "core/memuse.h"
#include "core/array.h"
#include "raster/rectfill.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiopenreq.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "requester/reqrefresh.h"
#include "requester/tabsgadget.h"

#include <string>
#include <vector>

namespace {

HMenu* G(HReq* req, int id)
{
    return ChercheBoutonReq(req, id);
}

// Lives outside the fixture because the refresh function is a plain function. It runs on between
// tests, so set it to 0 before counting.
int sgRefreshes = 0;

// Counts and then passes the call on, so the requester is still drawn as usual.
void CountRefresh(HReq* req, int x, int y, int w, int h)
{
    ++sgRefreshes;
    ReqRefresh(req, x, y, w, h);
}

class CallsTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        mReq = AIOpenReq(400, 300, 50, 50, 0, "C", LogMsg);
        ASSERT_NE(mReq, nullptr);
    }
    HReq* mReq = nullptr;
};

} // namespace

TEST_F(CallsTest, EachCreationCallMakesItsTypeAndKind)
{
    cArray<cWString> titles;
    titles.Append(cWString(L"One"));
    struct Case {
        int id;
        int made;
        int type;
        // Compared as a whole, so one flag too many fails as well as one missing. The two
        // AIAddFrame rows differ only in their last argument, which shows as the bit 0x100.
        std::uint32_t kind;
    };
    // The creation calls run inside the initialiser, from top to bottom, so all the gadgets exist
    // before the loop looks at the first. Each row needs an id of its own, since an id in use is
    // refused. Types may repeat: both text buttons are type 8, and the video button shares type 7
    // with the invert button.
    const Case cases[] = {
        {1, AIAddButton(mReq, 1, 0, 0, 30, 16, "a"), 0, 0x42},
        {2, AIAddActionButton(mReq, 2, 40, 0, 30, 16, "a"), 1, 0x40000042},
        {3, AIAddStatButton(mReq, 3, 80, 0, 30, 16, cWString(L"a")), 2, 0x10000042},
        {4, AIAddDialogButton(mReq, 4, 120, 0, 30, 16, "a"), 3, 0x08000042},
        {5, AIAddDragButton(mReq, 5, 160, 0, 30, 16, "a"), 4, 0x20000042},
        {6, AIAddFlatButton(mReq, 6, 200, 0, 30, 16, "a"), 6, 0x84A},
        {7, AIAddInvertButton(mReq, 7, 240, 0, 30, 16, "a"), 7, 0x14A},
        {8, AIAddFrame(mReq, 8, 0, 30, 30, 16, "a", 0), 13, 0x18042},
        {9, AIAddFrame(mReq, 9, 40, 30, 30, 16, "a", 1), 13, 0x18142},
        {10, AIAddPopupButton(mReq, 10, 80, 30, 30, 16, "a"), 20, 0x400},
        {11, AIAddPopupFlatButton(mReq, 11, 120, 30, 30, 16, "a"), 21, 0xC00},
        {12, AIAddCheckBox(mReq, 12, 160, 30, "a", 1), 12, 0x10100004},
        {13, AIAddHSeparator(mReq, 13, 0, 60, 100, "a"), 10, 0x28000},
        {14, AIAddVSeparator(mReq, 14, 120, 60, 30), 11, 0x48000},
        {15, AIAddMiniSlider(mReq, 15, 160, 60, "a"), 14, 0x20080042},
        {16, AIAddTextButton(mReq, 16, 0, 100, 80, "a"), 8, 0x180},
        {17, AIAddTextFlatButton(mReq, 17, 100, 100, 80, "a"), 8, 0x980},
        {18, AIAddMiniDragBar(mReq, 18, 200, 100, 10, 20, 1), 17, 0x84A},
        {19, AIAddTabs(mReq, 19, 0, 130, 100, 0, 0, titles), 16, 0x808},
        {20, AIAddMenuBar(mReq, 20, 0, 160, 100, 18, titles, 0), 5, 0x808},
        {21, AIAddSlider(mReq, 21, 0, 190, 100, 0, 10, 5, 0, 0, 0, 0, 0), 15, 0x110A},
        {22, AIAddVideoButton(mReq, 22, 0, 220, 40, 20, "v", nullptr, 0, 0), 7, 0x14A},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.made, 1) << c.id;
        ASSERT_NE(G(mReq, c.id), nullptr) << c.id;
        EXPECT_EQ(AIGetButtonType(mReq, c.id), c.type) << c.id;
        EXPECT_EQ(G(mReq, c.id)->kind, c.kind) << c.id;
    }
    auto size = [&](int id) {
        int w = 0, h = 0;
        AIGetButtonPos(mReq, id, nullptr, nullptr, &w, &h, 0);
        return std::pair(w, h);
    };
    // The check box is given no size, the separators and text button only one side; the call
    // supplies the rest. A horizontal separator 100 wide is 1 high, a vertical one 30 high is 2
    // wide.
    EXPECT_EQ(size(12), std::pair(19, 16));
    EXPECT_EQ(size(13), std::pair(100, 1));
    EXPECT_EQ(size(14), std::pair(2, 30));
    EXPECT_EQ(size(16), std::pair(80, 16));
    EXPECT_EQ(size(19), std::pair(100, 18));
    int x = 0;
    AIGetButtonPos(mReq, 14, &x, nullptr, nullptr, nullptr, 0);
    // The separator was asked for at 120 and stands one pixel further right.
    EXPECT_EQ(x, 121);
    // Every creation call refuses an id in use; the grip bar still answers 1.
    EXPECT_EQ(AIAddCheckBox(mReq, 1, 0, 0, "b", 0), 0);
    EXPECT_EQ(AIAddTextButton(mReq, 6, 0, 0, 10, "b"), 0);
    EXPECT_EQ(AIAddMiniDragBar(mReq, 1, 0, 0, 10, 10, 0), 1);
    // The 1 from the grip bar does not mean a bar was made: gadget 1 is still the plain button of
    // type 0, not type 17.
    EXPECT_EQ(AIGetButtonType(mReq, 1), 0);
}

TEST_F(CallsTest, GripLinesAreLightAndDarkShadesOfTheBackground)
{
    // Set before the bar is made, because the shades of its picture are worked out from this
    // colour.
    mReq->background = nPixel::Make(255, 100, 120, 20);
    ASSERT_EQ(AIAddMiniDragBar(mReq, 1, 0, 0, 10, 20, 1), 1);
    RGBABlock* grip = AIGetButtonImage(mReq, 1, 0);
    ASSERT_NE(grip, nullptr);
    auto column = [&](int x) { return grip->pixels[5 * grip->width + x]; };
    EXPECT_EQ(column(0), mReq->background);
    // The light line adds 64 to each colour channel and the dark one takes 64 away, stopping at 0:
    // 100 gives 164 and 36, but 20 gives 84 and 0. Alpha stays 255. The pattern of background,
    // light and dark repeats after three columns.
    EXPECT_EQ(column(1), nPixel::Make(255, 164, 184, 84));
    EXPECT_EQ(column(2), nPixel::Make(255, 36, 56, 0));
    EXPECT_EQ(column(3), mReq->background);
    EXPECT_EQ(column(4), column(1));
    EXPECT_EQ(column(5), column(2));
}

TEST_F(CallsTest, NamesTakeTheirPlacementFromTheStyle)
{
    ASSERT_EQ(AIAddButton(mReq, 1, 50, 50, 40, 16, "a"), 1);
    struct Case {
        int style;
        std::uint32_t flags;
    };
    // A style is a sum of bits, and style 0 centres the name both ways. Since labelFlags is
    // compared as a whole, each call must also clear the placement left by the case before it.
    for (Case c : {Case{4 + 64, kLabelLeftOut | kLabelAbove}, Case{0, kLabelCentred | kLabelVCentred},
                   Case{1 + 2 + 32, kLabelLeftIn | kLabelBottom}, Case{8 + 128 + 256, kLabelRightOut | kLabelBelow | kLabelUnderlined}}) {
        EXPECT_EQ(AISetButtonName(mReq, 1, c.style, "n%d", 7), 1);
        EXPECT_EQ(G(mReq, 1)->labelFlags, c.flags) << c.style;
        EXPECT_STREQ(G(mReq, 1)->label, "n7");
    }
    // Underlining only through the formatting form.
    EXPECT_EQ(AISetButtonName(mReq, 1, 256, cWString(L"w")), 1);
    EXPECT_EQ(G(mReq, 1)->labelFlags, kLabelCentred | kLabelVCentred);
    // Outside text goes in as an argument: taken as it is.
    EXPECT_EQ(AISetButtonName(mReq, 1, 0, "%s", "50%s %n done"), 1);
    EXPECT_STREQ(G(mReq, 1)->label, "50%s %n done");
    // A text longer than the buffer is cut, not overrun.
    std::string longText(10000, 'x');
    EXPECT_EQ(AISetButtonName(mReq, 1, 0, "%s", longText.c_str()), 1);
    // 10000 characters are cut to 8191, which with the closing zero makes 8192.
    EXPECT_EQ(std::string(G(mReq, 1)->label).size(), 8191u);
    EXPECT_EQ(AISetButtonName(mReq, 99, 0, "x"), 0);

    // Inactive, then named again: active again.
    EXPECT_EQ(AIActivateButton(mReq, 1, 0), 0);
    EXPECT_TRUE(G(mReq, 1)->labelFlags & kLabelEngraved);
    // Naming sets the label flags afresh, and the engraved look of an inactive gadget goes with
    // the old ones.
    AISetButtonName(mReq, 1, 0, "b");
    EXPECT_FALSE(G(mReq, 1)->labelFlags & kLabelEngraved);
    EXPECT_EQ(AIActivateButton(mReq, 99, 0), -1);
}

TEST_F(CallsTest, ChangingANameToTheSameTextDrawsNothing)
{
    ASSERT_EQ(AIAddButton(mReq, 1, 50, 50, 40, 16, "same"), 1);
    // Installed after the button is made, so drawing done by its creation is not counted.
    mReq->refreshFunction = CountRefresh;
    sgRefreshes = 0;
    EXPECT_EQ(AIChangeButtonName(mReq, 1, "same"), 1);
    EXPECT_EQ(sgRefreshes, 0);
    EXPECT_EQ(AIChangeButtonName(mReq, 1, cWString(L"other")), 1);
    // How many redraws a change takes is left open; only their absence would be wrong.
    EXPECT_GT(sgRefreshes, 0);
    EXPECT_STREQ(G(mReq, 1)->label, "other");
    // A null name takes the label away altogether: the pointer becomes null, not an empty string.
    EXPECT_EQ(AIChangeButtonName(mReq, 1, static_cast<char const*>(nullptr)), 1);
    EXPECT_EQ(G(mReq, 1)->label, nullptr);
    EXPECT_EQ(AIChangeButtonName(mReq, 2, "x"), 0);
}

TEST_F(CallsTest, AnImageTheGadgetHoldsIsKeptWhenGivenAgain)
{
    ASSERT_EQ(AIAddButton(mReq, 1, 50, 50, 40, 16, "i"), 1);
    // The gadget owns this block once it is handed over, so the test never frees it.
    RGBABlock* pic = AllocBlock(8, 8);
    HRectBlock(pic, 0, 0, 7, 7, nPixel::Make(255, 1, 2, 3));
    ASSERT_EQ(AIChangeButtonImage(mReq, 1, pic, 4), 1);
    EXPECT_TRUE(G(mReq, 1)->kind & kMenuDisplayLut);
    // Adding 0 changes nothing and gives the present total, to be compared after the next call.
    int const held = AddUseMem(0);
    EXPECT_EQ(AIChangeButtonImage(mReq, 1, pic, 2), 1);
    EXPECT_EQ(AddUseMem(0), held); // nothing freed
    EXPECT_EQ(AIGetButtonImage(mReq, 1, 0), pic);
    EXPECT_EQ(pic->pixels[0], nPixel::Make(255, 1, 2, 3));
    // The block stays but the options are replaced: 4 had set the display flag, and 2 clears it.
    EXPECT_FALSE(G(mReq, 1)->kind & kMenuDisplayLut);
    EXPECT_EQ(G(mReq, 1)->imageOptions, 2u);
    // The same block as the selected picture too: the gadget owns a copy.
    EXPECT_EQ(AIChangeButtonImage(mReq, 1, pic, 1), 1);
    RGBABlock* selected = AIGetButtonImage(mReq, 1, 1);
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(selected, pic);
    EXPECT_EQ(selected->pixels[0], pic->pixels[0]);
    // A new block replaces and frees the old one.
    EXPECT_EQ(AIChangeButtonImage(mReq, 1, AllocBlock(4, 4), 0), 1);
    EXPECT_NE(AIGetButtonImage(mReq, 1, 0), pic);
    EXPECT_EQ(AIChangeButtonImage(mReq, 9, nullptr, 0), 0);
}

TEST_F(CallsTest, ModesColoursCursorsAndPositions)
{
    ASSERT_EQ(AIAddButton(mReq, 1, 50, 50, 40, 16, "m"), 1);
    HMenu* g = G(mReq, 1);
    AISetRepeatMode(mReq, 1, 1);
    // Repeat and immediate exclude each other: turning repeat on clears immediate, and turning it
    // off brings immediate back. Masking with both bits checks the pair at once.
    EXPECT_EQ(g->kind & (kMenuRepeat | kMenuImmediate), kMenuRepeat);
    AISetRepeatMode(mReq, 1, 0);
    EXPECT_EQ(g->kind & (kMenuRepeat | kMenuImmediate), kMenuImmediate);
    AISetImmediateMode(mReq, 1, 0);
    EXPECT_FALSE(g->kind & kMenuImmediate);
    AISetQuietMode(mReq, 1, 1);
    EXPECT_TRUE(g->kind & kMenuQuiet);
    AISetRightButtonMode(mReq, 1, 0);
    EXPECT_FALSE(g->kind & kMenuRightButton);
    EXPECT_EQ(AISetQuietMode(mReq, 9, 1), 0);

    Pixel const c = nPixel::Make(255, 9, 8, 7);
    EXPECT_EQ(AISetButtonColor(mReq, 1, c, 4), 1);
    EXPECT_EQ(g->kind & (kMenuOwnColour | kMenuDisplayLut), kMenuOwnColour | kMenuDisplayLut);
    // The gadget exists, yet the answer is 0 when the same colour is given again, so 0 does not
    // always mean an unknown id.
    EXPECT_EQ(AISetButtonColor(mReq, 1, c, 0), 0);

    // Answers the cursor held before: -1 while none was set, then 7 once 3 replaces it. An unknown
    // id gives -1 too.
    EXPECT_EQ(AISetButtonCursor(mReq, 1, 7), -1);
    EXPECT_EQ(AISetButtonCursor(mReq, 1, 3), 7);
    EXPECT_EQ(AISetButtonCursor(mReq, 9, 3), -1);

    EXPECT_EQ(AISetButtonInfoEx(mReq, 1, "help", "Undo"), 1);
    EXPECT_STREQ(g->info, "help");
    EXPECT_STREQ(g->infoAction, "Undo");
    EXPECT_EQ(AISetButtonInfo(mReq, 1, cWString(L"more")), 1);
    EXPECT_STREQ(g->info, "more");
    // The plain form replaces the text and also drops the action set by the longer form.
    EXPECT_EQ(g->infoAction, nullptr);

    int x, y, w, h;
    EXPECT_EQ(AIGetButtonPos(mReq, 1, &x, &y, &w, &h, 1), 1);
    // The last argument 1 adds the offset of the requester's inner area to the position.
    EXPECT_EQ(x, 50 + mReq->innerLeft);
    EXPECT_EQ(y, 50 + mReq->innerTop);
    AIResizeButton(mReq, 1, 500, 20);
    // The 0 tells that the gadget no longer fits, 500 being wider than the 400 of the requester.
    // The sizes are filled in all the same, as the next check needs.
    EXPECT_EQ(AIGetButtonPos(mReq, 1, nullptr, nullptr, &w, &h, 0), 0); // now beyond the requester
    EXPECT_EQ(w, 500);
    EXPECT_EQ(AIGetButtonPos(nullptr, 1, &x, &y, &w, &h, 0), 0);

    // The call answers 1 although quiet mode, still on from above, keeps the gadget unselected.
    // Quiet mode must be off before the state can change.
    EXPECT_EQ(AIChangeCheckBox(mReq, 1, 1), 1);
    EXPECT_EQ(AIGetCheckBox(mReq, 1), 0); // quiet gadgets are never selected
    AISetQuietMode(mReq, 1, 0);
    AIChangeStatButton(mReq, 1, 1);
    // AIChangeStatButton and AIGetCheckBox work on the same selected state, whatever call made the
    // gadget.
    EXPECT_EQ(AIGetCheckBox(mReq, 1), 1);
    AIChangeStatButton(mReq, 1, 0);
    EXPECT_EQ(AIGetCheckBox(mReq, 1), 0);
}

TEST_F(CallsTest, TabsReportEveryChangeAndRemovalTakesEverything)
{
    cArray<cWString> titles;
    titles.Append(cWString(L"A"));
    titles.Append(cWString(L"B"));
    ASSERT_EQ(AIAddTabs(mReq, 1, 0, 0, 100, 0, 0, titles), 1);
    // Messages sent while the requester and tabs were made are dropped, leaving only those of the
    // two changes.
    gLog.entries.clear();
    EXPECT_EQ(AIChangeTabs(mReq, 1, 1), 1);
    // Choosing the tab that is already selected is reported again, so the log holds 215 twice.
    EXPECT_EQ(AIChangeTabs(mReq, 1, 1), 1);
    EXPECT_EQ(gLog.Of(mReq), (std::vector<int>{215, 215}));
    EXPECT_EQ(G(mReq, 1)->tabs->selected, 1);
    EXPECT_EQ(AIChangeTabs(mReq, 2, 1), 0);

    ASSERT_EQ(AIAddButton(mReq, 2, 0, 40, 10, 10, "x"), 1);
    EXPECT_EQ(AIRemoveAllButtons(mReq), 1);
    // The list itself remains after the removal, only empty, so it can still be asked for its
    // count.
    EXPECT_EQ(mReq->menus->Count(), 0);
    EXPECT_EQ(AIRemoveAllButtons(nullptr), 0);
    EXPECT_EQ(AIRemoveButton(mReq, 1), 0);
}
