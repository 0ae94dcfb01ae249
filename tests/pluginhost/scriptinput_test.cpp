// Scripts that take their arguments from the canvas: the header that names
// the input, the input modes driven by pointer samples, and the script lists.
#include "scriptfixture.h"

#include "pluginfolder.h"

#include "pluginhost/metacancel.h"
#include "pluginhost/scriptdir.h"
#include "pluginhost/scriptheader.h"
#include "pluginhost/scriptinput.h"
#include "pluginhost/scriptlist.h"
#include "pluginhost/scriptpanel.h"
#include "raster/pointdevice.h"
#include "tools/metafonction.h"
#include "core/warn.h"
#include "tests/core/scopedtable.h"
#include "tests/support/freshprocess.h"
#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The current project with the script plug-in mounted from a plug-ins folder
// of the test's own; what the scripts print is kept in printed.
class InputModes : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        HImage.screen = &mScreen;
        mScreen.width = 1280;
        mScreen.height = 800;
        HImage.CurrentShape = &mUser;
        mFolderBefore = QuorvelDir();
    }
    void TearDown() override
    {
        EndQuorvelMetaFunction();
        CloseMetaFonctionNoDry();
        FreeQuorvelList(0);
        FreeQuorvelList(1);
        CancelMeta = 0;
        GCycle = 0;
        HImage.screen = nullptr;
        HImage.device = cPointDevice();
        ChangeQuorvelDir(mFolderBefore.c_str());
        ScriptTest::TearDown();
    }

    // A script file holding the lines; its path.
    std::string Write(std::string const& name, std::string const& text)
    {
        std::string const path = mFolder / name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
        return path;
    }
    // A user-list entry for a script that prints its arguments, made current.
    Quorvel* Entry(std::string const& header, std::string const& body = "")
    {
        AddQuorvelScript(Write("s.qrv", header + "\nprint result\n" + body).c_str(), 1, 0);
        return CurrentQuorvel = QuorvelAt(1, QuorvelCount(1) - 1);
    }
    // One pointer event at (x, y) with the buttons held.
    void Event(double x, double y, unsigned buttons)
    {
        HImage.device = cPointDevice();
        HImage.device.X = HImage.device.RawX = x;
        HImage.device.Y = HImage.device.RawY = y;
        HImage.device.Buttons = buttons;
        ASSERT_NE(GetMeta(), nullptr);
        GetMeta()();
    }
    void Enter() { HImage.CurrentShape->FoncEnter(HImage.CurrentShape); }

    PlugInFolder mHost{"quorvel"};
    std::vector<std::string>& printed = mHost.told;
    TempFolder& mFolder = mHost.folder;
    HScreen mScreen{};
    NewFoncDraw mUser;
    std::string mFolderBefore;
};

using Strings = std::vector<std::string>;

// The last input starts at 0 for the process: checked where nothing ran before.
TEST_F(InputModes, EnterBeforeAnyClickRunsTheStartingPoint)
{
    EXPECT_IN_FRESH_PROCESS({
        Entry("#param point");
        ASSERT_EQ(SetQuorvelMetaFunction(), 1);
        EXPECT_EQ(MetaQuorvelPresentMode, 1);
        Enter();
        EXPECT_EQ(printed, Strings{"Single 0 0 0"});
    });
}

TEST(ScriptHeader, WordsGiveModes)
{
    struct Case {
        char const* word;
        int mode;
    };
    for (Case c : {Case{"rectangle", 4}, {"Circle", 5}, {"3", 3}, {"foo", 0}, {"linear", 3}, {"none", 0},
                   {"SINGLE", 1}, {"point", 1}, {"freehand", 2}, {"continue", 2}, {"draw", 2}, {"-2x", -2},
                   {"", 0}})
        EXPECT_EQ(ScriptHeaderWordMode(c.word), c.mode) << c.word;
}

