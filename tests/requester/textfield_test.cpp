#include "reqfixture.h"

#include "core/mbstring.h"
#include "platform/clipboard.h"
#include "platform/keymap.h"
#include "platform/textdrawing.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/gerelockwindow.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "requester/textfieldclose.h"
#include "requester/textfieldinput.h"
#include "requester/textfieldopen.h"
#include "requester/textfilters.h"
#include "requester/textselection.h"
#include "tests/requester/queuedinput.h"

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

using namespace nQueued;

namespace {

std::string Narrow(cWString const& s)
{
    return cMBString(s).Chars();
}

// A text field without a requester, as the editor sees one.
struct cField {
    HMenu g{};
    HMenuText t;
    explicit cField(wchar_t const* text, int cursor)
    {
        g.text = &t;
        g.right = 200;
        t.text = cWString(text);
        t.cursor = cursor;
        TextSavedString = t.text;
        TextSelectionStart = -1;
    }
    ~cField() { g.text = nullptr; }
    std::string Text() const { return Narrow(t.text); }
};

struct cStep {
    wchar_t const* keys;
    int code;
    int qualifiers;
};

constexpr int kLeft = 123;

// The panel of the validation tests: what it does with message 106.
std::function<void(HReq*, AITextMsg*)> sgOn106;
int sgValidations = 0;

int Panel(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgValidateText) {
        ++sgValidations;
        if (sgOn106)
            sgOn106(req, static_cast<AITextMsg*>(data));
    }
    return 1;
}

class FieldTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        sgOn106 = nullptr;
        sgValidations = 0;
        mReq = AIOpenReq(300, 100, 100, 100, 0, "F", Panel);
        ASSERT_NE(mReq, nullptr);
        ASSERT_EQ(AIAddTextButton(mReq, 5, 60, 10, 150, "T"), 1);
        ASSERT_EQ(AIAddTextButton(mReq, 6, 60, 40, 150, "U"), 1);
    }
    void TearDown() override
    {
        sgOn106 = nullptr;
        ReqTest::TearDown();
    }
    HMenu* Field(int id = 5) { return ChercheBoutonReq(mReq, id); }
    std::string Text(int id = 5) { return Narrow(AIGetTextButton(mReq, id)); }

    HReq* mReq = nullptr;
};

} // namespace

TEST(TextEditing, KeysWithoutARequester)
{
    struct Case {
        wchar_t const* text;
        int cursor;
        std::vector<cStep> steps;
        char const* result;
        int last;    // the answer of the last step
        int caret;
    };
    const Case cases[] = {
        // Shift-left twice selects c and b; x replaces them.
        {L"abcdef", 3, {{L"", kLeft, kQualShift}, {L"", kLeft, kQualShift}, {L"x", 0, 0}}, "axdef", 0, 2},
        {L"abcdef", 3, {{L"\b", 0, kQualShift}}, "def", 0, 0},
        {L"abcdef", 3, {{L"\x7f", 0, kQualControl}}, "abc", 0, 3},
        {L"abcdef", 3, {{L"\b", 0, 0}}, "abdef", 0, 2},
        {L"abcdef", 3, {{L"\x7f", 0, 0}}, "abcef", 0, 3},
        {L"abcdef", 0, {{L"\b", 0, 0}}, "abcdef", 0, 0},
        {L"abc", 99, {{L"d", 0, 0}}, "abcd", 0, 4},             // the cursor first lowered to the text
        {L"abc", 1, {{L"\x01", 0, 0}, {L"z", 0, 0}}, "z", 0, 1}, // select all, then replaced
        {L"abc", 1, {{L"a", 0, kQualCommand}, {L"\x7f", 0, 0}}, "", 0, 0},
        {L"abc", 1, {{L"\r", 0, 0}}, "abc", 1, 1},
        {L"abc", 1, {{L"\t", 0, 0}}, "abc", 2, 1},
        {L"abc", 2, {{L"", 124, 0}, {L"", 124, 0}}, "abc", 0, 3},
    };
    for (Case const& c : cases) {
        cField f(c.text, c.cursor);
        int r = 0;
        for (cStep const& s : c.steps)
            r = GereMenuKeyString(cWString(s.keys), &f.g, nullptr, s.code, s.qualifiers);
        EXPECT_EQ(f.Text(), c.result) << c.result;
        EXPECT_EQ(r, c.last) << c.result;
        EXPECT_EQ(f.t.cursor, c.caret) << c.result;
    }
}

