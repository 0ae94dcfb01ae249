// The effect stack panel: its gadgets, its preferences, the filter lines'
// identifiers and heights, editing and reordering the stack, the add-filter
// menu and simple mode.
#include "core/limits.h"
#include "panelfixture.h"

#include "filterstack/filterstackhooks.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/meta/previewsettings.h"
#include "filterstack/stackread.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "requester/poptool.h"
#include "requester/popup.h"
#include "requester/aitextbutton.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "tests/core/shippedtexts.h"
#include "tests/support/heard.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace nPanelTest;

namespace {

TEST_F(PanelTest, GadgetsFollowTheStoredSizeAndResizingKeepsTheMinimum)
{
    gPrefs = {{"WIN_W", "400"}, {"WIN_H", "300"}, {"Display", "on"}};
    LoadStackPrefs();
    HReq* req = panel->Requester();
    ASSERT_NE(req, nullptr);
    struct cCase {
        int id;
        int x, y, w, h; // -1: not checked
    };
    cCase const cases[] = {
        {cStackGUI::kAdd, 5, 5, 152, -1},   {cStackGUI::kOptions, 159, 5, 152, -1},
        {cStackGUI::kSlider, 377, 22, 17, 233}, {cStackGUI::kApply, 5, 280, 390, -1},
        {cStackGUI::kFrame, 5, 22, 372, 233},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.id);
        cRect const r = Gadget(req, c.id);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.w, c.w);
        if (c.h >= 0) {
            EXPECT_EQ(r.h, c.h);
        }
    }
    AIReqResizeMsg resize{10, 10, 300, 150, 16};
    cStackGUI::AIMessage(req, kAIMsgResizing, &resize);
    EXPECT_EQ(resize.w, 400);
    EXPECT_EQ(resize.h, 200);
    // Opening twice builds nothing twice; closing keeps the size.
    OpenEffectStackPanel(false);
    EXPECT_EQ(panel->Requester(), req);
    CloseEffectStackPanel();
    EXPECT_EQ(panel->Requester(), nullptr);
    EXPECT_EQ(panel->mWidth, 400);
    EXPECT_EQ(panel->mHeight, 300);
    OpenEffectStackPanel(false);
    CloseEffectStackPanel();
    EXPECT_EQ(panel->mHeight, 300);
}

TEST_F(PanelTest, StoredSizesAndPlacesAreHeldToTheScreen)
{
    // The headless screen is 1024 x 768; the requester's frame is 1 pixel
    // wide with an 18-pixel title band, its content one line taller than
    // the stored height.
    struct cCase {
        char const *w, *h, *x, *y;
        int width, height, left, top;
    };
    cCase const cases[] = {
        {"420", "150", "30", "40", 420, 200, 30, 40},
        {"0", "-5", "30", "40", 372, 200, 30, 40},
        {"wide", "", "30", "40", 372, 400, 30, 40},
        {"400", "300", "-200", "5000", 400, 300, 1, 466},
        {"400", "300", "900", "-1", 400, 300, 623, 18},
        {"2000", "300", "5", "5", 1022, 300, 1, 18},
        {"30000", "30000", "0", "0", 1022, 748, 1, 18},
        {"2147483647", "2147483647", "2147483647", "-2147483648", 1022, 748, 1, 18},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(std::string(c.w) + " " + c.h + " " + c.x + " " + c.y);
        panel->mWidth = 372;
        panel->mHeight = 400;
        gPrefs = {{"WIN_W", c.w}, {"WIN_H", c.h}, {"WIN_X", c.x}, {"WIN_Y", c.y}, {"SimpleEffect", "7"}};
        LoadStackPrefs();
        EXPECT_EQ(panel->mWidth, c.width);
        EXPECT_EQ(panel->mHeight, c.height);
        EXPECT_EQ(panel->mX, c.left);
        EXPECT_EQ(panel->mY, c.top);
        EXPECT_TRUE(stack->SimpleMode());
        EXPECT_EQ(panel->Requester(), nullptr);
    }
    // Written back in the C notation, the open requester's place first.
    PreviewSplitX(0.25);
    Open(372, 400);
    SaveStackPrefs();
    EXPECT_EQ(panel->Requester(), nullptr);
    EXPECT_EQ(gPrefs["Display"], "ON");
    EXPECT_EQ(gPrefs["WIN_H"], "400");
    EXPECT_EQ(gPrefs["SimpleEffect"], "1");
    EXPECT_EQ(gPrefs["PreviewSplitX"], "0.250000");
    SaveStackPrefs();
    EXPECT_EQ(gPrefs["Display"], "OFF");
    PreviewSplitX(0.5);
}

