// Script commands on projects, layers, marks, the spare page, image files, the
// interface and the requesters, run through the parser on real projects.
#include "core/filltext.h"
#include "tests/core/shippedtexts.h"
#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "formats/alphamode.h"
#include "formats/filemode.h"
#include "platform/fastsavedir.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scripthooks.h"
#include "project/framelimit.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include "project/framelimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Reply(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

class PageCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        sCurrent = this;
        mMode = GetFileMode();
        ASSERT_EQ(cMultiProject::Current(), nullptr);
        SetFastSaveDir(mFolder.Path().c_str());
        SetCacheMemSize(std::int64_t(1) << 28);
        ASSERT_EQ(InitCaches(), 1);
        cHostHooks hooks;
        hooks.resourceDir = [] { return sCurrent->mResources.c_str(); };
        hooks.faitSizeUndo = [](int x0, int y0, int x1, int y1) { sCurrent->changed.push_back({x0, y0, x1, y1}); };
        SetHostHooks(hooks);
    }
    void TearDown() override
    {
        SetHostHooks(cHostHooks());
        SetScriptHooks(cScriptHooks());
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        FreeCacheFile();
        SetFastSaveDir(nullptr);
        SetFileMode(mMode);
        sCurrent = nullptr;
    }
    // A current project of the size with one layer; its id.
    int NewProject(int width = 16, int height = 8)
    {
        return std::stoi(Reply("vl_projectnew test " + std::to_string(width) + " " + std::to_string(height)));
    }
    void SetPixel(int x, int y, Pixel p) { HImage.page->pixels[std::size_t(y) * HImage.page->width + x] = p; }
    Pixel GetPixel(int x, int y) const { return HImage.page->pixels[std::size_t(y) * HImage.page->width + x]; }

    int mMode = 0; // the save mode the test found
    TempFolder mFolder;
    std::string mResources = mFolder.Path() + "/res\\";
    std::vector<std::vector<int>> changed;
    // The warnings and the questions, in order.
    cHeard mHeard{cHeard::kWarnings | cHeard::kQuestions};
    std::vector<std::string>& shown = mHeard.Said();
    static inline PageCommands* sCurrent = nullptr;
};

} // namespace

TEST_F(PageCommands, ProjectsAreMadeDescribedAndFound)
{
    int const id = std::stoi(Reply("vl_projectnew \"my film\" 64 48 2"));
    EXPECT_EQ(Reply("vl_projectcurrentid"), std::to_string(id));
    EXPECT_EQ(Reply("vl_projectinfo"), "\"my film\" 64 48 2.000000 25.000000 none 0");
    EXPECT_EQ(Reply("vl_ratio"), "0.500000");
    EXPECT_EQ(Reply("[vl_getwidth][vl_getheight][vl_getprojectname]"), "[64][48][my film]");
    // Field order words are whole words, case ignored; a missing aspect or rate is 1 and 25.
    int const second = std::stoi(Reply("vl_projectnew b 8 4 0 12.5 UPPER 7"));
    EXPECT_EQ(Reply("vl_projectinfo " + std::to_string(second)), "\"b\" 8 4 1.000000 12.500000 upper 7");
    Reply("vl_projectnew c 8 4 1 25 uppermost");
    EXPECT_EQ(Reply("vl_getfield"), "none");
    // Failures: an empty reply, "none", nothing changed.
    EXPECT_EQ(Reply("[vl_projectnew d 0 4][vl_projectinfo 999999]"), "[][]");
    // Sizes beyond the largest page, or beyond the memory, make nothing.
    SetOutsideMemoryLimit(std::uint64_t(64) << 20);
    EXPECT_EQ(Reply("[vl_projectnew e 65535 4][vl_projectnew f 4000 4000]"), "[][]");
    SetOutsideMemoryLimit(0);
    EXPECT_EQ(Reply("vl_projectenumid -1"), "none");
    EXPECT_EQ(Reply("vl_projectenumid 3"), "none");
    Reply("vl_projectselect " + std::to_string(id));
    EXPECT_EQ(Reply("vl_projectcurrentid"), std::to_string(id));
    Reply("vl_projectclose " + std::to_string(second));
    std::set<std::string> open;
    for (int i = 0; i < 3; ++i)
        open.insert(Reply("vl_projectenumid " + std::to_string(i)));
    EXPECT_EQ(open.count(std::to_string(id)), 1u);
    EXPECT_EQ(open.count(std::to_string(second)), 0u);
    EXPECT_EQ(open.count("none"), 1u);
}