TEST(TextEditing, EscapeUndoClipboardAndReadOnly)
{
    {
        cField f(L"abcdef", 3);
        GereMenuKeyString(cWString(L"zz"), &f.g, nullptr, 0, 0);
        EXPECT_EQ(f.Text(), "abczzdef");
        // Undo goes to the text of the opening and back.
        GereMenuKeyString(cWString(L"\x1a"), &f.g, nullptr, 0, 0);
        EXPECT_EQ(f.Text(), "abcdef");
        GereMenuKeyString(cWString(L"z"), &f.g, nullptr, 0, kQualCommand);
        EXPECT_EQ(f.Text(), "abczzdef");
        EXPECT_EQ(GereMenuKeyString(cWString(L"\x1b"), &f.g, nullptr, 0, 0), -1);
        EXPECT_EQ(f.Text(), "abcdef");
    }
    {
        // A paste holding a Return inserts what precedes it and ends editing.
        SetClipboardText(cWString(L"12\r34"));
        cField f(L"ab", 2);
        EXPECT_EQ(GereMenuKeyString(cWString(L"\x16"), &f.g, nullptr, 0, 0), 1);
        EXPECT_EQ(f.Text(), "ab12");
        // A clipboard that starts with control-V pastes nothing.
        SetClipboardText(cWString(L"\x16zz"));
        EXPECT_EQ(GereMenuKeyString(cWString(L"v"), &f.g, nullptr, 0, kQualCommand), 0);
        EXPECT_EQ(f.Text(), "ab12");
    }
    {
        // Cut copies the selection to the clipboard and removes it.
        cField f(L"abcdef", 4);
        TextSelectionStart = 1;
        EXPECT_EQ(GereMenuKeyString(cWString(L"\x18"), &f.g, nullptr, 0, 0), 0);
        EXPECT_EQ(f.Text(), "aef");
        EXPECT_EQ(Narrow(GetClipboardText()), "bcd");
    }
    {
        // Read-only: typing and pasting refused, copy and caret still work.
        cField f(L"abc", 3);
        f.t.options = kTextReadOnly;
        TextSelectionStart = 0;
        GereMenuKeyString(cWString(L"\x03x\x16\b"), &f.g, nullptr, 0, 0);
        EXPECT_EQ(f.Text(), "abc");
        EXPECT_EQ(Narrow(GetClipboardText()), "abc");
        GereMenuKeyString(cWString(), &f.g, nullptr, kLeft, 0);
        EXPECT_EQ(f.t.cursor, 2);
    }
}

TEST(TextEditing, AValidatorThatRemovesCharactersKeepsTheCaretOnItsCharacter)
{
    cField f(L"1234", 2);
    f.t.validator = [](HMenu* g, HReq*) {
        AITextFilterIntegerPositif(g->text->text);
        return 1;
    };
    GereMenuKeyString(cWString(L"a"), &f.g, nullptr, 0, 0);
    EXPECT_EQ(f.Text(), "1234");
    EXPECT_EQ(f.t.cursor, 2);
}