TEST_F(PanelTest, StoredSplitFractionsAreHeldToTheImage)
{
    struct cCase {
        char const* text;
        double value;
    };
    cCase const cases[] = {{"0.3", 0.3}, {"7", 1.0}, {"-2.5", 0.0}, {"wide", 0.5}, {"nan", 0.5}, {"inf", 1.0}};
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.text);
        gPrefs = {{"PreviewSplitX", c.text}, {"PreviewSplitY", c.text}};
        LoadStackPrefs();
        EXPECT_DOUBLE_EQ(PreviewSplitX(), c.value);
        EXPECT_DOUBLE_EQ(PreviewSplitY(), c.value);
    }
    PreviewSplitX(0.5);
    PreviewSplitY(0.5);
}

// Every identifier from first to last lives in req, or in the list area for the line's own.
void ExpectIds(HReq* sub, int first, int last)
{
    for (int id = first; id <= last; ++id)
        EXPECT_TRUE(Exists(sub, id)) << id;
}

TEST_F(PanelTest, AnOpenLineNumbersItsGadgetsThenItsWidgets)
{
    Open();
    Add(true);
    cFilterGUI* line = panel->Line(0);
    ASSERT_NE(line, nullptr);
    cFilterGUI::cIds const& ids = line->Ids();
    EXPECT_EQ(ids.req, 1000);
    EXPECT_TRUE(Exists(panel->ListArea(), 1000));
    HReq* sub = line->SubRequester();
    // The line 1001-1010 (1008 kept for the time-wrapper curve), the real
    // 1011-1016 with its key buttons, the static integer 1017-1019.
    EXPECT_EQ(ids.curveReserved, 1008);
    EXPECT_FALSE(Exists(sub, 1008));
    ExpectIds(sub, 1001, 1007);
    ExpectIds(sub, 1009, 1019);
    EXPECT_FALSE(Exists(sub, 1020));
    EXPECT_EQ(panel->ContentHeight(), 85);
    EXPECT_EQ(Gadget(panel->ListArea(), cStackGUI::kEnd).y, 85);

    // The time wrapper switched on takes the kept identifier; nothing else moves.
    Send(sub, kAIMsgGadgetUp, ids.wrapper);
    EXPECT_EQ(ids.curve, 1008);
    EXPECT_TRUE(Exists(sub, 1008));
    EXPECT_TRUE(Exists(sub, 1019));
    RGBABlock* curve = AIGetButtonImage(sub, 1008, 0);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->width, 157);
    Send(sub, kAIMsgGadgetUp, ids.wrapper);
    EXPECT_EQ(ids.curve, -1);
    EXPECT_FALSE(Exists(sub, 1008));

    // Closed, the line is 25 high and its widgets take no identifier.
    Send(sub, kAIMsgGadgetUp, ids.disclosure);
    sub = line->SubRequester();
    EXPECT_EQ(panel->ContentHeight(), 25);
    EXPECT_EQ(ids.bottomSeparator, 1007);
    EXPECT_EQ(ids.separator, 1008);
    EXPECT_FALSE(Exists(sub, 1009));
    EXPECT_FALSE(line->Filter()->Disclosed());
}

TEST_F(PanelTest, DroppingALineMovesItsFilter)
{
    Open();
    cFilter* f[3] = {Add(false), Add(false), Add(false)};
    // Child 0 lies lowest: y 50, 25, 0.
    EXPECT_EQ(panel->Line(0)->LineY(), 50);
    EXPECT_EQ(panel->Line(2)->LineY(), 0);
    EXPECT_EQ(panel->SelectedLine(), panel->Line(2));
    cFilterGUI* top = panel->Line(2);
    panel->StartDragFilter(top, 10, 5);
    panel->DragFilter(top, 10, 45);
    panel->StopDragFilter(top, 10, 45);
    std::vector<cFilter*> const order{stack->Filter(0), stack->Filter(1), stack->Filter(2)};
    EXPECT_EQ(order, (std::vector<cFilter*>{f[0], f[2], f[1]}));
    EXPECT_EQ(panel->Line(1)->Filter(), f[2]);
    // Below the first filter it becomes filter 0; above the top line nothing moves.
    panel->StopDragFilter(panel->Line(1), 10, 70);
    EXPECT_EQ(stack->Filter(0), f[2]);
    panel->StopDragFilter(panel->Line(0), 10, 0);
    EXPECT_EQ(stack->Filter(0), f[2]);
    // Dropping a line just above itself changes nothing.
    panel->StopDragFilter(panel->Line(1), 10, 30);
    EXPECT_EQ(stack->Filter(1), f[0]);
}

