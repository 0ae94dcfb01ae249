#include "reqfixture.h"

#include "core/functor.h"
#include "requester/aievents.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/popupdir.h"
#include "requester/popuplayout.h"
#include "requester/poptool.h"
#include "requester/waitmove.h"
#include "tests/requester/queuedinput.h"

#include <cstring>
#include <string>
#include <vector>

using namespace nQueued;

namespace {

// A flat menu owned by the test: texts, ids and flags.
struct cMenu {
    std::vector<std::string> texts;
    std::vector<Pop> lines;
    cMenu(std::vector<std::string> t, std::vector<int> ids = {}, std::vector<int> flags = {}) : texts(std::move(t))
    {
        lines.resize(texts.size() + 1);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            lines[i].text = texts[i].data();
            lines[i].id = i < ids.size() ? ids[i] : int(i);
            lines[i].flags = i < flags.size() ? flags[i] : 0;
        }
    }
    Pop* Get() { return lines.data(); }
};

std::vector<std::string> Texts(Pop const* pop)
{
    std::vector<std::string> out;
    for (int i = 0; pop && pop[i].text; ++i)
        out.emplace_back(pop[i].text);
    return out;
}

// The front-most requester while a popup runs: the menu.
int sgMenuLeft = 0, sgMenuTop = 0, sgMenuWidth = 0;
void NoteMenu()
{
    if (HImage.lastReq && HImage.lastReq->priority == -10) {
        sgMenuLeft = HImage.lastReq->left;
        sgMenuTop = HImage.lastReq->top;
        sgMenuWidth = HImage.lastReq->width;
    }
}

// The screen point in the middle of line row of a menu at (left, top).
void LinePoint(int left, int top, int row, int* x, int* y)
{
    *x = left + 20;
    *y = top + 16 * row + 12;
}

} // namespace

TEST(PopupTree, SlashedLinesBecomeSubMenus)
{
    cMenu flat({"A/x", "A/y", "B", "a/b"}, {1, 2, 3, 4}, {0, 0, 0, kPopNotPath});
    Pop* tree = FaitPopupDir(flat.Get(), nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Texts(tree), (std::vector<std::string>{"A", "B", "a/b"}));
    EXPECT_EQ(tree[0].id, kPopSubMenuId);
    EXPECT_EQ(Texts(tree[0].sub), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(tree[0].sub[1].id, 2);
    EXPECT_EQ(tree[1].sub, nullptr);
    EXPECT_EQ(tree[2].id, 4);
    FreePopDir(tree);
    // No line with the prefix: nothing.
    EXPECT_EQ(FaitPopupDir(flat.Get(), "Z/"), nullptr);
    FreePopDir(nullptr);

    // Names far longer than any fixed buffer.
    std::string const deep(5000, 'd');
    cMenu longer({deep + "/" + deep + "/leaf"});
    tree = FaitPopupDir(longer.Get(), "");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree[0].text, deep);
    ASSERT_NE(tree[0].sub, nullptr);
    ASSERT_NE(tree[0].sub[0].sub, nullptr);
    EXPECT_STREQ(tree[0].sub[0].sub[0].text, "leaf");
    FreePopDir(tree);
}