// A script writes numbers of a million and more as "1.23457e+06": a size in that
// form is the number it is, so one too large is refused as too large, once.
TEST_F(PageCommands, SizesInTheFormsAScriptWritesAreTakenWhole)
{
    struct Case {
        char const* line;
        int width, height; // 0: refused
    } const cases[] = {
        {"vl_projectnew n 1.23457e+06 100", 0, 0},
        {"vl_projectnew n 100 1.23457e+06", 0, 0},
        {"vl_projectnew n 2.14748e+09 100", 0, 0},
        {"vl_projectnew n 6.4e+01 4.8e+01", 64, 48},
    };
    for (Case const& c : cases) {
        shown.clear();
        std::string const reply = Reply(c.line);
        if (c.width == 0) {
            EXPECT_EQ(reply, "") << c.line;
            EXPECT_EQ(shown.size(), 1u) << c.line;
        } else {
            ASSERT_NE(reply, "") << c.line;
            EXPECT_EQ(Reply("[vl_getwidth][vl_getheight]"), "[" + std::to_string(c.width) + "][" +
                                                                 std::to_string(c.height) + "]")
                << c.line;
            EXPECT_TRUE(shown.empty()) << c.line;
        }
    }
}

TEST_F(PageCommands, FrameRateAndTimeDisplay)
{
    NewProject();
    // No rate, a rate of 0 and an unreadable rate only reply the rate.
    EXPECT_EQ(Reply("[vl_framerate][vl_framerate 0][vl_framerate x]"), "[25.000000][25.000000][25.000000]");
    EXPECT_EQ(Reply("vl_framerate 12.5"), "25.000000");
    // A long option word is cut, not written past its area.
    EXPECT_EQ(Reply("vl_framerate 10 " + std::string(5000, 'w')), "12.500000");
    EXPECT_EQ(Reply("vl_framerate"), "10.000000");
    EXPECT_EQ(Reply("[vl_tcmode frames][vl_tcmode timecode][vl_tcmode other][vl_tcmode]"),
              "[frame][frame][timecode][timecode]");
    // Without the shell the page size cannot change; a mode out of range is 0.
    EXPECT_EQ(Reply("vl_resizepage 32 16 7"), "ERROR -1");
    static int mode = -1;
    cScriptHooks hooks;
    hooks.resizePage = [](int, int, int m) {
        mode = m;
        return 1;
    };
    SetScriptHooks(hooks);
    EXPECT_EQ(Reply("[vl_resizepage 32 16 7]"), "[]");
    EXPECT_EQ(mode, 0);
}

// A rate outside the one range of frame rates (0.01 to 1000 a second) is
// refused with a message: no project is made, the rate stays, and the
// bounds themselves are taken.
TEST_F(PageCommands, FrameRatesOutsideTheRangeAreRefusedWithAMessage)
{
    for (char const* rate : {"1e7", "1e13", "1000.5", "0.005", "inf"}) {
        shown.clear();
        EXPECT_EQ(Reply(std::string("vl_projectnew far 8 4 1 ") + rate), "") << rate;
        EXPECT_EQ(cMultiProject::Current(), nullptr) << rate;
        EXPECT_EQ(shown.size(), 1u) << rate;
    }
    NewProject();
    for (char const* rate : {"1e7", "1e13", "2100000", "1000.5", "0.005"}) {
        for (char const* option : {"", " timestretch"}) {
            shown.clear();
            int const before = cMultiProject::Current()->mID;
            EXPECT_EQ(Reply(std::string("vl_framerate ") + rate + option), "25.000000") << rate << option;
            EXPECT_EQ(cMultiProject::Current()->mID, before) << rate << option;
            EXPECT_EQ(Reply("vl_framerate"), "25.000000") << rate << option;
            EXPECT_EQ(shown.size(), 1u) << rate << option;
        }
    }
    shown.clear();
    EXPECT_EQ(Reply("[vl_framerate 1000][vl_framerate 0.01][vl_framerate]"), "[25.000000][1000.000000][0.010000]");
    EXPECT_NE(Reply("vl_projectnew near 8 4 1 1000"), "");
    EXPECT_EQ(Reply("vl_framerate"), "1000.000000");
    EXPECT_TRUE(shown.empty());
}

