// The paper grain: grey conversion with hardness, the tiled grain and its
// failure, the blend behind a page, the papers folder, the "Paper" preferences
// and the panel's geometry and paper files.
#include "pagefixture.h"
#include "tests/requester/headlessscreen.h"

#include "core/mbstring.h"
#include "core/wstring.h"
#include "formats/deep.h"
#include "formats/formatshooks.h"
#include "formats/imageinfo.h"
#include "platform/platformhooks.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "tests/core/tempfolder.h"
#include "tools/custombrush/paper.h"
#include "tools/custombrush/paperpanel.h"
#include "tools/toolhooks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// The hook lambdas capture nothing, so they reach the folder and the preferences of the running
// test through these two globals.
std::string gPaperHome;
// Stands in for the stored preferences: text values under "section/key", emptied by both fixtures
// before a test starts.
std::map<std::string, std::string> gPaperPrefs;

// Joins section and key with a slash, so "Paper" and "Size" give "Paper/Size", the form in which
// the tests seed and read gPaperPrefs.
std::string PrefKey(cWString const& section, cWString const& key)
{
    return std::string(cMBString(section).Chars()) + "/" + cMBString(key).Chars();
}

// Hands the block back through rgbablock_free instead of delete, also when a failed ASSERT leaves
// the test early.
struct PaperBlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using PaperBlock = std::unique_ptr<RGBABlock, PaperBlockFree>;

// Fills a block with one grey. The grey comes before the alpha here, the reverse of nPixel::Make,
// and PaperGrey(w, h, 0, 0) gives a fully transparent image.
PaperBlock PaperGrey(int w, int h, unsigned v, unsigned alpha = 255)
{
    PaperBlock b(AllocBlock(w, h));
    for (int i = 0; i < w * h; ++i)
        b->pixels[i] = nPixel::Make(alpha, v, v, v);
    return b;
}

// Gives each test a page of W x H, an empty configuration folder and an empty preference store,
// reached by the paper code through the hooks installed in SetUp. The paper settings are globals
// that outlive a test, so SetUp puts them back to neutral values.
class PaperTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        gPaperHome = mFolder.Path();
        gPaperPrefs.clear();
        cToolHooks t;
        t.configHome = [] { return gPaperHome; };
        // The file-information cache knows DEEP stills.
        t.fileFullInfo = [](cWString const& path, ImageInfo* info) {
            // The answer is true just for a DEEP file, for which testDEEP returns 1001 and fills
            // in the size.
            return testDEEP(cMBString(path, cWString::eUTF8).Chars(), &info->width, &info->height) == 1001;
        };
        SetToolHooks(t);
        // DEEP stills are read as the first image of a movie.
        cFormatsHooks f;
        f.getCacheFileInfo = [](char const* path, int* w, int* h, int* kind) {
            *kind = testDEEP(path, w, h);
            return *kind == 1001;
        };
        f.isMovieSequenceEx = [](char const* path, ImageInfo* info) {
            // The frame count is set for any path; the return value, 1001 or -1, tells whether
            // there is an image to read.
            info->frameCount = 1;
            return testDEEP(path, &info->width, &info->height) == 1001 ? 1001 : -1;
        };
        f.loadMovieFirstImage = LiDeep;
        SetFormatsHooks(f);
        cPlatformHooks p;
        // Gives the stored text or, without one, the caller's default, cut to the caller's buffer
        // by snprintf. The result is 1 in both cases.
        p.loadPrefString = [](cWString const& s, cWString const& k, char* buffer, cWString const& def, int size) {
            auto it = gPaperPrefs.find(PrefKey(s, k));
            std::string const v = it != gPaperPrefs.end() ? it->second : std::string(cMBString(def).Chars());
            std::snprintf(buffer, std::size_t(size), "%s", v.c_str());
            return 1;
        };
        p.savePrefString = [](cWString const& s, cWString const& k, cWString const& v) {
            gPaperPrefs[PrefKey(s, k)] = cMBString(v).Chars();
            return 1;
        };
        SetPlatformHooks(p);
        HImage.width = W;
        HImage.height = H;
        // Hardness 100 without inversion leaves a grey as it is, so tests that set neither can
        // compare grains with the greys they wrote.
        Hardness = 100;
        Invert = 0;
        gPaperSize = 1.0;
        gPaperAngle = 0.0;
        gPaperFlipX = gPaperFlipY = false;
        Selected = 0;
    }
    void TearDown() override
    {
        // The grain hangs on HImage, which outlives the fixture. It is freed first, while the
        // hooks and the page of the test are still in place.
        FreePapier();
        SetToolHooks(cToolHooks{});
        SetFormatsHooks(cFormatsHooks{});
        SetPlatformHooks(cPlatformHooks{});
        PageTest::TearDown();
    }
    std::string Papers() const { return mFolder / "papers"; }
    // Writes a DEEP file into the folder that ScanPapier lists. A failed ASSERT here ends just
    // this helper, not the test that called it.
    void WritePaper(std::string const& name, RGBABlock const* image)
    {
        std::filesystem::create_directories(Papers());
        ASSERT_EQ(SauveDeep((Papers() + "/" + name).c_str(), image), 0);
    }
    // Reads the tiled grain at a page position. It needs a grain, so tests check HImage.paper or
    // the build result before they call it.
    static unsigned GrainAt(int x, int y) { return HImage.paper->rows[y][x]; }

    TempFolder mFolder;
};

