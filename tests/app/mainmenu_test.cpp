// The menu bar: menus built from the program's state at the moment they open,
// the lines that run without the keyboard table, and the project's name and
// the window title.
#include "app/filehisto.h"
#include "app/mainmenu.h"
#include "app/startmenu.h"
#include "core/localstring.h"
#include "core/printf.h"
#include "layerpanel/lppanel.h"
#include "layerpanel/lpstate.h"
#include "platform/textdrawing.h"
#include "project/framelimit.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectchange.h"
#include "project/projectname.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/helpbubble.h"
#include "requester/keyboardstring.h"
#include "requester/menubargadget.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "tests/requester/headlessscreen.h"

#include "configfixture.h"
#include "panelinput.h"
#include "tests/tools/toolstate.h"

#include <cstring>
#include <string>
#include <vector>

using namespace nPanelInput;

namespace {

struct MenuLine {
    std::string text;
    int id;
    int flags;
};

// The lines of a title's menu as they are now, sub-menus flattened.
std::vector<MenuLine> Menu(int title)
{
    PopTool pop;
    FillMenu(title, pop);
    std::vector<MenuLine> lines;
    for (Pop const* p = pop.GetList(); p && p->text; ++p)
        lines.push_back({p->text, p->id, p->flags});
    return lines;
}

MenuLine const* Find(std::vector<MenuLine> const& lines, int id)
{
    for (MenuLine const& l : lines)
        if (l.id == id)
            return &l;
    return nullptr;
}

// The ids between two lines, separators as -2.
std::vector<int> Between(std::vector<MenuLine> const& lines, int first, int last)
{
    std::vector<int> ids;
    bool in = false;
    for (MenuLine const& l : lines) {
        if (l.id == last)
            break;
        if (in)
            ids.push_back(l.id);
        in = in || l.id == first;
    }
    return ids;
}

class MainMenu : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        OpenHeadlessScreen();
        TextDrawingConfig("DejaVu Sans", 11.0);
        ASSERT_EQ(MultiProject_Init(), 1);
        FileHistoClear();
        // A menu driven without its bar leaves the Escape that ends the bar's loop.
        GetKeyboardString();
        Install();
    }
    void TearDown() override
    {
        Remove();
        // Nor is the Escape of a menu driven without its bar left to the next test.
        GetKeyboardString();
        FileHistoClear();
        CloseMultiMainMenu();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        // The shared drawing context names the project just deleted.
        ForgetToolState();
        CloseHeadlessScreen();
        ConfigTreeTest::TearDown();
    }
    ScopedTable mTexts{ProgramTexts()};
};

TEST_F(MainMenu, FileMenuListsTenHistoryEntries)
{
    // No history: no history lines and no separator of their own.
    EXPECT_EQ(Between(Menu(kTitleFile), 51, 666), (std::vector<int>{kPopSeparatorId}));

    for (int i = 0; i < 11; ++i)
        FileHistoSet(cPrintf(L"/films/take %d.vla", i));
    std::vector<MenuLine> const lines = Menu(kTitleFile);
    std::vector<int> expected{kPopSeparatorId};
    for (int n = 0; n < 10; ++n)
        expected.push_back(kMenuHistoryFirst + n);
    expected.push_back(kPopSeparatorId);
    EXPECT_EQ(Between(lines, 51, 666), expected);
    ASSERT_NE(Find(lines, 1000), nullptr);
    EXPECT_EQ(Find(lines, 1000)->text, "take 10.vla"); // the most recent, without its folder
    EXPECT_EQ(Find(lines, 1009)->text, "take 1.vla");
    EXPECT_EQ(Find(lines, 666)->text, "Quit");

    // Files of one name in two folders are told apart by their paths.
    FileHistoClear();
    for (wchar_t const* path : {L"/films/a/f.png", L"/films/b/F.PNG", L"/films/g.png"})
        FileHistoSet(cWString(path));
    std::vector<MenuLine> const named = Menu(kTitleFile);
    EXPECT_EQ(Find(named, 1000)->text, "g.png");
    EXPECT_EQ(Find(named, 1001)->text, "/films/b/F.PNG");
    EXPECT_EQ(Find(named, 1002)->text, "/films/a/f.png");
    EXPECT_TRUE(Find(named, 1002)->flags & kPopNotPath);
}