TEST_F(PageCommands, MarksStayInOrderWithoutRepeats)
{
    NewProject();
    EXPECT_EQ(Reply("[vl_bookmarksenum 0][vl_bookmarkclear 4]"), "[none][]");
    Reply("[vl_bookmarkset 10][vl_bookmarkset 5][vl_bookmarkset 20][vl_bookmarkset 10]");
    struct {
        char const* index;
        char const* reply;
    } const cases[] = {{"-1", "none"}, {"0", "5"}, {"1", "10"}, {"2", "20"}, {"3", "none"}};
    for (auto const& c : cases)
        EXPECT_EQ(Reply(std::string("vl_bookmarksenum ") + c.index), c.reply) << c.index;
    // Toggling twice leaves the list; a missing frame reads 0; negatives take their place.
    Reply("[vl_bookmarktoggle 7][vl_bookmarktoggle 7][vl_bookmarkset][vl_bookmarktoggle -3][vl_bookmarkclear 10]");
    std::string all;
    for (int i = 0; i < 5; ++i)
        all += "[" + Reply("vl_bookmarksenum " + std::to_string(i)) + "]";
    EXPECT_EQ(all, "[-3][0][5][20][none]");
    // A frame no project holds gets no mark.
    std::string const past = std::to_string(nLimits::kFrameNumber + 1);
    for (std::string const& frame : {std::string("2147480000"), past, "-" + past}) {
        EXPECT_EQ(Reply("vl_bookmarkset " + frame), "ERROR -1") << frame;
        EXPECT_EQ(Reply("vl_bookmarktoggle " + frame), "ERROR -1") << frame;
    }
    EXPECT_EQ(Reply("vl_bookmarkset " + std::to_string(nLimits::kFrameNumber)), "");
    EXPECT_EQ(Reply("vl_bookmarksenum 4"), std::to_string(nLimits::kFrameNumber));
    EXPECT_EQ(Reply("vl_bookmarksenum 5"), "none");
}

TEST_F(PageCommands, LayersAreMadeFoundAndChanged)
{
    NewProject();
    cMultiProject* project = cMultiProject::Current();
    int const first = project->mCurrentLayer->mID;
    int const ink = std::stoi(Reply("vl_layercreate \"ink\""));
    EXPECT_NE(ink, first);
    EXPECT_EQ(Reply("vl_layercurrentid"), std::to_string(ink));
    EXPECT_EQ(project->mCurrentLayer->mName, std::string("\"ink\""));
    EXPECT_EQ(Reply("vl_layergetpos " + std::to_string(ink)), "1");
    EXPECT_EQ(Reply("[vl_layergetid 0][vl_layergetid 5][vl_layergetpos 999999]"),
              "[" + std::to_string(first) + "][none][none]");
    // Density: the previous percentage; nothing given sets 0.
    EXPECT_EQ(Reply("vl_layerdensity 50"), "100");
    project->mCurrentLayer->mDensity = 128;
    EXPECT_EQ(Reply("vl_layerdensity"), "50");
    EXPECT_EQ(project->mCurrentLayer->mDensity, 0);
    // Visibility: two replies.
    EXPECT_EQ(Reply("vl_layerdisplay 0 OFF"), "On0");
    EXPECT_EQ(Reply("[vl_layerdisplay 0 tog]"), "[Off][0]");
    EXPECT_EQ(Reply("[vl_layerdisplay 999999 on]"), "[0]");
    // Stencil: the state before, with the id.
    std::string const id = std::to_string(ink);
    EXPECT_EQ(Reply("vl_layerstencil 0 invert"), id + " off");
    EXPECT_EQ(Reply("vl_layerstencil 0 on"), id + " off");
    EXPECT_EQ(Reply("vl_layerstencil 0 off"), id + " invert");
    EXPECT_EQ(Reply("vl_layerstencil 999999"), "ERROR -1");
    // Moving, selecting, renaming and deleting.
    EXPECT_EQ(Reply("[vl_layermove 0][vl_layergetpos 0]"), "[][0]");
    EXPECT_EQ(Reply("vl_layermove 9"), "ERROR -1");
    EXPECT_EQ(Reply("[vl_layerrename 0 \"wet ink\" more][vl_layerset 999999]"), "[][ERROR -1]");
    EXPECT_EQ(project->mCurrentLayer->mName, std::string("wet ink"));
    EXPECT_EQ(Reply("[vl_layerset " + std::to_string(first) + "][vl_layercurrentid]"),
              "[][" + std::to_string(first) + "]");
    EXPECT_EQ(Reply("[vl_layerkill " + id + "][vl_layerkill " + id + "]"), "[][ERROR -1]");
    EXPECT_EQ(Reply("vl_layerinfo 999999"), "");
    EXPECT_EQ(Reply("vl_layerselectinfo"), "0 1");
}