TEST(PopupTree, TheBuilderKeepsPathsAndRebuildsAfterAChange)
{
    PopTool pop;
    EXPECT_EQ(pop.GetPop(), nullptr);
    pop.PushPath("File");
    pop.AddLine("Open", 1, 0, "OpenProject");
    pop.AddLine("Save", 2, 0, nullptr);
    pop.PopPath();
    pop.AddLine("Quit", 3, kPopRed, nullptr);
    EXPECT_EQ(Texts(pop.GetList()), (std::vector<std::string>{"File/Open", "File/Save", "Quit"}));
    EXPECT_EQ(pop.GetList()[2].colour, nPixel::Make(255, 255, 0, 0));
    Pop* tree = pop.GetPop();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Texts(tree), (std::vector<std::string>{"File", "Quit"}));
    EXPECT_EQ(tree[0].id, kPopSubMenuId);
    EXPECT_EQ(Texts(tree[0].sub), (std::vector<std::string>{"Open", "Save"}));
    EXPECT_STREQ(tree[0].sub[0].action, "OpenProject");
    EXPECT_EQ(pop.GetPop(), tree);

    // A line added later: a new tree that holds it.
    pop.AddLine("About", 4, 0, nullptr);
    EXPECT_EQ(Texts(pop.GetPop()), (std::vector<std::string>{"File", "Quit", "About"}));

    // Entering the same path again needs a sort; separators go first.
    pop.PushPath("File");
    pop.AddSeparator();
    pop.AddLine("Close", 5, 0, nullptr);
    pop.PopPath();
    pop.Sort();
    EXPECT_EQ(Texts(pop.GetList()),
              (std::vector<std::string>{"About", "File/", "File/Close", "File/Open", "File/Save", "Quit"}));
    tree = pop.GetPop();
    EXPECT_EQ(Texts(tree), (std::vector<std::string>{"About", "File", "Quit"}));
    EXPECT_EQ(tree[1].sub[0].id, kPopSeparatorId);

    // Copying a menu reproduces its tree; an offset moves every id but the
    // separators' and the sub-menu lines'.
    PopTool copy;
    copy.AddPopList(tree, 100);
    Pop* again = copy.GetPop();
    EXPECT_EQ(Texts(again), Texts(tree));
    EXPECT_EQ(Texts(again[1].sub), Texts(tree[1].sub));
    EXPECT_EQ(again[0].id, 104);
    EXPECT_EQ(again[1].id, kPopSubMenuId);
    EXPECT_EQ(again[1].sub[0].id, kPopSeparatorId);
    EXPECT_EQ(again[1].sub[1].id, 105);

    // A path as long as one likes.
    PopTool deep;
    std::string const name(5000, 'p');
    deep.PushPath(name.c_str());
    deep.PushPath(name.c_str());
    deep.AddLine("x", 1, 0, nullptr);
    EXPECT_EQ(std::strlen(deep.GetList()[0].text), 2 * 5001 + 1);
    ASSERT_NE(deep.GetPop(), nullptr);
    EXPECT_STREQ(deep.GetPop()[0].sub[0].sub[0].text, "x");
}

TEST(PopupTree, ALineThatKeepsItsSlashesStaysUnderItsPath)
{
    PopTool pop;
    pop.PushPath("Stored");
    pop.AddLine("Ink/Paint", 1, kPopNotPath, nullptr);
    pop.AddLine("Plain", 2, kPopNotPath, nullptr);
    pop.PopPath();
    pop.AddLine("Top/Level", 3, kPopNotPath, nullptr);
    Pop* tree = pop.GetPop();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Texts(tree), (std::vector<std::string>{"Stored", "Top/Level"}));
    ASSERT_NE(tree[0].sub, nullptr);
    EXPECT_EQ(Texts(tree[0].sub), (std::vector<std::string>{"Ink/Paint", "Plain"}));
    EXPECT_EQ(tree[0].sub[0].id, 1);
    EXPECT_EQ(tree[0].sub[0].sub, nullptr);
}

TEST(PopupTree, LeavingAPath)
{
    struct Case {
        std::vector<char const*> pushed;
        char const* left;
    };
    const Case cases[] = {
        {{}, ""}, {{"a"}, ""}, {{"tools", "brushes"}, "tools/"}, {{"a", ""}, "a/"}, {{"x", "y", "z"}, "x/y/"},
    };
    for (Case const& c : cases) {
        PopTool pop;
        for (char const* name : c.pushed)
            pop.PushPath(name);
        pop.PopPath();
        EXPECT_EQ(pop.Path(), c.left);
    }
}

TEST(PopupLayoutTest, ColumnsWhenTheLinesDoNotFit)
{
    std::vector<std::string> many(100, "line");
    cMenu menu(many);
    cPopLayout lay = PopUpLayout(menu.Get(), kPopAtPointer, 0, 0, 0, 600);
    EXPECT_EQ(lay.rows, 37);
    EXPECT_EQ(lay.columns, 3);
    EXPECT_EQ(lay.height, 37 * 16 + 8);
    EXPECT_EQ(lay.width, 3 * lay.columnWidth);
    // Below a title near the bottom: fewer rows.
    lay = PopUpLayout(menu.Get(), kPopBelow, 500, 20, 0, 600);
    EXPECT_EQ(lay.rows, (600 - 520 - 4) / 16);
    // An empty menu: a strip 16 wide and 8 high.
    cMenu empty({});
    lay = PopUpLayout(empty.Get(), kPopAtPointer, 0, 0, 0, 600);
    EXPECT_EQ(lay.width, 16);
    EXPECT_EQ(lay.height, 8);
    // A sub-menu line is wider by its arrow.
    cMenu one({"abc"});
    int const plain = PopUpLayout(one.Get(), kPopAtPointer, 0, 0, 0, 600).columnWidth;
    Pop sub[1] = {};
    one.lines[0].sub = sub;
    EXPECT_EQ(PopUpLayout(one.Get(), kPopAtPointer, 0, 0, 0, 600).columnWidth, plain + 10);
}

class PopupTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        AIRegisterPostEvent(cFunctor0(&NoteMenu));
        sgMenuLeft = sgMenuTop = sgMenuWidth = 0;
    }
    void TearDown() override
    {
        AIUnregisterPostEvent(cFunctor0(&NoteMenu));
        ReqTest::TearDown();
    }
    // Puts the pointer at (x, y) now.
    void PointerAt(int x, int y)
    {
        Move(x, y);
        Pump();
        WaitMove(0);
    }
};

TEST_F(PopupTest, AReleaseOverALineChoosesIt)
{
    cMenu menu({"zero", "one", "", "three", "four"}, {0, 1, kPopSeparatorId, 3, 4}, {0, 0, 0, kPopDisabled, 0});
    struct Case {
        int row;
        int id; // of the line returned, -100 for none
    };
    // A separator and a disabled line are returned too; AIOpenPopup refuses
    // the disabled one.
    for (Case c : {Case{1, 1}, Case{2, kPopSeparatorId}, Case{3, 3}, Case{4, 4}}) {
        PointerAt(300, 300);
        // The line 0 opens under the pointer: the menu's top is 300 - 10.
        int x, y;
        LinePoint(299, 290, c.row, &x, &y);
        Release(x, y);
        Pop* chosen = PopUp(menu.Get(), 0);
        ASSERT_NE(chosen, nullptr) << c.row;
        EXPECT_EQ(chosen->id, c.id);
        EXPECT_EQ(sgMenuLeft, 299);
        EXPECT_EQ(sgMenuTop, 290);
        EXPECT_TRUE(GetKeyboardString().IsEmpty()); // the posted Escape is dropped in mode 0
    }
    PointerAt(300, 300);
    int x, y;
    LinePoint(299, 290, 3, &x, &y);
    Release(x, y);
    EXPECT_EQ(AIOpenPopupEx(menu.Get(), 0, 0), -1);
    // Nothing queued: no choice.
    EXPECT_EQ(PopUp(menu.Get(), 0), nullptr);
    // Escape: no choice.
    Key(0x35, 27);
    EXPECT_EQ(PopUp(menu.Get(), 0), nullptr);
    // A release outside: no choice.
    Release(900, 700);
    EXPECT_EQ(PopUp(menu.Get(), 0), nullptr);
}

TEST_F(PopupTest, AClickOpensItUntilAClickChoosesOrAClickOutsideOrEscapeClosesIt)
{
    cMenu menu({"zero", "one", "two", "three"});
    int x, y;
    LinePoint(299, 290, 2, &x, &y);
    // Opened by a press at (300, 300) whose release follows at once.
    auto openByClick = [this] {
        PointerAt(300, 300);
        Press(300, 300);
        Pump();
        WaitMove(0);
        ASSERT_EQ(BoutonG, 1);
        Release(300, 300);
    };
    // A second click on a line chooses it; its release is the menu's too.
    openByClick();
    Move(x, y);
    Click(x, y);
    Pop* chosen = PopUp(menu.Get(), 0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id, 2);
    EXPECT_EQ(BoutonG, 0);
    EXPECT_EQ(IntuiMessageCount(), 0);
    // A click outside closes it, and so does Escape.
    openByClick();
    Click(900, 700);
    EXPECT_EQ(PopUp(menu.Get(), 0), nullptr);
    EXPECT_EQ(BoutonG, 0);
    EXPECT_EQ(IntuiMessageCount(), 0);
    openByClick();
    Move(x, y);
    Key(0x35, 27);
    EXPECT_EQ(PopUp(menu.Get(), 0), nullptr);
    // Held, dragged to a line and released there, it chooses as before.
    PointerAt(300, 300);
    Press(300, 300);
    Pump();
    WaitMove(0);
    Move(x, y);
    Release(x, y);
    chosen = PopUp(menu.Get(), 0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id, 2);
}

