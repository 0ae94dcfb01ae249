// Importing and exporting footage: the size, rate and rotation arithmetic, the
// files an export writes, and both panels run headless.
#include "projectfile/exportfootage.h"
#include "projectfile/exportpanel.h"
#include "projectfile/importfootage.h"
#include "playback/moviesequence.h"
#include "project/projecthooks.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/importpanel.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectload.h"
#include "projectfile/projectsave.h"
#include "projectfile/savers.h"
#include "projectfile/sequenceload.h"

#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "formats/alphamode.h"
#include "formats/psd.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "tools/custombrush/brushimage.h"
#include "tests/support/savebreakpoll.h"
#include "tests/tools/shippedtexts.h"
#include "formats/filemode.h"
#include "projectfile/saverlist.h"
#include "requester/aiclosereq.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "formats/formatshooks.h"
#include "formats/gif.h"
#include "quantizehooks.h"
#include "formats/pngfile.h"
#include "project/packanim.h"
#include "project/sourceclip.h"
#include "core/array.h"
#include "platform/headless.h"
#include "platform/keymap.h"
#include "platform/screenshot.h"
#include "platform/services.h"
#include "platform/stopflags.h"
#include "project/imageedit.h"
#include "project/moviesequence.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "tests/core/tempfolder.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/heard.h"
#include "tests/tools/shippedtexts.h"

#include "tests/project/packfixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(FootageArithmetic, RotationIsBroughtIntoAHalfTurnEitherWay)
{
    struct Case {
        int in, out;
    };
    for (Case c : {Case{0, 0}, Case{90, 90}, Case{450, 90}, Case{-270, 90}, Case{540, 180}, Case{-180, -180},
                   Case{270, -90}, Case{-540, -180}, Case{INT_MAX, 127}, Case{INT_MIN, -128},
                   Case{INT_MIN + 128, 0}})
        EXPECT_EQ(ImportRotation(c.in), c.out) << c.in;
    EXPECT_FALSE(ImportTurned(ImportRotation(540)));
    EXPECT_TRUE(ImportTurned(-90));
}

TEST(FootageArithmetic, ImportCountsFollowTheProjectRate)
{
    EXPECT_EQ(ImportImageCount(2, 12, 24, true, false), 4);
    EXPECT_EQ(ImportImageCount(2, 12, 24, false, false), 2);
    EXPECT_EQ(ImportImageCount(1, 12, 25, true, false), 1); // a layer's single frame stays one
    EXPECT_EQ(ImportImageCount(1, 12, 25, true, true), 2);  // a brush's is retimed
    EXPECT_EQ(ImportImageCount(10, 0, 25, true, false), 10);
    EXPECT_EQ(ImportImageCount(3, 100, 1, true, false), 1);
    EXPECT_GT(ImportImageCount(INT_MAX, 0.01, 100, true, false), 0); // bounded, never wraps
}

TEST(FootageArithmetic, ImportedPagesKeepTheFootageProportions)
{
    int w = 0, h = 0;
    ImportFitSize(720, 486, 1.0, 1920, 1080, 1.0, false, &w, &h);
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 1080);
    ImportFitSize(1920, 1080, 1.0, 720, 576, 1.0, false, &w, &h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 405);
    ImportFitSize(720, 576, 1.0, 1920, 1080, 1.0, true, &w, &h); // on its side
    EXPECT_EQ(w, 864);
    EXPECT_EQ(h, 1080);
    ImportPageSize(720, 576, 1.0, true, &w, &h);
    EXPECT_EQ(w, 576);
    EXPECT_EQ(h, 720);
    ImportPageSize(720, 576, 1.0, false, &w, &h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 576);
}

TEST(FootageArithmetic, ExportCountsAndFittedSizes)
{
    EXPECT_EQ(ExportFrameCount(10, 19, 25, 12.5, true), 5);
    EXPECT_EQ(ExportFrameCount(10, 19, 25, 12.5, false), 10);
    EXPECT_EQ(ExportFrameCount(4, 4, 30, 10, true), 1);
    int w = 0, h = 0;
    ExportFitSize(720, 576, 1.0, 720, 486, 1 / 0.9, &w, &h);
    EXPECT_EQ(w, 675);
    EXPECT_EQ(h, 486);
    ExportFitSize(2000, 1000, 1.0, 720, 576, 1.0, &w, &h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 360);
}