TEST_F(PageCommands, PixelsReadBackUnpremultiplied)
{
    NewProject();
    SetPixel(1, 2, nPixel::Make(128, 64, 0, 128));
    SetPixel(2, 2, nPixel::Make(255, 1, 2, 3));
    struct {
        char const* line;
        char const* reply;
    } const cases[] = {
        {"vl_getpixellayer 1 2", "127 0 255 128"},
        {"vl_getpixellayer page 2 2", "1 2 3 255"},
        {"vl_getpixellayer 16 0", "0 0 0 0"},
        {"vl_getpixellayer -1 0", "0 0 0 0"},
        {"vl_getpixellayer front 1 2", "none"},
        {"vl_getpixellayer brush 1 2", "none"},
        {"vl_getpixellayer spare 0 0", HImage.spare ? "0 0 0 0" : "none"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(Reply(c.line), c.reply) << c.line;
}

TEST_F(PageCommands, SparePage)
{
    NewProject(4, 4);
    // Without a spare page nothing changes, but the effect still ends.
    rgbablock_free(HImage.spare);
    HImage.spare = nullptr;
    SetPixel(0, 0, nPixel::Make(255, 9, 9, 9));
    changed.clear();
    EXPECT_EQ(Reply("[vl_sparetofront][vl_killspare]"), "[][]");
    EXPECT_EQ(GetPixel(0, 0), nPixel::Make(255, 9, 9, 9));
    EXPECT_EQ(changed, (std::vector<std::vector<int>>{{0, 0, 4, 4}}));
    // A file that cannot be read: the loader's code, and no spare page is left made
    // for it; a spare page that was there stays as it was.
    EXPECT_EQ(Reply("vl_loadspare \"" + mFolder.Path() + "/no such.png\" ignored"), "ERROR -1");
    EXPECT_EQ(HImage.spare, nullptr);
    HImage.spare = AllocBlock(4, 4);
    HImage.spare->pixels[0] = nPixel::Make(255, 0, 200, 0);
    EXPECT_EQ(Reply("vl_loadspare \"" + mFolder.Path() + "/no such.png\""), "ERROR -1");
    ASSERT_NE(HImage.spare, nullptr);
    EXPECT_EQ(HImage.spare->pixels[0], nPixel::Make(255, 0, 200, 0));
    Reply("vl_sparetofront");
    EXPECT_EQ(GetPixel(0, 0), nPixel::Make(255, 0, 200, 0));
    Reply("vl_sparekill");
    EXPECT_EQ(HImage.spare, nullptr);
    EXPECT_EQ(Reply("vl_loadspare"), "ERROR -1");
}

TEST_F(PageCommands, SaveModeAlphaModesAndFolders)
{
    SetFileMode(1001);
    EXPECT_EQ(Reply("vl_savemode bmp"), "deep");
    EXPECT_EQ(Reply("vl_savemode").substr(0, 3), "bmp");
    EXPECT_EQ(GetFileMode(), 8);
    SetAlphaLoadMode(Guess);
    SetAlphaSaveMode(NoPreMultiply);
    struct {
        char const* line;
        char const* reply;
    } const cases[] = {
        {"vl_alphaloadmode", "Guess"},
        {"vl_alphaloadmode noalpha", "Guess"},
        {"vl_alphaloadmode PreMultiply", "NoAlpha"},
        {"vl_alphaloadmode", "PreMultiply"},
        {"vl_alphasavemode Guess", "NoPreMultiply"},
        {"vl_alphasavemode alphaonly", "NoPreMultiply"},
        {"vl_alphasavemode", "AlphaOnly"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(Reply(c.line), c.reply) << c.line;
    SetAlphaLoadMode(Guess);
    SetAlphaSaveMode(NoPreMultiply);
    // A folder stored with a backslash at its end ends with one slash.
    EXPECT_EQ(Reply("vl_gethostpath"), mFolder.Path() + "/res/");
    EXPECT_EQ(Reply("vl_getpath nothing"), mFolder.Path() + "/res/");
    EXPECT_EQ(Reply("vl_gettemppath"), mFolder.Path() + "/");
    EXPECT_EQ(Reply("vl_getpath config"), "/");
}

TEST_F(PageCommands, ImagesSaveLoadAndDescribe)
{
    NewProject(8, 6);
    SetPixel(3, 4, nPixel::Make(255, 255, 0, 0));
    SetFileMode(8);
    Reply("vl_savemode bmp");
    std::string const path = mFolder.Path() + "/a b.bmp";
    EXPECT_EQ(Reply("[vl_saveimage " + path + "]"), "[]");
    EXPECT_EQ(Reply("vl_fileinfo \"" + path + "\""), "8 6 1");
    SetPixel(3, 4, 0);
    EXPECT_EQ(Reply("[vl_loadimage \"" + path + "\" stretch ]"), "[]");
    EXPECT_EQ(Reply("vl_getpixellayer 3 4"), "255 0 0 255");
    // Failures.
    std::ofstream(mFolder.Path() + "/text.bmp") << "not an image";
    EXPECT_EQ(Reply("vl_fileinfo " + mFolder.Path() + "/text.bmp"), "0 0 0");
    EXPECT_EQ(Reply("[vl_fileinfo][vl_loadimage][vl_saveimage][vl_loadsequence]"),
              "[ERROR -1][ERROR -1][ERROR -1][ERROR -1]");
    EXPECT_EQ(Reply("vl_loadimage " + mFolder.Path() + "/text.bmp"), "ERROR -1");
    EXPECT_EQ(Reply("vl_loadsequence " + mFolder.Path() + "/none.bmp 5 10"), "-1");
    EXPECT_EQ(Reply("[vl_imagetoclipboard][vl_imagefromclipboard][vl_savesequence " + mFolder.Path() + "/seq]"),
              "[][][]");
    // The sequence went through the saver of the current mode.
    bool saved = false;
    for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path()))
        saved = saved || entry.path().filename().string().rfind("seq", 0) == 0;
    EXPECT_TRUE(saved);
    // A sequence that cannot be saved answers so: onto a folder, or where no file can be made.
    std::filesystem::create_directory(mFolder.Path() + "/taken.bmp");
    EXPECT_EQ(Reply("[vl_savesequence " + mFolder.Path() + "/taken.bmp][vl_savesequence " + mFolder.Path() +
                    "/no/such/seq.bmp]"),
              "[ERROR -1][ERROR -1]");
    EXPECT_TRUE(std::filesystem::is_directory(mFolder.Path() + "/taken.bmp"));
    SetFileMode(1001);
}

// A save mode that only a missing module writes (AVI, Softimage) writes no
// other kind of file in its place: the sequence and the image answer a
// failure (the image a module's "no module"), each says so once, and nothing
// is written.
TEST_F(PageCommands, AModeThatNothingWritesWritesNoOtherFile)
{
    ShippedTexts texts;
    NewProject(8, 6);
    for (auto const& [word, mode] : {std::pair<char const*, int>{"avi", 1005}, {"mode=10", 10}}) {
        Reply(std::string("vl_savemode ") + word);
        shown.clear();
        EXPECT_EQ(Reply("[vl_savesequence " + mFolder.Path() + "/out.avi][vl_saveimage " + mFolder.Path() + "/pic.avi]"),
                  "[ERROR -1][ERROR -2]")
            << word;
        std::string const said = FillText(GetLocalString(70670), {mode});
        EXPECT_NE(said.find(std::to_string(mode)), std::string::npos) << said;
        EXPECT_EQ(shown, (std::vector<std::string>{said, said})) << word;
        for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path())) {
            std::string const name = entry.path().filename().string();
            EXPECT_TRUE(name.rfind("out", 0) != 0 && name.rfind("pic", 0) != 0) << word << ": " << name;
        }
    }
    SetFileMode(1001);
}

