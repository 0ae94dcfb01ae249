// The script panel: its size steps, its list files and its preferences.
#include "hostfixture.h"

#include "pluginhost/panelprefs.h"
#include "pluginhost/scriptdir.h"
#include "pluginhost/scriptlist.h"
#include "pluginhost/scriptpanel.h"
#include "requester/aimessage.h"

#include <fstream>

namespace {

// Drives the script panel against an in-memory preference map and real files in the test's folder.
// List 0 holds the scripts found in the panel's folder and list 1 the user's own files; loading
// fills them from disk and preferences, and saving writes list 1 back and empties both. The lists,
// the folder and the panel's height are process-wide, so SetUp remembers the folder and TearDown
// empties the lists and returns to it before the base fixture goes.
class ScriptPanel : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The current hooks are copied and one is replaced, so the others stay in force.
        cHostHooks hooks = HostHooks();
        // The lambda captures nothing and so reaches the running fixture through sCurrent. Every
        // stored key that begins with the section's stem is erased.
        hooks.deletePrefsSection = [](cWString const& section) {
            std::string const stem = Key(section, cWString());
            std::erase_if(static_cast<ScriptPanel*>(sCurrent)->prefs, [&](auto const& p) { return p.first.rfind(stem, 0) == 0; });
        };
        SetHostHooks(hooks);
        mFolderBefore = QuorvelDir();
    }
    void TearDown() override
    {
        FreeQuorvelList(0);
        FreeQuorvelList(1);
        ChangeQuorvelDir(mFolderBefore.c_str());
        HostTest::TearDown();
    }
    std::string Script(std::string const& name, std::string const& header)
    {
        std::string const path = mFolder / name;
        std::ofstream(path) << header << "\nprint result\n";
        return path;
    }
    // A missing key reads as "", so a deleted entry and an empty one look the same to the tests.
    std::string Pref(char const* section, char const* key)
    {
        auto it = prefs.find(std::string(section) + "/" + key);
        return it == prefs.end() ? "" : cMBString(it->second, cWString::eUTF8).Chars();
    }
    void SetPref(char const* section, char const* key, std::string const& value)
    {
        prefs[std::string(section) + "/" + key] = cWString(value.c_str(), cWString::eUTF8);
    }
    std::string mFolderBefore;
};

TEST_F(ScriptPanel, HeightsStepByRowsAndNeverFallBelowSixRows)
{
    struct Case {
        int h, edges;
        int wantH, wantY, wantW;
    };
    // Stepped heights are 117 plus multiples of 16: 200 comes down to 197, and 100 is raised to
    // 117. With edges 8 the lower border stays put, so the lost 3 go to y, 50 to 53. Edges 4 fixes
    // the width but leaves the height of 300 alone, and 0 changes nothing.
    for (Case c : {Case{100, 16, 117, 50, 185}, {200, 16, 197, 50, 185}, {213, 16, 213, 50, 185},
                   {200, 8, 197, 53, 185}, {300, 4, 300, 50, 185}, {300, 0, 300, 50, 400}}) {
        AIReqResizeMsg m{10, 50, 400, c.h, c.edges};
        // Each case starts from the same stored height, whatever the message before left there.
        QuorvelHeight = 213;
        EXPECT_EQ(AIQuorvelFonc(nullptr, kAIMsgResizing, &m), 1);
        EXPECT_EQ(m.h, c.wantH) << c.h << " " << c.edges;
        EXPECT_EQ(m.y, c.wantY) << c.h << " " << c.edges;
        EXPECT_EQ(m.w, c.wantW) << c.h << " " << c.edges;
        EXPECT_EQ(m.x, 10);
    }
    QuorvelHeight = 213;
}

