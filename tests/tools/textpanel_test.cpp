// The text tool's panel and larger text window, their preferences, and the
// recent texts.
#include "core/limits.h"
#include "tests/requester/headlessscreen.h"

#include "blend/toolcontext.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/reqpos.h"
#include "tools/custombrush/texthistory.h"
#include "tools/custombrush/textpanel.h"
#include "tools/custombrush/texttool.h"
#include "tools/toolsettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// Preferences held in memory under "section/key", for instance "BiggerText/SIZE". It lies outside
// the fixture because the hooks capture nothing and the history tests use it too.
std::map<std::string, std::string> gStore;

// Installs hooks that read and write gStore. A test that calls this has to put the default hooks
// back when it ends, as they stay set for the whole process.
void StorePrefs()
{
    cPlatformHooks h;
    h.loadPrefString = [](cWString const& s, cWString const& k, char* b, cWString const& def, int size) {
        const std::string key = std::string(cMBString(s).Chars()) + "/" + cMBString(k).Chars();
        auto it = gStore.find(key);
        const std::string v = it != gStore.end() ? it->second : std::string(cMBString(def).Chars());
        // strncpy writes no terminator when the value fills the space, so the last byte is set by
        // hand. The answer is the length after the cut; size must be at least 1.
        std::strncpy(b, v.c_str(), std::size_t(size) - 1);
        b[size - 1] = 0;
        return int(std::strlen(b));
    };
    h.savePrefString = [](cWString const& s, cWString const& k, cWString const& v) {
        gStore[std::string(cMBString(s).Chars()) + "/" + cMBString(k).Chars()] = cMBString(v).Chars();
        return 1;
    };
    SetPlatformHooks(h);
}

std::string Narrow(cWString const& t)
{
    return cMBString(t).Chars();
}

// Opens the real panel on a headless screen and plays the user by sending it messages. Tests then
// compare three things: the tool's record, the text of a field and the state of a check box.
class TextPanel : public ::testing::Test {
protected:
    Textbrush16Tool* t = nullptr;
    // This is the global drawing context, which outlives the fixture; SetUp and TearDown both
    // reset it so that no test sees the tool of another.
    ToolContext& ctx = HImage.ToolCtx;
    HReq* r = nullptr;

    // The hooks and the screen have to be there before EditTextTool opens the panel. The store is
    // emptied first, so preferences read here come out as their defaults.
    void SetUp() override
    {
        gStore.clear();
        StorePrefs();
        OpenHeadlessScreen();
        t = AsTextTool(GetTextbrush16Tool());
        ASSERT_NE(t, nullptr);
        ctx = ToolContext{};
        ctx.Tool = &t->Header;
        EditTextTool(&ctx);
        r = t->Panel;
        ASSERT_NE(r, nullptr);
    }
    // The tool goes first, while its screen still exists. The hooks are reset before
    // TextHistoClose, so the recent texts of the test are not written to gStore.
    void TearDown() override
    {
        t->Header.DeleteTool(&t->Header, 0);
        ctx = ToolContext{};
        CloseHeadlessScreen();
        SetPlatformHooks(cPlatformHooks{});
        TextHistoClose();
        // The larger window's width and position are kept outside the tool, so a test that moved
        // them would otherwise change where the next one starts.
        nTextPanel::Bigger_Width = 370;
        nTextPanel::ReqX = nTextPanel::ReqY = 150;
    }
    // Sends the message of a released gadget. For a text field, buttons tells how it was left: 1
    // as with Tab, 4 as with Return, which also switches the row on.
    void Act(int id, int buttons = 1)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.buttons = buttons;
        TextPanelMessage(r, kAIMsgGadgetUp, &m);
    }
    // Setting the field's text does not reach the tool by itself; the message sent after it makes
    // the panel read the field.
    void Type(int id, char const* text, int buttons = 1)
    {
        AISetTextButton(r, id, cWString(text, cWString::eDefault));
        Act(id, buttons);
    }
    // The step is relative: the panel adds it to the value the tool holds.
    void Slide(int id, int step)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.step = step;
        TextPanelMessage(r, kAIMsgMiniSlider, &m);
    }
    std::string Field(int id) { return Narrow(AIGetTextButton(r, id)); }
};

// The size is changed behind the panel's back. A second opening keeps the same window and does not
// refill its fields, so the old 50.0 is still shown.
TEST_F(TextPanel, OpeningTwiceKeepsOnePanel)
{
    t->Size = 33;
    EditTextTool(&ctx);
    EXPECT_EQ(t->Panel, r);
    EXPECT_EQ(nTextPanel::FontReq, r);
    EXPECT_EQ(Field(30), "50.0") << "the panel shows what it had";
}