// Names are the working folder's for every command, saving as loading; a load that
// makes no project answers -1, and a missing file says so.
TEST_F(PageCommands, ProjectFilesByRelativeNames)
{
    int const first = NewProject(8, 6);
    std::string const folder = mFolder.Path();
    std::filesystem::create_directory(folder + "/sub");
    std::filesystem::path const here = std::filesystem::current_path();
    std::filesystem::current_path(folder + "/sub");
    Reply("vl_savemode bmp");
    std::string const saved = Reply("[vl_saveproject name.vlm][vl_saveproject ../up.vlm][vl_saveimage pic.bmp]");
    std::string const loaded = Reply("vl_loadproject name.vlm");
    std::filesystem::current_path(here);
    EXPECT_EQ(saved, "[][][]");
    EXPECT_TRUE(std::filesystem::exists(folder + "/sub/name.vlm"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/up.vlm"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/sub/pic.bmp"));
    EXPECT_NE(loaded, "-1");
    EXPECT_NE(loaded, std::to_string(first));
    EXPECT_EQ(Reply("vl_projectcurrentid"), loaded);

    std::ofstream(folder + "/notes.vlm") << "not a project";
    std::ofstream(folder + "/empty.vlm") << std::string("FORM\0\0\0\4VLMP", 12);
    shown.clear();
    EXPECT_EQ(Reply("vl_loadproject " + folder + "/missing.vlm"), "-1");
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Reply("vl_loadproject " + folder + "/notes.vlm"), "-1");
    EXPECT_EQ(Reply("vl_loadproject " + folder + "/empty.vlm"), "-1");
    EXPECT_EQ(Reply("vl_projectcurrentid"), loaded);
    // The project open under the name only becomes current again.
    Reply("vl_projectselect " + std::to_string(first));
    EXPECT_EQ(Reply("vl_loadproject " + folder + "/sub/name.vlm"), loaded);
}

