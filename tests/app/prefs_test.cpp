#include "app/configprefs.h"
#include "app/prefs.h"
#include "app/systemconfig.h"
#include "core/fileconfig.h"
#include "platform/platformhooks.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"

#include "configfixture.h"
#include "tests/support/heard.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using Prefs = ConfigTreeTest;

TEST_F(Prefs, KeysRoundTripThroughTheCurrentConfigurationFile)
{
    // The configuration tree is this test's (XDG_CONFIG_HOME of the fixture).
    std::string const file = (cConfigManager::Instance()->GetCurrentConfigHome() + L"config.ini").Chars();
    std::remove(file.c_str());
    ForgetConfigPrefs();

    char buffer[8];
    // Absent and empty keys give the default.
    EXPECT_EQ(LoadPrefString(L"MacOSXPrefs", L"WindowUserSize", buffer, L"3 50", 8), 4);
    EXPECT_STREQ(buffer, "3 50");
    SavePrefString(L"MacOSXPrefs", L"Empty", L"");
    EXPECT_EQ(LoadPrefString(L"MacOSXPrefs", L"Empty", cWString(L"dflt")), cWString(L"dflt"));
    EXPECT_EQ(LoadPrefString(L"MacOSXPrefs", L"Empty", nullptr, L"dflt", 8), 0);

    // A stored value, cut to the buffer with its terminator.
    EXPECT_EQ(SavePrefString(L"MacOSXPrefs", L"WindowUserSize", L"100 120 900 720"), 1);
    EXPECT_EQ(LoadPrefString(L"MacOSXPrefs", L"WindowUserSize", buffer, L"", 8), 7);
    EXPECT_STREQ(buffer, "100 120");

    // It reaches the disk only when saved.
    ForgetConfigPrefs();
    EXPECT_EQ(LoadPrefString(L"MacOSXPrefs", L"WindowUserSize", cWString(L"none")), cWString(L"none"));
    SavePrefString(L"MacOSXPrefs", L"WindowUserSize", L"100 120 900 720");
    EXPECT_EQ(SaveConfigPrefs(), 1);
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("windowusersize=100 120 900 720"), std::string::npos);
    ForgetConfigPrefs();
    EXPECT_EQ(LoadPrefString(L"macosxprefs", L"windowusersize", cWString()), cWString(L"100 120 900 720"));
}

TEST_F(Prefs, RoundTripThroughTheCurrentFile)
{
    Start();
    EXPECT_EQ(SavePrefString(L"Panel", L"Place", L"10 20"), 1);
    EXPECT_EQ(LoadPrefString(L"PANEL", L"place", L"x"), cWString(L"10 20"));

    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadPrefString(L"Panel", L"Place", buffer, L"", sizeof buffer), 5);
    EXPECT_STREQ(buffer, "10 20");

    // A missing or empty value gives the default.
    SavePrefString(L"Panel", L"Empty", L"");
    EXPECT_EQ(LoadPrefString(L"Panel", L"Empty", L"dflt"), cWString(L"dflt"));
    EXPECT_EQ(LoadPrefString(L"Panel", L"Missing", buffer, L"dflt", sizeof buffer), 4);
    EXPECT_STREQ(buffer, "dflt");

    // Cut to the buffer and always terminated; characters above 255 become blanks.
    SavePrefString(L"Panel", L"Long", L"abcdefghij\x263A");
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadPrefString(L"Panel", L"Long", buffer, L"", sizeof buffer), 7);
    EXPECT_STREQ(buffer, "abcdefg");
    char wide[16];
    EXPECT_EQ(LoadPrefString(L"Panel", L"Long", wide, L"", sizeof wide), 11);
    EXPECT_STREQ(wide, "abcdefghij ");
    EXPECT_EQ(LoadPrefString(L"Panel", L"Long", nullptr, L"", 10), 0);

    DeletePrefsSection(L"panel");
    EXPECT_EQ(LoadPrefString(L"Panel", L"Place", L"gone"), cWString(L"gone"));
}

