// Saving in the current file mode, the replace question, opening files as
// projects, the project save commands and locating data files.
#include "../project/packfixture.h"
#include "../requester/headlessscreen.h"
#include "../tools/shippedtexts.h"

#include "core/filesystempath.h"
#include "core/filltext.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "formats/imageinfo.h"
#include "formats/savesettings.h"
#include "platform/headless.h"
#include "platform/platformhooks.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectchange.h"
#include "project/projectname.h"
#include "project/psdproject.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filecommands.h"
#include "projectfile/locatefile.h"
#include "projectfile/projectcommands.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/projectload.h"
#include "projectfile/projectsave.h"
#include "projectfile/replacequestion.h"
#include "raster/blocklimits.h"
#include "projectfile/saveblock.h"
#include "playback/moviesequence.h"
#include "raster/rgbablock.h"
#include "tools/toolhooks.h"

#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gHistory;

cWString W(std::string const& s)
{
    return cWString(s.c_str(), cWString::eUTF8);
}

int ProjectCount()
{
    int n = 0;
    while (PUEnumProjects(n))
        ++n;
    return n;
}

class SaveCommands : public PackTest {
protected:
    cHeard mHeard{cHeard::kWarnings | cHeard::kQuestions};

    void SetUp() override
    {
        PackTest::SetUp();
        gHistory.clear();
        cProjectFileHooks hooks;
        hooks.fileHistoSet = [](cWString const& path) { gHistory.push_back(cMBString(path, cWString::eUTF8).Chars()); };
        SetProjectFileHooks(hooks);
        mMode = GetFileMode();
        mProject = MultiProject_NewEx(6, 4, "first", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        Fill(nPixel::Make(255, 200, 100, 50));
    }
    void TearDown() override
    {
        SetFileMode(mMode);
        SetProjectFileHooks(cProjectFileHooks());
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        CloseCacheFileIcon();
        PackTest::TearDown();
    }
    static void Fill(Pixel p)
    {
        for (int i = 0; i < HImage.page->width * HImage.page->height; ++i)
            HImage.page->pixels[i] = p;
    }
    bool Exists(std::string const& name) const { return std::filesystem::exists(mFolder / name); }

    cMultiProject* mProject = nullptr;
    int mMode = 0;
};

} // namespace

TEST_F(SaveCommands, EachModeWritesItsFormatUnderItsExtension)
{
    IlbmPalMode = BMPPalMode = PCXPalMode = 4;
    PNGPalMode = 5;
    struct Case {
        int mode;
        char const* given;
        char const* written; // null: nothing is written
        int result;
        int kind; // what the file test finds; 0: the first bytes are checked
        char const* magic = nullptr;
    } const cases[] = {
        {1001, "pic", "pic.dip", 0, 0, "FORM"},
        {3, "pic.vst", "pic.vst", 0, 3},  // the second extension of the mode is kept
        {3, "shot.png", "shot.tga", 0, 3}, // another extension is replaced
        {2, "pic", "pic.iff", 0, 2},
        {4, "pic.6rn", "pic.6rn", 0, 4},
        {5, "pic", "pic.jpg", 0, 5},
        {7, "pic", "pic.ras", 0, 7},
        {8, "pic", "pic.bmp", 0, 8},
        {9, "pic", "pic.pcx", 0, 9},
        {11, "pic", "pic.png", 0, 11},
        {12, "pic", "pic.psd", 0, 12},
        {15, "pic", "pic.tif", 0, 0, "II*"},
        {10, "soft", nullptr, -2, 0}, // no writer and no module for the mode: said
    };
    for (Case const& c : cases) {
        SetFileMode(c.mode);
        ASSERT_EQ(GetFileMode(), c.mode);
        std::string const given = mFolder / c.given;
        EXPECT_EQ(GereRexxSavePic(given.c_str(), 0), c.result) << c.mode;
        if (!c.written) {
            EXPECT_FALSE(Exists(c.given)) << c.mode;
            continue;
        }
        ASSERT_TRUE(Exists(c.written)) << c.mode;
        if (c.magic) {
            EXPECT_EQ(mFolder.ReadFile(c.written).substr(0, 3), std::string(c.magic).substr(0, 3)) << c.mode;
            std::filesystem::remove(mFolder / c.written);
            continue;
        }
        ImageInfo info;
        EXPECT_EQ(ImageFileInfo((mFolder / c.written).c_str(), &info, false), c.kind) << c.mode;
        EXPECT_EQ(info.width, 6) << c.mode;
        EXPECT_EQ(info.height, 4) << c.mode;
        std::filesystem::remove(mFolder / c.written);
    }
    EXPECT_EQ(mHeard.Warnings(), std::vector<std::string>{FillText(GetLocalString(70670), {10})});
}

