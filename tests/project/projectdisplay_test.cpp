/*
 * Checks how redraws, commands and field edits travel from a 40 by 6 project to the displays
 * listed on it. The tests call the project or the MultiProject functions, and callbacks planted in
 * the displays write what arrives as short strings into shared lists, where the order of entries
 * is part of the expectation. Setup calls can notify displays too, so a list is often cleared just
 * before the part being measured. Hooks, the contact and draw displays, the preserve mode and the
 * refresh lock outlast a single call, so a test that sets them puts them back before it ends.
 */
#include "project/projectdisplay.h"

#include "project/preservemode.h"
#include "platform/pointerstate.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/refreshscreen.h"
#include "raster/rgbablock.h"

#include "tests/project/displayfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Field merges are checked by row origin: afterwards the number found in a row tells which row it
// was copied from.
class ProjectDisplayTest : public ProjectDisplayBase {
protected:
    // Row r of the work block holds the value r.
    void NumberRows()
    {
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 40; ++x)
                mProject->mWork->pixels[y * 40 + x] = Pixel(y);
    }
    std::vector<int> Rows()
    {
        std::vector<int> rows;
        // Column 7 stands for its whole row, because NumberRows gives a row one value and the
        // merges tested here span the full width.
        for (int y = 0; y < 6; ++y)
            rows.push_back(int(mProject->mWork->pixels[y * 40 + 7]));
        return rows;
    }
};

TEST_F(ProjectDisplayTest, RefreshesAreClippedAndHeldWhileLocked)
{
    // x -5 with width 10 leaves columns 0 to 4 and height 10 is cut to 6, giving 0,0,5,6. The next
    // two calls leave no area, one starting at the right edge and one with zero width, so they
    // send nothing.
    mProject->RefreshArea(-5, 0, 10, 10, 0);
    mProject->RefreshArea(40, 0, 10, 10, 0);
    mProject->RefreshArea(0, 0, 0, 3, 0);
    MultiProject_LockRefresh();
    // Dropped, not postponed: this area is absent from the expected list even after the unlock.
    mProject->RefreshArea(0, 0, 5, 5, 0);
    MultiProject_UnlockRefresh();
    MultiProject_UnlockRefresh(); // never below 0
    // Goes through because the lock count is back at 0. Columns 30 to 49 are cut at 39, which
    // leaves a width of 10.
    mProject->RefreshArea(30, 4, 20, 1, 0);
    EXPECT_EQ(gRefreshes, (Strings{"0,0,5,6", "30,4,10,1"}));
    EXPECT_EQ(MultiProject_RefreshLockCount(), 0);
}

// Lives outside the test because the hook lambda captures nothing and could not reach a local
// vector.
std::vector<std::string> gHookCalls;

TEST_F(ProjectDisplayTest, AScreenRefreshHookTakesOverFullRedrawsOfTheCurrentProject)
{
    RefreshScreenFonc = [](int x, int y, int w, int h) {
        gHookCalls.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
                             std::to_string(h));
    };
    mProject->RefreshDisplay();
    EXPECT_EQ(gHookCalls, Strings({"0,0,40,6"}));
    EXPECT_TRUE(gRefreshes.empty());
    // Another project redraws itself; so does this one once the hook is gone.
    MultiProject_SetCurrentDirect(nullptr);
    // The hook is still installed here, so an entry in gRefreshes shows that being current is what
    // hands a redraw to the hook.
    mProject->RefreshDisplay();
    MultiProject_SetCurrentDirect(mProject);
    RefreshScreenFonc = nullptr;
    mProject->RefreshDisplay();
    EXPECT_EQ(gHookCalls.size(), 1u);
    EXPECT_EQ(gRefreshes, Strings({"0,0,40,6", "0,0,40,6"}));
}