// Each typed value is brought into its row's range, and both the field and the record get the
// result. The field may show less than the record keeps: -45.25 is shown as -45.2 but stored in
// full.
TEST_F(TextPanel, TypedValuesAreLimitedToTheirRows)
{
    struct Case {
        int id;
        char const* typed;
        int buttons;
        char const* shown;
    } cases[] = {
        {30, "2", 1, "4.0"},     {30, "5000", 1, "3072.0"}, {100, "40", 1, "16"},  {100, "0", 1, "1"},
        {90, "250", 1, "100"},   {110, "99", 1, "32"},      {130, "99", 1, "48"},  {120, "0", 1, "1"},
        {70, "-45.25", 1, "-45.2"},
    };
    for (Case const& k : cases) {
        Type(k.id, k.typed, k.buttons);
        EXPECT_EQ(Field(k.id), k.shown) << k.id << " " << k.typed;
    }
    EXPECT_EQ(t->Size, 3072.0);
    // Two rows typed into the outline field: 40 was cut to 16, then 0 was raised to 1, and the
    // later one counts.
    EXPECT_EQ(t->Outline, 1);
    EXPECT_EQ(t->Opacity, 100);
    EXPECT_EQ(t->Smooth, 32);
    EXPECT_EQ(t->Glow, 48);
    EXPECT_EQ(t->Rotate, -45.25);
    EXPECT_EQ(t->OutlineOn + t->RotateOn + t->OpacityOn, 0) << "leaving a field with Tab switches nothing on";

    // Return switches the row on; outline and border exclude each other.
    t->BorderOn = 1;
    // The border was switched on by hand just before, so this shows Return clearing the rival
    // option in the record and in its check box.
    Type(100, "12", 4);
    EXPECT_EQ(t->Outline, 12);
    EXPECT_EQ(t->OutlineOn, 1);
    EXPECT_EQ(t->BorderOn, 0);
    EXPECT_EQ(AIGetCheckBox(r, 101), 1);
    EXPECT_EQ(AIGetCheckBox(r, 121), 0);
    EXPECT_EQ(t->Stamp, 0) << "an effect takes the image path";
    Type(40, "80", 4);
    EXPECT_EQ(t->XScaleOn, 1);
    EXPECT_EQ(t->XScale, 80.0);
    Act(121); // the border box clears the outline
    EXPECT_EQ(t->BorderOn, 1);
    EXPECT_EQ(t->OutlineOn, 0);
    Act(121); // and clears it again while switching itself off
    EXPECT_EQ(t->BorderOn, 0);
    Act(91);
    EXPECT_EQ(t->OpacityOn, 1);
    EXPECT_EQ(AIGetCheckBox(r, 91), 1);
}

// A slider works on whole numbers and switches on the option it moves. Setting a value directly
// before each slide gives a known start.
TEST_F(TextPanel, SlidersStepWholeValuesWithinLimits)
{
    t->Size = 3071.6;
    Slide(31, 5);
    // 3071.6 moved by 5 would pass the limit, so it stops at 3072; the next slide stops at the
    // lower limit, 4.
    EXPECT_EQ(t->Size, 3072.0);
    Slide(31, -5000);
    EXPECT_EQ(t->Size, 4.0);
    // After a slide the field shows a whole number, where typing gave "4.0".
    EXPECT_EQ(Field(30), "4");
    t->Rotate = 10.7;
    Slide(72, 2);
    // The fraction is dropped: 10.7 and a step of 2 give 12, not 12.7.
    EXPECT_EQ(t->Rotate, 12.0);
    EXPECT_EQ(t->RotateOn, 1);
    EXPECT_EQ(AIGetCheckBox(r, 71), 1);
    t->OutlineOn = 1;
    Slide(122, 30);
    EXPECT_EQ(t->Border, 16);
    EXPECT_EQ(t->BorderOn, 1);
    EXPECT_EQ(t->OutlineOn, 0);
    Slide(112, -100);
    EXPECT_EQ(t->Smooth, 1);

    // Changing the mode swaps one row of controls for another. AIGetButtonType answers -1 for a
    // button the panel does not have, which tells which row is present.
    Act(25); // word mode: the step controls
    ASSERT_EQ(t->Letter, 0);
    EXPECT_GE(AIGetButtonType(r, 140), 0);
    EXPECT_EQ(AIGetButtonType(r, 135), -1);
    t->StepON = 0;
    t->StepVAL = 1.0;
    Slide(141, 3);
    // One slider step is worth half a unit here: 1.0 + 3 x 0.5 = 2.5. Ten steps back would give
    // -2.5, which stops at 0.
    EXPECT_EQ(t->StepVAL, 2.5);
    EXPECT_EQ(t->StepON, 1);
    Slide(141, -10);
    EXPECT_EQ(t->StepVAL, 0.0);
    t->StepON = 0;
    Type(140, "-3");
    EXPECT_EQ(t->StepVAL, 0.0);
    EXPECT_EQ(Field(140), "0.00");
    EXPECT_EQ(t->StepON, 0) << "Tab leaves the step off";
    Type(140, "12.5", 4);
    EXPECT_EQ(t->StepVAL, 12.5);
    EXPECT_EQ(t->StepON, 1);
    Act(26);
    EXPECT_EQ(t->Letter, 1);
    EXPECT_GE(AIGetButtonType(r, 135), 0);
    EXPECT_EQ(AIGetButtonType(r, 140), -1);
    EXPECT_GE(AIGetButtonType(r, 145), 0) << "the text field is rebuilt with the row";
}