std::string ReadAll(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t BE(std::string const& s, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | std::uint8_t(s[at + std::size_t(i)]);
    return v;
}

// The data of the first chunk of that id inside a FORM, empty when missing.
std::string Chunk(std::string const& file, char const* id)
{
    for (std::size_t at = 12; at + 8 <= file.size();) {
        std::uint32_t const size = BE(file, at + 4, 4);
        if (file.compare(at, 4, id) == 0)
            return file.substr(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return {};
}

void PngSize(std::string const& path, int* w, int* h)
{
    std::string const png = ReadAll(path);
    ASSERT_GE(png.size(), 24u) << path;
    ASSERT_EQ(png.compare(12, 4, "IHDR"), 0) << path;
    *w = int(BE(png, 16, 4));
    *h = int(BE(png, 20, 4));
}

std::string WriteClip(TempFolder const& folder, int w, int h);

class FootageTest : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        mHooks = GetProjectHooks();
        cProjectHooks hooks = mHooks;
        hooks.openMovieSource = OpenMovieSource;
        SetProjectHooks(hooks);
        OpenHeadlessScreen();
        delete HImage.page;
        HImage.page = nullptr;
        mProject = MultiProject_NewEx(720, 576, "footage", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        PUAddImageToLayer(19, 0);
        cExportFootage::smCurrentTab = 0;
        cExportFootage::smCorrectAspect = true;
        cExportFootage::smStretchToProjectRate = true;
        cExportFootage::smTimeInterpolation = false;
        cExportFootage::smBackground = false;
        cExportFootage::smSequenceMode = cExportFootage::NumberedFiles;
        mMode = GetFileMode();
    }
    // The import panel open on a small clip of the test's own; its preview's
    // image, null when the panel or the preview did not open.
    RGBABlock* OpenPreviewOfClip(cImportFootage& import)
    {
        std::string const path = WriteClip(mFolder, 64, 48);
        if (!import.OpenMovie(cWString(path.c_str(), cWString::eDefault)))
            return nullptr;
        import.OpenPanel();
        return import.mReq ? AIGetButtonImage(import.mReq, 42, 0) : nullptr;
    }
    void TearDown() override
    {
        SetFileMode(mMode);
        CloseAllRequesters();
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        SetProjectHooks(mHooks);
        PackTest::TearDown();
    }
    cProjectHooks mHooks;
    // A panel over the project, 10 ... 19 at 12.5 fps into 720 x 486 at 1 / 0.9.
    void Prepare(cExportFootage& panel, std::string const& name)
    {
        ASSERT_TRUE(panel.OpenMovie(false));
        EXPECT_EQ(panel.mSource->mFrameCount, 20);
        panel.mFirst = 10;
        panel.mLast = 19;
        panel.mRate = 12.5;
        panel.mWidth = 720;
        panel.mHeight = 486;
        panel.mAspect = 1 / 0.9;
        panel.SetFileName(cWString(name.c_str(), cWString::eDefault));
    }

    TempFolder mFolder;
    cMultiProject* mProject = nullptr;
    int mMode = 0;
};

TEST_F(FootageTest, ADeepMovieHoldsTheRetimedFrames)
{
    SetFileMode(1001);
    cExportFootage::smSequenceMode = cExportFootage::MovieFile;
    cExportFootage panel(mProject, nullptr);
    Prepare(panel, mFolder / "take");
    EXPECT_EQ(cMBString(panel.mFileName).Chars(), mFolder / "take.dip");
    ASSERT_TRUE(panel.Save());
    std::string const movie = ReadAll(mFolder / "take.dip");
    ASSERT_EQ(movie.compare(8, 4, "DEEP"), 0);
    std::string const nima = Chunk(movie, "NIMA"), dloc = Chunk(movie, "DLOC");
    ASSERT_EQ(nima.size(), 4u);
    ASSERT_EQ(dloc.size(), 8u);
    EXPECT_EQ(BE(nima, 0, 4), 5u);
    EXPECT_EQ(BE(dloc, 0, 2), 720u);
    EXPECT_EQ(BE(dloc, 2, 2), 486u);
    EXPECT_NE(panel.mSource, nullptr); // a fresh source for the next run
}

TEST_F(FootageTest, NumberedStillsAreNamedFromTheirNumberOnly)
{
    SetFileMode(11);
    struct Case {
        char const* typed;
        char const* first;
        char const* last;
        char const* project = "footage";
    };
    // The digits of the project's own name are text: the files get a counter
    // after them; typed under another project's name they count.
    for (Case c : {Case{"shot0001.png", "shot0001.png", "shot0005.png"}, Case{"50%.png", "50%.png", "54%.png"},
                   Case{"%n%s.png", "%n%s00001.png", "%n%s00005.png"}, Case{"anim1.png", "anim1.png", "anim5.png"},
                   Case{"Untitled-01.png", "Untitled-01_00001.png", "Untitled-01_00005.png", "Untitled-01"},
                   // A project read from a file is named by the file's path.
                   Case{"Take-02.png", "Take-02_00001.png", "Take-02_00005.png", "/work/shots/Take-02.vlm"},
                   Case{"Untitled-01.png", "Untitled-01.png", "Untitled-05.png"}}) {
        std::snprintf(mProject->mName, sizeof mProject->mName, "%s", c.project);
        cExportFootage panel(mProject, nullptr);
        Prepare(panel, mFolder / c.typed);
        static std::string history;
        history.clear();
        cProjectFileHooks files;
        files.fileHistoSet = [](cWString const& path) { history = cMBString(path).Chars(); };
        SetProjectFileHooks(files);
        ASSERT_TRUE(panel.Save()) << c.typed;
        SetProjectFileHooks(cProjectFileHooks());
        // The history names the first file written.
        EXPECT_EQ(history, mFolder / c.first) << c.typed;
        int count = 0;
        for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path()))
            count += entry.path().extension() == ".png";
        EXPECT_EQ(count, 5) << c.typed;
        for (char const* name : {c.first, c.last}) {
            int w = 0, h = 0;
            PngSize(mFolder / name, &w, &h);
            EXPECT_EQ(w, 720) << name;
            EXPECT_EQ(h, 486) << name;
        }
        for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path()))
            std::filesystem::remove(entry.path());
    }
}

TEST_F(FootageTest, OneFrameOrTheCurrentFrameGivesThePlainName)
{
    SetFileMode(11);
    cExportFootage panel(mProject, nullptr);
    Prepare(panel, mFolder / "one.png");
    panel.mFirst = panel.mLast = 3;
    cExportFootage::smStretchToProjectRate = false;
    ASSERT_TRUE(panel.Save());
    EXPECT_TRUE(std::filesystem::exists(mFolder / "one.png"));
    cExportFootage::smSequenceMode = cExportFootage::SingleImage;
    panel.mFirst = 0;
    panel.mLast = 19;
    panel.SetFileName(cWString((mFolder / "still.png").c_str(), cWString::eDefault));
    ASSERT_TRUE(panel.Save());
    EXPECT_TRUE(std::filesystem::exists(mFolder / "still.png"));
    EXPECT_FALSE(std::filesystem::exists(mFolder / "still00000.png"));
}