TEST(TextEditing, FiltersKeepAsciiDigitsAndTheirOwnCharacters)
{
    struct Case {
        int (*filter)(cWString&);
        wchar_t const* in;
        char const* out;
        int removed;
    };
    const Case cases[] = {
        {AITextFilterIntegerPositif, L"-12a3", "123", 1},
        {AITextFilterInteger, L"-12a3", "-123", 1},
        {AITextFilterReel, L"1,5", "15", 1},
        {AITextFilterReelPositif, L"-1.5", "1.5", 1},
        {AITextFilterTC, L"00:01:02:03", "00:01:02:03", 0},
        {AITextFilterInteger, L"", "", 0},
        // Digits of other scripts are not ASCII digits.
        {AITextFilterIntegerPositif, L"1\u06632\u00b2", "12", 1},
    };
    for (Case const& c : cases) {
        cWString text(c.in);
        EXPECT_EQ(c.filter(text), c.removed) << c.out;
        EXPECT_EQ(Narrow(text), c.out);
    }
}

TEST(TextEditing, CutStringFitsOrStopsBeforeTheStart)
{
    char fits[] = "abc";
    EXPECT_EQ(CutString(fits, 1000), 1);
    EXPECT_STREQ(fits, "abc");
    char text[] = "abcdefghijkl";
    EXPECT_EQ(CutString(text, StringLength(cWString(L"abcd."))), 1);
    EXPECT_STREQ(text, "abcd.");
    // Nothing fits a negative width: it stops at one character.
    char one[] = "ab";
    EXPECT_EQ(CutString(one, -1), 0);
    EXPECT_STREQ(one, ".");
    char empty[] = "";
    EXPECT_EQ(CutString(empty, -1), 0);
    EXPECT_EQ(CutString(nullptr, 10), 0);
}

TEST_F(FieldTest, SteppingTheNumberOfAField)
{
    struct Case {
        wchar_t const* text;
        int cursor, big, down;
        char const* result;
    };
    const Case cases[] = {
        {L"12", 99, 0, 0, "13"},    {L"12", 99, 1, 0, "22"},    {L"-0.5", 99, 0, 1, "-0.6"},
        {L"1.25", 99, 1, 0, "1.35"}, {L"3.", 99, 0, 0, "4"},     {L"1.2.3", 99, 0, 0, "1.2.3"},
        {L"12px", 2, 0, 0, "13px"},  {L"12px", 99, 0, 0, "12px"},
    };
    for (Case const& c : cases) {
        AISetTextButton(mReq, 5, cWString(c.text));
        OpenTMenu(Field(), mReq);
        Field()->text->cursor = c.cursor;
        CrementeMenuInt(mReq, Field(), c.big, c.down);
        EXPECT_EQ(Text(), c.result) << c.text;
    }
    // The caret ends after the number with nothing selected.
    AISetTextButton(mReq, 5, cWString(L"12px"));
    OpenTMenu(Field(), mReq);
    Field()->text->cursor = 2;
    CrementeMenuInt(mReq, Field(), 0, 0);
    EXPECT_EQ(Field()->text->cursor, 2);
    EXPECT_EQ(TextSelectionStart, 2);
}

TEST_F(FieldTest, ThePanelSeesEveryEditAndMayCorrectIt)
{
    OpenTMenu(Field(), mReq);
    // A panel that filters the record's text.
    sgOn106 = [](HReq*, AITextMsg* m) { AITextFilterIntegerPositif(m->text); };
    GereMenuKeyString(cWString(L"1a2"), Field(), mReq, 0, 0);
    EXPECT_EQ(Text(), "12");
    EXPECT_EQ(sgValidations, 1);
    // One that sets the field itself keeps its text.
    sgOn106 = [](HReq* r, AITextMsg*) { AISetTextButton(r, 5, cWString(L"set")); };
    GereMenuKeyString(cWString(L"x"), Field(), mReq, 0, 0);
    EXPECT_EQ(Text(), "set");
    // A cursor beyond the text is brought back to it; the anchor request
    // selects up to the end.
    sgOn106 = [](HReq*, AITextMsg* m) {
        m->cursor = 1000;
        m->anchor = 1;
    };
    GereMenuKeyString(cWString(L"y"), Field(), mReq, 0, 0);
    EXPECT_EQ(Field()->text->cursor, Field()->text->text.Length());
    EXPECT_EQ(TextSelectionStart, Field()->text->text.Length());
    sgOn106 = [](HReq*, AITextMsg* m) { m->cursor = -50; };
    GereMenuKeyString(cWString(L"z"), Field(), mReq, 0, 0);
    EXPECT_EQ(Field()->text->cursor, 0);
}