TEST_F(PageCommands, RequestersWithoutAnAnswer)
{
    struct {
        char const* line;
        char const* reply;
    } const cases[] = {
        {"vl_listrequest", "-1"},
        {"vl_reqnum", "ERROR -1"},
        {"vl_reqfloat", "ERROR -1"},
        {"vl_reqangle", "ERROR -1"},
        {"vl_request two\\nlines|Yes", "0"},
        {"vl_request a\\b|1|2|3", "0"},
        {"[vl_warn one\\ntwo]", "[]"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(Reply(c.line), c.reply) << c.line;
    EXPECT_EQ(shown, (std::vector<std::string>{"two\nlines", "a\\b", "one\ntwo"}));
    EXPECT_EQ(mHeard.Questions(),
              (std::vector<cHeard::cQuestion>{{"two\nlines", "Yes", std::nullopt}, {"a\\b", "1", "2|3"}}));
}

TEST_F(PageCommands, InterfaceCommands)
{
    NewProject();
    static int gauge = 0;
    static std::vector<eScriptKey> keys;
    keys.clear();
    cScriptHooks hooks;
    hooks.gauge = [] { return gauge; };
    hooks.setGauge = [](int on) { gauge = on; };
    hooks.keyAction = [](eScriptKey key) { keys.push_back(key); };
    hooks.configName = [] { return "studio"; };
    SetScriptHooks(hooks);
    EXPECT_EQ(Reply("[vl_gauge][vl_gauge OFF][vl_gauge]"), "[Off][On][Off]");
    EXPECT_EQ(gauge, 1);
    EXPECT_EQ(Reply("vl_getuser"), "studio");
    // The stencil display: its state before; a toggle only where it changes.
    EXPECT_EQ(Reply("[vl_display stencil][vl_display stencil off][vl_display stencil on]"), "[off][off][off]");
    EXPECT_EQ(keys, std::vector<eScriptKey>{eScriptKey::ToggleShowStencil});
    EXPECT_EQ(Reply("[vl_display cur][vl_display all][vl_display]"), "[All][Current][All]");
    EXPECT_EQ(Reply("[vl_undo][vl_lockcacheflush][vl_unlockcacheflush][vl_unlockcacheflush]"), "[][][][]");
    EXPECT_EQ(keys.back(), eScriptKey::Undo);
}
