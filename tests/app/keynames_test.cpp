// Key names: the name of a key message, the key list, the names the user reads
// and the names the configuration stores.
#include "app/keynames.h"
#include "core/mbstring.h"
#include "platform/stopflags.h"

#include "shippedtexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string Narrow(cWString const& s)
{
    return cMBString(s, cWString::eUTF8).Chars();
}

TEST(KeyNames, NameOfAKeyMessage)
{
    struct Case {
        int code;
        wchar_t const* text;
        int qualifiers;
        char const* name;
    } const cases[] = {
        {0, L"A", 1, "shift A"},
        {0, L"\x01", 2, "ctrl a"},           // a control character names its letter
        {0, L"\x08", 2, "ctrl backspace"},   // ctrl h types a backspace
        {0, L"\r", 2, "ctrl enter"},         // ctrl m types a return
        {0, L"*", 1, "*"},                   // other characters drop the qualifiers
        {0, L"1", 8, "1"},
        {0, L"q", 8, "cmd q"},
        {126, L"", 0, "up"},                 // named by code
        {126, L"", 3, "ctrl shift up"},
        {122, L"", 4, "alt F1"},
        {48, L"\t", 1, "shift tab"},
        {0, L" ", 0, "space"},
        {0, L"\x7f", 1, "shift del"},
        {0, L"\x1b", 0, "escape"},
        {0, L"", 1, "shift "},               // a qualifier key alone
        {0, L"", 0, ""},
        {0, L"\u00e9", 1, "\u00e9"},         // letters are ASCII letters only
        {0, L"\u20ac", 0, "\u20ac"},
        {0x80000 | 0x0C, L"", 0, "keyup "},  // releases
        {0x80000 | 126, L"", 2, "keyup ctrl "},
    };
    int const raised = escape; // the escape key raises it
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Narrow(FaitKeyName(c.code, c.text, c.qualifiers)), c.name);
    }
    escape = raised;
}

TEST(KeyNames, EscapeRaisesTheEscapeFlag)
{
    escape = 0;
    FaitKeyName(0, L"a", 0);
    EXPECT_EQ(escape, 0);
    FaitKeyName(0, L"\x1b", 2);
    EXPECT_EQ(escape, 1);
    escape = 0;
}

TEST(KeyNames, TheListHoldsEveryKeyOnce)
{
    std::set<std::string> seen;
    for (int i = 0; i < kKeyCount; ++i) {
        ASSERT_NE(KeyListName(i), nullptr) << i;
        std::string lower = KeyListName(i);
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert(lower).second) << lower;
    }
    EXPECT_EQ(KeyListName(kKeyCount), nullptr);
    EXPECT_EQ(KeyListName(-1), nullptr);

    struct Case {
        int index;
        char const* name;
    } const cases[] = {
        {0, "a"},           {26, "Shift A"},       {52, "Ctrl a"},       {58, "Ctrl g"},     {59, "Ctrl j"},
        {74, "Ctrl z"},     {75, "Cmd A"},         {101, "Cmd Shift A"}, {127, "0"},         {137, "Ctrl Pad 0"},
        {147, "Cmd 0"},     {157, "/"},            {193, "F1"},          {241, "Space"},     {242, "Tab"},
        {246, "Home"},      {250, "End"},          {251, "Ctrl End"},    {252, "Shift End"}, {293, "Ctrl Shift Middle Button"},
    };
    for (Case const& c : cases)
        EXPECT_STREQ(KeyListName(c.index), c.name) << c.index;
    // Ctrl h, i and m are not keys of their own: they type backspace, tab and enter.
    for (char const* missing : {"Ctrl h", "Ctrl i", "Ctrl m", "{"})
        EXPECT_EQ(FindKeyListName(missing), -1) << missing;
    EXPECT_EQ(FindKeyListName("ctrl shift tab"), FindKeyListName("Ctrl Shift Tab"));
}

TEST(KeyNames, OneCharacterKeysAreLatin9)
{
    // The euro sign is byte 0xA4 of ISO 8859-15 and a key of the list; the
    // currency sign of ISO 8859-1 at the same byte is not a Latin 9 character.
    EXPECT_EQ(KeyText8(FaitKeyName(0, L"\u20ac", 0)), "\xA4");
    EXPECT_GE(FindKeyListName("\xA4"), 0);
    EXPECT_EQ(KeyText8(cWString(L"\u00a4")), "?");
    EXPECT_EQ(KeyText8(cWString(L"\u0161")), "\xA8");
    EXPECT_EQ(KeyText8(cWString(L"\u3042")), "?");
    EXPECT_EQ(Narrow(LocalizeKeyName("\xA4")), "\u20ac");
}

TEST(KeyNames, PreferenceKeys)
{
    EXPECT_STREQ(KeyPrefName("="), "equal");
    EXPECT_STREQ(KeyPrefName("["), "braquet");
    EXPECT_STREQ(KeyPrefName("Ctrl a"), "Ctrl a");
    EXPECT_EQ(KeyPrefKey("\xA7"), cWString(L"\u00a7"));
    // Stored under the character the interface shows (Latin 9).
    EXPECT_EQ(KeyPrefKey("\xA4"), cWString(L"\u20ac"));
    EXPECT_EQ(KeyPrefKeyLatin1("\xA4"), cWString(L"\u00a4"));
    EXPECT_EQ(KeyPrefKeyLatin1("\xA7"), KeyPrefKey("\xA7"));
}

TEST(KeyNames, LocalisedNames)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    struct Case {
        char const* key;
        char const* shown;
    } const cases[] = {
        {"Ctrl Shift Backspace", "Ctrl Shift Backspace"},
        {"cmd q", "Super q"},
        {"Shift Page Down", "Shift Page Down"},
        {"ctrl shift up", "Ctrl Shift Up"},
        {"Middle Button", "Middle Button"},
        {"alt escape", "Alt Escape"},
        {"=", "="},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Narrow(LocalizeKeyName(c.key)), c.shown) << c.key;
}

} // namespace
