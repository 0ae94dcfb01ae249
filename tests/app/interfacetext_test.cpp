// The interface reads its 8-bit text as UTF-8: the shipped texts name UTF-8 as
// their encoding, non-ASCII texts reach the display window's title and the
// text panel's fields whole, and key names (Latin 9 bytes of the key table)
// reach the toolkit's shortcuts as interface text.
#include "pagewindowfixture.h"

#include "app/keymap.h"
#include "app/keytable.h"
#include "app/localstring.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "requester/aiclosereq.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "tools/custombrush/textpanel.h"
#include "tools/custombrush/texttool.h"

#include "shippedtexts.h"

#include <string>

namespace {

// The shipped texts with the encoding they name, as start-up sets them.
class InterfaceText : public PageWindowTest {
protected:
    void SetUp() override
    {
        PageWindowTest::SetUp();
        ASSERT_TRUE(mTexts.Loaded());
        SetupWStringAndTextDrawing();
    }
    void TearDown() override
    {
        EXPECT_TRUE(cWString::SetEncodingToUseForCtorTakingChars(527, 0, 0));
        PageWindowTest::TearDown();
    }
    static cWString Interface(char const* bytes) { return cWString(bytes ? bytes : "", cWString::eDefault); }
    ShippedTexts mTexts;
};

TEST_F(InterfaceText, EveryShippedTextIsUTF8AndReadSo)
{
    int nonAscii = 0;
    for (int number = 0; number < 100000; ++number) {
        char const* text = GetLocalString(number);
        if (!*text)
            continue;
        cWString const utf8(text, cWString::eUTF8);
        for (int i = 0; i < utf8.Length(); ++i) // no byte outside a UTF-8 sequence
            ASSERT_FALSE(utf8[i] >= 0xDC80 && utf8[i] <= 0xDCFF) << number;
        EXPECT_EQ(Interface(text), utf8) << number;
        nonAscii += utf8.Length() != int(std::string(text).size());
    }
    EXPECT_GT(nonAscii, 0);
    EXPECT_EQ(Interface(GetLocalString(1051)), cWString(L"\u00b0"));
}

TEST_F(InterfaceText, DegreeSignInTheDisplayTitleAndTheTextPanel)
{
    zoom->DrawName();
    HMenu const* bar = ChercheMenu(zoom->req->sysMenus, kSysTitle);
    ASSERT_NE(bar, nullptr);
    cWString const title = Interface(bar->label);
    EXPECT_GE(title.Search(0, title.Length(), L"%   0\u00b0  ["), 0) << cMBString(title, cWString::eUTF8).Chars();

    Textbrush16Tool* text = AsTextTool(GetTool16(9));
    ASSERT_NE(text, nullptr);
    UseTool(&text->Header);
    EditTextTool(&HImage.ToolCtx);
    ASSERT_NE(text->Panel, nullptr);
    HMenu const* rotate = ChercheBoutonReq(text->Panel, 70);
    ASSERT_NE(rotate, nullptr);
    ASSERT_NE(rotate->text, nullptr);
    EXPECT_EQ(rotate->text->unit, cWString(L"\u00b0"));
    AICloseReq(text->Panel);
}

TEST_F(InterfaceText, ShortcutOfANonAsciiKey)
{
    KeyFoncRec* pound = FindKeyFonc(KeyFonc(), "\xA3"); // Latin 9
    ASSERT_NE(pound, nullptr);
    std::string const old = pound->actions;
    pound->actions = "AnActionOfThisTestOnly";
    EXPECT_EQ(Interface(GetFoncShortCutText("AnActionOfThisTestOnly")), cWString(L"\u00a3"));
    pound->actions = old;
}

} // namespace
