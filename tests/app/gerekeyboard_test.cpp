// The keyboard dispatcher: releases, escape and enter, bound keys, keys of the
// list without actions and keys offered to the requesters.
#include "app/gerekeyboard.h"
#include "app/keymap.h"
#include "app/keynames.h"
#include "core/wstring.h"
#include "platform/stopflags.h"
#include "project/preservemode.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"

#include "inputfixture.h"

#include <string>
#include <vector>

namespace {

struct Offered {
    std::wstring keys;
    int code, qualifiers;
};
std::vector<Offered> gOffered;

int Listener(HReq*, int message, void* data)
{
    if (message == kAIMsgKey) {
        auto const* m = static_cast<AIKeyMsg const*>(data);
        gOffered.push_back({m->keys.Chars(), m->code, m->qualifiers});
    }
    return 1;
}

class Dispatch : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        mEscape = escape;
        ClearKeyMap(KeyFonc());
        SetCurrentPreserveMode(0);
        gOffered.clear();
    }
    void TearDown() override
    {
        ClearKeyMap(KeyFonc());
        SetCurrentPreserveMode(0);
        escape = mEscape; // the escape key raises it
        InputTest::TearDown();
    }
    static void Bind(char const* key, char const* actions) { FindKeyFonc(KeyFonc(), key)->actions = actions; }

    int mEscape = 0;
};

TEST_F(Dispatch, BoundKeysRunTheirActionsUnlessAButtonIsHeld)
{
    Bind("x", "TogglePTrans, TogglePRed");
    Bind("Shift X", "TogglePBlue");
    EXPECT_EQ(GereKeyboard(7, L"x", 0, 1), eKeyDispatch::kHeld);
    EXPECT_EQ(GetCurrentPreserveMode(), 0);
    EXPECT_EQ(GereKeyboard(7, L"x", 0, 0), eKeyDispatch::kRan);
    EXPECT_EQ(GetCurrentPreserveMode(), kPreserveTrans | kPreserveRed);
    EXPECT_EQ(GereKeyboard(7, L"X", 1, 0), eKeyDispatch::kRan);
    EXPECT_EQ(GetCurrentPreserveMode(), kPreserveTrans | kPreserveRed | kPreserveBlue);
    EXPECT_TRUE(gOffered.empty());
}

TEST_F(Dispatch, ReleasesRunNothingAndEndTheInvertedClick)
{
    Bind("x", "TogglePTrans");
    sgInvertClick = 1;
    EXPECT_EQ(GereKeyboard(7 | kKeyReleaseFlag, L"x", 0, 0), eKeyDispatch::kReleased);
    EXPECT_EQ(GereKeyboard(7 | kKeyReleaseFlag, L"", 2, 0), eKeyDispatch::kReleased);
    EXPECT_EQ(GetCurrentPreserveMode(), 0);
    EXPECT_EQ(sgInvertClick, 0);
}

TEST_F(Dispatch, EscapeAndEnterGoToTheShapeModeEvenWithAButtonHeld)
{
    EXPECT_EQ(GereKeyboard(53, L"\x1b", 0, 1), eKeyDispatch::kAborted);
    EXPECT_EQ(GereKeyboard(36, L"\r", 0, 1), eKeyDispatch::kEntered);
    EXPECT_EQ(GereKeyboard(36, L"\r", 3, 0), eKeyDispatch::kEntered);
    EXPECT_EQ(GereKeyboard(0, L"\x0d", 2, 0), eKeyDispatch::kEntered); // ctrl m
    EXPECT_EQ(GereKeyboard(36, L"\r", 7, 0), eKeyDispatch::kOffered);  // alt ctrl shift enter is no enter key
    EXPECT_EQ(GereKeyboard(0, L"", 0, 0), eKeyDispatch::kNothing);
}

TEST_F(Dispatch, OtherKeysAreOfferedToTheRequestersButKeysOfTheListAreNot)
{
    HReq* req = AIOpenReq(100, 60, 20, 20, 0, "Listener", Listener);
    ASSERT_NE(req, nullptr);
    // "u" is a key of the list, unbound here: consumed.
    EXPECT_EQ(GereKeyboard(32, L"u", 0, 0), eKeyDispatch::kConsumed);
    EXPECT_TRUE(gOffered.empty());
    // A u with diaeresis is no key of the list: the requesters hear it as
    // message 230 with the text typed.
    EXPECT_EQ(GereKeyboard(32, L"\u00fc", 4, 0), eKeyDispatch::kOffered);
    ASSERT_EQ(gOffered.size(), 1u);
    EXPECT_EQ(gOffered[0].keys, L"\u00fc");
    EXPECT_EQ(gOffered[0].code, 32);
    EXPECT_EQ(gOffered[0].qualifiers, 4);
}

} // namespace