TEST_F(ProjectDisplayTest, DeferredDisplayGathersRefreshes)
{
    mDisplay.mFlags = MultiDisplay::kDeferred;
    // Pending edges are inclusive and taken after clipping: height 10 becomes rows 0 to 5, and the
    // second area gives the right edge 20 + 5 - 1 = 24.
    mProject->RefreshArea(0, 0, 10, 10, 0);
    mProject->RefreshArea(20, 5, 5, 5, 0);
    EXPECT_TRUE(gRefreshes.empty());
    EXPECT_EQ(mDisplay.mPendingRight, 24);
    EXPECT_EQ(mDisplay.mPendingBottom, 5);
    EXPECT_EQ(mDisplay.mPendingCount, 2);
    // The first call sends the union of both areas as one refresh, 24 + 1 wide and 5 + 1 high.
    // Nothing is pending after that, so the second call sends nothing.
    MultiProject_RefreshChange();
    MultiProject_RefreshChange();
    EXPECT_EQ(gRefreshes, (Strings{"0,0,25,6"}));

    MultiDisplay other;
    // Called directly, this does not clip to the 6 rows of the project: the bottom edge is 0 + 10
    // - 1 = 9, where the route through RefreshArea stopped at 5.
    MultiProject_RefreshSet(&other, 0, 0, 10, 10);
    MultiProject_RefreshSet(&other, 20, 5, 5, 5);
    EXPECT_EQ(other.mPendingLeft, 0);
    EXPECT_EQ(other.mPendingTop, 0);
    EXPECT_EQ(other.mPendingRight, 24);
    EXPECT_EQ(other.mPendingBottom, 9);
}

