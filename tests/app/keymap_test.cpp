// The key map: defaults, the "Keyboard" preferences, shortcuts shown in the
// interface and shortcut files.
#include "app/configprefs.h"
#include "app/keymap.h"
#include "app/keynames.h"
#include "app/keytable.h"
#include "app/prefs.h"
#include "core/savefailure.h"

#include "configfixture.h"
#include "shippedtexts.h"
#include "tests/core/filelimit.h"
#include "tests/support/heard.h"

#include <cerrno>
#include <clocale>
#include <cwchar>
#include <fstream>
#include <locale.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

class KeyMap : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        ClearKeyMap(KeyFonc());
    }
    void TearDown() override
    {
        ClearKeyMap(KeyFonc());
        FreeFoncName();
        ConfigTreeTest::TearDown();
    }
    static std::string Bound(char const* key)
    {
        KeyFoncRec* k = FindKeyFonc(KeyFonc(), key);
        return k ? k->actions : std::string("(no key)");
    }
    static cWString Wide(std::string const& path) { return cWString(path.c_str(), cWString::eUTF8); }
};

TEST_F(KeyMap, PreferencesOverTheDefaults)
{
    SavePrefString(L"Keyboard", L"u", L"none");                // unbinds a default key
    SavePrefString(L"Keyboard", L"equal", L"ZoomIn");           // "=" is stored as "equal"
    SavePrefString(L"Keyboard", L"braquet", L"Copy, Paste");    // "[" as "braquet"
    SavePrefString(L"Keyboard", L"shift a", L"");               // empty: the default stays
    SavePrefString(L"Keyboard", L"cmd shift a", L"Cut");
    LoadKeyboardPrefs();
    EXPECT_EQ(Bound("u"), "");
    EXPECT_EQ(Bound("="), "ZoomIn");
    EXPECT_EQ(Bound("["), "Copy, Paste");
    EXPECT_EQ(Bound("Shift A"), "ToggleToolPanel");
    EXPECT_EQ(Bound("Cmd Shift A"), "Cut");
    EXPECT_EQ(Bound("F2"), "Drawing Mode 1");
    // The table is built and sorted with the preferences.
    EXPECT_NE(FoncName, FoncNameBase);

    // Saving writes every key, "none" for the unbound, and unbinds them all.
    SaveKeyboardPrefs();
    EXPECT_EQ(FoncName, FoncNameBase);
    EXPECT_EQ(Bound("Shift A"), "");
    EXPECT_EQ(LoadPrefString(L"Keyboard", L"u", L""), cWString(L"none"));
    EXPECT_EQ(LoadPrefString(L"Keyboard", L"equal", L""), cWString(L"ZoomIn"));
    EXPECT_EQ(LoadPrefString(L"Keyboard", L"=", L"missing"), cWString(L"missing"));
    EXPECT_EQ(LoadPrefString(L"Keyboard", L"f12", L""), cWString(L"HideShowWindows"));
    EXPECT_EQ(LoadPrefString(L"Keyboard", L"ctrl pad 3", L""), cWString(L"none"));
}

TEST_F(KeyMap, ShortcutOfAnActionIsTheFirstKeyBoundToItAlone)
{
    LoadKeyboardPrefs();
    // Undo is bound to "u", "Ctrl z" and "Cmd Z": the first in key-list order.
    EXPECT_STREQ(GetFoncShortCut("Undo"), "u");
    EXPECT_STREQ(GetFoncShortCut("undo"), "u");
    EXPECT_STREQ(GetFoncShortCut("Quit"), "Shift Q");
    FindKeyFonc(KeyFonc(), "Shift Q")->actions = "Quit, Help";
    EXPECT_STREQ(GetFoncShortCut("Quit"), "Cmd Q");
    EXPECT_EQ(GetFoncShortCut("ZoomShake, Nowhere"), nullptr);
    EXPECT_EQ(GetFoncShortCut("NoSuchAction"), nullptr);
    EXPECT_EQ(GetFoncShortCut(nullptr), nullptr);
}