TEST_F(PanelTest, TheMenuOffersRegisteredTypesAndModes)
{
    Open();
    int const test = nFreeFilterType::FreeFilterType(0), unfilled = nFreeFilterType::FreeFilterType(1);
    PopTool* pop = panel->GetEffectPopup();
    std::vector<int> ids;
    int marked = 0;
    for (Pop const* line = pop->GetList(); line && line->text; ++line) {
        ids.push_back(line->id);
        marked += line->flags & kPopChecked ? 1 : 0;
    }
    delete pop;
    // The modes, then the registered types only: the test class and the program's own.
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3),
              (std::vector<int>{cStackGUI::kSimpleModeOff, cStackGUI::kSimpleModeOn, kPopSeparatorId}));
    EXPECT_NE(std::find(ids.begin(), ids.end(), test), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 13), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), unfilled), ids.end());
    EXPECT_EQ(marked, 1);

    panel->ManageAddFilter(test);
    ASSERT_EQ(stack->FilterCount(), 1);
    EXPECT_EQ(stack->Filter(0)->ClassAUID(), nFreeFilterType::FreeClass());
    EXPECT_EQ(panel->SelectedFilter(), stack->Filter(0));
    EXPECT_TRUE(panel->Preview());
    for (int id : {unfilled, 1, 77, -1, 9999})
        panel->ManageAddFilter(id);
    EXPECT_EQ(stack->FilterCount(), 1);

    // Simple mode keeps the selected filter alone; adding then replaces it.
    panel->ManageAddFilter(test);
    panel->ManageAddFilter(test);
    cFilter* middle = stack->Filter(1);
    middle->UserName(cWString(L"middle"));
    panel->SelectFilter(panel->Line(1));
    panel->ManageAddFilter(cStackGUI::kSimpleModeOn);
    ASSERT_EQ(stack->FilterCount(), 1);
    EXPECT_EQ(stack->Filter(0), middle);
    EXPECT_EQ(panel->SelectedFilter(), middle);
    panel->ManageAddFilter(test);
    ASSERT_EQ(stack->FilterCount(), 1);
    EXPECT_EQ(stack->Filter(0)->UserName(), cWString(L"Two"));
    EXPECT_EQ(panel->SelectedFilter(), stack->Filter(0));
    panel->ManageAddFilter(cStackGUI::kSimpleModeOff);
    EXPECT_FALSE(stack->SimpleMode());
    EXPECT_EQ(stack->FilterCount(), 1);
}

TEST_F(PanelTest, TheStackTakesNoMoreFiltersThanItsReaderTakesBack)
{
    ShippedTexts texts;
    cHeard said;
    for (int i = 1; i < nLimits::kStackFilters; ++i)
        stack->AddFilter(new cTwoFilter(stack));
    Add(false);
    ASSERT_EQ(stack->FilterCount(), nLimits::kStackFilters);
    EXPECT_TRUE(said.Said().empty());
    // One more is refused, said once; duplicating is adding too.
    Add(false);
    EXPECT_EQ(stack->FilterCount(), nLimits::kStackFilters);
    ASSERT_EQ(said.Said().size(), 1u);
    EXPECT_NE(said.Said().front().find(std::to_string(nLimits::kStackFilters)), std::string::npos)
        << said.Said().front();
    panel->DuplicateFilter(panel->Line(0));
    EXPECT_EQ(stack->FilterCount(), nLimits::kStackFilters);
    EXPECT_EQ(said.Said().size(), 2u);
    // The stack itself refuses it, whoever hands it over; it stays theirs.
    cTwoFilter* extra = new cTwoFilter(stack);
    EXPECT_FALSE(stack->AddFilter(extra));
    EXPECT_FALSE(stack->InsertFilter(0, extra));
    EXPECT_EQ(stack->FilterCount(), nLimits::kStackFilters);
    delete extra;
    // What the panel holds, written, reads back whole.
    cFileConfig config;
    panel->Export(&config);
    eStackContent content;
    std::unique_ptr<cStack> read = ReadStackAside(&config, cWString(L"Stack"), cWString(), cWString(L"read"), &content);
    EXPECT_EQ(content, eStackContent::kFilters);
    EXPECT_EQ(read->FilterCount(), nLimits::kStackFilters);
}