TEST_F(FootageTest, AFailedExportLeavesTheOldFile)
{
    SetFileMode(1001);
    cExportFootage::smSequenceMode = cExportFootage::MovieFile;
    mFolder.WriteFile("old.dip", "the old movie");
    cExportFootage panel(mProject, nullptr);
    Prepare(panel, mFolder / "old.dip");
    // Writes beyond a few bytes fail.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto const handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool const saved = panel.Save();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(mFolder.ReadFile("old.dip"), "the old movie");
}

// The user stops the gauge of a numbered export while its second file is
// made: that file is finished, the run ends there as a success, and one
// message says how many files were written.
TEST_F(FootageTest, ANumberedExportStoppedPartWaySaysHowManyFilesWereWritten)
{
    ShippedTexts texts;
    SetFileMode(1001);
    cFormatsHooks const formats = FormatsHooks();
    static int made = 0;
    made = 0;
    cFormatsHooks stopping = formats;
    // Asked once a DEEP file, as it is begun.
    stopping.screenSize = [](int* w, int* h) {
        *w = *h = 0;
        if (++made == 2)
            VLRaiseStop();
    };
    SetFormatsHooks(stopping);
    cHeard heard;
    cExportFootage panel(mProject, nullptr);
    Prepare(panel, mFolder / "shot0001.dip");
    bool const saved = panel.Save();
    SetFormatsHooks(formats);
    EXPECT_TRUE(saved);
    std::set<std::string> files;
    for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path()))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"shot0001.dip", "shot0002.dip"}));
    EXPECT_EQ(heard.Said(), std::vector<std::string>{"Saving stopped. 2 of 5 files were written."});
    EXPECT_EQ(stop, 0);
}

TEST_F(FootageTest, ExportSettingsClampTypedValues)
{
    cExportFootage panel(mProject, nullptr);
    ASSERT_TRUE(panel.OpenMovie(false));
    cExportFootage::smKeepAspect = true;
    panel.SetWidth(0);
    EXPECT_EQ(panel.mWidth, 1);
    panel.SetWidth(360);
    EXPECT_EQ(panel.mHeight, 288);
    panel.SetRate(150);
    EXPECT_EQ(panel.mRate, 100);
    panel.SetPixelAspect(0.05);
    EXPECT_EQ(panel.mAspect, 10);
    // Sequence mode follows the saver: a movie file only with a movie saver.
    SetFileMode(5);
    panel.SetSequenceMode(cExportFootage::MovieFile);
    EXPECT_EQ(cExportFootage::smSequenceMode, cExportFootage::NumberedFiles);
    SetFileMode(1003);
    panel.FollowFormat();
    EXPECT_EQ(cExportFootage::smSequenceMode, cExportFootage::MovieFile);
    // Layer exports write PSD files, and the name says so whatever mode was
    // stored; an empty name stays empty.
    cExportFootage::smCurrentTab = 1;
    for (int mode : {0, 1}) {
        cExportFootage::smProjectMode = mode;
        panel.SetFileName(cWString(L"/tmp/a.png"));
        EXPECT_EQ(cMBString(panel.mFileName).Chars(), std::string("/tmp/a.psd")) << mode;
    }
    cExportFootage::smCurrentTab = 0;
    panel.SetFileName(cWString());
    EXPECT_TRUE(panel.mFileName.IsEmpty());
}

// The tabs show the options of their source and change none: a movie export
// chosen on the project's tab is still one movie file after a visit to the
// layers' tab, which shows it as numbered files, and it writes one file; the
// rate and size typed stay, also when the source is made anew.
TEST_F(FootageTest, ATabShowsTheSequenceModeAndChangesNothing)
{
    SetFileMode(1001);
    cExportFootage::smSequenceMode = cExportFootage::MovieFile;
    cExportFootage panel(mProject, nullptr);
    Prepare(panel, mFolder / "ball");
    panel.OpenPanel();
    ASSERT_NE(panel.mReq, nullptr);
    // The output as typed: kept too, and through the source made anew.
    panel.SetRate(24);
    panel.SetWidth(360);
    auto output = [&] { return std::pair{panel.mRate, panel.mWidth}; };
    auto const typed = output();
    auto checked = [&](int id) {
        HMenu const* box = ChercheBoutonReq(panel.mReq, id);
        return box && (box->kind & kMenuSelected) != 0;
    };
    EXPECT_TRUE(checked(11));
    for (int tab : {1, 0}) {
        AIIndexMsg to{48, tab};
        panel.DoMsg(panel.mReq, kAIMsgTab, &to);
        ASSERT_NE(panel.mReq, nullptr);
        EXPECT_EQ(cExportFootage::smSequenceMode, cExportFootage::MovieFile) << "tab " << tab;
        EXPECT_TRUE(checked(tab == 1 ? 12 : 11)) << "tab " << tab;
    }
    EXPECT_FALSE(checked(12));
    EXPECT_EQ(output(), typed);
    AIGadgetMsg background{};
    background.id = 50;
    for (int i = 0; i < 2; ++i)
        panel.DoMsg(panel.mReq, kAIMsgGadgetUp, &background);
    EXPECT_EQ(output(), typed) << "the Background switch";
    // Choosing several files on the layers' tab keeps the movie too.
    AIIndexMsg layers{48, 1}, project{48, 0};
    panel.DoMsg(panel.mReq, kAIMsgTab, &layers);
    panel.SetSequenceMode(cExportFootage::NumberedFiles);
    panel.DoMsg(panel.mReq, kAIMsgTab, &project);
    EXPECT_EQ(cExportFootage::smSequenceMode, cExportFootage::MovieFile);
    ASSERT_TRUE(panel.Save());
    AICloseReq(panel.mReq);
    std::set<std::string> files;
    for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path()))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, std::set<std::string>{"ball.dip"});
}