TEST_F(Prefs, CurrentFileReachesTheDiskOnlyWhenSaved)
{
    Start();
    const std::string file = Root() + "/default/config.ini";
    SavePrefString(L"Main", L"Mouse", L"2");
    EXPECT_EQ(Read(file), "[Main]\nModel=1\n\n");
    EXPECT_EQ(SaveConfigPrefs(), 1);
    EXPECT_EQ(Read(file), "[Main]\nmodel=1\nmouse=2\n\n");

    // A file that cannot be written: reported, the change kept in memory.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    SavePrefString(L"Main", L"Mouse", L"3");
    EXPECT_EQ(SaveConfigPrefs(), 0);
    EXPECT_EQ(LoadPrefString(L"Main", L"Mouse", L""), cWString(L"3"));
    // At shut-down the failure is said, once, with the file's name.
    cHeard heard(cHeard::kNotices);
    std::vector<std::string> const& said = heard.Said();
    EXPECT_EQ(SaveConfigPrefsAtQuit(), 0);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(file), std::string::npos) << said[0];
}

TEST_F(Prefs, ValuesNeverBreakTheirLine)
{
    Start();
    SavePrefString(L"Main", L"Title", L"one\ntwo\r[Main]\nSaveConfig=0");
    SavePrefString(L"Main", L"SaveConfig", L"1");
    ASSERT_EQ(SaveConfigPrefs(), 1);
    EXPECT_EQ(Read(Root() + "/default/config.ini"),
              "[Main]\nmodel=1\ntitle=one\\u{A}two\\u{D}[Main]\\u{A}SaveConfig=0\nsaveconfig=1\n\n");

    cConfigManager::DeleteInstance();
    Start();
    EXPECT_EQ(LoadPrefString(L"Main", L"SaveConfig", L""), cWString(L"1"));
    EXPECT_EQ(LoadPrefString(L"Main", L"Title", L""), cWString(L"one\ntwo\r[Main]\nSaveConfig=0"));
}

// A damaged configuration gives every line that could be read, and is never
// written over: the lines it could not read are not lost.
TEST_F(Prefs, DamagedConfigurationFileGivesWhatCouldBeReadAndIsKept)
{
    struct Case {
        char const* what;
        std::string bytes;
        char const* mouse; // [Main] "Mouse" as read
    };
    const Case cases[] = {
        {"binary", std::string("\0\x01\xff[\x80\n\0=\0\n", 10), "dflt"},
        {"cut in a header", "[Main]\nMouse=2\n[Ma", "2"},
        {"over-long line", "[Main]\nx=" + std::string(1100000, 'y') + "\nMouse=2\n", "2"},
        {"value too long", "[Main]\nx=" + std::string(70000, 'y') + "\nMouse=2\n", "2"},
        {"a line starting with 0", std::string("[Main]\n\0x=1\nMouse=2\n", 20), "2"},
        {"no section", std::string(40, '\n') + "Mouse=1\n", "dflt"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        cConfigManager::DeleteInstance();
        Write(Root() + "/system.ini", "[System]\nConfig=default\n");
        Write(Root() + "/default/config.ini", c.bytes);
        Start();
        EXPECT_EQ(LoadPrefString(L"Main", L"Mouse", L"dflt"), cWString(c.mouse, cWString::eUTF8));
        SavePrefString(L"Main", L"Mouse", L"4");
        EXPECT_EQ(SaveConfigPrefs(), 0);
        EXPECT_EQ(Read(Root() + "/default/config.ini"), c.bytes);
        cConfigManager::DeleteInstance();
        Start();
        EXPECT_EQ(LoadPrefString(L"Main", L"Mouse", L"dflt"), cWString(c.mouse, cWString::eUTF8));
    }

    // Said once, with the file's name, when the program starts; not again at
    // shut-down, where the file is kept.
    cHeard heard(cHeard::kNotices);
    std::vector<std::string> const& said = heard.Said();
    cConfigManager::Instance()->SayIfNotReadWhole();
    cConfigManager::Instance()->SayIfNotReadWhole();
    SavePrefString(L"Main", L"Mouse", L"5");
    EXPECT_EQ(SaveConfigPrefsAtQuit(), 0);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(Root() + "/default/config.ini"), std::string::npos) << said[0];
}