TEST_F(PanelTest, AProjectsStoredStackThatCannotBeTakenIsSaidAndLeavesAnEmptyStack)
{
    ShippedTexts texts;
    cHeard said;
    Add(false);
    Add(false);
    cFileConfig config;
    panel->Export(&config);
    // The stack lists a filter the store does not hold.
    config.DeleteSection(config.Get(cWString(L"Stack"), cWString(L"Filter_01"), cWString()));
    panel->Import(&config);
    EXPECT_EQ(stack->FilterCount(), 0);
    ASSERT_EQ(said.Said().size(), 1u);
    EXPECT_NE(said.Said().front().find("damaged"), std::string::npos) << said.Said().front();
    // A project without a stack says nothing.
    Add(false);
    cFileConfig none;
    panel->Import(&none);
    EXPECT_EQ(stack->FilterCount(), 0);
    EXPECT_EQ(said.Said().size(), 1u);
}

TEST_F(PanelTest, DeletingAndDuplicatingKeepTheSelection)
{
    Open();
    cTwoFilter* a = Add(false);
    cTwoFilter* b = Add(false);
    Add(false);
    // The selected top line deleted: the new top line is selected.
    panel->DeleteFilter(panel->Line(2));
    EXPECT_EQ(panel->SelectedFilter(), b);
    // Deleting an unselected line leaves the selection alone.
    panel->DeleteFilter(panel->Line(0));
    EXPECT_EQ(panel->SelectedFilter(), b);
    EXPECT_EQ(stack->FilterCount(), 1);
    (void)a;

    // A copy carries the keys and sits at the source's index, selected.
    nStackTest::MoveTo(b, 4.0);
    b->amount->Value(0.25);
    b->amount->CreateKey();
    panel->DuplicateFilter(panel->Line(0));
    ASSERT_EQ(stack->FilterCount(), 2);
    auto* copy = static_cast<cTwoFilter*>(stack->Filter(0));
    EXPECT_EQ(stack->Filter(1), b);
    EXPECT_EQ(panel->SelectedFilter(), copy);
    EXPECT_EQ(copy->amount->KeyTimes(copy->amount->KeyIDs()[0]).Count(), 1);
    EXPECT_DOUBLE_EQ(copy->amount->Value(), 0.25);

    // A class without a copy duplicates nothing.
    panel->AddFilter(new cTwoFilter(stack, false), -1);
    panel->DuplicateFilter(panel->Line(2));
    EXPECT_EQ(stack->FilterCount(), 3);

    panel->DeleteAllFilters();
    EXPECT_EQ(stack->FilterCount(), 0);
    EXPECT_EQ(panel->SelectedLine(), nullptr);
    EXPECT_EQ(panel->ContentHeight(), 0);
}

// The key button shows whether the current time holds a key, and a press on
// it does what it showed when it began: a typed value that the press commits
// (and that makes a key by itself) leaves the key made, not deleted.
TEST_F(PanelTest, TheKeyButtonDoesWhatItShowedWhenThePressBegan)
{
    Open();
    cTwoFilter* f = Add(true);
    HReq* sub = panel->Line(0)->SubRequester();
    // The real's field and key button among its gadgets.
    int field = -1, key = -1;
    for (int id = 1011; id <= 1016; ++id)
        if (HMenu const* g = ChercheBoutonReq(sub, id)) {
            if (g->text && field < 0)
                field = id;
            if ((g->kind & kMenuStat) && key < 0)
                key = id;
        }
    ASSERT_GT(field, 0);
    ASSERT_GT(key, 0);
    auto shownDown = [&] { return (ChercheBoutonReq(sub, key)->kind & kMenuSelected) != 0; };
    auto keys = [&] { return f->amount->KeyTimes(f->amount->MainKeyID()).Count(); };
    // A press on the button, as the toolkit sends it; commit runs between the
    // press and the release as a typed field closed by the press does.
    auto press = [&](std::function<void()> const& commit) {
        cStackGUI::AIMessage(sub, kAIMsgButtonDown, nullptr);
        if (commit)
            commit();
        Send(sub, kAIMsgGadgetUp, key);
    };
    EXPECT_FALSE(shownDown());
    press(nullptr);
    EXPECT_EQ(keys(), 1);
    EXPECT_TRUE(shownDown());
    f->SetTime(5);
    EXPECT_FALSE(shownDown()) << "no key at 5";
    press([&] {
        AISetTextButton(sub, field, cWString(L"0.8"));
        Send(sub, kAIMsgGadgetUp, field);
    });
    EXPECT_EQ(keys(), 2) << "the key that the typed value made was deleted";
    EXPECT_TRUE(shownDown());
    f->SetTime(0);
    EXPECT_TRUE(shownDown());
    f->SetTime(3);
    EXPECT_FALSE(shownDown());
    f->SetTime(5);
    EXPECT_TRUE(shownDown());
    // Shown down, it deletes.
    press(nullptr);
    EXPECT_EQ(keys(), 1);
    EXPECT_FALSE(shownDown());
}

