// The panel window: layout, insertion points, resizing; the opening functions
// and lists; the menus' editing actions.
#include "panelfixture.h"

#include "custompanels/panellists.h"
#include "platform/textdrawing.h"
#include "requester/aimessage.h"
#include "requester/reqpos.h"

namespace {

using Window = PanelTest;

struct Rect {
    int x, y, w, h;
};

Rect Of(cAutoButton const& b)
{
    return {b.mX, b.mY, b.mW, b.mH};
}

// A floating panel opens at its stored place and size held to the 1024 x 768
// screen: at least 36 x 34, its frame (1 pixel, an 18-pixel title band) on it.
TEST_F(Window, StoredPlacesAndSizesOpenOnTheScreen)
{
    // The size is limited first and the place then follows from it. 30000 x 30000 shrinks to 1024
    // - 2 = 1022 by 768 - 18 - 1 = 749, which leaves 1, 18 as the one possible place. The extreme
    // values would overflow an int if place and size were added before being limited.
    struct Case {
        Rect stored, opened;
    } const cases[] = {
        {{50, 300, 185, 100}, {50, 300, 185, 100}},
        {{100, 100, 30000, 30000}, {1, 18, 1022, 749}},
        {{2147483647, -5, 2147483647, 10}, {1, 18, 1022, 34}},
        {{-2147483647 - 1, 2147483647, -3, 0}, {1, 768 - 34 - 1, 36, 34}},
        {{900, 700, 200, 100}, {1024 - 200 - 1, 768 - 100 - 1, 200, 100}},
    };
    for (Case const& c : cases) {
        auto* panel = new cMenuAnimator;
        panel->mX = c.stored.x;
        panel->mY = c.stored.y;
        panel->mW = c.stored.w;
        panel->mH = c.stored.h;
        panel->OpenReq();
        ASSERT_NE(panel->mReq, nullptr) << c.stored.w << " x " << c.stored.h;
        Rect r{};
        AIGetReqPos(panel->mReq, &r.x, &r.y);
        AIGetReqSize(panel->mReq, &r.w, &r.h);
        EXPECT_EQ(r.x, c.opened.x) << c.stored.x;
        EXPECT_EQ(r.y, c.opened.y) << c.stored.y;
        EXPECT_EQ(r.w, c.opened.w) << c.stored.w;
        EXPECT_EQ(r.h, c.opened.h) << c.stored.h;
        // Ended inside the loop, so that each case opens with no other panel around.
        cMenuAnimator::End(panel);
    }
}

TEST_F(Window, HiddenTextButtonsFillARowOfTwentySevenPixelSlots)
{
    auto* panel = new cMenuAnimator;
    panel->mHideText = true;
    for (int i = 0; i < 7; ++i)
        panel->mButtons.Append(Button("label", {"Nop:"}));
    panel->OpenReq();
    int w = 0, h = 0;
    AIGetReqSize(panel->mReq, &w, &h);
    // Six slots to a row follow from this width: the sixth starts at 5 + 5 * 27 = 140 and ends at
    // 167.
    ASSERT_EQ(w, 185);
    for (int i = 0; i < 6; ++i) {
        Rect const r = Of(panel->mButtons[i]);
        EXPECT_EQ(r.x, 5 + 27 * i);
        EXPECT_EQ(r.y, 5);
        EXPECT_EQ(r.w, 25);
        EXPECT_EQ(r.h, 25);
    }
    EXPECT_EQ(Of(panel->mButtons[6]).x, 5); // the seventh would end at 194
    EXPECT_EQ(Of(panel->mButtons[6]).y, 5 + 27);
}

TEST_F(Window, LabelsWidenTheirSlotsAndRows)
{
    auto* panel = new cMenuAnimator;
    // Wide enough for the long label and the empty button to share the first row.
    panel->mW = 400;
    panel->mButtons.Append(Button("A rather long label"));
    panel->mButtons.Append(Button("", {}));
    panel->mButtons.Append(cAutoButton(cAutoButton::eNewLine));
    panel->mButtons.Append(cAutoButton(cAutoButton::eNewLine));
    panel->mButtons.Append(Button("x"));
    cAutoButton titled(cAutoButton::eHSeparator);
    titled.mText = W("Section");
    panel->mButtons.Append(titled);
    panel->mButtons.Append(Button("y"));
    panel->OpenReq();
    int const L = StringLength(W("A rather long label"));
    // The expected positions hold only for a label that needs more than the plain 27 slot.
    ASSERT_GT(L + 4, 27);
    // The slot grows to the label plus 4 and the button is centred in it. With a label of 100
    // pixels the slot is 104 wide and the button starts at 5 + 77 / 2 = 43.
    EXPECT_EQ(Of(panel->mButtons[0]).x, 5 + (L + 4 - 27) / 2);
    EXPECT_EQ(Of(panel->mButtons[1]).x, 5 + L + 4); // an empty label: a 27 slot
    Rect const first = Of(panel->mButtons[2]), second = Of(panel->mButtons[3]);
    EXPECT_EQ(first.y, 5);
    EXPECT_EQ(first.h, 42); // a row with a label
    EXPECT_EQ(second.y, 47);
    EXPECT_EQ(second.h, 24); // the empty row between two line breaks
    EXPECT_EQ(Of(panel->mButtons[4]).y, 71);
    Rect const sep = Of(panel->mButtons[5]);
    EXPECT_EQ(sep.x, 3);
    // The row above runs from 71 to 113 and the line of the titled separator lies 15 below that,
    // at 128. The separator takes 23 pixels in height, so the next row starts at 136. Its width is
    // the panel's 400 less 3 on either side.
    EXPECT_EQ(sep.y, 71 + 42 + 15);
    EXPECT_EQ(sep.w, 394);
    EXPECT_EQ(Of(panel->mButtons[6]).y, 71 + 42 + 23);
}

TEST_F(Window, InsertionPointsFallBetweenItems)
{
    auto* panel = new cMenuAnimator;
    panel->mHideText = true;
    for (int i = 0; i < 8; ++i)
        panel->mButtons.Append(Button("b", {"Nop:"})); // six in the first row, two in the second
    panel->OpenReq();
    struct Case {
        int x, y, pos;
    };
    // A position is the index an inserted item would get, from 0 to 8. On the second row button 6
    // covers x 5 to 30 and button 7 covers 32 to 57, so x 30 gives 7 and x 60 gives 8. Left of the
    // buttons the answer is 0 on the second row too, and points above or below the rows give the
    // two ends of the list.
    for (Case c : {Case{2, 10, 0}, {2, 40, 0}, {31, 10, 1}, {175, 10, 6}, {60, 40, 8}, {30, 40, 7}, {40, 90, 8},
                   {40, 1, 0}})
        EXPECT_EQ(panel->FindPos(c.x, c.y), c.pos) << c.x << "," << c.y;
}

TEST_F(Window, FixedSizesHaveAFloorAndDockedHeightsFollowTexts)
{
    auto* panel = new cMenuAnimator;
    panel->OpenReq();
    // Asks for 20 x 10, below the smallest size, so 36 x 34 is stored, while the place is taken as
    // it is.
    AIReqRectMsg m{20, 30, 20, 10, 0, 0};
    cMenuAnimator::AIMsg(panel->mReq, kAIMsgTakeRect, &m);
    EXPECT_EQ(panel->mW, 36);
    EXPECT_EQ(panel->mH, 34);
    EXPECT_EQ(panel->mX, 20);

    auto* docked = new cMenuAnimator;
    docked->mDocking = true;
    for (bool hide : {false, true}) {
        // Set before opening, since the height is worked out then. A row with labels is 42 high
        // and one without is 27; 10 pixels more give 52 and 37.
        docked->mHideText = hide;
        docked->OpenReq();
        int w = 0, h = 0;
        AIGetReqSize(docked->mReq, &w, &h);
        EXPECT_EQ(h, hide ? 37 : 52);
        // Closes the panel again so that the next round opens it afresh with the other setting.
        CloseMenuAnimator();
    }
}

TEST_F(Window, ClosingKeepsPlaceAndOnlyTheCloseGadgetHides)
{
    auto* a = new cMenuAnimator;
    auto* b = new cMenuAnimator;
    OpenMenuAnimator();
    ASSERT_TRUE(MenuAnimatorIsOpen(0) && MenuAnimatorIsOpen(1));
    AIReqCloseMsg close{};
    // Stands for the user's click on the close gadget, which marks the panel as hidden.
    // CloseMenuAnimator sets no such mark, so the next opening brings back b but not a.
    cMenuAnimator::AIMsg(a->mReq, kAIMsgAskUserClose, &close);
    CloseMenuAnimator();
    EXPECT_FALSE(MenuAnimatorIsOpen(0) || MenuAnimatorIsOpen(1));
    OpenMenuAnimator();
    EXPECT_EQ(a->mReq, nullptr);
    EXPECT_NE(b->mReq, nullptr);
    b->mHidden = true;
    CloseMenuAnimator();
    OpenMenuAnimator(); // every panel hidden: all open
    EXPECT_TRUE(MenuAnimatorIsOpen(0) && MenuAnimatorIsOpen(1));
    // Opening everything again also clears the mark. Indices outside the list, as below, count as
    // not open.
    EXPECT_FALSE(a->mHidden);
    EXPECT_FALSE(MenuAnimatorIsOpen(2) || MenuAnimatorIsOpen(-1));
}

TEST_F(Window, FirstPanelCarriesTheFixedIdentifierAndListsNameButtons)
{
    EXPECT_EQ(MenuAnimatorList().Count(), 0);
    EXPECT_EQ(MenuAnimatorList().Capacity(), 16);
    // With no panel in the list this call makes one and gives it the fixed identifier. The second
    // call finds it and makes no other.
    OpenMenuAnimator();
    ASSERT_EQ(cMenuAnimator::smList.Count(), 1);
    cMenuAnimator* first = cMenuAnimator::smList[0];
    EXPECT_EQ(S(first->mID.WString()), "3311bbc0-bc40-11d7-9a6d-00105aafaaab");
    OpenMenuAnimator();
    EXPECT_EQ(cMenuAnimator::smList.Count(), 1);

    first->mName = W("Mine");
    first->mButtons.Append(Button("shown", {"Nop:"}));
    first->mButtons.Append(Button("", {"Nop:"}));
    // A default item is a space, so its text does not get it into the list of buttons. The button
    // without a text is left out as well, which leaves one entry.
    cAutoButton gap;
    gap.mText = W("gap");
    first->mButtons.Append(gap);
    cArray<cWString> const ids = MenuAnimatorButtonList();
    ASSERT_EQ(ids.Count(), 1);
    EXPECT_EQ(ids[0], first->mButtons[0].mKeyboardShortcut.WString());
    EXPECT_EQ(S(MenuAnimatorButtonLocalizedName(ids[0])), "Mine : shown");
    // An unlisted button can still be looked up by its identifier; the part after the colon is
    // then empty. An unknown identifier gives an empty string.
    EXPECT_EQ(S(MenuAnimatorButtonLocalizedName(first->mButtons[1].mKeyboardShortcut.WString())), "Mine : ");
    EXPECT_EQ(S(MenuAnimatorButtonLocalizedName(W("none"))), "");
    ASSERT_EQ(MenuAnimatorList().Count(), 1);
    EXPECT_EQ(S(MenuAnimatorList()[0]), "Mine");
}

TEST_F(Window, DuplicateNamesCountOnFromTheBase)
{
    auto* panel = new cMenuAnimator;
    panel->mName = W("Word (1)");
    struct Case {
        char const* name;
        char const* copy;
    };
    // A number in brackets at the end is dropped and counting starts again at 1 until a name is
    // free. "Word (3)" tries "Word (1)", which the panel above has, and becomes "Word (2)". A
    // space before the bracket belongs to the base, so "Plain" gets none.
    for (Case c : {Case{"Word (3)", "Word (2)"}, {"(7)", "(1)"}, {"Word)", "Word(1)"}, {"Plain", "Plain(1)"},
                   {"Word (1)", "Word (2)"}})
        EXPECT_EQ(S(cMenuAnimator::CopyName(W(c.name))), c.copy) << c.name;
}

TEST_F(Window, CutAndPasteKeepOrRenewIdentifiers)
{
    auto* panel = new cMenuAnimator;
    panel->mHideText = true;
    for (char const* t : {"a", "b", "c", "d"})
        panel->mButtons.Append(Button(t, {"Nop:"}));
    panel->OpenReq();
    cAuid const b = panel->mButtons[1].mKeyboardShortcut;

    // A rubber band over "b" and "c", cut, pasted at the end: same identifiers.
    panel->mSelection[0] = 33, panel->mSelection[1] = 10, panel->mSelection[2] = 60, panel->mSelection[3] = 12;
    // The selection holds two corners, not a size: x 33 to 60 touches "b" at 32 to 57 and "c"
    // starting at 59, but not "d" at 86.
    panel->SelectionAction(1, 0, 0);
    ASSERT_EQ(panel->mButtons.Count(), 2);
    // The point lies to the right of the two remaining buttons, so the items land behind them.
    panel->Paste(150, 10);
    ASSERT_EQ(panel->mButtons.Count(), 4);
    EXPECT_EQ(S(panel->mButtons[2].mText), "b");
    EXPECT_EQ(panel->mButtons[2].mKeyboardShortcut, b);

    // The item menu's cut: new identifiers at every paste, into another panel too.
    panel->ItemAction(2, 11);
    // This panel is not opened; pasting must work without a window.
    auto* other = new cMenuAnimator;
    other->Paste(0, 0);
    other->Paste(0, 0);
    ASSERT_EQ(other->mButtons.Count(), 2);
    EXPECT_NE(other->mButtons[0].mKeyboardShortcut, b);
    EXPECT_NE(other->mButtons[0].mKeyboardShortcut, other->mButtons[1].mKeyboardShortcut);

    // Duplicating keeps the keyboard action with the first of the two.
    panel->ItemAction(0, 2);
    EXPECT_EQ(S(panel->mButtons[1].mText), "a");
    EXPECT_NE(panel->mButtons[0].mKeyboardShortcut, panel->mButtons[1].mKeyboardShortcut);
}

TEST_F(Window, PastingOverASelectionBeforeThePointStaysInTheList)
{
    auto* panel = new cMenuAnimator;
    panel->mHideText = true;
    for (char const* t : {"a", "b", "c"})
        panel->mButtons.Append(Button(t, {"Nop:"}));
    panel->OpenReq();
    // Filled directly, so no cut or copy has touched the panel's items before the paste.
    cAutoButton::smClipBoard.Append(Button("new"));
    panel->mSelecting = true;
    panel->mSelection[0] = 5, panel->mSelection[1] = 5, panel->mSelection[2] = 80, panel->mSelection[3] = 20;
    // The point stands for position 3 while "a", "b" and "c" are there. Replacing the selection
    // removes them, and position 3 would then lie past the end of an empty list, so the new item
    // has to go in at 0.
    panel->SelectionAction(3, 150, 100); // the point lies past every item
    ASSERT_EQ(panel->mButtons.Count(), 1);
    EXPECT_EQ(S(panel->mButtons[0].mText), "new");
}

} // namespace
