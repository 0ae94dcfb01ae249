// The benchmark panel driven headless with stand-in benchmarks, the synthetic
// images, and benchmarks that cannot have their images.
#include "app/benchmarks.h"
#include "app/benchpanel.h"
#include "app/magicnumber.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/runmultiproc.h"
#include "platform/textdrawing.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "tests/requester/headlessscreen.h"

#include "failingalloc.h"
#include "panelinput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace nPanelInput;

namespace {

// Runs the benchmark panel, the saving of its results, the noise images and the benchmarks' lack
// of memory. The fixture swaps each BenchList function for a counting one, so a result reads "run
// N" and N tells when that row ran. Tests act through messages or scripted input, then check the
// gadgets, the BenchList results and the saved file against that number. The counter, BenchList
// and the processor count are shared by the whole process, so SetUp and TearDown reset or restore
// them around each panel test. The noise and memory tests work without the fixture, on the real
// functions.
int sgRuns = 0;

// Writes the counter before raising it: the first benchmark to run reports "run 0", the next "run
// 1".
void CountingBench(char* result)
{
    std::snprintf(result, kBenchResultSize, "run %d", sgRuns++);
}

// The text is copied into a std::string while the temporary cMBString still lives, so the caller
// never holds a pointer into it.
std::string Shown(HReq* req, int id)
{
    return cMBString(AIGetTextButton(req, id)).Chars();
}

// The message starts zeroed, so a plain press carries step 0; only the slider calls pass a step.
void Send(HReq* req, int message, int id, int step = 0)
{
    AIGadgetMsg m{};
    m.id = id;
    m.step = step;
    AISendMessage(req, message, &m);
}

class BenchPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        TextDrawingConfig("DejaVu Sans", 11.0);
        Install();
        mCpus = RunMultiProcProcessorCount();
        // The real functions are kept for TearDown. Results left by earlier runs are freed and set
        // to null, which stands for "not run yet": such a row shows an empty text and is left out
        // of the saved file.
        for (int k = 0; k < kBenchCount; ++k) {
            mSaved[k] = BenchList[k].function;
            BenchList[k].function = CountingBench;
            delete[] BenchList[k].result;
            BenchList[k].result = nullptr;
        }
        sgRuns = 0;
    }
    void TearDown() override
    {
        for (int k = 0; k < kBenchCount; ++k) {
            BenchList[k].function = mSaved[k];
            delete[] BenchList[k].result;
            BenchList[k].result = nullptr;
        }
        // Goes from the last request to the first, so that a request leaving the list as it closes
        // does not shift those still to be visited.
        for (int i = sgReqList.Count(); i-- > 0;)
            AICloseReq(static_cast<HReq*>(sgReqList[i]));
        // The panel's thread field and slider change the count for the process, so the count read
        // in SetUp is put back for later tests.
        SetRunMultiProcProcessorCount(mCpus);
        Remove();
        CloseHeadlessScreen();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so the texts outlive each
    // panel the tests open.
    ScopedTable mTexts{ProgramTexts()};
    void (*mSaved[kBenchCount])(char*) = {};
    int mCpus = 0;
};

} // namespace