// With f = (100 - hardness) * 255 / 100, a grey g becomes g * (255 - f) / 255 + f. For grey 128 at
// hardness 50, f is 127, 128 * 128 / 255 is 64, and the sum is 191. Hardness 0 gives 255 for any
// grey.
TEST_F(PaperTest, HardnessLiftsTheGreyOfThePaper)
{
    struct Case {
        unsigned grey;
        int hardness;
        int invert;
        unsigned want;
    } const cases[] = {
        {128, 100, 0, 128}, {128, 0, 0, 255}, {128, 50, 0, 191}, {0, 50, 0, 127}, {200, 100, 1, 55},
    };
    PaperBlock paper = PaperGrey(4, 4, 0);
    for (Case const& c : cases) {
        for (int i = 0; i < 16; ++i)
            paper->pixels[i] = nPixel::Make(255, c.grey, c.grey, c.grey);
        // Only red is set, so grey 128 has the mean 42; at hardness 50 that becomes 42 * 128 / 255
        // + 127 = 148.
        paper->pixels[5] = nPixel::Make(255, c.grey, 0, 0); // the mean of the channels
        WritePaper("grain.dip", paper.get());
        Hardness = c.hardness;
        Invert = c.invert;
        // Each case writes over the same file, so the forced scan still finds one paper.
        ASSERT_EQ(ScanPapier(1), 1);
        ASSERT_EQ(LoadPapier(0), 1);
        ASSERT_NE(PaperSource(), nullptr);
        // The source has the size of the paper and is not yet tiled, so its samples match the
        // file's pixels one to one.
        EXPECT_EQ(PaperSource()->samples[0], c.want) << c.grey << " hardness " << c.hardness << " invert " << c.invert;
        // Inversion comes before the mean: red 200 turns into 55, 255, 255 with mean 188, while
        // inverting the mean 66 would give 189.
        unsigned const red = c.invert ? 255 - c.grey : c.grey, mean = (red + 2 * (c.invert ? 255 : 0)) / 3;
        unsigned const f = unsigned((100 - c.hardness) * 255 / 100);
        EXPECT_EQ(PaperSource()->samples[5], mean * (255 - f) / 255 + f);
        // Loading turns the paper on and hands the grain to the drawing context.
        ASSERT_NE(HImage.paper, nullptr);
        EXPECT_EQ(HImage.ToolCtx.Paper, HImage.paper);
        EXPECT_EQ(HImage.paper->width, W);
        EXPECT_EQ(HImage.paper->height, H);
    }
}

// With one paper listed, index 0 is the only valid one. A refused load returns 0 and must keep the
// current grain, as the drawing context points to it.
TEST_F(PaperTest, LoadOutsideTheListLeavesThePaper)
{
    PaperBlock paper = PaperGrey(4, 4, 90);
    WritePaper("a.dip", paper.get());
    ASSERT_EQ(LoadPapier(0), 1); // an empty list is scanned first
    ByteBlock* grain = HImage.paper;
    ASSERT_NE(grain, nullptr);
    for (int index : {1, -1})
        EXPECT_EQ(LoadPapier(index), 0) << index;
    EXPECT_EQ(HImage.paper, grain);
    // A file that is no image is not listed.
    std::ofstream(Papers() + "/notes.txt") << "paper";
    // The first call answers from the list it has; the second reads the folder again and has to
    // pass over notes.txt to stay at 1.
    EXPECT_EQ(ScanPapier(0), 1); // kept without force
    EXPECT_EQ(ScanPapier(1), 1);
}