TEST_F(ScriptPanel, ListFilesReadToTheFirstGapAndSaveWithoutStaleKeys)
{
    std::string const rect = Script("r.qrv", "#param rect");
    std::string const circle = Script("c.qrv", "//PARAM Circle");
    std::string const agc = mFolder / "list.agc";
    // With no cmd2 the reading ends after cmd1, so cmd3 and cmd4 are not loaded.
    std::ofstream(agc) << "[Commands]\ncmd0=" << rect << "\ncmd1=" << circle << " 7\ncmd3=" << rect
                       << "\ncmd4=" << rect << "\n";
    EXPECT_EQ(ReadAGCFile(agc.c_str()), 1);
    ASSERT_EQ(QuorvelCount(1), 2);
    // The argument after the path stays part of the name, yet the file is still found and its
    // header gives the mode.
    EXPECT_EQ(QuorvelAt(1, 1)->name, circle + " 7");
    EXPECT_EQ(QuorvelAt(1, 1)->mode, 5);

    // Two entries saved over the file: entries 3 and 4 do not come back.
    EXPECT_EQ(WriteAGCFile(agc.c_str()), 1);
    // Emptied first, so the count below comes from the file alone.
    FreeQuorvelList(1);
    EXPECT_EQ(ReadAGCFile(agc.c_str()), 1);
    EXPECT_EQ(QuorvelCount(1), 2);

    // A missing file is reported and adds nothing.
    FreeQuorvelList(1);
    warnings.clear();
    EXPECT_EQ(ReadAGCFile((mFolder / "none.agc").c_str()), 0);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(QuorvelCount(1), 0);

    // The panel's load replaces the list with a file's, and keeps it when the
    // file cannot be read (said once).
    EXPECT_EQ(LoadAGCList(agc.c_str()), 1);
    EXPECT_EQ(QuorvelCount(1), 2);
    // Loading the same file again must still give 2; appending would give 4.
    EXPECT_EQ(LoadAGCList(agc.c_str()), 1);
    EXPECT_EQ(QuorvelCount(1), 2);
    warnings.clear();
    EXPECT_EQ(LoadAGCList((mFolder / "none.agc").c_str()), 0);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(QuorvelCount(1), 2);
    FreeQuorvelList(1);
}

TEST_F(ScriptPanel, LongNamesLoseTheirMiddle)
{
    // At 6 units a character, 15 characters measure 90 and fit into 95, while 16 would measure 96.
    auto measure = [](char const* text) { return 6 * int(std::strlen(text)); };
    struct Case {
        char const* name;
        char const* shown;
    };
    for (Case c : {Case{"abcdefghijklmnopqrstuvwxyz", "abcdef...uvwxyz"}, {"short", "short"},
                   {"abcdefghijklmno", "abcdefghijklmno"}}) {
        char name[64];
        std::snprintf(name, sizeof name, "%s", c.name);
        ShortenName(name, 95, measure);
        EXPECT_STREQ(name, c.shown);
    }
    char tiny[] = "abcdefg";
    ShortenName(tiny, 1, measure); // shortened until below 6 characters
    EXPECT_STREQ(tiny, "a...g");
}

TEST_F(ScriptPanel, PreferencesBringTheListsAndTheSizeBack)
{
    std::filesystem::create_directories(mFolder / "Quorvel/sub");
    Script("Quorvel/b.qrv", "#param line");
    Script("Quorvel/a.QRV", "#param none");
    Script("Quorvel/c.qrv", ""); // no header: not listed
    Script("Quorvel/sub/deep.qrv", "#param point"); // sub-folders are not searched
    std::string const mine = Script("mine.qrv", "param 2");
    SetPref("Quorvel", "HEIGHT", "20");
    SetPref("Commands", "Cmd0", mine + " x");
    SetPref("Commands", "Cmd1", std::string(700, 'z') + ".qrv"); // read cut to 519 characters
    LoadQuorvelPrefs();
    EXPECT_EQ(QuorvelHeight, 117);
    EXPECT_EQ(std::string(QuorvelDir()), mFolder / "Quorvel");
    ASSERT_EQ(QuorvelCount(0), 2);
    // a.QRV comes first although b.qrv was written first, and its upper-case extension counts.
    EXPECT_EQ(QuorvelAt(0, 0)->mode, 0);
    EXPECT_EQ(QuorvelAt(0, 1)->mode, 3);
    ASSERT_EQ(QuorvelCount(1), 2);
    EXPECT_EQ(QuorvelAt(1, 0)->mode, 2);
    EXPECT_EQ(QuorvelAt(1, 1)->name, std::string(519, 'z')); // no ".qrv" left: a plain file

    AddQuorvelFile("/x/y.txt", 0, 1, 0);
    // Writing Cmd0 to Cmd2 alone would leave this key behind; it goes only if the section is
    // deleted before the list is written.
    SetPref("Commands", "Cmd7", "stale");
    SaveQuorvelPrefs();
    EXPECT_EQ(QuorvelCount(0) + QuorvelCount(1), 0);
    EXPECT_EQ(Pref("Commands", "Cmd0"), mine + " x");
    EXPECT_EQ(Pref("Commands", "Fonc0"), "2");
    EXPECT_EQ(Pref("Commands", "Cmd2"), "/x/y.txt");
    EXPECT_EQ(Pref("Commands", "Cmd7"), "");
    EXPECT_EQ(Pref("Quorvel", "HEIGHT"), "117");
    EXPECT_EQ(Pref("Quorvel", "Display"), "OFF");

    // An empty user list leaves the stored one as it was.
    SaveQuorvelPrefs();
    // The first save emptied the lists, so this second one has nothing to write and must not
    // delete the section.
    EXPECT_EQ(Pref("Commands", "Cmd2"), "/x/y.txt");
}

} // namespace