TEST_F(FieldTest, AFilteredCharacterTypedAtTheEndLeavesTheCaretAtTheEnd)
{
    AISetTextButton(mReq, 5, cWString());
    OpenTMenu(Field(), mReq);
    sgOn106 = [](HReq*, AITextMsg* m) { AITextFilterIntegerPositif(m->text); };
    for (wchar_t const* keys : {L"7", L"x", L"2"})
        GereMenuKeyString(cWString(keys), Field(), mReq, 0, 0);
    EXPECT_EQ(Text(), "72");
    EXPECT_EQ(Field()->text->cursor, 2);
}

TEST_F(FieldTest, APanelThatRebuildsOrClosesDuringValidationLeavesNothingBehind)
{
    // Rebuilt: the field with the id is a new gadget; the old one is freed.
    OpenTMenu(Field(), mReq);
    SetClipboardText(cWString(L"c"));
    sgOn106 = [](HReq* r, AITextMsg*) {
        AIRemoveButton(r, 5);
        AIAddTextButton(r, 5, 60, 10, 150, "T");
    };
    EXPECT_EQ(GereMenuKeyString(cWString(L"ab\x16"), Field(), mReq, 0, 0), 0);
    EXPECT_EQ(HImage.activeMenu, nullptr);
    EXPECT_EQ(Text(), "");

    // Closed while the pasted text is validated: the outer keys stop.
    OpenTMenu(Field(), mReq);
    SetClipboardText(cWString(L"\x18"));
    TextSelectionStart = -1;
    sgOn106 = [](HReq* r, AITextMsg*) { AICloseReq(r); };
    EXPECT_EQ(GereMenuKeyString(cWString(L"q\x16w"), Field(), mReq, 0, 0), 0);
    EXPECT_FALSE(IsValidReq(mReq));
    EXPECT_EQ(HImage.activeMenu, nullptr);
}

TEST_F(FieldTest, ClicksSelectPlaceTheCaretAndDoubleClickSelectsAll)
{
    AISetTextButton(mReq, 5, cWString(L"hello world"));
    int x, y;
    At(mReq, 5, 8, 8, &x, &y);
    // Into the closed field: everything selected.
    Click(x, y);
    AILockReq(mReq);
    ASSERT_EQ(HImage.activeMenu, Field());
    EXPECT_EQ(TextSelectionStart, 0);
    EXPECT_EQ(Field()->text->cursor, 11);
    // Again, later: the caret under the pointer, nothing selected.
    Field()->text->text = cWString(L"hello world");
    Click(x, y);
    AILockReq(mReq);
    int const caret = Field()->text->cursor;
    EXPECT_LT(caret, 3);
    EXPECT_EQ(TextSelectionStart, caret);
    // A quick second click at the same place selects all; 4 pixels away it
    // does not.
    Click(x, y);
    AILockReq(mReq);
    EXPECT_EQ(TextSelectionStart, 0);
    EXPECT_EQ(Field()->text->cursor, 11);
    Click(x + 4, y);
    AILockReq(mReq);
    EXPECT_EQ(TextSelectionStart, Field()->text->cursor);
    // A drag selects from the press to the release.
    Press(x, y);
    Move(x + 60, y);
    Release(x + 60, y);
    AILockReq(mReq);
    EXPECT_LT(TextSelectionStart, Field()->text->cursor);
}