TEST_F(PaperTest, GrainTilesThePaperWithItsScaleAndMirroring)
{
    // A paper of 4 x 2 distinct values; the page is 16 x 8, so the tile repeats
    // every 4 columns and 2 rows, and every 2 and 1 at half size.
    PaperBlock paper(AllocBlock(4, 2));
    // Greys run from 0 to 210 in steps of 30, so a wrong column or row shows up as a different
    // value.
    for (int i = 0; i < 8; ++i)
        paper->pixels[i] = nPixel::Make(255, 30 * i, 30 * i, 30 * i);
    auto grain = [&] {
        EXPECT_EQ(FaitPapierFromBlock(paper.get(), 0), 1);
        // The samples are copied because the next build replaces HImage.paper.
        std::vector<unsigned char> g(HImage.paper->samples, HImage.paper->samples + W * H);
        return g;
    };
    std::vector<unsigned char> const plain = grain();
    int distinct = 0;
    // Compares each of the four columns with its right neighbour, column 3 with column 0. Three
    // differences are enough, which rules out a flat grain without fixing exact values.
    for (int x = 0; x < 4; ++x)
        distinct += plain[std::size_t(x)] != plain[std::size_t(x + 1) % 4];
    EXPECT_GE(distinct, 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Each position must equal its place in the first tile: column 6 of row 3 matches
            // column 2 of row 1.
            EXPECT_EQ(plain[std::size_t(y * W + x)], plain[std::size_t((y % 2) * W + x % 4)]) << x << "," << y;
        }
    gPaperSize = 0.5;
    std::vector<unsigned char> const half = grain();
    // At half size the 4 columns shrink to 2. The inner loop stops two short of W so that x + 2
    // stays in the same row.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x + 2 < W; ++x)
            EXPECT_EQ(half[std::size_t(y * W + x)], half[std::size_t(y * W + x + 2)]) << x << "," << y;

    // Mirroring both ways is a half turn.
    gPaperSize = 1.0;
    gPaperFlipX = gPaperFlipY = true;
    std::vector<unsigned char> const flipped = grain();
    gPaperFlipX = gPaperFlipY = false;
    gPaperAngle = 180;
    std::vector<unsigned char> const turned = grain();
    // The two grains come from different settings, so a rounding difference of 1 is allowed.
    for (int i = 0; i < W * H; ++i)
        EXPECT_NEAR(flipped[std::size_t(i)], turned[std::size_t(i)], 1) << i;
    // Without this check, a build that ignored both mirroring and angle would pass the comparison
    // above.
    EXPECT_NE(flipped, plain);
}

// The context keeps a second pointer to the grain. When a rebuild fails, both pointers must become
// null, or drawing would read a grain that is gone.
TEST_F(PaperTest, FailedRebuildLeavesNoGrainInTheContext)
{
    PaperBlock paper = PaperGrey(4, 4, 100);
    ASSERT_EQ(FaitPapierFromBlock(paper.get(), 0), 1);
    ASSERT_NE(HImage.ToolCtx.Paper, nullptr);
    // A grain of this page cannot be allocated.
    HImage.width = 1 << 30;
    // The two sides multiply to 2 to the power 60 samples, beyond the range of int and beyond what
    // can be allocated.
    HImage.height = 1 << 30;
    EXPECT_EQ(RefaitPapier(), 0);
    EXPECT_EQ(HImage.paper, nullptr);
    EXPECT_EQ(HImage.ToolCtx.Paper, nullptr);
    // The source stays: the paper comes back at a page that fits.
    HImage.width = W;
    HImage.height = H;
    // The flag is a toggle that returns the new state: with no grain it builds one from the kept
    // source and gives 1, and the next call takes it away and gives 0.
    EXPECT_EQ(ChangePapierFlag(), 1);
    EXPECT_EQ(HImage.ToolCtx.Paper, HImage.paper);
    EXPECT_EQ(ChangePapierFlag(), 0);
    EXPECT_EQ(HImage.ToolCtx.Paper, nullptr);
    EXPECT_NE(PaperSource(), nullptr);
}