TEST_F(InputModes, HeadersAreFoundInTheFirstTwentyLines)
{
    struct Case {
        std::string text;
        int mode; // -1: not added
    };
    std::string const filler(19, '\n');
    for (Case const& c : {Case{"#param rectangle\n", 4}, {"  //PARAM Circle\n", 5}, {"print 1\nparam 3\n", 3},
                          {"#param foo\n", 0}, {"#param\tlinear\n", 3}, {filler + "#param line\n", 3},
                          {filler + "\n#param line\n", -1}, {"print 1\n", -1},
                          {std::string(3000, 'x') + "\n#param circle\n", 5}}) {
        FreeQuorvelList(1);
        std::string const path = Write("h.qrv", c.text);
        AddQuorvelScript((path + " 1 2").c_str(), 1, 0);
        if (c.mode < 0) {
            EXPECT_EQ(QuorvelCount(1), 0) << c.text;
            continue;
        }
        ASSERT_EQ(QuorvelCount(1), 1) << c.text;
        EXPECT_EQ(QuorvelAt(1, 0)->mode, c.mode) << c.text;
        EXPECT_EQ(QuorvelAt(1, 0)->name, path + " 1 2"); // the arguments stay in the name
    }
    // A missing script is not added; a file that is no script is, unread.
    FreeQuorvelList(1);
    AddQuorvelScript((mFolder / "missing.qrv").c_str(), 1, 0);
    AddQuorvelScript("/no/such/notes.txt", 1, 0);
    ASSERT_EQ(QuorvelCount(1), 1);
    EXPECT_EQ(QuorvelAt(1, 0)->mode, 0);
}

TEST_F(InputModes, ShapesRunWithTheDrawnCoordinates)
{
    Entry("#param rect");
    EXPECT_EQ(SetQuorvelMetaFunction(), 1);
    Event(60, 60, 0); // hover
    Event(50, 40, 1);
    Event(30, 70, 1);
    Event(10, 90, 1);
    EXPECT_TRUE(printed.empty());
    Event(10, 90, 0);
    EXPECT_EQ(printed, Strings{"Rectangle 10 40 50 90 0"});
    Enter(); // the last input again
    EXPECT_EQ(printed.back(), "Rectangle 10 40 50 90 0");

    printed.clear();
    Entry("#param line");
    EXPECT_EQ(SetQuorvelMetaFunction(), 1);
    Event(1.7, 2.2, 3); // the second button held gives 1
    Event(30.9, 40, 2);
    Event(30, 40, 0);
    EXPECT_EQ(printed, Strings{"Line 1 2 30 40 1"});

    printed.clear();
    Entry("#param circle");
    EXPECT_EQ(SetQuorvelMetaFunction(), 1);
    Event(100, 100, 1);
    Event(103, 104, 1);
    Event(103, 104, 0);
    Enter();
    EXPECT_EQ(printed, (Strings{"Circle 100 100 5 0", "Circle 100 100 5 0"}));
}

TEST_F(InputModes, PointsRunOncePerPressAndFreehandOnEveryEvent)
{
    Entry("#param single");
    EXPECT_EQ(SetQuorvelMetaFunction(), 1);
    Event(5, 6, 1);
    Event(7, 8, 1); // still held: nothing more
    Event(7, 8, 0);
    Event(9, 9, 2);
    Enter();
    EXPECT_EQ(printed, (Strings{"Single 5 6 0", "Single 9 9 1", "Single 9 9 0"}));

    printed.clear();
    Entry("#param draw");
    EXPECT_EQ(SetQuorvelMetaFunction(), 1);
    Event(1, 1, 0);
    Event(2, 3, 1);
    Event(4, 5, 1);
    EXPECT_EQ(printed, (Strings{"Freehand 2 3 0", "Freehand 4 5 0"}));
}

TEST_F(InputModes, ClickingTheListArmsRunsAndSwitchesOff)
{
    // Mode 0: the first click arms, the second runs once.
    Entry("#param none");
    Entry("#param point");
    CurrentQuorvel = nullptr;
    QuorvelMode = 1;
    ClickQuorvelList(1);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(MetaQuorvelPresentMode, 0);
    ClickQuorvelList(1);
    EXPECT_EQ(printed, Strings{""});

    // Another row enters its mode; clicking it again switches it off.
    ClickQuorvelList(17);
    EXPECT_EQ(MetaQuorvelPresentMode, 1);
    ClickQuorvelList(17);
    EXPECT_EQ(MetaQuorvelPresentMode, -1);
    EXPECT_EQ(GetMeta(), nullptr);
    EXPECT_EQ(HImage.CurrentShape, &mUser); // the user's shape mode is back
}