TEST_F(FieldTest, OpeningAnotherFieldClosesTheFirstBeforeTellingThePanel)
{
    static std::vector<std::pair<int, int>> order; // (message, id or input)
    order.clear();
    AIChangeReqFonc(mReq, [](HReq*, int msg, void* data) {
        if (msg == kAIMsgGadgetDown || msg == kAIMsgGadgetUp)
            order.emplace_back(msg, static_cast<AIGadgetMsg*>(data)->id);
        return 1;
    });
    OpenTMenu(Field(5), mReq);
    order.clear();
    OpenTMenu(Field(6), mReq);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], std::make_pair(201, 5));
    EXPECT_EQ(order[1], std::make_pair(200, 6));
    // Its text is the one Escape brings back.
    Field(6)->text->text = cWString(L"typed");
    EXPECT_EQ(GereMenuKeyString(cWString(L"\x1b"), Field(6), mReq, 0, 0), -1);
    EXPECT_EQ(Text(6), "");
}

TEST_F(FieldTest, ReturnAndTabMoveTheFocusThroughTheFields)
{
    OpenTMenu(Field(5), mReq);
    Key(0x30, L'\t');
    AILockReq(mReq);
    EXPECT_EQ(HImage.activeMenu, Field(6));
    EXPECT_EQ(TextSelectionStart, 0);
    // The last field has no next one.
    EXPECT_EQ(FindNextTextMenu(mReq, Field(6)), nullptr);
    EXPECT_EQ(FindPrevTextMenu(mReq, Field(6)), Field(5));
    Key(0x30, L'\t');
    AILockReq(mReq);
    EXPECT_EQ(HImage.activeMenu, nullptr);
    // A Tab whose own report closes the requester opens nothing.
    OpenTMenu(Field(5), mReq);
    AIChangeReqFonc(mReq, [](HReq* r, int msg, void* data) {
        if (msg == kAIMsgGadgetUp && static_cast<AIGadgetMsg*>(data)->buttons == 5)
            AICloseReq(r);
        return 1;
    });
    Key(0x30, L'\t');
    AILockReq(mReq);
    EXPECT_FALSE(IsValidReq(mReq));
    EXPECT_EQ(HImage.activeMenu, nullptr);
}

// Keys that reach a field outside a panel's own loop (a panel beside the
// main window): Return ends the typing and opens no other field, so that the
// next keys go to the window's shortcuts; Tab still moves on.
TEST_F(FieldTest, BesideTheMainWindowReturnEndsTypingAndTabMovesOn)
{
    static std::vector<int> inputs;
    inputs.clear();
    AIChangeReqFonc(mReq, [](HReq*, int msg, void* data) {
        if (msg == kAIMsgGadgetUp)
            inputs.push_back(static_cast<AIGadgetMsg*>(data)->buttons);
        return 1;
    });
    auto key = [&](std::uint32_t code, wchar_t c, std::uint32_t qualifiers = 0) {
        IntuiMessage m{};
        m.Class = kMsgKey;
        m.Code = code;
        m.Character = std::uint32_t(c);
        m.Qualifier = qualifiers;
        ASSERT_NE(HImage.activeMenu, nullptr);
        GereTextMenu(HImage.activeReq, HImage.activeMenu, &m);
    };
    OpenTMenu(Field(5), mReq);
    key(kVK_ANSI_7, L'7');
    key(kVK_Return, L'\r');
    EXPECT_EQ(HImage.activeMenu, nullptr);
    EXPECT_EQ(HImage.activeReq, nullptr);
    EXPECT_EQ(Text(5), "7");
    EXPECT_EQ(inputs, std::vector<int>{4});
    EXPECT_LT(Field(6)->text->cursor, 0);

    OpenTMenu(Field(5), mReq);
    key(kVK_Tab, L'\t');
    EXPECT_EQ(HImage.activeMenu, Field(6));
    key(kVK_Tab, L'\t', kQualShift);
    EXPECT_EQ(HImage.activeMenu, Field(5));
    EXPECT_EQ(inputs, (std::vector<int>{4, 5, 8}));
    CloseTMenu(Field(5), mReq, 0);
}