// Whether the screen shot shows a panel over the requester's rectangle: an
// empty screen is one colour, a panel has many.
void ExpectPanelShown(std::string const& shot, HReq const* req)
{
    int w = 0, h = 0, depth = 0;
    ASSERT_TRUE(check_png(shot.c_str(), &w, &h, &depth));
    RGBABlock* block = AllocBlock(w, h);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(ReadPng(shot.c_str(), block, eAlphaMode(0)), cLoadRefusal());
    std::set<Pixel> colours;
    for (int y = std::max(req->top, 0); y <= std::min(req->bottom, h - 1); ++y)
        for (int x = std::max(req->left, 0); x <= std::min(req->right, w - 1); ++x)
            colours.insert(block->pixels[std::size_t(y) * w + x]);
    rgbablock_free(block);
    EXPECT_GT(colours.size(), 8u);
}

TEST_F(FootageTest, TheExportPanelExportsOnReturn)
{
    SetFileMode(11);
    cExportFootage::smSequenceMode = cExportFootage::SingleImage;
    cExportFootage panel(mProject, nullptr);
    ASSERT_TRUE(panel.OpenMovie(false));
    panel.SetFileName(cWString((mFolder / "panel.png").c_str(), cWString::eDefault));
    panel.OpenPanel();
    ASSERT_NE(panel.mReq, nullptr);
    std::string const shot = mFolder / "export-screen.png";
    ASSERT_TRUE(HSaveScreenPNG(shot.c_str()));
    ExpectPanelShown(shot, panel.mReq);
    HeadlessKey(kVK_Return, true, 0, "\r");
    HeadlessKey(kVK_Return, false, 0, nullptr);
    AILockReq(panel.mReq);
    EXPECT_TRUE(panel.mResult);
    EXPECT_EQ(panel.mReq, nullptr);
    int w = 0, h = 0;
    PngSize(mFolder / "panel.png", &w, &h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 576);
}

// The Format button names the chosen format as the line of its list does,
// for every format the list offers.
TEST_F(FootageTest, TheFormatButtonNamesTheFormatAsItsListDoes)
{
    cSaverInfoList const& list = FileSaverList();
    cExportFootage::smSequenceMode = cExportFootage::SingleImage;
    cExportFootage::smCurrentTab = 0;
    for (int i = 0; i < list.Count(); ++i) {
        SetFileMode(list[i]->ID());
        ASSERT_EQ(GetFileMode(), list[i]->ID());
        cExportFootage panel(mProject, nullptr);
        ASSERT_TRUE(panel.OpenMovie(false));
        panel.OpenPanel();
        ASSERT_NE(panel.mReq, nullptr);
        HMenu const* button = ChercheBoutonReq(panel.mReq, 5);
        ASSERT_NE(button, nullptr);
        EXPECT_STREQ(button->label, list[i]->MBName());
        AICloseReq(panel.mReq);
    }
    SetFileMode(11);
}

TEST_F(FootageTest, WithoutAlphaTheBlankPageComesOutInTheBackgroundColourWithAlphaItStaysClear)
{
    SetFileMode(11);
    cExportFootage::smSequenceMode = cExportFootage::SingleImage;
    ASSERT_EQ(cMultiProject::Current(), mProject);
    Pixel const paper = nPixel::Make(255, 230, 220, 200);
    mProject->mBackground1 = paper;
    struct Case {
        cSaverMode::eSaverMode mode;
        char const* name;
        Pixel expected;
    } const cases[] = {
        {cSaverMode::RGB, "rgb.png", paper},
        {cSaverMode::Indexed, "indexed.png", paper},
        {cSaverMode::RGBA, "rgba.png", 0},
    };
    for (Case const& c : cases) {
        cSaverPNG::sgMode.Mode(c.mode);
        cExportFootage panel(mProject, nullptr);
        ASSERT_TRUE(panel.OpenMovie(false));
        panel.SetFileName(cWString((mFolder / c.name).c_str(), cWString::eDefault));
        ASSERT_TRUE(panel.Save()) << c.name;
        RGBABlock back(720, 576, true);
        back.Fill(nPixel::Make(255, 1, 2, 3));
        ASSERT_EQ(ReadPng((mFolder / c.name).c_str(), &back, NoPreMultiply), cLoadRefusal()) << c.name;
        // A palette may round the colour a little.
        for (Pixel const p : {back.pixels[0], back.pixels[576 * 720 - 1]}) {
            EXPECT_EQ(nPixel::Alpha(p), nPixel::Alpha(c.expected)) << c.name;
            EXPECT_NEAR(int(nPixel::Red(p)), int(nPixel::Red(c.expected)), 4) << c.name;
            EXPECT_NEAR(int(nPixel::Green(p)), int(nPixel::Green(c.expected)), 4) << c.name;
            EXPECT_NEAR(int(nPixel::Blue(p)), int(nPixel::Blue(c.expected)), 4) << c.name;
        }
    }
    cSaverPNG::sgMode.Mode(cSaverMode::RGB);
}

// Two numbered stills of w x h.
std::string WriteClip(TempFolder const& folder, int w, int h)
{
    RGBABlock* block = AllocBlock(w, h);
    EXPECT_NE(block, nullptr);
    block->Fill(nPixel::Make(255, 200, 40, 10));
    for (char const* name : {"clip0000.png", "clip0001.png"})
        EXPECT_NE(SavePNG24((folder / name).c_str(), block), 0) << name;
    rgbablock_free(block);
    return folder / "clip0000.png";
}