TEST_F(InputModes, ARunThatEndsTheModeBringsItBackUnlessCancelled)
{
    Entry("#param point", "vl_pen\n");
    EXPECT_EQ(SetQuorvelMetaFunction(), 1);
    Event(3, 4, 1);
    EXPECT_EQ(printed, Strings{"Single 3 4 0"});
    EXPECT_EQ(MetaQuorvelPresentMode, 1);
    EXPECT_NE(GetMeta(), nullptr);
    Event(3, 4, 0);

    Entry("#param point", "vl_pen\nvl_selectshapetool\n");
    EXPECT_EQ(SetQuorvelMetaFunction(), 1);
    Event(3, 4, 1);
    EXPECT_EQ(MetaQuorvelPresentMode, -1);
    EXPECT_EQ(GetMeta(), nullptr);
}

TEST_F(InputModes, ScriptsOfButtonsAreFoundByPathOrNameOrUnderTheFolder)
{
    std::string const deep = Write("Quorvel/sub/deep/Find.qrv", "#param point\nprint 1\n");
    Write("Quorvel/a.qrv", "#param none\nprint a\n");
    std::filesystem::create_symlink(mFolder / "Quorvel", mFolder / "Quorvel/sub/loop");
    ChangeQuorvelDir((mFolder / "Quorvel").c_str());

    cArray<cFileSystemPath> found;
    ScanDir(cFileSystemPath(cWString((mFolder / "Quorvel").c_str(), cWString::eUTF8)), found);
    ASSERT_EQ(found.Count(), 2); // the link back up is not followed
    EXPECT_STREQ(found[0].LastComponent().Chars(), L"a.qrv");

    // Found under the folder by its file name, added and entered.
    InstallQuorvelKey(cFileSystemPath(cWString(L"other/place/FIND.QRV")));
    ASSERT_EQ(QuorvelCount(0), 1);
    EXPECT_EQ(QuorvelAt(0, 0)->name, deep);
    EXPECT_EQ(MetaQuorvelPresentMode, 1);
    // Found again in the list by name: nothing more is added.
    InstallQuorvelKey(cFileSystemPath(cWString(L"find.qrv")));
    EXPECT_EQ(QuorvelCount(0), 1);
    // A mode-0 script runs at once.
    InstallQuorvelKey(cFileSystemPath(cWString(L"a.qrv")));
    EXPECT_EQ(printed, Strings{"a"});
    EXPECT_EQ(MetaQuorvelPresentMode, -1);
}

// A script the user chose (a panel button, the panel's Add) that is not added
// says why, with its name; the program's own listings say nothing.
TEST_F(InputModes, AChosenScriptThatIsNotAddedSaysWhy)
{
    std::ifstream shipped(VELMORA_SOURCE_DIR "/resources/data/velmora.loc", std::ios::binary);
    ScopedTable texts{std::string(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>())};
    cHeard heard;
    std::vector<std::string>& warned = heard.Said();
    ChangeQuorvelDir(mFolder.Path().c_str());
    std::string const plain = Write("plain.qrv", "print 1\n");
    std::string const missing = mFolder / "missing.qrv";
    AddQuorvelScript(plain.c_str(), 1, 0);
    EXPECT_TRUE(warned.empty());
    struct Case {
        std::string path;
        char const* why;
    };
    for (Case const& c : {Case{plain, "\"param\" line"}, Case{missing, "cannot be read"}}) {
        warned.clear();
        InstallQuorvelKey(cFileSystemPath(cWString(c.path.c_str(), cWString::eUTF8)));
        EXPECT_FALSE(AddChosenQuorvelScript(c.path.c_str(), 1, 0));
        ASSERT_EQ(warned.size(), 2u) << c.path;
        for (std::string const& w : warned) {
            EXPECT_NE(w.find(c.why), std::string::npos) << w;
            EXPECT_EQ(w.substr(w.size() - c.path.size()), c.path) << w; // the name, last
        }
    }
    EXPECT_EQ(QuorvelCount(0) + QuorvelCount(1), 0);
    warned.clear();
    EXPECT_TRUE(AddChosenQuorvelScript(Write("ok.qrv", "#param none\nprint 1\n").c_str(), 1, 0));
    EXPECT_TRUE(warned.empty());
}

} // namespace