// A writer that cannot make its file says so, once, whatever the mode.
TEST_F(SaveCommands, EveryFailedSaveWarnsOnce)
{
    IlbmPalMode = BMPPalMode = PCXPalMode = 4;
    PNGPalMode = 5;
    for (int mode : {1001, 2, 4, 5, 7, 8, 9, 11, 12}) {
        SetFileMode(mode);
        mHeard.Warnings().clear();
        EXPECT_EQ(GereSaveBlock((mFolder / "no/such/pic").c_str(), HImage.page), -1) << mode;
        EXPECT_EQ(mHeard.Warnings().size(), 1u) << mode;
    }
}

TEST_F(SaveCommands, NamesAtTheLimitAreRefusedNotCut)
{
    SetFileMode(11);
    PNGPalMode = 5;
    // Room for the name but not for its extension, and a name past the limit.
    std::string base = mFolder.Path() + "/";
    while (base.size() < std::size_t(kSaveNameMax) - 300) {
        base += std::string(200, 'd') + "/";
        ASSERT_EQ(::mkdir(base.c_str(), 0755), 0);
    }
    std::string const full = base + std::string(kSaveNameMax - base.size(), 'n');
    std::string const over = full + "x";
    for (std::string const& name : {full, over}) {
        mHeard.Warnings().clear();
        EXPECT_EQ(GereSaveBlock(name.c_str(), HImage.page), -1);
        EXPECT_EQ(mHeard.Warnings().size(), 1u);
    }
    EXPECT_TRUE(std::filesystem::is_empty(base));
    // A long name with room for its extension (and the file written beside it): written.
    std::string const fits = base + std::string(kSaveNameMax - base.size() - 40, 'f');
    EXPECT_EQ(GereSaveBlock(fits.c_str(), HImage.page), 0);
    EXPECT_TRUE(std::filesystem::exists(fits + ".png"));
}

