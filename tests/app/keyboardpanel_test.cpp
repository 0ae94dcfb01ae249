// The keyboard panel: selecting keys and actions, Assign and Unassign, keys
// typed into it, OK and Cancel, and the name of a saved shortcut file.
#include "app/keyboardpanel.h"
#include "app/keymap.h"
#include "app/keynames.h"
#include "app/keytable.h"
#include "core/warn.h"
#include "core/mbstring.h"
#include "platform/pointerstate.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/gerelockwindow.h"
#include "requester/reqlist.h"

#include "failingalloc.h"
#include "inputfixture.h"
#include "shippedtexts.h"
#include "tests/requester/queuedinput.h"
#include "tests/support/heard.h"

#include <strings.h>

#include <string>
#include <vector>

namespace {

using namespace nKeyboardPanel;

class KeyPanel : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        ClearKeyMap(KeyFonc());
        ApplyDefaultKeyMap(KeyFonc());
        PosKeySlider = PosFoncSlider = 0;
    }
    void TearDown() override
    {
        EndKeyPanel();
        ClearKeyMap(KeyFonc());
        FreeFoncName();
        InputTest::TearDown();
    }
    static std::string Bound(char const* key) { return FindKeyFonc(KeyFonc(), key)->actions; }
    static int Row(char const* action)
    {
        for (int i = 0; i < NumFonc; ++i)
            if (strcasecmp(FoncName[i].name, action) == 0)
                return i;
        return -1;
    }
    // A press on a list at a row of its first visible page.
    static void PressRow(HReq* req, int id, int row)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.y = row * 15 + 8;
        m.buttons = 1;
        AISendMessage(req, kAIMsgGadgetDown, &m);
    }
    static void Act(HReq* req, int id)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.buttons = 1;
        AISendMessage(req, kAIMsgGadgetUp, &m);
    }
    static void Type(HReq* req, int code, wchar_t const* text, int qualifiers = 0)
    {
        AIKeyMsg m{text, qualifiers, code};
        AISendMessage(req, kAIMsgKey, &m);
    }
    ShippedTexts mTexts;
};

TEST_F(KeyPanel, AssignWithReturnAppliesWithEscapeDrops)
{
    HReq* req = OpenKeyPanel();
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(NumKey, kKeyCount);
    EXPECT_EQ(GAssign, 1);

    // Typing a key selects it and scrolls to it.
    Type(req, 12, L"q", 8); // cmd q
    ASSERT_GE(KeySelected, 0);
    EXPECT_STREQ(Keylist[std::size_t(KeySelected)].key, "Cmd Q");
    EXPECT_LE(PosKeySlider, KeySelected);
    EXPECT_GT(PosKeySlider + 38, KeySelected);

    PosFoncSlider = Row("ZoomIn");
    int const first = PosFoncSlider = std::min(PosFoncSlider, NumFonc - 38);
    PressRow(req, 21, Row("ZoomIn") - first);
    ASSERT_EQ(FoncSelected, Row("ZoomIn"));
    EXPECT_EQ(GAssign, 0);
    Act(req, 52);
    EXPECT_EQ(Keylist[std::size_t(KeySelected)].actions, "ZoomIn");
    EXPECT_EQ(cMBString(AIGetTextButton(req, 54)).Chars(), std::string("Super Q - Display: Zoom In"));

    // With ctrl held the action is added to the key's list.
    ctrl = 1;
    Act(req, 52);
    ctrl = 0;
    EXPECT_EQ(Keylist[std::size_t(KeySelected)].actions, "ZoomIn, ZoomIn");
    EXPECT_EQ(Bound("Cmd Q"), "Quit"); // the key map waits for OK

    Type(req, 36, L"\r");
    EXPECT_FALSE(IsValidReq(req));
    EndKeyPanel();
    EXPECT_EQ(Bound("Cmd Q"), "ZoomIn, ZoomIn");

    // Escape drops the changes.
    req = OpenKeyPanel();
    ASSERT_NE(req, nullptr);
    Type(req, 12, L"q", 8);
    EXPECT_EQ(GUnAssign, 0);
    Act(req, 53);
    EXPECT_EQ(Keylist[std::size_t(KeySelected)].actions, "");
    EXPECT_EQ(GUnAssign, 1);
    Type(req, 53, L"\x1b");
    EndKeyPanel();
    EXPECT_EQ(Bound("Cmd Q"), "ZoomIn, ZoomIn");
}