// Ctrl with A, C, X, V and Z edits the field as on every Linux desktop; Super
// does the same. Keys come as the window system gives them: the letter with
// the qualifier, no text.
TEST_F(FieldTest, CtrlAndSuperSelectCopyCutPasteAndUndo)
{
    for (std::uint32_t const held : {std::uint32_t(kQualControl), std::uint32_t(kQualCommand)}) {
        SCOPED_TRACE(held);
        AISetTextButton(mReq, 5, cWString(L"360"));
        OpenTMenu(Field(), mReq);
        Key(kVK_RightArrow, 0); // the caret at the end, nothing selected
        Key(kVK_ANSI_A, L'a', held);
        Key(kVK_ANSI_2, L'2');
        Key(kVK_ANSI_5, L'5');
        Key(kVK_ANSI_0, L'0');
        AILockReq(mReq);
        ASSERT_EQ(HImage.activeMenu, Field());
        EXPECT_EQ(Text(), "250");

        SetClipboardText(cWString(L"none"));
        Key(kVK_ANSI_A, L'a', held);
        Key(kVK_ANSI_C, L'c', held);
        AILockReq(mReq);
        EXPECT_EQ(Narrow(GetClipboardText()), "250");
        EXPECT_EQ(Text(), "250");
        Key(kVK_ANSI_X, L'x', held);
        AILockReq(mReq);
        EXPECT_EQ(Text(), "");
        Key(kVK_ANSI_V, L'v', held);
        Key(kVK_ANSI_V, L'v', held);
        AILockReq(mReq);
        EXPECT_EQ(Text(), "250250");
        // Undo: the text the field opened with.
        Key(kVK_ANSI_Z, L'z', held);
        AILockReq(mReq);
        EXPECT_EQ(Text(), "360");
        CloseTMenu(Field(), mReq, 4);
    }
}

TEST_F(FieldTest, ReplacingTheTextKeepsCaretAndScrollInside)
{
    AISetTextButton(mReq, 5, cWString(L"a long text that does not fit the field at all, not at all"));
    OpenTMenu(Field(), mReq);
    EXPECT_GT(Field()->text->firstVisible, 0);
    AISetTextButton(mReq, 5, cWString(L"ab"));
    EXPECT_EQ(Field()->text->cursor, 2);
    EXPECT_EQ(Field()->text->firstVisible, 0);
    EXPECT_EQ(AISetTextButtonEx(mReq, 5, "%d-%s", 7, "x"), 1);
    EXPECT_EQ(Text(), "7-x");
    EXPECT_EQ(AISetTextButtonEx(nullptr, 5, "%d", 7), 0);
    EXPECT_EQ(AISetTextButton(mReq, 99, cWString(L"x")), 0);
    EXPECT_EQ(AISetTextButtonUnit(mReq, 5, cWString(L"%")), 1);
    EXPECT_EQ(Narrow(Field()->text->unit), "%");
    EXPECT_EQ(AIActivateTextButton(mReq, 99), 0);
    EXPECT_EQ(AILockTextButton(mReq, 5, 1), 1);
    EXPECT_TRUE(Field()->text->options & kTextReadOnly);
}

// A typed number reads as the program's one reader reads it (core/textnumber.h),
// whatever the field; only the field's own range holds the integer.
TEST_F(FieldTest, TypedNumbersReadAsTheOneReaderReadsThem)
{
    struct Case {
        wchar_t const* text;
        int integer; // within -1000 .. 1000
        double real;
    } const cases[] = {
        {L"12", 12, 12},
        {L"2.5", 2, 2.5},
        {L"1e+06", 1000, 1e6},
        {L"inf", 1000, DBL_MAX},
        {L"-inf", -1000, -DBL_MAX},
        {L"nan", 0, 0},
        {L"", 0, 0},
        {L"abc", 0, 0},
        {L"99999999999", 1000, 99999999999.0},
        {L" 7", 7, 7},
        {L"7x", 7, 7},
        {L"-3\u00e9", -3, -3},
    };
    for (Case const& c : cases) {
        AISetTextButton(mReq, 5, cWString(c.text));
        EXPECT_EQ(AITextButtonInt(mReq, 5, -1000, 1000), c.integer) << Text();
        EXPECT_EQ(AITextButtonReal(mReq, 5), c.real) << Text();
    }
}