TEST_F(SaveCommands, AFailedSaveKeepsTheOldFile)
{
    SetFileMode(1001);
    // A bigger page so that the image passes the file size limit.
    RGBABlock big(200, 200, true);
    for (int i = 0; i < 200 * 200; ++i)
        big.pixels[i] = nPixel::Make(255, i & 255, (i * 7) & 255, (i * 13) & 255);
    mFolder.WriteFile("old.dip", "the old picture");
    void (*const previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int const result = GereSaveBlock((mFolder / "old").c_str(), &big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(mFolder.ReadFile("old.dip"), "the old picture");
    EXPECT_FALSE(mHeard.Warnings().empty());
    int files = 0;
    for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "nothing is left beside the file";
}

TEST_F(SaveCommands, ReplaceQuestionTakesTheNameLiterally)
{
    ShippedTexts texts;
    std::string const odd = mFolder / "50%s%n.png";
    // No file: nothing asked.
    EXPECT_EQ(ReplaceFileQuestion(odd.c_str(), false), 0);
    EXPECT_TRUE(mHeard.Questions().empty());
    mFolder.WriteFile("50%s%n.png", "x");
    // Switched off: nothing asked.
    EXPECT_EQ(ReplaceFileQuestion(odd.c_str(), true), 0);
    EXPECT_TRUE(mHeard.Questions().empty());
    for (bool answer : {true, false}) {
        mHeard.Answer(answer);
        mHeard.Questions().clear();
        EXPECT_EQ(ReplaceFileQuestion(odd.c_str(), false), answer ? 0 : 1);
        ASSERT_EQ(mHeard.Questions().size(), 1u);
        EXPECT_EQ(mHeard.Questions()[0].text, "The file " + odd + " already exists.\nDo you want to replace it?");
    }
    // A file that cannot be written is kept after a warning, without a
    // question (root may write any file).
    if (::geteuid() == 0)
        return;
    mHeard.Questions().clear();
    ASSERT_EQ(::chmod(odd.c_str(), 0444), 0);
    EXPECT_EQ(ReplaceFileQuestion(odd.c_str(), false), 1);
    EXPECT_TRUE(mHeard.Questions().empty());
    ASSERT_EQ(mHeard.Warnings().size(), 1u);
    EXPECT_EQ(mHeard.Warnings()[0], "The file " + odd + " cannot be written.");
}

TEST_F(SaveCommands, ProjectLoadOfAnOpenProjectOnlySwitches)
{
    std::string const path = mFolder / "Shot.vlm";
    SetProjectName(path.c_str());
    ASSERT_EQ(SaveProject(cFileSystemPath(W(path))), 1);
    gHistory.clear();
    cMultiProject* other = MultiProject_NewEx(4, 4, "other", 25.0, 1.0, 0, 0);
    ASSERT_EQ(cMultiProject::Current(), other);
    // The file is changed behind the project's back: switching reads nothing.
    mFolder.WriteFile("Shot.vlm", "not a project any more");
    std::string const upper = mFolder / "SHOT.VLM";
    EXPECT_EQ(Project_Load(upper.c_str()), 1);
    EXPECT_EQ(cMultiProject::Current(), mProject);
    EXPECT_EQ(ProjectCount(), 2);
    EXPECT_TRUE(mHeard.Warnings().empty());
    EXPECT_TRUE(gHistory.empty());
}

TEST_F(SaveCommands, ProjectLoadByKind)
{
    // A project file: a new current project.
    std::string const saved = mFolder / "saved.vlm";
    ASSERT_EQ(SaveProject(cFileSystemPath(W(saved))), 1);
    SetProjectName("renamed");
    EXPECT_EQ(Project_Load(saved.c_str()), 1);
    EXPECT_EQ(ProjectCount(), 2);
    EXPECT_STREQ(cMultiProject::Current()->mName, saved.c_str());

    // A layered Photoshop document: a new project with its layers in order.
    cMultiProject* layered = MultiProject_NewEx(8, 6, "layered", 25.0, 1.0, 0, 0);
    cLayer* top = PUNewLayer(layered, nullptr);
    PUSetLayerName(top, "Ink");
    top->mDensity = 100;
    top->mFlags |= 1;
    PUSetLayerName(PUGetLastLayer(layered), "Paper");
    std::string const psd = mFolder / "layers.psd";
    ASSERT_EQ(SauveProjectPhotoshop(psd.c_str(), layered, 0), 0);
    int const before = ProjectCount();
    gHistory.clear();
    EXPECT_EQ(Project_Load(psd.c_str()), 1);
    EXPECT_EQ(ProjectCount(), before + 1);
    cMultiProject* loaded = cMultiProject::Current();
    ASSERT_NE(loaded, layered);
    EXPECT_EQ(loaded->mWidth, 8);
    EXPECT_EQ(loaded->mHeight, 6);
    ASSERT_EQ(loaded->mLayerCount, 2);
    EXPECT_STREQ(PUGetFirstLayer(loaded)->mName, "Ink");
    EXPECT_EQ(PUGetFirstLayer(loaded)->mDensity, 100);
    EXPECT_EQ(PUGetFirstLayer(loaded)->mFlags & 1, 1);
    EXPECT_STREQ(PUGetLastLayer(loaded)->mName, "Paper");
    EXPECT_STREQ(loaded->mName, psd.c_str());
    EXPECT_EQ(gHistory, std::vector<std::string>{psd});

    // A GIF goes to the import panel: no project is made here (with nothing
    // queued and no display the panel is cancelled). Movies are known to the
    // file test through the shell's hooks.
    PlatformSetHeadless();
    cFormatsHooks movies;
    movies.isMovieSequenceEx = [](char const* path, ImageInfo* info) {
        int const kind = IsMovieSequenceEx(path, &info->width, &info->height, &info->frameCount, nullptr,
                                           &info->frameRate, &info->pixelAspect);
        if (kind >= 0)
            info->kind = kind;
        return kind;
    };
    movies.testMovieExtension = TestMovieExtension;
    SetFormatsHooks(movies);
    static unsigned char const kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                         0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04,
                                         0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
                                         0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    mFolder.WriteFile("dot.gif", std::string(reinterpret_cast<char const*>(kGif), sizeof kGif));
    int const count = ProjectCount();
    cMultiProject* const current = cMultiProject::Current();
    // Nothing is opened, and that is answered (the program's run of the panel,
    // cancelled, is the end-to-end test's: LoadMessages).
    EXPECT_LT(Project_Load((mFolder / "dot.gif").c_str()), 1);
    EXPECT_EQ(ProjectCount(), count);
    EXPECT_EQ(cMultiProject::Current(), current);

    // Of no known kind, or missing: -1 and nothing happens.
    mFolder.WriteFile("notes.txt", "plain words");
    EXPECT_EQ(Project_Load((mFolder / "notes.txt").c_str()), -1);
    EXPECT_EQ(Project_Load((mFolder / "missing.vlm").c_str()), -1);
    EXPECT_EQ(ProjectCount(), count);
    SetFormatsHooks(cFormatsHooks());
}

TEST_F(SaveCommands, ProjectNamesKeepAProjectExtension)
{
    struct Case {
        char const* name;
        char const* result;
    } const cases[] = {
        {"/a/b/shot.PLX", "/a/b/shot.PLX"}, {"/a/b/shot.qen", "/a/b/shot.qen"}, {"/a/b/shot.png", "/a/b/shot.vlm"},
        {"/a.d/shot", "/a.d/shot.vlm"},     {"shot.tar.gz", "shot.tar.vlm"},    {"", ""},
    };
    for (Case const& c : cases)
        EXPECT_EQ(ProjectFileName(c.name), c.result) << c.name;
}

TEST_F(SaveCommands, SaveCurrentProjectWritesAnExistingProjectFileAtOnce)
{
    // No browser is installed: a command that would ask saves nothing.
    std::string const plx = mFolder / "shot.PLX";
    mFolder.WriteFile("shot.PLX", "old");
    SetProjectName(plx.c_str());
    EXPECT_EQ(GereSaveCurrentProject(), 1);
    EXPECT_EQ(mFolder.ReadFile("shot.PLX").substr(0, 4), "FORM");
    EXPECT_TRUE(mHeard.Questions().empty());

    for (char const* name : {"shot.png", "gone.vlm", ""}) {
        std::string const path = *name ? mFolder / name : std::string();
        if (std::string(name) == "shot.png")
            mFolder.WriteFile(name, "png");
        SetProjectName(path.c_str());
        EXPECT_EQ(GereSaveCurrentProject(), 0) << name;
    }
    EXPECT_FALSE(Exists("gone.vlm"));
    EXPECT_FALSE(Exists("shot.vlm"));

    // With a browser, cancelled (headless, nothing queued): a run starts at
    // the project's own folder, or where it was for a project never saved.
    OpenHeadlessScreen(true);
    cFileBrowser::UseSystemBrowser(true); // no display: the own browser runs
    static cFileBrowser* sBrowser;
    cFileBrowser browser;
    sBrowser = &browser;
    cProjectFileHooks hooks;
    hooks.fileBrowser = [] { return sBrowser; };
    SetProjectFileHooks(hooks);
    // The chosen path holds the last folder visited.
    auto visited = [&] { return std::string(cMBString(browser.Path(), cWString::eUTF8).Chars()); };
    SetProjectName((mFolder / "shot.png").c_str());
    EXPECT_EQ(GereSaveCurrentProject(), 0);
    EXPECT_EQ(visited().rfind(mFolder.Path(), 0), 0u) << visited();
    EXPECT_FALSE(Exists("shot.vlm"));
    CloseHeadlessScreen(true);
}

TEST_F(SaveCommands, SequencesAndBrushes)
{
    SetFileMode(11);
    PNGPalMode = 5;
    // A given name: every frame through the saver of the mode.
    EXPECT_EQ(GereSaveSequence((mFolder / "seq").c_str()), 1);
    bool any = false;
    for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path()))
        any = any || entry.path().extension() == ".png";
    EXPECT_TRUE(any);
    // Without a browser the name cannot be asked: nothing.
    EXPECT_EQ(GereSaveSequence(nullptr), 0);
    EXPECT_EQ(GereSaveDisp(""), -1);
    // The custom brush tool starts with a 1 x 1 still brush: saved as an image;
    // as a sequence it has no frames: a warning, nothing written.
    mHeard.Warnings().clear();
    EXPECT_EQ(GereRexxSaveBrush((mFolder / "brush.png").c_str(), 0), 0);
    EXPECT_TRUE(Exists("brush.png"));
    EXPECT_EQ(GereSaveSequenceBrush((mFolder / "brushes").c_str()), 0);
    EXPECT_EQ(mHeard.Warnings().size(), 1u);
    // A project file or an empty image is no brush.
    ASSERT_EQ(SaveProject(cFileSystemPath(W(mFolder / "p.vlm"))), 1);
    EXPECT_EQ(GereLoadBrush((mFolder / "p.vlm").c_str()), 0);
    mFolder.WriteFile("x.tga", std::string(18, '\0'));
    EXPECT_EQ(GereLoadBrush((mFolder / "x.tga").c_str()), 0);
}