TEST_F(KeyMap, ShortcutFilesHoldEveryKeyAndReadBack)
{
    LoadKeyboardPrefs();
    KeyFoncRec* keys = KeyFonc();
    FindKeyFonc(keys, "z")->actions = "Copy,Paste";
    FindKeyFonc(keys, "\xA4")->actions = "Help\nQuit"; // a value never breaks its line
    std::string const text = ShortcutFileText(keys);

    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "[Keyboard]");
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_NE(line.find('='), std::string::npos) << line;
    }
    EXPECT_EQ(count, kKeyCount);
    EXPECT_NE(text.find("\nequal=DisplayAllLayer\n"), std::string::npos);
    EXPECT_NE(text.find("\nbraquet=FlipPageX\n"), std::string::npos);
    EXPECT_NE(text.find("\nCtrl Pad 0=none\n"), std::string::npos);
    // The euro sign, UTF-8; the line feed as its code.
    EXPECT_NE(text.find("\n\xE2\x82\xAC=Help\\u{A}Quit\n"), std::string::npos);

    std::string const file = mTemp / "mine.cfg";
    ASSERT_TRUE(WriteShortcutFile(Wide(file), keys));
    EXPECT_EQ(Read(file), text);

    // Read into a cleared map, as the keyboard panel does.
    std::vector<KeyFoncRec> copy(keys, keys + kKeyCount + 1);
    ClearKeyMap(copy.data());
    cConfigPrefs* prefs = OpenConfigPrefs(Wide(file));
    ReadShortcutFile(prefs, copy.data());
    CloseConfigPrefs(prefs);
    for (int i = 0; i < kKeyCount; ++i)
        EXPECT_EQ(copy[std::size_t(i)].actions, keys[i].actions) << keys[i].key;
}

// The "Keyboard" section of config.ini is UTF-8, key names included, and reads
// back the same; a section written by an older version (Latin-1 names) still reads.
TEST_F(KeyMap, TheKeyboardSectionOfTheConfigurationIsUtf8)
{
    LoadKeyboardPrefs();
    FindKeyFonc(KeyFonc(), "\xA3")->actions = "Undo";
    FindKeyFonc(KeyFonc(), "\xB5")->actions = "Copy,Paste";
    // Bytes where Latin 9 differs from Latin 1: the euro sign and s caron.
    FindKeyFonc(KeyFonc(), "\xA4")->actions = "Redo";
    FindKeyFonc(KeyFonc(), "\xA8")->actions = "Cut";
    std::vector<KeyFoncRec> const bound(KeyFonc(), KeyFonc() + kKeyCount + 1);
    SaveKeyboardPrefs();
    ASSERT_EQ(SaveConfigPrefs(), 1);
    std::string const file = Root() + "/default/config.ini";
    std::string const text = Read(file);
    EXPECT_NE(text.find("\n\xC2\xA3=Undo\n"), std::string::npos);
    EXPECT_NE(text.find("\n\xC2\xB5=Copy,Paste\n"), std::string::npos);
    EXPECT_NE(text.find("\n\xC2\xA7=none\n"), std::string::npos);
    EXPECT_NE(text.find("\n\xE2\x82\xAC=Redo\n"), std::string::npos);
    EXPECT_NE(text.find("\n\xC5\xA1=Cut\n"), std::string::npos);
    // Every byte past ASCII belongs to a well-formed sequence.
    std::mbstate_t state{};
    locale_t const utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    ASSERT_NE(utf8, locale_t(0));
    locale_t const was = uselocale(utf8);
    char const* p = text.c_str();
    std::size_t const wide = std::mbsrtowcs(nullptr, &p, 0, &state);
    uselocale(was);
    freelocale(utf8);
    EXPECT_NE(wide, std::size_t(-1)) << "not UTF-8";

    std::vector<KeyFoncRec> back(bound);
    ClearKeyMap(back.data());
    cConfigPrefs* prefs = OpenConfigPrefs(Wide(file));
    ReadShortcutFile(prefs, back.data());
    CloseConfigPrefs(prefs);
    for (int i = 0; i < kKeyCount; ++i)
        EXPECT_EQ(back[std::size_t(i)].actions, bound[std::size_t(i)].actions) << bound[std::size_t(i)].key;

    std::string const old = mTemp / "old.ini";
    // The Latin 1 names of an older file: the euro key was stored as the
    // currency sign (byte or UTF-8).
    Write(old, "[Keyboard]\n\xA3=Help\n\xB5=none\n\xA4=Undo\n\xC2\xA8=Copy\n");
    prefs = OpenConfigPrefs(Wide(old));
    ReadShortcutFile(prefs, back.data());
    CloseConfigPrefs(prefs);
    EXPECT_EQ(FindKeyFonc(back.data(), "\xA3")->actions, "Help");
    EXPECT_EQ(FindKeyFonc(back.data(), "\xB5")->actions, "");
    EXPECT_EQ(FindKeyFonc(back.data(), "\xA4")->actions, "Undo");
    EXPECT_EQ(FindKeyFonc(back.data(), "\xA8")->actions, "Copy");
}