TEST_F(PaperTest, BlendBehindDarkensTheBackgroundByTheGrain)
{
    // The paper is as large as the page, so each grain sample comes from one paper pixel: row 1 is
    // 255 and the other rows are 0.
    PaperBlock paper = PaperGrey(W, H, 0);
    for (int x = 0; x < W; ++x)
        paper->rows[1][x] = nPixel::Make(255, 255, 255, 255);
    ASSERT_EQ(FaitPapierFromBlock(paper.get(), 0), 1);
    ASSERT_EQ(GrainAt(3, 0), 0u);
    ASSERT_EQ(GrainAt(3, 1), 255u);
    mProject->mBackgroundFlags = cMultiProject::kBackgroundColour;
    mProject->mBackground1 = nPixel::Make(255, 255, 255, 255);

    // Transparent black lets the darkened background through wherever no pixel is set below.
    PaperBlock image = PaperGrey(W, H, 0, 0);
    image->rows[2][0] = nPixel::Make(255, 10, 20, 30);  // opaque: kept
    image->rows[3][0] = nPixel::Make(128, 100, 0, 0);   // half covered
    BlendPapierBehind(image.get());
    EXPECT_EQ(image->rows[0][3], nPixel::Make(255, 127, 127, 127)); // grain 0: half the white
    EXPECT_EQ(image->rows[1][3], nPixel::Make(255, 255, 255, 255)); // grain 255: white
    EXPECT_EQ(image->rows[2][0], nPixel::Make(255, 10, 20, 30));
    // The background is 127 after the grain, and 255 - 128 = 127 of it shows through, which gives
    // 63. The image's own 100 is added unscaled, so colours are already multiplied by their alpha.
    EXPECT_EQ(image->rows[3][0], nPixel::Make(255, 100 + 63, 63, 63)); // t = 127 x 127 / 255

    // An image not of the grain's size is left alone.
    PaperBlock other = PaperGrey(W + 1, H, 0, 0);
    BlendPapierBehind(other.get());
    EXPECT_EQ(other->pixels[0], nPixel::Make(0, 0, 0, 0));
}

TEST_F(PaperTest, CheckerboardBehindTakesSquaresOfSixteen)
{
    // The usual page is 16 wide and would show a single square per row. The size is set before the
    // grain is built, because the blend needs grain and image of equal size.
    HImage.width = 32;
    HImage.height = 32;
    // A grain of 255 does not darken, so the two background colours can be compared exactly.
    PaperBlock paper = PaperGrey(4, 4, 255);
    ASSERT_EQ(FaitPapierFromBlock(paper.get(), 0), 1);
    mProject->mBackgroundFlags = cMultiProject::kBackgroundChecker;
    mProject->mBackground1 = nPixel::Make(255, 200, 0, 0);
    mProject->mBackground2 = nPixel::Make(255, 0, 0, 200);
    PaperBlock image = PaperGrey(32, 32, 0, 0);
    BlendPapierBehind(image.get());
    EXPECT_EQ(image->rows[0][0], mProject->mBackground1);
    EXPECT_EQ(image->rows[0][16], mProject->mBackground2);
    EXPECT_EQ(image->rows[16][0], mProject->mBackground2);
    EXPECT_EQ(image->rows[16][16], mProject->mBackground1);
}

// Saves one set of values, overwrites the globals and loads them back, then feeds in stored texts
// that are out of range or not a number.
TEST_F(PaperTest, PreferencesRoundTripAndStoredValuesAreChecked)
{
    gPaperSize = 2.5;
    gPaperAngle = 30.5;
    gPaperFlipY = true;
    Hardness = 40;
    Invert = 1;
    Selected = 3;
    SavePapierPrefs();
    EXPECT_EQ(gPaperPrefs["Paper/Size"], "2.500000");
    EXPECT_EQ(gPaperPrefs["Paper/Invert"], "Yes");
    // No paper was built in this test, so it is saved as inactive and not displayed.
    EXPECT_EQ(gPaperPrefs["Paper/Active"], "0");
    EXPECT_EQ(gPaperPrefs["Paper/Display"], "OFF");
    // Different values are put in first, or a load that did nothing would pass.
    gPaperSize = 1;
    gPaperAngle = 0;
    gPaperFlipY = false;
    Hardness = 100;
    Invert = 0;
    Selected = 0;
    LoadPapierPrefs();
    EXPECT_EQ(gPaperSize, 2.5);
    EXPECT_EQ(gPaperAngle, 30.5);
    EXPECT_TRUE(gPaperFlipY);
    EXPECT_EQ(Hardness, 40);
    EXPECT_EQ(Invert, 1);
    EXPECT_EQ(Selected, 3);

    struct Case {
        char const* size;
        double want;
        char const* invert;
        int wantInvert;
    } const cases[] = {
        {"0", 0.01, "y", 1}, {"5000", 10.0, "No", 0}, {"nan", 2.5, "YES", 1}, {"0.5", 0.5, "", 0},
    };
    for (Case const& c : cases) {
        gPaperSize = 2.5;
        gPaperPrefs["Paper/Size"] = c.size;
        gPaperPrefs["Paper/Invert"] = c.invert;
        LoadPapierPrefs();
        EXPECT_EQ(gPaperSize, c.want) << c.size;
        EXPECT_EQ(Invert, c.wantInvert) << c.invert;
    }
}