TEST_F(MainMenu, LinesAreGreyedAndTickedByTheStateNow)
{
    // One layer: nothing to merge.
    std::vector<MenuLine> lines = Menu(kTitleLayer);
    for (int id : {31, 32})
        EXPECT_TRUE(Find(lines, id)->flags & kPopDisabled) << id;
    EXPECT_TRUE(Find(lines, 30)->flags & kPopDisabled); // no layer selection
    EXPECT_TRUE(Find(lines, 40)->flags & kPopChecked); // all layers shown
    EXPECT_FALSE(Find(lines, 41)->flags & kPopChecked);
    cMultiProject* project = cMultiProject::Current();
    ASSERT_NE(PUNewLayer(project, project->mCurrentLayer), nullptr);
    lines = Menu(kTitleLayer);
    for (int id : {31, 32})
        EXPECT_FALSE(Find(lines, id)->flags & kPopDisabled) << id;

    // Nothing to undo or redo, no spare page.
    lines = Menu(kTitleEdit);
    for (int id : {1000, 1003, 303, 304})
        EXPECT_TRUE(Find(lines, id)->flags & kPopDisabled) << id;
    EXPECT_FALSE(Find(lines, 1002)->flags & kPopDisabled);

    // The help bubble mode is ticked and chosen from the Help menu.
    int const mode = GetBulleMode();
    EXPECT_EQ(RunMenuLine(kTitleHelp, 12), 1);
    EXPECT_EQ(GetBulleMode(), 1);
    lines = Menu(kTitleHelp);
    EXPECT_TRUE(Find(lines, 12)->flags & kPopChecked);
    EXPECT_FALSE(Find(lines, 11)->flags & kPopChecked);
    ChangeBulleMode(mode);
}

TEST_F(MainMenu, WindowMenuListsProjectsAsTheirDisplayWindowsNameThem)
{
    cMultiProject* first = cMultiProject::Current();
    SetProjectName("shots/take 1");
    cMultiProject* second = MultiProject_NewEx(32, 32, "", 25.0, 1.0, 0, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(cMultiProject::Current(), second);
    std::vector<MenuLine> const lines = Menu(kTitleWindow);
    MenuLine const* a = Find(lines, kMenuProjectFirst + first->mID);
    MenuLine const* b = Find(lines, kMenuProjectFirst + second->mID);
    ASSERT_TRUE(a && b);
    // Each as its display window names it: a file's name without its folder
    // (the project's name left alone), a new one by its name.
    EXPECT_EQ(a->text, "take 1");
    EXPECT_TRUE(a->flags & kPopNotPath);
    EXPECT_STREQ(first->mName, "shots/take 1");
    EXPECT_EQ(b->text, second->mName);
    EXPECT_FALSE(a->flags & kPopChecked);
    EXPECT_TRUE(b->flags & kPopChecked);
    // Project lines never share ids with the panel lines before them.
    for (MenuLine const& l : lines) {
        if (l.id != kPopSeparatorId && l.id != a->id && l.id != b->id) {
            EXPECT_LT(l.id, kMenuProjectFirst) << l.text;
        }
    }

    // Choosing the current project changes nothing; another one becomes current.
    EXPECT_EQ(RunMenuLine(kTitleWindow, b->id), 1);
    EXPECT_EQ(cMultiProject::Current(), second);
    EXPECT_EQ(RunMenuLine(kTitleWindow, a->id), 1);
    EXPECT_EQ(cMultiProject::Current(), first);
    // A custom panel line lets the bar go on following the pointer.
    EXPECT_EQ(RunMenuLine(kTitleWindow, kMenuCustomPanelFirst), 0);
}

TEST_F(MainMenu, TheBarIsDockedWithNineTitles)
{
    ASSERT_TRUE(OpenMultiMainMenu());
    ASSERT_NE(MenuReq, nullptr);
    HMenu* bar = ChercheBoutonReq(MenuReq, 1);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->menuBar, nullptr);
    ASSERT_EQ(bar->menuBar->titles.Count(), kTitleCount);
    EXPECT_EQ(std::string(cMBString(bar->menuBar->titles[5]).Chars()), "Effect");
    // Only titles 0 to 8 of gadget 1 open a menu; a menu left without a
    // choice answers 0, so that the bar goes on following the pointer.
    AIIndexMsg other{1, 9};
    EXPECT_EQ(AIMainFonc(MenuReq, kAIMsgMenuBar, &other), 1u);
    AIIndexMsg help{1, kTitleHelp};
    EXPECT_EQ(AIMainFonc(MenuReq, kAIMsgMenuBar, &help), 0u);
    EXPECT_EQ(CloseMultiMainMenu(), 1u);
    EXPECT_EQ(MenuReq, nullptr);
    EXPECT_EQ(CloseMultiMainMenu(), 0u);
}