TEST_F(KeyMap, ShortcutFileValuesAreCutAndEmptyOnesKeepTheBinding)
{
    std::string const file = mTemp / "long.cfg";
    Write(file, "[Keyboard]\nz=" + std::string(300, 'x') + "\ny=\nx=NONE\n");
    std::vector<KeyFoncRec> keys(KeyFonc(), KeyFonc() + kKeyCount + 1);
    FindKeyFonc(keys.data(), "y")->actions = "Undo";
    FindKeyFonc(keys.data(), "x")->actions = "Undo";
    cConfigPrefs* prefs = OpenConfigPrefs(Wide(file));
    ReadShortcutFile(prefs, keys.data());
    CloseConfigPrefs(prefs);
    EXPECT_EQ(FindKeyFonc(keys.data(), "z")->actions, std::string(255, 'x'));
    EXPECT_EQ(FindKeyFonc(keys.data(), "y")->actions, "Undo");
    EXPECT_EQ(FindKeyFonc(keys.data(), "x")->actions, "");
}

TEST_F(KeyMap, AFailedSaveKeepsTheFileThereAndSaysSo)
{
    ShippedTexts texts;
    // A folder that does not exist: nothing can be created.
    // Each failure says which file and why.
    std::string const missing = mTemp / "no/such/folder/keys.cfg";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteShortcutFile(Wide(missing), KeyFonc()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(SaveFailedText(missing.c_str(), ENOENT)), std::string::npos);

    // A folder of the name is no file to replace: it stays, and no new file is
    // left beside it.
    std::string const taken = mTemp / "taken.cfg";
    std::filesystem::create_directories(taken + "/inside");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteShortcutFile(Wide(taken), KeyFonc()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(SaveFailedText(taken.c_str(), EISDIR)), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(taken + "/inside"));

    // A write that cannot be completed: what was there stays, and no new file is
    // left beside it.
    std::string const full = mTemp / "full.cfg";
    std::ofstream(full) << "old";
    {
        // Heard through the hooks: the file size limit holds for standard error too.
        cHeard heard(cHeard::kWarnings | cHeard::kNotices);
        {
            FileSizeLimit small(16);
            EXPECT_FALSE(WriteShortcutFile(Wide(full), KeyFonc()));
        }
        EXPECT_EQ(heard.Said(), std::vector<std::string>{SaveFailedText(full.c_str(), EFBIG)});
    }
    std::ifstream in(full);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "old");
    int files = 0;
    for (auto const& entry : std::filesystem::directory_iterator(mTemp.Path())) {
        std::string const name = entry.path().filename().string();
        files += name.rfind("taken.cfg.", 0) == 0 || name.rfind("full.cfg.", 0) == 0;
    }
    EXPECT_EQ(files, 0);
}

} // namespace