TEST_F(Prefs, HandlesOnOtherFiles)
{
    Start();
    const std::string path = mTemp / "panel.cfg";
    const cWString wpath(path.c_str(), cWString::eUTF8);

    // Closing writes only a changed file.
    cConfigPrefs* prefs = OpenConfigPrefs(wpath);
    EXPECT_EQ(LoadConfigPrefsString(prefs, L"Keyboard", L"A", L"none"), cWString(L"none"));
    EXPECT_EQ(CloseConfigPrefs(prefs), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(CloseConfigPrefs(nullptr), 1);

    prefs = OpenConfigPrefs(wpath);
    EXPECT_EQ(SaveConfigPrefsString(prefs, L"Keyboard", L"B", L"Undo"), 1);
    EXPECT_EQ(AddConfigPrefsString(prefs, L"Keyboard", L"A", L"Copy"), 1);
    EXPECT_EQ(AddConfigPrefsString(prefs, L"Keyboard", L"A", L""), 1);
    EXPECT_EQ(AddConfigPrefsString(prefs, L"Keyboard", L"A", L"Paste"), 1);
    SortConfigPrefs(prefs);
    std::wstring seen;
    auto collect = [](cWString const&, cWString const& key, cWString const& value, void* data) {
        *static_cast<std::wstring*>(data) += std::wstring(key.Chars()) + L"=" + value.Chars() + L";";
        return 0;
    };
    EXPECT_EQ(EnumConfigPrefsString(prefs, L"Keyboard", collect, &seen), 0);
    EXPECT_EQ(seen, L"a=Copy;a=;a=Paste;b=Undo;");
    char buffer[32];
    EXPECT_EQ(LoadConfigPrefsString(prefs, L"Keyboard", L"B", buffer, L"", sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Undo");
    CloseConfigPrefs(prefs);
    EXPECT_EQ(Read(path), "[Keyboard]\na=Copy\na=Paste\nb=Undo\n\n");

    // A null handle works on the current configuration file, which adds no empty value.
    EXPECT_EQ(FileConfig(nullptr), cConfigManager::Instance()->GetCurrentConfigFile());
    EXPECT_EQ(AddConfigPrefsString(nullptr, L"Main", L"List", L""), 0);
    EXPECT_FALSE(FileConfig(nullptr)->Exists(L"Main", L"List"));
    EXPECT_EQ(AddConfigPrefsString(nullptr, L"Main", L"List", L"x"), 1);
    EXPECT_EQ(LoadPrefString(L"Main", L"List", L""), cWString(L"x"));
    DeleteConfigPrefsSection(nullptr, L"Main");
    EXPECT_FALSE(FileConfig(nullptr)->Exists(L"Main"));

    // Files named by path: the write is on disk at once.
    EXPECT_EQ(SaveNameConfigString(wpath, L"Keyboard", L"C", L"Cut"), 1);
    EXPECT_EQ(LoadNameConfigString(wpath, L"Keyboard", L"c", buffer, L"", sizeof buffer), 3);
    EXPECT_STREQ(buffer, "Cut");
    EXPECT_NE(Read(path).find("c=Cut\n"), std::string::npos);
    // One that cannot be written answers 0, said once.
    cHeard heard(cHeard::kWarnings);
    EXPECT_EQ(SaveNameConfigString(L"/proc/velmora-no/named.ini", L"Keyboard", L"C", L"Cut"), 0);
    EXPECT_EQ(heard.Said().size(), 1u);
}

// Names that 8-bit text cannot carry, a file name that is no UTF-8 among them,
// come back whole after a run: the browser's folder and the paths kept as text.
TEST_F(Prefs, NamesKeepEveryCharacterAcrossARun)
{
    Start();
    cWString const name("/home/u/caf\xE9 \xD0\x96\xE2\x82\xAC", cWString::eUTF8);
    ASSERT_EQ(name[11], 0xDCE9);
    cFileBrowser browser;
    browser.mChosenPath = name;
    FileBrowser_SavePrefs(&browser, nullptr, L"FileBrowser");
    SavePrefString(L"ProfEdit", L"Path", name);
    ASSERT_EQ(SaveConfigPrefs(), 1);
    cConfigManager::DeleteInstance();
    Start();
    cFileBrowser back;
    FileBrowser_LoadPrefs(&back, nullptr, L"FileBrowser");
    EXPECT_EQ(back.mChosenPath, name);
    EXPECT_EQ(nPlatformHooks::LoadPrefText(L"ProfEdit", L"Path", cWString()), name);
    EXPECT_EQ(nPlatformHooks::LoadPrefText(L"ProfEdit", L"None", cWString(L"dflt")), cWString(L"dflt"));
}

// The other files of the tree are read as config.ini is: a byte-order mark
// skipped; one not read whole kept as it is and said once, when the program
// says such things (the tree's and a configuration's system.ini, a tool preset
// file); a preset file that cannot be written says so.
TEST_F(Prefs, OtherFilesNotReadWholeAreSaidOnceAndKept)
{
    cHeard heard(cHeard::kWarnings | cHeard::kNotices);
    std::vector<std::string>& said = heard.Said();
    std::string const tree = "\xEF\xBB\xBF[System]\nConfig=mine\n[Broken\n";
    std::string const system = std::string("[Startup]\nlanguage=fr\n\0\n", 24);
    std::string const preset = "[VLM Tool]\nsize=3\n[x\n";
    Write(Root() + "/system.ini", tree);
    Write(Root() + "/aaa/config.ini", "[Main]\nMouse=1\n");
    Write(Root() + "/mine/config.ini", "[Main]\nMouse=2\n");
    Write(Root() + "/mine/system.ini", system);
    Write(mTemp / "pen.ini", preset);
    Start();
    EXPECT_EQ(cConfigManager::Instance()->GetCurrentConfigName(), cWString(L"mine"));
    char buffer[16];
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ReadSystemConfigString(L"Startup", L"language", L"", buffer, sizeof buffer), 2);
        // Kept as it is: the write answers that it did not reach the file.
        EXPECT_EQ(WriteSystemConfigString(L"Startup", L"temp", L"/tmp"), 0);
        cConfigPrefs* prefs = OpenConfigPrefs(cWString((mTemp / "pen.ini").c_str(), cWString::eUTF8));
        SaveConfigPrefsString(prefs, L"VLM Tool", L"size", L"4");
        CloseConfigPrefs(prefs);
    }
    EXPECT_TRUE(said.empty());
    cConfigManager::Instance()->SayIfNotReadWhole();
    ASSERT_EQ(said.size(), 3u);
    EXPECT_NE(said[0].find(Root() + "/system.ini"), std::string::npos) << said[0];
    EXPECT_NE(said[1].find(Root() + "/mine/system.ini"), std::string::npos) << said[1];
    EXPECT_NE(said[2].find(mTemp / "pen.ini"), std::string::npos) << said[2];
    EXPECT_EQ(Read(Root() + "/system.ini"), tree);
    EXPECT_EQ(Read(Root() + "/mine/system.ini"), system);
    EXPECT_EQ(Read(mTemp / "pen.ini"), preset);

    said.clear();
    Write(mTemp / "plain", "a file, not a folder");
    cConfigPrefs* prefs = OpenConfigPrefs(cWString((mTemp / "plain/pen.ini").c_str(), cWString::eUTF8));
    SaveConfigPrefsString(prefs, L"VLM Tool", L"size", L"4");
    CloseConfigPrefs(prefs);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(mTemp / "plain/pen.ini"), std::string::npos) << said[0];
}