TEST_F(PopupTest, BelowATitleAClickLeavesItOpenAndAChoicePostsEscape)
{
    cMenu menu({"zero", "one"});
    PointerAt(100, 50);
    // The release of the click that opened it: ignored.
    Release(100, 50);
    int x, y;
    LinePoint(90, 60, 1, &x, &y);
    Release(x, y);
    Pop* chosen = PopUpEx(menu.Get(), -1, kPopBelow, 90, 40, 60, 20);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id, 1);
    EXPECT_EQ(sgMenuLeft, 90);
    EXPECT_EQ(sgMenuTop, 60);
    cWString keys = GetKeyboardString();
    EXPECT_EQ(keys.Length(), 1);
    EXPECT_EQ(keys[0], L'\x1b');
    // Pressing outside closes it with an Escape for the loops around it.
    PointerAt(100, 50);
    Press(600, 500);
    Release(600, 500);
    EXPECT_EQ(PopUpEx(menu.Get(), -1, kPopBelow, 90, 40, 60, 20), nullptr);
    keys = GetKeyboardString();
    EXPECT_GE(keys.Search(0, keys.Length(), L'\x1b'), 0);
}

TEST_F(PopupTest, BelowATitleTheFirstClickOnTheTitleKeepsAMenuOpenedWithoutAPress)
{
    cMenu menu({"zero", "one"});
    int x, y;
    LinePoint(90, 60, 1, &x, &y);
    // Opened as the pointer passed over its title (no button held): a click
    // on the title keeps it open, a click on a line then chooses.
    PointerAt(100, 50);
    Click(102, 52);
    Click(x, y);
    Pop* chosen = PopUpEx(menu.Get(), -1, kPopBelow, 90, 40, 60, 20);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id, 1);
    EXPECT_EQ(BoutonG, 0);
    GetKeyboardString();
    // Opened by a press on the title (held): its click closes it.
    PointerAt(100, 50);
    Press(100, 50);
    Pump();
    WaitMove(0);
    ASSERT_EQ(BoutonG, 1);
    Release(100, 50);
    Click(102, 52);
    Click(x, y);
    EXPECT_EQ(PopUpEx(menu.Get(), -1, kPopBelow, 90, 40, 60, 20), nullptr);
}

TEST_F(PopupTest, SubMenusOpenBesideTheirLineAndFlipWhenThereIsNoRoom)
{
    PopTool pop;
    pop.AddLine("Plain", 1, 0, nullptr);
    pop.PushPath("More");
    pop.AddLine("Inner", 2, 0, nullptr);
    pop.PopPath();
    Pop* tree = pop.GetPop();
    // Releasing on the sub-menu line itself: PopUp counts it as no choice.
    PointerAt(300, 300);
    int x, y;
    LinePoint(299, 290, 1, &x, &y);
    Release(x, y);
    EXPECT_EQ(PopUp(tree, 0), nullptr);

    // Opened by a press held on its way to the sub-menu line: the sub-menu
    // opens right of the menu, its first line beside the line; releasing on
    // it chooses it.
    PointerAt(300, 300);
    Press(300, 300);
    Pump();
    WaitMove(0);
    ASSERT_EQ(BoutonG, 1);
    Move(x, y);
    Message(kMsgKey, kKeyReleased, x, y); // one pass of the loop here
    int const subLeft = 299 + PopUpLayout(tree, kPopAtPointer, 0, 0, 0, 768).width;
    int sx, sy;
    LinePoint(subLeft, 290 + 16, 0, &sx, &sy);
    Move(sx, sy);
    Release(sx, sy);
    Pop* chosen = PopUp(tree, 0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id, 2);

    // Below a title, a click on the sub-menu's line opens the sub-menu and
    // keeps both open, also when its press came with the move there and only
    // its release is seen; a click on the sub-menu's line then chooses it.
    PointerAt(100, 50);
    Release(100, 50);
    LinePoint(90, 60, 1, &x, &y);
    Move(x, y);
    Release(x, y);
    LinePoint(90 + PopUpLayout(tree, kPopBelow, 40, 20, 0, 768).width, 60 + 16, 0, &sx, &sy);
    Click(sx, sy);
    chosen = PopUpEx(tree, -1, kPopBelow, 90, 40, 60, 20);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id, 2);
    EXPECT_EQ(BoutonG, 0);
    GetKeyboardString();

    // Near the right edge a sub-menu opens to the left.
    PointerAt(1000, 300);
    Pop* none = PopUpEx(tree[1].sub, 0, kPopRight, 1000, 300, 20, 20);
    EXPECT_EQ(none, nullptr);
    EXPECT_LT(sgMenuLeft, 1000);
}