TEST_F(SaveCommands, LocateFileTriesTheFoldersInOrder)
{
    static std::string sResources, sConfig, sScripts;
    sResources = mFolder / "res";
    sConfig = mFolder / "config";
    sScripts = mFolder / "scripts";
    for (char const* d : {"res", "res/data", "res/data/brushes", "res/brushes", "config", "scripts", "home", "tmp"})
        std::filesystem::create_directory(mFolder / d);
    ScopedEnv home("HOME", (mFolder / "home").c_str());
    ScopedEnv tmp("TMPDIR", (mFolder / "tmp").c_str());
    cPlatformHooks platform;
    platform.resourceDir = [] { return sResources; };
    SetPlatformHooks(platform);
    cToolHooks tools;
    tools.configHome = [] { return sConfig; };
    SetToolHooks(tools);
    cProjectFileHooks hooks;
    hooks.scriptDir = [] { return sScripts; };
    SetProjectFileHooks(hooks);

    mFolder.WriteFile("res/data/brushes/star.png", "d");
    mFolder.WriteFile("res/brushes/star.png", "r");
    mFolder.WriteFile("res/data/only.txt", "d");
    mFolder.WriteFile("config/conf.ini", "c");
    mFolder.WriteFile("scripts/run.qrv", "s");
    mFolder.WriteFile("home/mine.txt", "h");
    mFolder.WriteFile("tmp/scratch.txt", "t");
    std::string const here = std::filesystem::current_path().string();
    struct Case {
        std::string name;
        std::string found;
    } const cases[] = {
        {"brushes\\star.png", mFolder / "res/brushes/star.png"}, // resource folder before its data folder
        {"only.txt", mFolder / "res/data/only.txt"},
        {"conf.ini", mFolder / "config/conf.ini"},
        {"run.qrv", mFolder / "scripts/run.qrv"},
        {"mine.txt", mFolder / "home/mine.txt"},
        {"scratch.txt", mFolder / "tmp/scratch.txt"},
        {mFolder / "tmp/scratch.txt", mFolder / "tmp/scratch.txt"}, // exists as given
        {"nowhere\\new.png", here + "/nowhere/new.png"},                      // the name, slashes mended
        {"/abs/none.png", "/abs/none.png"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(cMBString(LocateFile(W(c.name)).WString(), cWString::eUTF8).Chars(), c.found) << c.name;
    SetPlatformHooks(cPlatformHooks());
    SetToolHooks(cToolHooks());
}