TEST_F(FootageTest, ALayerImportRetimesAndFitsTheFootage)
{
    cMultiProject* page = MultiProject_NewEx(1920, 1080, "page", 24.0, 1.0, 0, 0);
    ASSERT_NE(page, nullptr);
    std::string const path = WriteClip(mFolder, 720, 486);
    cImportFootage import(page);
    ASSERT_TRUE(import.OpenMovie(cWString(path.c_str(), cWString::eDefault)));
    EXPECT_EQ(cMBString(import.mName).Chars(), std::string("clip0000"));
    EXPECT_EQ(import.mMovie->mFrameCount, 2);
    import.mMovie->mFrameRate = 12;
    cImportFootage::smCurrentTab = 1;
    cImportFootage::smSingleFrame = false;
    cImportFootage::smStretchToProjectSize = true;
    cImportFootage::smCorrectAspect = true;
    cImportFootage::smStretchToProjectRate = true;
    cImportFootage::smPreload = false;
    int const layers = page->mLayerCount;
    // The new layer shows a thumbnail as the preference says.
    cProjectFileHooks thumbnails;
    thumbnails.showLayerIcon = [] { return true; };
    SetProjectFileHooks(thumbnails);
    bool const loaded = import.Load();
    SetProjectFileHooks(cProjectFileHooks());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(page->mLayerCount, layers + 1);
    cLayer* layer = page->mCurrentLayer;
    EXPECT_EQ(layer->mThumbnail, 1);
    ASSERT_NE(layer->Anim(), nullptr);
    EXPECT_EQ(layer->Anim()->Count(), 4);
    cVoidArrayPtr& clips = cPackAnimParent::ParentList();
    ASSERT_GT(clips.Count(), 0);
    auto const* clip = static_cast<cPackAnimParent const*>(clips[clips.Count() - 1]);
    EXPECT_EQ(clip->mSrcWidth, 1600);
    EXPECT_EQ(clip->mSrcHeight, 1080);
    EXPECT_EQ(clip->mDstWidth, 1920);

    // Without preloading every image still reads its clip frame when shown; with
    // it, none does.
    EXPECT_EQ(layer->Anim()->TouchParent(), 4);

    cImportFootage::smPreload = true;
    bool const preloaded = import.Load();
    cImportFootage::smPreload = false;
    ASSERT_TRUE(preloaded);
    EXPECT_EQ(page->mCurrentLayer->mThumbnail, 0);
    ASSERT_NE(page->mCurrentLayer->Anim(), nullptr);
    EXPECT_EQ(page->mCurrentLayer->Anim()->TouchParent(), 0);
    // Both show the footage.
    Block shown(AllocBlock(1920, 1080));
    for (cLayer* l : {layer, page->mCurrentLayer}) {
        shown->Clear();
        ASSERT_EQ(l->Anim()->GetImage(shown.get(), 1), 1);
        EXPECT_EQ(shown->rows[540][960], nPixel::Make(255, 200, 40, 10));
    }
}

namespace {

int gHistories = 0;

// Warnings heard and file history entries counted, the program's texts shown.
class cWatched {
public:
    cWatched()
    {
        gHistories = 0;
        cProjectFileHooks files;
        files.fileHistoSet = [](cWString const&) { ++gHistories; };
        SetProjectFileHooks(files);
    }
    ~cWatched() { SetProjectFileHooks(cProjectFileHooks()); }

    std::vector<std::string>& Said() { return mHeard.Said(); }

private:
    ShippedTexts mTexts;
    cHeard mHeard;
};

// What a failed load must leave as it was.
struct cState {
    cMultiProject* current;
    int projects, layers, image;
    cLayer* layer;
    cb_ImageAnim* brush;
    static cState Now()
    {
        cMultiProject* p = cMultiProject::Current();
        return {p, cMultiProject::ProjectCount(), p ? p->mLayerCount : -1, p ? p->mCurrentImage : -1,
                p ? p->mCurrentLayer : nullptr, GetToolCustombrush16Anim(&HImage.ToolCtx)};
    }
    bool operator==(cState const&) const = default;
};

// The file cut in the middle of its image data: its header still reads.
void Cut(TempFolder const& folder, char const* name)
{
    std::string const bytes = folder.ReadFile(name);
    folder.WriteFile(name, bytes.substr(0, bytes.size() / 2));
}

std::string Noise(TempFolder const& folder, char const* name, int w, int h)
{
    RGBABlock* block = AllocBlock(w, h);
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < std::size_t(w) * std::size_t(h); ++i) {
        seed = seed * 1664525u + 1013904223u;
        block->pixels[i] = seed | 0xffu;
    }
    std::string const path = folder / name;
    EXPECT_NE(SavePNG24(path.c_str(), block), 0) << name;
    rgbablock_free(block);
    return path;
}

} // namespace

// Footage whose first image cannot be read (a damaged PNG: "PNG ERROR") makes no
// layer, project or brush: the project, its layers, the current frame, the brush
// and the file history stay as they were, whatever the entry. The import panel
// does not open on it; one whose range starts at a damaged image imports nothing.
TEST_F(FootageTest, FootageThatCannotBeReadChangesNothing)
{
    cWatched watched;
    // A still, and a sequence of two whose first image is damaged.
    std::string const still = Noise(mFolder, "damaged.png", 64, 48);
    Cut(mFolder, "damaged.png");
    std::string const first = Noise(mFolder, "seq0000.png", 64, 48);
    Noise(mFolder, "seq0001.png", 64, 48);
    Cut(mFolder, "seq0000.png");
    // A sequence of two whose second image is damaged.
    std::string const second = Noise(mFolder, "two0000.png", 64, 48);
    Noise(mFolder, "two0001.png", 64, 48);
    Cut(mFolder, "two0001.png");
    cImportFootage::smImportAudio = false;
    cImportFootage::smSingleFrame = false;
    cImportFootage::smPreload = false;
    cImportFootage::smStretchToProjectRate = false;
    cState const before = cState::Now();
    {
        cImportFootage import(mProject);
        ASSERT_TRUE(import.OpenMovie(cWString(second.c_str(), cWString::eDefault)));
        import.mFirst = 1;
        for (int tab : {1, 0, 2}) {
            cImportFootage::smCurrentTab = tab;
            watched.Said().clear();
            EXPECT_FALSE(import.Load()) << "tab " << tab;
            EXPECT_TRUE(cState::Now() == before) << "tab " << tab;
            EXPECT_FALSE(watched.Said().empty()) << "tab " << tab;
        }
    }
    for (std::string const& path : {still, first}) {
        cImportFootage import(mProject);
        watched.Said().clear();
        EXPECT_FALSE(import.OpenMovie(cWString(path.c_str(), cWString::eDefault))) << path;
        EXPECT_EQ(watched.Said().size(), 1u) << path;
        EXPECT_TRUE(cState::Now() == before) << path;
        // vl_loadbrushanim and vl_loadsequence.
        EXPECT_EQ(RexxLoadSequenceBrush(path.c_str(), nField::kNoFieldOrder, 0, 0, 0, 0, 0), 0) << path;
        EXPECT_EQ(RexxLoadSequence(path.c_str(), nField::kNoFieldOrder, 0, 0, 0, 0, 0, 0), 0) << path;
        EXPECT_TRUE(cState::Now() == before) << path;
    }
    EXPECT_EQ(gHistories, 0);
}