// Each commit puts its text at the front of the recent texts, so the newest has index 0.
TEST_F(TextPanel, TextFieldCommitsToTheRecentTexts)
{
    Type(145, "first");
    Type(145, "second");
    EXPECT_EQ(Narrow(TextToolText(t)), "second");
    // Entry 1 is asked for first: if it exists, both entries can be dereferenced.
    ASSERT_NE(TextHistoEnum(1), nullptr);
    EXPECT_EQ(Narrow(*TextHistoEnum(0)), "second");
    EXPECT_EQ(Narrow(*TextHistoEnum(1)), "first");

    const std::string longText(3000, 'x');
    Type(145, longText.c_str());
    // A text longer than the limit is cut, not refused.
    EXPECT_EQ(TextToolText(t).Length(), nLimits::kTextChars);
}

// Follows the window through its life: opened from the panel, typed into, resized, settled, and
// closed along with the panel that owns it.
TEST_F(TextPanel, LargerTextWindow)
{
    Act(146);
    HReq* big = t->BiggerReq;
    ASSERT_NE(big, nullptr);
    Act(146);
    EXPECT_EQ(t->BiggerReq, big) << "a second press brings it to the front";

    // Committing there updates the panel and the recent texts.
    AISetTextButton(big, 145, cWString(L"typed large"));
    // The buttons stay 0 in this message; the text is committed all the same.
    AIGadgetMsg g{};
    g.id = 145;
    BiggerTextFonc(big, kAIMsgGadgetUp, &g);
    EXPECT_EQ(Narrow(TextToolText(t)), "typed large");
    EXPECT_EQ(Field(145), "typed large");
    ASSERT_NE(TextHistoEnum(0), nullptr);
    EXPECT_EQ(Narrow(*TextHistoEnum(0)), "typed large");

    // Resizing keeps the height, the top and, dragged by the left, the right edge.
    int x = 0, y = 0;
    AIGetReqPos(big, &x, &y);
    // Dragged by the left edge, a width of 100 is below the minimum. The right edge stays at x +
    // 400, so the left one moves out to make room; the y and height asked for are replaced.
    AIReqResizeMsg left{x + 300, y + 40, 100, 90, 2};
    BiggerTextFonc(big, kAIMsgResizing, &left);
    EXPECT_EQ(left.w, nTextPanel::kBiggerMinWidth);
    EXPECT_EQ(left.x + left.w, x + 300 + 100);
    EXPECT_EQ(left.y, y);
    EXPECT_EQ(left.h, nTextPanel::kBiggerHeight);
    AIReqResizeMsg right{x, y, 500, 28, 4};
    // Dragged by the right edge, a width that is large enough passes unchanged.
    BiggerTextFonc(big, kAIMsgResizing, &right);
    EXPECT_EQ(right.x, x);
    EXPECT_EQ(right.w, 500);

    AIReqRectMsg settled{x, y, 420, 28, 0, 0};
    BiggerTextFonc(big, kAIMsgTakeRect, &settled);
    // Only the settled rectangle sets the width that is kept for later, and the text field follows
    // it: 420 - 40 = 380.
    EXPECT_EQ(nTextPanel::Bigger_Width, 420);
    int fx = 0, fy = 0, fw = 0, fh = 0;
    ASSERT_EQ(AIGetButtonPos(big, 145, &fx, &fy, &fw, &fh, 0), 1);
    EXPECT_EQ(fw, 420 - 40);

    // Closing the panel closes the window with it.
    ASSERT_EQ(AICloseReq(r), 1);
    EXPECT_EQ(CurrentToolReq, nullptr);
    EXPECT_EQ(t->Panel, nullptr);
    EXPECT_EQ(t->BiggerReq, nullptr);
    EXPECT_EQ(nTextPanel::FontReq, nullptr);
}