TEST_F(BenchPanelTest, ApplyAndThreadFieldWorkThroughThePanel)
{
    // The table holds one entry more than kBenchCount, with a null name to mark its end.
    EXPECT_EQ(BenchList[kBenchCount].name, nullptr);
    // Clicked while the panel first holds the input: one row's Apply, then 0
    // typed into the thread field (stored as 1).
    Steps({When(2005, [](HReq* p) { ClickOn(p, 2005); }), When(30, [](HReq* p) { Enter(p, 30, "0"); })});
    HReq* req = BenchPanel();
    ASSERT_NE(req, nullptr);
    // Row k has its label at 1000 + k, its Apply at 2000 + k and its result at 3000 + k. The click
    // on 2005 therefore fills BenchList[5].result and gadget 3005, and leaves row 4 empty.
    EXPECT_EQ(Label(req, 1000), "Layer Blending");
    EXPECT_EQ(Label(req, 1022), "FastByteMultiply");
    EXPECT_EQ(sgRuns, 1);
    ASSERT_NE(BenchList[5].result, nullptr);
    EXPECT_STREQ(BenchList[5].result, "run 0");
    EXPECT_EQ(Shown(req, 3005), "run 0");
    EXPECT_EQ(Shown(req, 3004), "");
    EXPECT_EQ(RunMultiProcProcessorCount(), 1);
    EXPECT_EQ(Shown(req, 30), "1");

    // The mini slider never goes below 1.
    Send(req, kAIMsgMiniSlider, 40, -5);
    EXPECT_EQ(RunMultiProcProcessorCount(), 1);
    // The step is added to the present count: 1 - 5 would give -4 and stays at 1, while 1 + 2
    // gives 3. The thread field must follow the slider.
    Send(req, kAIMsgMiniSlider, 40, 2);
    EXPECT_EQ(RunMultiProcProcessorCount(), 3);
    EXPECT_EQ(Shown(req, 30), "3");

    // Opening it again gives the open panel; "q" closes it; the results come back with it.
    EXPECT_EQ(BenchPanel(), req);
    // A key without a meaning here must leave the panel open, so that the close below is due to
    // "q" alone.
    AIKeyMsg key{cWString(L"x"), 0, 0};
    AISendMessage(req, kAIMsgKey, &key);
    EXPECT_TRUE(IsValidReq(req));
    key.keys = cWString(L"q");
    AISendMessage(req, kAIMsgKey, &key);
    EXPECT_FALSE(IsValidReq(req));
    // The panel is closed, so MagicNumber(4) must add exactly one request, found at the end of the
    // list. The BenchPanel call after it has to return that one and not open a second.
    const int before = sgReqList.Count();
    MagicNumber(4);
    ASSERT_EQ(sgReqList.Count(), before + 1);
    HReq* again = static_cast<HReq*>(sgReqList[sgReqList.Count() - 1]);
    EXPECT_EQ(BenchPanel(), again);
    // Results belong to BenchList and not to the panel, so they survive the close and row 5 shows
    // its text without running again.
    EXPECT_EQ(Shown(again, 3005), "run 0");
}

TEST_F(BenchPanelTest, AllRunsEveryRowAndSaveWritesThemInOrder)
{
    HReq* req = BenchPanel();
    ASSERT_NE(req, nullptr);
    // Saving before anything ran writes only the processor count.
    // In the temporary folder of the run (TMPDIR).
    std::string folderText = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own writable
    // buffer.
    char* folder = folderText.data();
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string empty = std::string(folder) + "/empty.txt", full = std::string(folder) + "/bench.txt";
    // A fixed count makes the saved CPU value the same on any machine.
    SetBenchProcessorCount(2);
    ASSERT_TRUE(SaveBenchResults(cWString(empty.c_str(), cWString::eUTF8)));
    {
        cFileConfig file{cFileSystemPath(cWString(empty.c_str(), cWString::eUTF8))};
        EXPECT_FALSE(file.Exists(cWString(L"BenchMark"), cWString(L"Layer Blending")));
        // The default of 0 differs from the expected 2, so a missing entry cannot pass.
        EXPECT_EQ(file.Get(cWString(L"BenchMark"), cWString(L"CPU"), 0), 2);
    }

    // Gadget 20 runs the whole table from the top. With 23 rows, row 0 gets "run 0" and row 22
    // gets "run 22".
    Send(req, kAIMsgGadgetUp, 20);
    EXPECT_EQ(sgRuns, kBenchCount);
    EXPECT_EQ(Shown(req, 3000), "run 0");
    EXPECT_EQ(Shown(req, 3000 + kBenchCount - 1), "run 22");

    ASSERT_TRUE(SaveBenchResults(cWString(full.c_str(), cWString::eUTF8)));
    std::ifstream in(full);
    std::stringstream text;
    text << in.rdbuf();
    const std::string saved = text.str();
    std::size_t at = 0;
    // Each search starts at the previous hit, so a result written before its predecessor is not
    // found and the order is checked along with the presence.
    for (int k = 0; k < kBenchCount; ++k) {
        char line[128];
        std::snprintf(line, sizeof line, "run %d", k);
        const std::size_t found = saved.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found;
    }
    cFileConfig file{cFileSystemPath(cWString(full.c_str(), cWString::eUTF8))};
    // Looked up by name as well, to tie a key to its own row: this benchmark is row 7, hence "run
    // 7".
    EXPECT_EQ(file.Get(cWString(L"BenchMark"), cWString(L"MT GaussianBlur"), cWString()), cWString(L"run 7"));
    EXPECT_EQ(file.Get(cWString(L"BenchMark"), cWString(L"CPU"), 0), 2);

    // A file that cannot be written is reported as such.
    EXPECT_FALSE(SaveBenchResults(cWString("/proc/velmora/bench.txt", cWString::eUTF8)));
    // Both files go first, as rmdir removes only an empty folder.
    std::remove(empty.c_str());
    std::remove(full.c_str());
    ::rmdir(folder);
}