// vl_loadproject and the project requester: a Photoshop document that cannot be
// read whole makes no project; an empty file or one of no known kind is refused
// with a message that says so.
TEST_F(FootageTest, ProjectsThatCannotBeReadChangeNothingAndSayWhy)
{
    cWatched watched;
    RGBABlock* image = AllocBlock(64, 48);
    image->Fill(nPixel::Make(255, 1, 2, 3));
    std::string const psd = mFolder / "cut.psd";
    ASSERT_EQ(SauveBlockPhotoshop(psd.c_str(), image), 0);
    rgbablock_free(image);
    Cut(mFolder, "cut.psd");
    mFolder.WriteFile("empty.vlm", "");
    mFolder.WriteFile("notes.xyz", "nothing a reader takes\n");
    struct Case {
        char const* name;
        char const* says; // a text of the program's, or null for the reader's own
    } const cases[] = {{"cut.psd", nullptr}, {"empty.vlm", "This file is empty."},
                       {"notes.xyz", "This file is of no known or readable kind."}};
    cState const before = cState::Now();
    for (Case const& c : cases) {
        watched.Said().clear();
        EXPECT_EQ(Project_Load((mFolder / c.name).c_str()), -1) << c.name;
        EXPECT_TRUE(cState::Now() == before) << c.name;
        ASSERT_FALSE(watched.Said().empty()) << c.name;
        if (c.says) {
            EXPECT_NE(watched.Said().back().find(c.says), std::string::npos) << c.name << ": " << watched.Said().back();
        }
    }
    EXPECT_EQ(gHistories, 0);
}

// A quit that comes while a project being opened becomes current (its page read):
// the project half read goes; the one that was current comes back, and with none
// to come back to (as at start-up) it goes all the same.
TEST_F(FootageTest, AQuitDuringAProjectsPageReadDeletesIt)
{
    std::string const path = mFolder / "whole.vlm";
    ASSERT_EQ(SaveProject(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8))), 1);
    cWatched watched;
    cProjectHooks const saved = GetProjectHooks();
    cProjectHooks hooks = saved;
    // The project change raises the quit, as SIGTERM would meanwhile.
    hooks.projectChanged = [](cMultiProject*, cMultiProject*) { RaiseQuitSignal(); };
    SetProjectHooks(hooks);
    auto open = [] {
        std::set<cMultiProject*> all;
        for (int i = 0; cMultiProject* p = cMultiProject::Project(i); ++i)
            all.insert(p);
        return all;
    };
    for (bool none : {false, true}) {
        std::set<cMultiProject*> const projects = open();
        cState const before = cState::Now();
        if (none)
            MultiProject_SetCurrentDirect(nullptr);
        int const loaded = LoadProject(path.c_str());
        bool const pending = QuitPending();
        TakeQuitSignalFlag();
        NeedConfirmQuit(false);
        QuitWithoutAsking(false);
        EXPECT_TRUE(pending) << none;
        EXPECT_EQ(loaded, 0) << none;
        EXPECT_TRUE(open() == projects) << none;
        if (!none) {
            EXPECT_TRUE(cState::Now() == before);
        }
        ASSERT_TRUE(projects.count(cMultiProject::Current())) << none;
    }
    SetProjectHooks(saved);
    MultiProject_Change(mProject->mID);
    EXPECT_EQ(gHistories, 0);
}

TEST_F(FootageTest, AProjectImportOfTurnedFootageSwapsThePage)
{
    std::string const path = WriteClip(mFolder, 720, 576);
    cImportFootage import(mProject);
    ASSERT_TRUE(import.OpenMovie(cWString(path.c_str(), cWString::eDefault)));
    cImportFootage::smCurrentTab = 0;
    cImportFootage::smImportAudio = false;
    import.mRotation = 450;
    ASSERT_TRUE(import.Load());
    EXPECT_EQ(import.mRotation, 90);
    cMultiProject* made = cMultiProject::Current();
    ASSERT_NE(made, mProject);
    EXPECT_EQ(made->mWidth, 576);
    EXPECT_EQ(made->mHeight, 720);
    EXPECT_EQ(made->mSavedChangeCount, made->mChangeCount);
}

TEST_F(FootageTest, TheImportPanelImportsOnReturnAndCancelsOtherwise)
{
    std::string const path = WriteClip(mFolder, 64, 48);
    cWString const name(path.c_str(), cWString::eDefault);
    int const layers = mProject->mLayerCount;
    // Nothing queued: the panel answers Cancel.
    EXPECT_FALSE(OpenImportFootagePanel(name, mProject, kImportLayer));
    EXPECT_EQ(mProject->mLayerCount, layers);

    cImportFootage import(mProject);
    ASSERT_TRUE(import.OpenMovie(name));
    import.SetTab(1);
    import.OpenPanel();
    ASSERT_NE(import.mReq, nullptr);
    std::string const shot = mFolder / "import-screen.png";
    ASSERT_TRUE(HSaveScreenPNG(shot.c_str()));
    ExpectPanelShown(shot, import.mReq);
    HeadlessKey(kVK_Return, true, 0, "\r");
    HeadlessKey(kVK_Return, false, 0, nullptr);
    AILockReq(import.mReq);
    EXPECT_TRUE(import.mLoaded);
    EXPECT_EQ(mProject->mLayerCount, layers + 1);
}