TEST_F(ProjectDisplayTest, EditedFieldIsShownLineDoubled)
{
    // Rows of the edited field keep their value and the others take the row above, so bit 0x10
    // keeps odd rows and 0x20 even ones. With 0x10, rows 2 and 4 become 1 and 3, while row 0 has
    // nothing above it and takes row 1.
    struct Case {
        int order, field;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {1, 1, {1, 1, 1, 3, 3, 5}}, // lower first, field 1: bit 0x10
        {2, 1, {0, 0, 2, 2, 4, 4}}, // upper first, field 1: bit 0x20
        {2, 2, {1, 1, 1, 3, 3, 5}},
        {0, 1, {0, 1, 2, 3, 4, 5}}, // progressive: nothing
        {1, 0, {0, 1, 2, 3, 4, 5}}, // whole frame: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << " field " << c.field);
        mProject->mFieldOrder = c.order;
        mProject->mCurrentField = c.field;
        // The merge rewrites the work block in place, so without renumbering a case would start
        // from the doubled rows of the one before.
        NumberRows();
        mProject->MergeFieldDisplay(0, 0, 40, 6);
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(ProjectDisplayTest, FieldRefreshCoversTheCopiedRowBelow)
{
    mProject->mFieldOrder = 1;
    mProject->mCurrentField = 1; // bit 0x10
    // With bit 0x10 the odd rows are the source. Rows 0 to 3 end on row 3, which is also copied
    // into row 4, so the height grows to 5. Rows 0 to 2 end on an even row that feeds no other, so
    // the height stays 3.
    mProject->RefreshArea(0, 0, 40, 4, 0);
    mProject->RefreshArea(0, 0, 40, 3, 0);
    mProject->RefreshArea(0, 4, 40, 2, 0); // last row of the project: no growth
    EXPECT_EQ(gRefreshes, (Strings{"0,0,40,5", "0,0,40,3", "0,4,40,2"}));
}


// Commands and callbacks heard by the displays, as "name what".
Strings gHeard;

// The display's name goes first, so one list can show both who heard a command and in which order.
void Hear(MultiDisplay* d, void*, int command)
{
    gHeard.push_back(std::string(d->mName) + " " + std::to_string(command));
}

void HearLine(MultiDisplay* d, double, double, double, double, unsigned long)
{
    gHeard.push_back(std::string(d->mName) + " line");
}

void HearSelection(MultiDisplay* d)
{
    gHeard.push_back(std::string(d->mName) + " selection");
}

void HearPixel(MultiDisplay* d, int x, int y, unsigned long flags)
{
    gHeard.push_back(std::string(d->mName) + " pixel " + std::to_string(x) + "," +
                     std::to_string(y) + " " + std::to_string(flags));
}

// Builds a display that listens for the commands whose bits are in flags; kind 0 makes it no
// master display. It is returned by value and not yet listed, so the caller adds its own variable,
// which has to stay alive as long as a project lists it.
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

TEST_F(ProjectDisplayTest, StepsThroughTheMasterDisplaysAroundTheContact)
{
    MultiDisplay a = Named("a", mProject, 0xc0, MultiDisplay::kMaster);
    MultiDisplay side = Named("side", mProject, 0xc0);
    MultiDisplay b = Named("b", mProject, 0xc0, MultiDisplay::kMaster);
    // Adding puts a display at the head of the list, so the wanted order is built back to front.
    MultiProject_AddDisplay(&b);
    MultiProject_AddDisplay(&side);
    MultiProject_AddDisplay(&a); // a, side, b, then the fixture's display
    EXPECT_EQ(MultiProject_CompteMasterDisplay(mProject), 2);
    MultiProject_SetContactDisplay(&a);
    gHeard.clear();
    // The display stepped to hears 256 first, then the old contact hears 128 and the new one 64.
    // Flags 0xc0 cover 128 and 64 but not 256, so that first command does not depend on the flags.
    // The side display is passed over because it is no master.
    MultiProject_SelectNextDisplay(mProject);
    EXPECT_EQ(gHeard, (Strings{"b 256", "a 128", "b 64"}));
    EXPECT_EQ(MultiProject_ContactDisplay(), &b);
    gHeard.clear();
    MultiProject_SelectNextDisplay(mProject); // wraps around to a
    MultiProject_SelectPrevDisplay(mProject); // and back to b
    EXPECT_EQ(gHeard, (Strings{"a 256", "b 128", "a 64", "b 256", "a 128", "b 64"}));

    // Nothing when the contact is not a master display, or with one master only.
    gHeard.clear();
    // Moving the contact sends 128 and 64 by itself, so the list is cleared again before the step
    // under test.
    MultiProject_SetContactDisplay(&side);
    gHeard.clear();
    MultiProject_SelectNextDisplay(mProject);
    // Leaves a as the one master display, so the step has nowhere to go and must not send a its
    // own 128 and 64.
    b.mKind = 0;
    MultiProject_SetContactDisplay(&a);
    gHeard.clear();
    MultiProject_SelectPrevDisplay(mProject);
    EXPECT_TRUE(gHeard.empty());
    EXPECT_EQ(MultiProject_ContactDisplay(), &a);
    // The contact display goes before the displays of this test do.
    MultiProject_SetContactDisplay(nullptr);
}

TEST_F(ProjectDisplayTest, NamedCommandsReachTheDisplaysWithTheirFlag)
{
    // flag is the bit a display must carry to be told, command the number it then receives. They
    // differ in the two video cases, which share flag 0x400000 but send 0x2000 and 0x4000.
    struct Case {
        void (*send)(cMultiProject*);
        unsigned long flag;
        int command;
    };
    const Case cases[] = {
        {MultiProject_MultiDisplayFront, 0x100, 0x100},
        {MultiProject_MultiDisplayRename, 0x10, 0x10},
        {MultiProject_MultiDisplayResize, 0x20, 0x20},
        {MultiProject_MultiDisplayGridChange, 0x10000, 0x10000},
        {MultiProject_MultiDisplayHardwareChange, 0x800000, 0x800000},
        {MultiProject_MultiDisplayVideoChange, 0x400000, 0x2000},
        {MultiProject_MultiDisplayPreVideoChange, 0x400000, 0x4000},
        {MultiProject_LayerChange, 0x100000, 0x100000},
        {MultiProject_ImageChange, 0x200000, 0x200000},
        {MultiProject_MultiDisplayPriority, 0x1000, 0x1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        MultiDisplay with = Named("with", mProject, c.flag);
        // Carries all bits except the tested one, so a command let through by another bit would
        // show up as an extra entry.
        MultiDisplay without = Named("without", mProject, ~c.flag);
        MultiProject_AddDisplay(&without);
        MultiProject_AddDisplay(&with);
        gHeard.clear();
        c.send(mProject);
        c.send(nullptr); // no project: nothing, except for the priority
        // Both displays end with this pass of the loop. They were added in front of the fixture's
        // display, so making that one the head again takes them off the list.
        mProject->mDisplays = &mDisplay;
        const std::string heard = "with " + std::to_string(c.command);
        if (c.flag == 0x1000)
            EXPECT_EQ(gHeard, (Strings{heard, heard}));
        else
            EXPECT_EQ(gHeard, (Strings{heard}));
    }
}

TEST_F(ProjectDisplayTest, PriorityOfAllProjectsEndsWithTheCurrentOne)
{
    MultiDisplay theirs; // made first: it outlives the project that lists it
    cMultiProject other(8, 8, "other", 25.0, 1.0, 0, 0);
    theirs = Named("other", &other, 0x1000);
    MultiDisplay mine = Named("current", mProject, 0x1000);
    // Added first and still expected last, so the order comes from which project is current and
    // not from the order of adding.
    MultiProject_AddDisplay(&mine);
    MultiProject_AddDisplay(&theirs);
    gHeard.clear();
    MultiProject_MultiDisplayPriority(nullptr);
    EXPECT_EQ(gHeard, (Strings{"other 4096", "current 4096"}));
}

TEST_F(ProjectDisplayTest, PreviewsReachDisplaysThatAreNotDeferred)
{
    MultiDisplay shown = Named("shown", mProject, 0);
    MultiDisplay deferred = Named("deferred", mProject, MultiDisplay::kDeferred);
    for (MultiDisplay* d : {&shown, &deferred}) {
        d->mPreviewLine = HearLine;
        d->mSelectionChanged = HearSelection;
        d->mRefreshPixel = HearPixel;
    }
    MultiProject_AddDisplay(&deferred);
    MultiProject_AddDisplay(&shown);
    gHeard.clear();
    // With no draw display set, the deferred one hears nothing. The same call after the next line
    // gives two entries, shown first.
    MultiProject_PreviewLine(0, 0, 1, 1, 0);
    MultiProject_SetDrawDisplay(&deferred); // the draw display gets everything
    MultiProject_PreviewLine(0, 0, 1, 1, 0);
    MultiProject_SetDrawDisplay(nullptr);
    MultiProject_LockRefresh();
    // The line and the pixel are dropped while the lock is held. The pixel is not gathered either:
    // the pending count of 1 checked below comes from pixel 39,5 alone.
    MultiProject_PreviewLine(0, 0, 1, 1, 0);
    MultiProject_RefreshPixel(1, 1, 0);
    MultiProject_SelectionChange(); // not held by the lock
    MultiProject_UnlockRefresh();
    EXPECT_EQ(gHeard, (Strings{"shown line", "shown line", "deferred line", "shown selection"}));

    // A pixel outside the project is nothing; inside, the deferred display gathers it.
    gHeard.clear();
    MultiProject_RefreshPixel(40, 0, 0);
    MultiProject_RefreshPixel(-1, 0, 0);
    MultiProject_RefreshPixel(39, 5, 3);
    EXPECT_EQ(gHeard, (Strings{"shown pixel 39,5 3"}));
    EXPECT_EQ(deferred.mPendingCount, 1);
    EXPECT_EQ(deferred.mPendingLeft, 39);
    EXPECT_EQ(deferred.mPendingBottom, 5);
}

TEST_F(ProjectDisplayTest, GeneratedDisplayIsFieldMergedButNotShown)
{
    mProject->mFieldOrder = 1;
    mProject->mCurrentField = 1; // bit 0x10
    NumberRows();
    // Row 3 belongs to the edited field, so row 4 is taken in as well and becomes 3; without the
    // widening it would keep its 4.
    mProject->GenerateDisplay(0, -2, 40, 6); // rows 0 to 3, widened to row 4
    EXPECT_EQ(Rows(), (std::vector<int>{1, 1, 1, 3, 3, 5}));
    mProject->GenerateDisplay(40, 0, 5, 5);
    EXPECT_TRUE(gRefreshes.empty());
}

// Holds the flags handed to the close callback, one entry per call, so its size counts the
// closings.
std::vector<int> gClosed;

void Close(MultiDisplay*, int flags)
{
    gClosed.push_back(flags);
}

TEST_F(ProjectDisplayTest, RemovingTheLastMasterDisplayClosesTheProject)
{
    auto* other = new cMultiProject(8, 8, "other", 25.0, 1.0, 0, 0);
    // Read now, so that the last lookup does not have to go through the pointer of a closed
    // project.
    const int id = other->mID;
    MultiDisplay a = Named("a", other, 0xc0, MultiDisplay::kMaster);
    MultiDisplay b = Named("b", other, 0xc0, MultiDisplay::kMaster);
    MultiDisplay side = Named("side", other, 0);
    for (MultiDisplay* d : {&a, &b, &side}) {
        d->mClose = Close;
        MultiProject_AddDisplay(d);
    }
    gClosed.clear();
    MultiProject_SetContactDisplay(&b);
    MultiProject_SetDrawDisplay(&b);
    gHeard.clear();
    // The contact moves to the first master display that is left.
    EXPECT_EQ(MultiProject_RemoveDisplay(&side, 0), 1);
    // b is both contact and draw display. The contact passes on to a, but the draw display is just
    // cleared.
    EXPECT_EQ(MultiProject_RemoveDisplay(&b, 0), 1);
    EXPECT_EQ(gHeard, (Strings{"b 128", "a 64"}));
    EXPECT_EQ(MultiProject_ContactDisplay(), &a);
    EXPECT_EQ(MultiProject_DrawDisplay(), nullptr);
    EXPECT_EQ(other->mDisplays, &a);
    EXPECT_EQ(gClosed, (std::vector<int>{0, 0}));

    // With flag 0x2 the project stays open without a master display.
    EXPECT_EQ(MultiProject_RemoveDisplay(&a, 0x2), 1);
    EXPECT_EQ(PUFindProjectFromID(id), other);
    EXPECT_EQ(MultiProject_ContactDisplay(), nullptr);
    EXPECT_EQ(MultiProject_RemoveDisplay(&a, 0x2), 1); // no longer listed: not closed again
    EXPECT_EQ(gClosed.size(), 3u);

    // Without it, removing the last one closes the project.
    MultiProject_AddDisplay(&a);
    EXPECT_EQ(MultiProject_RemoveDisplay(&a, 0), 1);
    EXPECT_EQ(PUFindProjectFromID(id), nullptr);
    EXPECT_EQ(cMultiProject::Current(), mProject);
    EXPECT_EQ(MultiProject_RemoveDisplay(nullptr, 0), 0);
}

TEST_F(ProjectDisplayTest, DisplaysFollowTheProjectTheyAreMovedTo)
{
    cMultiProject other(20, 4, "other", 25.0, 1.0, 0, 0);
    // Bit 0x2 makes a display move along with a project change. Both displays carry 0x20, the
    // resize bit, to show that it has no effect in the first step.
    MultiDisplay follows = Named("follows", mProject, 0x2 | 0x20);
    MultiDisplay stays = Named("stays", mProject, 0x20);
    follows.mRefresh = stays.mRefresh = Refresh;
    MultiProject_AddDisplay(&stays);
    MultiProject_AddDisplay(&follows);
    gHeard.clear();
    gRefreshes.clear();
    MultiProject_MultiDisplayChangeEx(mProject, &other, 0);
    EXPECT_EQ(other.mDisplays, &follows);
    EXPECT_EQ(follows.mProject, &other);
    EXPECT_EQ(follows.mNext, nullptr);
    EXPECT_EQ(mProject->mDisplays, &stays);
    EXPECT_EQ(gHeard, (Strings{"follows 2"}));
    EXPECT_EQ(gRefreshes, (Strings{"0,0,20,4"}));

    // A resize moves every display (the fixture's too) and tells those with 0x20.
    gHeard.clear();
    gRefreshes.clear();
    // The follows display is already listed on the other project, so it is neither told nor
    // redrawn. The two refreshes belong to stays and the fixture's display.
    MultiProject_MultiDisplayChangeEx(mProject, &other, 1);
    EXPECT_EQ(mProject->mDisplays, nullptr);
    EXPECT_EQ(gHeard, (Strings{"stays 32"}));
    EXPECT_EQ(gRefreshes, (Strings{"0,0,20,4", "0,0,20,4"}));
    EXPECT_EQ(other.mDisplays, &mDisplay); // moved last, so at the head
    EXPECT_EQ(mDisplay.mNext, &stays);
    EXPECT_EQ(stays.mNext, &follows);
    // The other project was made before the two local displays and is destroyed after them, so its
    // list is emptied while the displays in it still exist.
    other.mDisplays = nullptr;
    mProject->mDisplays = nullptr;
}

TEST_F(ProjectDisplayTest, ChangingTheEditedFieldSetsThePreserveBits)
{
    MultiDisplay told = Named("told", mProject, 0x80000);
    MultiProject_AddDisplay(&told);
    struct Case {
        int order, field, bits;
    };
    // With both nonzero, equal order and field give 0x10 and different ones 0x20; a zero in either
    // gives no bit.
    const Case cases[] = {{1, 1, 0x10}, {1, 2, 0x20}, {2, 1, 0x20}, {2, 2, 0x10}, {2, 0, 0}, {0, 1, 0}};
    // These low bits must survive while the field bits are replaced: the first case gives 0x13,
    // the second 0x23 and not 0x33.
    SetCurrentPreserveMode(0x3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order << " field " << c.field);
        mProject->mFieldOrder = c.order;
        // Starts from a field other than the requested one, since asking for the field already
        // edited changes nothing and tells nobody.
        mProject->mCurrentField = c.field == 1 ? 2 : 1;
        gHeard.clear();
        MultiProject_SetCurrentField(mProject, c.field);
        EXPECT_EQ(mProject->mCurrentField, c.field);
        EXPECT_EQ(GetCurrentPreserveMode(), 0x3 | c.bits);
        EXPECT_EQ(gHeard, (Strings{"told 524288"}));
    }
    // The field already edited, or one that does not exist: nothing.
    gHeard.clear();
    MultiProject_SetCurrentField(mProject, 1);
    MultiProject_SetCurrentField(mProject, 3);
    MultiProject_SetCurrentField(nullptr, 2);
    EXPECT_TRUE(gHeard.empty());
    EXPECT_EQ(mProject->mCurrentField, 1);
    SetCurrentPreserveMode(0);
}

} // namespace