TEST_F(KeyPanel, ListsScrollAndSelectWithinTheirRows)
{
    HReq* req = OpenKeyPanel();
    ASSERT_NE(req, nullptr);
    // 294 keys, 38 rows shown: the first row goes up to 256.
    for (int i = 0; i < 300; ++i) {
        AIGadgetMsg down{};
        down.id = 13;
        AISendMessage(req, kAIMsgGadgetDown, &down);
    }
    EXPECT_EQ(PosKeySlider, kKeyCount - 38);
    AISliderMsg slider{10, 0, -20, 0, 0};
    AISendMessage(req, kAIMsgSliderMove, &slider);
    EXPECT_EQ(PosKeySlider, 0);
    PressRow(req, 11, 2);
    EXPECT_EQ(KeySelected, 2);
    EXPECT_EQ(cMBString(AIGetTextButton(req, 54)).Chars(), std::string("c - Shapes: Ellipse"));
    // Below the last row of the action list nothing is selected.
    AISliderMsg end{20, 0, 1000, 0, 0};
    AISendMessage(req, kAIMsgSliderRelease, &end);
    EXPECT_EQ(PosFoncSlider, NumFonc - 38);
    AIGadgetMsg far{};
    far.id = 21;
    far.y = 10000;
    AISendMessage(req, kAIMsgGadgetDown, &far);
    EXPECT_EQ(FoncSelected, -1);
    // A key release selects nothing.
    Type(req, 12 | kKeyReleaseFlag, L"", 0);
    EXPECT_EQ(KeySelected, 2);
}

// The wheel over a list scrolls that list, three rows a step, and selects
// nothing in either list: it is no key, and the key chosen stays chosen.
TEST_F(KeyPanel, TheWheelOverAListScrollsItAndSelectsNothing)
{
    HReq* req = OpenKeyPanel();
    ASSERT_NE(req, nullptr);
    Type(req, 40, L"k", 0);
    int const k = KeySelected;
    ASSERT_GE(k, 0);
    ASSERT_EQ(std::string(Keylist[std::size_t(k)].key), "k");
    int x = 0, y = 0;
    nQueued::Centre(req, 21, &x, &y);
    nQueued::Move(x, y);
    for (int dy : {-1, -1, -1, 1})
        nQueued::Wheel(dy);
    nQueued::Centre(req, 11, &x, &y);
    nQueued::Move(x, y);
    nQueued::Wheel(-1);
    GereLockWindow(req);
    EXPECT_EQ(KeySelected, k) << "the wheel chose another key";
    EXPECT_EQ(FoncSelected, -1);
    EXPECT_EQ(PosFoncSlider, 6);
    EXPECT_EQ(PosKeySlider, 3);
}

TEST_F(KeyPanel, NobodyAnsweringCancels)
{
    // Headless, the modal loop ends once the queued input is used: the panel
    // closes cancelled and the key map is as it was.
    nQueued::Key(12, L'q', 8);
    ShowKeyList();
    EXPECT_EQ(AbortKey, 1);
    EXPECT_EQ(Bound("Cmd Q"), "Quit");
    EXPECT_EQ(sgReqList.Count(), 0);
}

TEST_F(KeyPanel, ListsThatCannotBeMadeCloseThePanelWithoutApplying)
{
    if (!CanFailAllocations())
        GTEST_SKIP() << "allocations cannot be made to fail in this build";
    cHeard heard;
    std::vector<std::string> const warning{GetLocalString(19908)};

    // A change made in the panel, then the lists cannot be drawn again.
    HReq* req = OpenKeyPanel();
    ASSERT_NE(req, nullptr);
    Type(req, 12, L"q", 8); // cmd q
    ASSERT_GE(KeySelected, 0);
    Act(req, 53); // Unassign
    EXPECT_EQ(Keylist[std::size_t(KeySelected)].actions, "");
    EXPECT_TRUE(heard.Said().empty());
    {
        cFailAllocations fail(sizeof(RGBABlock));
        Type(req, 12, L"w", 8); // selecting another key draws the lists
        EXPECT_GE(fail.Failed(), 1);
    }
    EXPECT_EQ(heard.Said(), warning);
    EXPECT_FALSE(IsValidReq(req));
    EXPECT_EQ(AbortKey, 1);
    EndKeyPanel();
    EXPECT_EQ(Bound("Cmd Q"), "Quit");

    EXPECT_EQ(sgReqList.Count(), 0);
}

TEST(KeyPanelFile, SavedNamesEndWithCfg)
{
    struct Case {
        wchar_t const* chosen;
        wchar_t const* saved;
    } const cases[] = {
        {L"/home/u/keys", L"/home/u/keys.cfg"},
        {L"/home/u/keys.cfg", L"/home/u/keys.cfg"},
        {L"/home/u/KEYS.CFG", L"/home/u/KEYS.CFG"},
        {L"/home/u/keys.txt", L"/home/u/keys.cfg"},
        {L"/home/u.v/keys", L"/home/u.v/keys.cfg"},
        {L"/home/u/.keys", L"/home/u/.keys.cfg"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(ShortcutFileName(c.chosen), cWString(c.saved)) << cMBString(cWString(c.chosen)).Chars();
}

} // namespace