// A rate typed in the import panel is taken as it is within the one range of
// frame rates; another is refused, said once, and the rate stays.
// A quit while the import panel shows a picture ends the preview: the picture,
// which may hold 32767 rows, is not shrunk into it.
TEST_F(FootageTest, AQuitEndsTheImportPanelsPreview)
{
    cImportFootage import(mProject);
    RGBABlock* preview = OpenPreviewOfClip(import);
    ASSERT_NE(preview, nullptr);
    Pixel const kept = nPixel::Make(255, 1, 2, 3);
    preview->Fill(kept);
    {
        cScopedSaveBreak quit(1);
        import.DrawImage();
    }
    int const n = preview->width * preview->height;
    EXPECT_EQ(std::count(preview->pixels, preview->pixels + n, kept), n);
    import.DrawImage();
    EXPECT_LT(std::count(preview->pixels, preview->pixels + n, kept), n);
    import.ClosePanel();
}

// A quit while the import panel scales a picture into its preview, turned or
// not, ends the pass at the row it reached: the preview is left empty, not half
// made.
TEST_F(FootageTest, AQuitEndsTheImportPanelsPreviewAtTheRowItReached)
{
    cImportFootage import(mProject);
    RGBABlock* preview = OpenPreviewOfClip(import);
    ASSERT_NE(preview, nullptr);
    int const n = preview->width * preview->height;
    for (int rotation : {0, 90, -90, 180}) {
        import.mRotation = rotation;
        long whole = 0;
        {
            cScopedSaveBreak never(0);
            import.DrawImage();
            whole = never.Polls();
        }
        EXPECT_GT(std::count(preview->pixels, preview->pixels + n, Pixel(0)), 0) << rotation;
        EXPECT_LT(std::count(preview->pixels, preview->pixels + n, Pixel(0)), n) << rotation;
        {
            // The first poll is the one before the pass; the pass stops at its second.
            cScopedSaveBreak quit(3);
            import.DrawImage();
            EXPECT_LT(quit.Polls(), whole) << rotation;
        }
        EXPECT_EQ(std::count(preview->pixels, preview->pixels + n, Pixel(0)), n) << rotation;
    }
    import.ClosePanel();
}

// A w x h block of rows in two colours by turns: rows 0, 2, ... even, rows 1, 3, ... odd.
RGBABlock* RowsByTurns(int w, int h, Pixel even, Pixel odd)
{
    RGBABlock* block = AllocBlock(w, h);
    if (block)
        for (int y = 0; y < h; ++y)
            std::fill_n(block->pixels + std::size_t(y) * std::size_t(w), w, y % 2 ? odd : even);
    return block;
}

// The rows of the w x h picture centred in a preview block that differ from
// want(y) (row numbers of the picture), and whether the rest stayed cleared.
template <class Want>
std::vector<int> WrongRows(RGBABlock const* preview, int w, int h, Want want, bool* aroundClear)
{
    int const x0 = (preview->width - w) / 2, y0 = (preview->height - h) / 2;
    std::vector<int> wrong;
    *aroundClear = true;
    for (int y = 0; y < preview->height; ++y) {
        bool rowWrong = false;
        for (int x = 0; x < preview->width; ++x) {
            Pixel const p = preview->pixels[std::size_t(y) * std::size_t(preview->width) + std::size_t(x)];
            if (y >= y0 && y < y0 + h && x >= x0 && x < x0 + w)
                rowWrong = rowWrong || p != want(y - y0);
            else if (p != 0)
                *aroundClear = false;
        }
        if (rowWrong)
            wrong.push_back(y - y0);
    }
    return wrong;
}

// Footage with fields is previewed one field at a time, spread over the whole
// frame: the field's rows as they are, the other field's rebuilt from them,
// so rows in two colours by turns show the chosen field's colour throughout.
// Without fields the frame shows as it is.
TEST_F(FootageTest, TheImportPanelPreviewsTheChosenFieldOverTheWholeFrame)
{
    int const w = 16, h = 12;
    Pixel const even = nPixel::Make(255, 200, 40, 10), odd = nPixel::Make(255, 10, 90, 220);
    RGBABlock* frame = RowsByTurns(w, h, even, odd);
    ASSERT_NE(frame, nullptr);
    for (char const* name : {"fields0000.png", "fields0001.png"})
        ASSERT_NE(SavePNG24((mFolder / name).c_str(), frame), 0) << name;
    rgbablock_free(frame);
    cImportFootage import(mProject);
    ASSERT_TRUE(import.OpenMovie(cWString((mFolder / "fields0000.png").c_str(), cWString::eDefault)));
    ASSERT_EQ(import.mMovie->mFrameCount, 2);
    import.OpenPanel();
    ASSERT_NE(import.mReq, nullptr);
    RGBABlock* preview = AIGetButtonImage(import.mReq, 42, 0);
    ASSERT_NE(preview, nullptr);
    // Slider position: 2 x frame + second field with fields, the frame without.
    struct {
        int order, slider;
        Pixel shown; // 0: the rows as they are
    } const cases[] = {{0, 1, 0}, {1, 0, odd}, {1, 3, even}, {2, 2, even}, {2, 1, odd}};
    for (auto const& c : cases) {
        import.mMovie->mFieldOrder = c.order;
        preview->Fill(nPixel::Make(255, 1, 2, 3));
        AISliderMsg m{};
        m.id = 48;
        m.posX = c.slider;
        import.DoMsg(import.mReq, kAIMsgSliderRelease, &m);
        EXPECT_EQ(import.mCurrent, c.order ? c.slider / 2 : c.slider) << c.order << " " << c.slider;
        bool clear = false;
        std::vector<int> const wrong = WrongRows(
            preview, w, h, [&](int y) { return c.shown ? c.shown : y % 2 ? odd : even; }, &clear);
        EXPECT_TRUE(wrong.empty()) << "order " << c.order << ", slider " << c.slider << ": " << wrong.size()
                                   << " rows wrong, the first " << (wrong.empty() ? -1 : wrong[0]);
        EXPECT_TRUE(clear) << c.order << " " << c.slider;
    }
    import.ClosePanel();
}