// Loading the preferences is enough to scan the folder, load the selected paper and build its
// grain; the test calls neither ScanPapier nor LoadPapier.
TEST_F(PaperTest, ActiveInThePreferencesSwitchesThePaperOn)
{
    PaperBlock paper = PaperGrey(4, 4, 60);
    WritePaper("a.dip", paper.get());
    gPaperPrefs["Paper/Active"] = "1";
    gPaperPrefs["Paper/Selected"] = "0";
    LoadPapierPrefs();
    ASSERT_NE(HImage.paper, nullptr);
    EXPECT_EQ(GrainAt(0, 0), 60u);
    SavePapierPrefs();
    EXPECT_EQ(gPaperPrefs["Paper/Active"], "1");
}

TEST_F(PaperTest, PanelGeometry)
{
    // The size goes to a nearby step, up or down: width 300 becomes 323, height 200 drops to 165,
    // and height 300 below rises to 338.
    AIReqResizeMsg m{10, 10, 300, 200, 4 | 16};
    SnapPaperPanelSize(m, 250, 165);
    EXPECT_EQ(m.w, 323);
    EXPECT_EQ(m.h, 165);
    AIReqResizeMsg left{100, 100, 400, 300, 2 | 8};
    SnapPaperPanelSize(left, 250, 165);
    EXPECT_EQ(left.w, 395);
    // With 2 | 8 the top left corner moves and the opposite edges stay. x becomes -45, and -45 +
    // 395 is still the old right edge at 350.
    EXPECT_EQ(left.x, 100 + 250 - 395);
    EXPECT_EQ(left.h, 338);
    EXPECT_EQ(left.y, 100 + 165 - 338);

    // PaperIndexAt works from these globals: the window size, the scroll position and the number
    // of icons per row.
    WINDOW_W = 250;
    WINDOW_H = 165;
    PosPapier = 0;
    sgIconCountHor = 3;
    EXPECT_EQ(PaperIndexAt(147, 10, false), 1); // the drawn cell 2 begins at 146
    // y' = 87: row 0 on a press (rows of 88), row 1 while dragging (rows of 87).
    EXPECT_EQ(PaperIndexAt(10, 89, false), 0);
    // Row 1 with three icons per row and column 0 gives index 3.
    EXPECT_EQ(PaperIndexAt(10, 89, true), 3);

    struct Name {
        char const* path;
        char const* shown;
    } const names[] = {{"/p/grain.tif", "grain"}, {"/p/grain.jpeg", "grain.jpeg"}, {"/p/.dip", ""}, {"a.b", "a.b"}};
    for (Name const& n : names)
        EXPECT_EQ(PaperDisplayName(n.path), n.shown) << n.path;
}

// Papers are listed in name order, so index 2 is c.dip. Deleting it shifts f.dip from 5 to 4, and
// the selection has to follow to stay on the same paper.
TEST_F(PaperTest, DeletingAPaperMovesTheSelectionBack)
{
    PaperBlock paper = PaperGrey(4, 4, 60);
    for (char c = 'a'; c <= 'f'; ++c)
        WritePaper(std::string(1, c) + ".dip", paper.get());
    ASSERT_EQ(ScanPapier(1), 6);
    Selected = 5;
    DeletePaper(2);
    EXPECT_EQ(Selected, 4);
    // An unforced scan already gives the new count, so DeletePaper leaves the list up to date.
    EXPECT_EQ(ScanPapier(0), 5);
    EXPECT_FALSE(std::filesystem::exists(Papers() + "/c.dip"));
    Selected = 0;
    DeletePaper(0);
    // Deleting the selected first paper keeps index 0, now the next file, and does not go down to
    // -1.
    EXPECT_EQ(Selected, 0);
    EXPECT_EQ(ScanPapier(0), 4);
}