TEST(ProjectName, CutAtACharacterBoundary)
{
    struct Case {
        std::string text;
        int max;
        int length;
    } const cases[] = {
        {"abc", 10, 3},
        {"abcdef", 4, 4},
        {"ab\xc3\xa9", 3, 2},          // e acute split after its first byte
        {"ab\xc3\xa9", 4, 4},
        {"ab\xe2\x82\xac" "c", 4, 2},  // the euro sign split after two bytes
        {"ab\xe2\x82\xac" "c", 5, 5},
        {"\xf0\x9f\x8e\xac" "x", 3, 0},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CutAtCharacter(c.text.c_str(), c.max), c.length) << c.text << " " << c.max;
}

TEST_F(MainMenu, ALongProjectNameIsCutToTheField)
{
    std::string name(cMultiProject::kNameSize - 2, 'a');
    name += "\xc3\xa9tude";
    SetProjectName(name.c_str());
    EXPECT_EQ(std::strlen(cMultiProject::Current()->mName), std::size_t(cMultiProject::kNameSize - 2));
    SetProjectName(std::string(10000, 'b').c_str());
    EXPECT_EQ(std::strlen(cMultiProject::Current()->mName), std::size_t(cMultiProject::kNameSize - 1));
    SetProjectName(nullptr);
    char got[cMultiProject::kNameSize];
    EXPECT_STREQ(GetProjectName(got), "");
}

// A new name (Save As) shows at once in the layer panel's header.
TEST_F(MainMenu, ARenamedProjectRenamesTheLayerPanel)
{
    LPOpenLayerPanel();
    HReq* panel = nLayerPanel::State().req;
    ASSERT_NE(panel, nullptr);
    SetProjectName("/somewhere/renamed.vlm");
    HMenu const* bar = ChercheMenu(panel->sysMenus, kSysTitle);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->label, nullptr);
    EXPECT_NE(std::string(bar->label).find(" : renamed.vlm ["), std::string::npos) << bar->label;
    AICloseReq(panel);
}

TEST_F(MainMenu, StartFrameDialog)
{
    cMultiProject* project = cMultiProject::Current();
    EXPECT_TRUE(project->mFrameRate.Set(25.0));
    EXPECT_TRUE(project->SetFirstFrame(1));
    OnOpen([](HReq* p) {
        Enter(p, kChangeFrameField, "3000000");
        Return();
    });
    EXPECT_EQ(ChangeStartingFrames(), 1);
    // A day at 25 fps would pass the frame numbers a project file holds.
    EXPECT_EQ(project->FirstFrame(), nLimits::kFrameNumber);
    OnOpen([](HReq* p) {
        Enter(p, kChangeFrameField, "12");
        Escape();
    });
    EXPECT_EQ(ChangeStartingFrames(), -1);
    EXPECT_EQ(project->FirstFrame(), nLimits::kFrameNumber);
    // Without input: cancelled.
    EXPECT_EQ(ChangeStartingFrames(), -1);
    EXPECT_EQ(sgReqList.Count(), 0);
}

} // namespace