// The export panel previews a project with fields one field at a time in the
// same way.
TEST_F(FootageTest, TheExportPanelPreviewsTheChosenFieldOverTheWholeFrame)
{
    int const w = 16, h = 12;
    Pixel const even = nPixel::Make(255, 200, 40, 10), odd = nPixel::Make(255, 10, 90, 220);
    cMultiProject* fields = MultiProject_NewEx(w, h, "fields", 25.0, 1.0, 2, 0);
    ASSERT_NE(fields, nullptr);
    RGBABlock* frame = RowsByTurns(w, h, even, odd);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(fields->mCurrentLayer, nullptr);
    fields->mCurrentLayer->Compress(frame, 0, nullptr);
    rgbablock_free(frame);
    SetFileMode(11);
    cExportFootage::smSequenceMode = cExportFootage::SingleImage;
    cExportFootage panel(fields, nullptr);
    ASSERT_TRUE(panel.OpenMovie(false));
    ASSERT_EQ(panel.mSource->mFieldOrder, 2);
    panel.OpenPanel();
    ASSERT_NE(panel.mReq, nullptr);
    RGBABlock* preview = AIGetButtonImage(panel.mReq, 56, 0);
    ASSERT_NE(preview, nullptr);
    // Field order 2: the even rows come first.
    for (int field : {0, 1}) {
        panel.mCurrent = 0;
        panel.mField = field;
        preview->Clear();
        panel.DrawImage();
        Pixel const shown = field == 0 ? even : odd;
        bool clear = false;
        std::vector<int> const wrong = WrongRows(preview, w, h, [&](int) { return shown; }, &clear);
        EXPECT_TRUE(wrong.empty()) << "field " << field << ": " << wrong.size() << " rows wrong, the first "
                                   << (wrong.empty() ? -1 : wrong[0]);
        EXPECT_TRUE(clear) << field;
    }
    AICloseReq(panel.mReq);
}

// The program's own GIF of 24 frames at 24 a second spreads the hundredths over
// its delays (4, 4, 5, ...): the import panel takes the rate of them all, and a
// 24 fps project gets an image for every frame.
TEST_F(FootageTest, TheImportPanelTakesAGifsRateFromAllItsDelays)
{
    cFormatsHooks hooks;
    SetQuantizerHooks(hooks);
    SetFormatsHooks(hooks);
    std::string const path = mFolder / "24.gif";
    void* movie = GifCreateMovie(path.c_str(), 8, 8, 24.0);
    ASSERT_NE(movie, nullptr);
    Block frame(AllocBlock(8, 8));
    for (int i = 0; i < 24; ++i) {
        frame->Fill(nPixel::Make(255, unsigned(10 * i), 100, 200));
        ASSERT_EQ(GifMoviePutFrame(movie, frame.get()), 1) << i;
    }
    ASSERT_EQ(GifCloseWriteMovie(movie), 1);
    SetFormatsHooks(cFormatsHooks());
    cMultiProject* project = MultiProject_NewEx(8, 8, "24", 24.0, 1.0, 0, 0);
    ASSERT_NE(project, nullptr);
    cImportFootage import(project);
    ASSERT_TRUE(import.OpenMovie(cWString(path.c_str(), cWString::eDefault)));
    EXPECT_EQ(import.mMovie->mFrameCount, 24);
    EXPECT_DOUBLE_EQ(import.mMovie->mFrameRate, 24.0);
    cImportFootage::smCurrentTab = 1;
    cImportFootage::smSingleFrame = false;
    cImportFootage::smStretchToProjectRate = true;
    cImportFootage::smPreload = true;
    ASSERT_TRUE(import.Load());
    cImportFootage::smPreload = false;
    ASSERT_NE(project->mCurrentLayer->Anim(), nullptr);
    EXPECT_EQ(project->mCurrentLayer->Anim()->Count(), 24);
}

TEST_F(FootageTest, TheImportPanelTakesARateOnlyInTheOneRange)
{
    std::string const path = WriteClip(mFolder, 64, 48);
    cImportFootage import(mProject);
    ASSERT_TRUE(import.OpenMovie(cWString(path.c_str(), cWString::eDefault)));
    import.SetTab(1);
    import.OpenPanel();
    ASSERT_NE(import.mReq, nullptr);
    double const before = import.mMovie->mFrameRate;
    struct {
        wchar_t const* typed;
        double rate;
    } const cases[] = {{L"0", before}, {L"1000.5", before}, {L"0.5", 0.5}, {L"500", 500.0}};
    for (auto const& c : cases) {
        cHeard heard;
        std::vector<std::string> const& said = heard.Said();
        AISetTextButton(import.mReq, 16, cWString(c.typed));
        AIGadgetMsg m{};
        m.id = 16;
        import.DoMsg(import.mReq, kAIMsgGadgetUp, &m);
        EXPECT_EQ(import.mMovie->mFrameRate, c.rate) << cMBString(c.typed).Chars();
        EXPECT_EQ(said.size(), c.rate == before ? 1u : 0u) << cMBString(c.typed).Chars();
    }
    import.ClosePanel();
}

} // namespace