// Stored numbers are limited when read, so a window can't come up off the screen. The extreme
// integers also check that the sums made with them do not overflow into a wrong place.
TEST_F(TextPanel, LargerWindowPreferences)
{
    struct Case {
        char const* size;
        char const* x;
        char const* y;
        int width, wx, wy;
    } cases[] = {
        // The panel and its frame (1 pixel, an 18-pixel title band) on the 1024 x 768 screen.
        {"100", "-5", "-1", 185, 1, 18},
        {"400", "2000", "5000", 400, 1024 - 400 - 1, 768 - 28 - 1},
        {"2147483647", "-2147483648", "2147483647", 1022, 1, 768 - 28 - 1},
        {"300", "20", "30", 300, 20, 30},
    };
    for (Case const& k : cases) {
        gStore["BiggerText/SIZE"] = k.size;
        gStore["BiggerText/WIN_X"] = k.x;
        gStore["BiggerText/WIN_Y"] = k.y;
        LoadBiggerTextPrefs();
        // The width is limited before the position, because the largest x depends on it: with a
        // width of 400 it is 1024 - 400 - 1 = 623. The widest window is 1024 less one frame pixel
        // on each side, 1022.
        EXPECT_EQ(nTextPanel::Bigger_Width, k.width) << k.size;
        EXPECT_EQ(nTextPanel::ReqX, k.wx) << k.x;
        EXPECT_EQ(nTextPanel::ReqY, k.wy) << k.y;
    }
    // Emptying the store proves that the values below come from the save; they are those of the
    // last case.
    gStore.clear();
    SaveBiggerTextPrefs();
    EXPECT_EQ(gStore["BiggerText/SIZE"], "300");
    EXPECT_EQ(gStore["BiggerText/WIN_X"], "20");
    EXPECT_EQ(gStore["BiggerText/WIN_Y"], "30");
}

// Setting a text that is already there moves it to the front, and case counts: after a, b, a the
// list is a, b; the first A goes before them and the second changes nothing.
TEST(TextHistory, MostRecentFirstWithoutRepeats)
{
    for (wchar_t const* s : {L"a", L"b", L"a", L"A", L"A"})
        TextHistoSet(cWString(s));
    ASSERT_NE(TextHistoEnum(2), nullptr);
    EXPECT_EQ(*TextHistoEnum(0), cWString(L"A"));
    EXPECT_EQ(*TextHistoEnum(1), cWString(L"a"));
    EXPECT_EQ(*TextHistoEnum(2), cWString(L"b"));
    EXPECT_EQ(TextHistoEnum(3), nullptr);
    EXPECT_EQ(TextHistoEnum(-1), nullptr);
    TextHistoClose();
    EXPECT_EQ(TextHistoEnum(0), nullptr);
}

// Closing writes the list to the preferences and empties it, so closing and opening again act as
// two runs of the program.
TEST(TextHistory, KeptAcrossRunsUpTo64)
{
    gStore.clear();
    StorePrefs();
    for (int i = 0; i < 70; ++i)
        TextHistoSet(cWString(std::to_string(i).c_str(), cWString::eDefault));
    TextHistoClose();
    EXPECT_EQ(gStore.size(), 64u);
    EXPECT_EQ(gStore["TextHisto/Text 0"], "69");
    // Of 70 texts the newest 64 are kept, numbered from the newest: index 0 holds 69 and index 63
    // holds 69 - 63 = 6.
    EXPECT_EQ(gStore["TextHisto/Text 63"], "6");

    TextHistoInit();
    for (int i = 0; i < 64; ++i) {
        ASSERT_NE(TextHistoEnum(i), nullptr) << i;
        EXPECT_EQ(Narrow(*TextHistoEnum(i)), std::to_string(69 - i));
    }
    EXPECT_EQ(TextHistoEnum(64), nullptr);
    TextHistoClose();

    // An empty text ends the list the next run reads.
    gStore.clear();
    // Newest first, the list is x, y, the empty text, z. Reading stops at the third entry, so z
    // does not come back.
    for (wchar_t const* s : {L"z", L"", L"y", L"x"})
        TextHistoSet(cWString(s));
    TextHistoClose();
    TextHistoInit();
    ASSERT_NE(TextHistoEnum(0), nullptr);
    EXPECT_EQ(*TextHistoEnum(0), cWString(L"x"));
    EXPECT_EQ(*TextHistoEnum(1), cWString(L"y"));
    EXPECT_EQ(TextHistoEnum(2), nullptr);
    TextHistoClose();
    SetPlatformHooks(cPlatformHooks{});
}

} // namespace