TEST_F(PaperTest, NewPaperIsWrittenBesideTheOldOneThenRenamed)
{
    // The empty page shows the background colour.
    mProject->mBackgroundFlags = cMultiProject::kBackgroundColour;
    mProject->mBackground1 = nPixel::Make(255, 40, 40, 40);
    std::filesystem::create_directories(Papers());
    std::string const path = Papers() + "/my_paper.dip";
    std::ofstream(path) << "old paper";
    // The open descriptor keeps the old file alive after its name is taken over. Its content can
    // still be read, and its inode number cannot be reused, so comparing the numbers below is
    // reliable.
    int const fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    struct stat before {};
    ASSERT_EQ(::fstat(fd, &before), 0);

    // The space in the name becomes an underscore in the file name, which leads to the existing
    // my_paper.dip.
    ASSERT_TRUE(MakePaperFromDisplay("my paper"));
    char old[16] = {};
    EXPECT_EQ(::pread(fd, old, 9, 0), 9);
    EXPECT_STREQ(old, "old paper"); // the old file was never written over
    ::close(fd);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    int w = 0, h = 0;
    EXPECT_EQ(testDEEP(path.c_str(), &w, &h), 1001);
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    EXPECT_EQ(ScanPapier(0), 1);
    // The paper is applied again from the selected (here the new) file.
    ASSERT_NE(PaperSource(), nullptr);
    EXPECT_EQ(PaperSource()->samples[0], 40u);
}

// Runs the panel on a headless screen. Only the configuration folder is hooked, as these tests
// load no paper files.
class PaperPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        gPaperHome = mFolder.Path();
        gPaperPrefs.clear();
        cToolHooks t;
        t.configHome = [] { return gPaperHome; };
        SetToolHooks(t);
        gPaperSize = 1.0;
    }
    void TearDown() override
    {
        // The panel is closed before the screen it was opened on, and the pointer is cleared so
        // that the next test does not meet a stale one.
        CloseEditPaper();
        CloseHeadlessScreen();
        paperreq = nullptr;
        FreePapier();
        SetToolHooks(cToolHooks{});
    }
    // Puts the text into the field and then sends the gadget-up message to the panel's handler,
    // which is what makes it read the field.
    void Type(int id, wchar_t const* text)
    {
        AISetTextButton(paperreq, id, cWString(text));
        AIGadgetMsg m{};
        m.id = id;
        AIEditPaperFonc(paperreq, kAIMsgGadgetUp, &m);
    }
    std::string Text(int id)
    {
        return cMBString(AIGetTextButton(paperreq, id)).Chars();
    }
    TempFolder mFolder;
};

TEST_F(PaperPanel, OpensAtLeastItsSmallestSizeAndClampsTheSize)
{
    // Both sizes start below the smallest panel, so opening has to raise them to 250 x 165, room
    // for one row of three icons.
    WINDOW_W = 100;
    WINDOW_H = 100;
    OpenEditPaper();
    ASSERT_NE(paperreq, nullptr);
    EXPECT_TRUE(PaperPanelOpen());
    EXPECT_EQ(WINDOW_W, 250);
    EXPECT_EQ(WINDOW_H, 165);
    EXPECT_EQ(sgIconCountHor, 3);
    EXPECT_EQ(sgIconCountVert, 1);
    // A negative type would mean that the panel has no button with that id.
    for (int id : {5, 10, 11, 20, 50, 51, 52, 60, 61, 62, 63, 64, 65})
        EXPECT_GE(AIGetButtonType(paperreq, id), 0) << id;

    struct Case {
        wchar_t const* typed;
        char const* shown;
        double size;
    } const cases[] = {{L"0", "1.00", 0.01}, {L"5000", "1000.00", 10.0}, {L"50", "50.00", 0.5}};
    for (Case const& c : cases) {
        Type(60, c.typed);
        EXPECT_EQ(Text(60), c.shown);
        EXPECT_EQ(gPaperSize, c.size);
    }
    AIGadgetMsg step{};
    step.id = 61;
    // A step of -100 from 50 per cent would go below zero. It stops at 0.01, and field 60 follows
    // the slider.
    step.step = -100;
    AIEditPaperFonc(paperreq, kAIMsgMiniSlider, &step);
    EXPECT_EQ(gPaperSize, 0.01);
    EXPECT_EQ(Text(60), "1.00");
    EXPECT_EQ(CloseEditPaper(), 1u);
    // Closing again returns 0 and does nothing more, so TearDown can close the panel whatever the
    // test did.
    EXPECT_EQ(CloseEditPaper(), 0u);
}

} // namespace