TEST(BenchNoise, SameSeedSameImageAndRunsEndAtTheLastPixel)
{
    // 7 x 3: runs of up to 8 pixels must be cut at the block's end; the spare
    // rows below the image stay as they were.
    const Pixel sentinel = 0xDEADBEEF;
    // The image has 7 * 3 = 21 pixels; indices 21 to 34 are two spare rows of 7 that the block
    // holds beyond its height.
    RGBABlock* a = AllocBlock(7, 3);
    RGBABlock* b = AllocBlock(7, 3);
    ASSERT_TRUE(a && b);
    for (int i = 21; i < 35; ++i)
        a->pixels[i] = sentinel;
    NoiseBlock(a, 123456);
    NoiseBlock(b, 123456);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(a->pixels[i], b->pixels[i]) << i;
        const Pixel p = a->pixels[i];
        // Alpha equals the largest colour channel, so no channel exceeds it, as premultiplied
        // pixels require.
        EXPECT_EQ(nPixel::Alpha(p), std::max({nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p)})) << i;
    }
    for (int i = 21; i < 35; ++i)
        EXPECT_EQ(a->pixels[i], sentinel) << i;
    // Another seed must change at least one pixel, else the equality above would also hold for a
    // generator that ignores its seed.
    NoiseBlock(b, 56987);
    int differ = 0;
    for (int i = 0; i < 21; ++i)
        differ += a->pixels[i] != b->pixels[i];
    EXPECT_GT(differ, 0);
    rgbablock_free(a);
    rgbablock_free(b);
}

TEST(BenchMemory, BenchmarksWithoutTheirBlocksReportTheMemoryText)
{
    if (!CanFailAllocations())
        GTEST_SKIP() << "allocations cannot be made to fail in this build";
    ScopedTable texts(ProgramTexts());
    // Each case names a benchmark and the size in bytes of the allocation made to fail: the block
    // structure itself, a run-length buffer of 5 bytes a pixel, or a copy buffer of 131072 or 8
    // bytes.
    struct Case {
        void (*bench)(char*);
        std::size_t failing;
    } const cases[] = {
        {Bench_LayerBlendingCPU, sizeof(RGBABlock)},
        {Bench_PixelCompress, sizeof(RGBABlock)},
        {Bench_PixelBlendingRLE_MMX, std::size_t(sgBenchWidth) * sgBenchHeight * 5},
        {Bench_StretchImage, sizeof(RGBABlock)},
        {Bench_ScreenCopy, sizeof(RGBABlock)},
        {Bench_ByteMultiply, sizeof(RGBABlock)},
        {Bench_MemCopyMedium, 131072},
        {Bench_MemCopyXSmall, 8},
    };
    for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        // The starting text shows up in the comparison if a benchmark returns without reporting
        // anything.
        char result[kBenchResultSize] = "untouched";
        {
            // The failure lasts only for this inner scope, so the comparison and its message can
            // allocate again.
            cFailAllocations fail(cases[i].failing);
            cases[i].bench(result);
        }
        EXPECT_STREQ(result, GetLocalString(1000)) << i;
    }
}