TEST_F(PanelTest, TheTimelineShowsTheSelectedFiltersKeysOnlyWhileThePanelIsOpen)
{
    Filter16_ChangeKeyList(nullptr, {}, {}, {}, {});
    cTwoFilter* a = Add();
    cTwoFilter* b = Add();
    panel->SelectFilter(panel->Line(0));
    EXPECT_EQ(Filter16_GetKeyList(), nullptr);
    Open();
    EXPECT_EQ(Filter16_GetKeyList(), a->Keys());
    panel->SelectFilter(panel->Line(1));
    EXPECT_EQ(Filter16_GetKeyList(), b->Keys());
    panel->DeleteAllFilters();
    EXPECT_EQ(Filter16_GetKeyList(), stack->FakeKeys());
}

TEST_F(PanelTest, ThePanelsStackGoingAwayTakesItsKeyRowsWithIt)
{
    Add();
    Open();
    ASSERT_NE(Filter16_GetKeyList(), nullptr);
    DeleteCurrentStackGUI();
    panel = nullptr;
    EXPECT_EQ(Filter16_GetKeyList(), nullptr);
    // Moving to a key no longer calls into the deleted stack.
    Filter16_KeyChangePosition(2);

    // Another owner's key list stays when a stack goes.
    KeyList* other = NewKeyList("other", nullptr);
    Filter16_ChangeKeyList(other, {}, {}, {}, {});
    delete new cStack(cWString(L"gone"));
    EXPECT_EQ(Filter16_GetKeyList(), other);
    Filter16_ChangeKeyList(nullptr, {}, {}, {}, {});
    FreeKeyList(other);
}

TEST_F(PanelTest, ClosingTurnsThePreviewOffAndTheToggleFollows)
{
    static int toggle = 0;
    cFilterStackHooks hooks;
    hooks.openEffectPanelToogle = [] { toggle = 1; };
    hooks.closeEffectPanelToogle = [] { toggle = 0; };
    SetFilterStackHooks(hooks);
    Open();
    EXPECT_EQ(toggle, 1);
    HReq* req = panel->Requester();
    Send(req, kAIMsgGadgetUp, cStackGUI::kPreview);
    EXPECT_TRUE(panel->Preview());
    EXPECT_EQ(AIGetCheckBox(req, cStackGUI::kPreview), 1);
    Send(req, kAIMsgGadgetUp, cStackGUI::kHideHandles);
    EXPECT_TRUE(HideHud());
    panel->HideHud(false);
    CloseEffectStackPanel();
    EXPECT_FALSE(panel->Preview());
    EXPECT_EQ(toggle, 0);
    SetFilterStackHooks(cFilterStackHooks());
}

TEST_F(PanelTest, TheFilterMenuRenamesWithinItsBuffer)
{
    Open();
    cTwoFilter* f = Add(false);
    cFilterGUI* line = panel->Line(0);
    PopTool* pop = line->BuildMenu();
    std::vector<int> ids;
    for (Pop const* l = pop->GetList(); l && l->text; ++l)
        if (l->id != kPopSeparatorId)
            ids.push_back(l->id);
    FreePopTool(pop);
    EXPECT_EQ(ids, (std::vector<int>{1, 5, 6, 10, 20, 30}));

    // A name longer than the request holds comes back cut to 511 characters.
    f->UserName(cWString(std::wstring(700, L'n').c_str()));
    nQueued::Key(0x24, 13);
    line->ManageMenu(cFilterGUI::kRename);
    EXPECT_EQ(f->UserName().Length(), 511);

    line->ManageMenu(cFilterGUI::kDelete);
    EXPECT_EQ(stack->FilterCount(), 0);
}

TEST_F(PanelTest, ALineDeletedWithItsCurveEditorOpenClosesItOnce)
{
    Open();
    Add(true);
    cFilterGUI* line = panel->Line(0);
    HReq* sub = line->SubRequester();
    Send(sub, kAIMsgGadgetUp, line->Ids().wrapper);
    int const open = sgReqList.Count();
    Send(sub, kAIMsgGadgetUp, line->Ids().curve);
    EXPECT_EQ(sgReqList.Count(), open + 1);
    panel->DeleteFilter(line);
    EXPECT_EQ(panel->LineCount(), 0);
    // The editor and the line's own requester are gone.
    EXPECT_EQ(sgReqList.Count(), open - 1);
}

} // namespace
