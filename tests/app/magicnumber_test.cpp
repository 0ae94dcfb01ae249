// The developer's test entries.
#include "app/magicnumber.h"
#include "blend/paperrelief.h"
#include "core/cpuinfo.h"
#include "core/filltext.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "platform/textdrawing.h"
#include "pluginhost/rexxmsg.h"
#include "project/memstat.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/heard.h"
#include "tools/pens.h"

#include "panelinput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Puts two small blocks of its own in the global HImage for each test and hands the earlier
// pointers back afterwards. TearDown frees whatever HImage holds at that moment, so a test that
// swaps a pointer must put the fixture's block back before it ends.
class MagicNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        mPage = HImage.page;
        mUndo = HImage.undo;
        HImage.page = AllocBlock(10, 10); // 400 bytes: less than one copy block
        HImage.undo = AllocBlock(10, 10);
        for (int i = 0; i < 100; ++i) {
            // Page pixels run from 0 to 99 and undo pixels from 1000 to 1099, so one pixel copied
            // in either direction shows up in a comparison.
            HImage.page->pixels[i] = Pixel(i);
            HImage.undo->pixels[i] = Pixel(1000 + i);
        }
    }
    void TearDown() override
    {
        rgbablock_free(HImage.page);
        rgbablock_free(HImage.undo);
        HImage.page = mPage;
        HImage.undo = mUndo;
    }
    // Takes a copy to compare with later. The count is fixed at 100, so it suits just the 10 by 10
    // blocks made in SetUp.
    static std::vector<Pixel> Pixels(RGBABlock const* b) { return {b->pixels, b->pixels + 100}; }
    RGBABlock* mPage = nullptr;
    RGBABlock* mUndo = nullptr;
};

} // namespace

TEST(MagicNumberValues, CacheBudgetAndCopyLimit)
{
    // The answer is in megabytes: 2047 * 1048576 = 2146435072, which still fits a signed 32-bit
    // number. -1 passes through unscaled.
    EXPECT_EQ(CacheBudgetForAnswer(2047), 2146435072);
    EXPECT_EQ(CacheBudgetForAnswer(-1), -1);
    EXPECT_EQ(CacheBudgetForAnswer(0), 0);
    // The limit counts whole kilobytes at four bytes a pixel, rounded down: 10 * 10 * 4 = 400
    // gives 0, 16 * 16 * 4 = 1024 gives 1, and 720 * 576 * 4 = 1658880 gives 1620.
    EXPECT_EQ(CopyBenchLimit(10, 10), 0);
    EXPECT_EQ(CopyBenchLimit(16, 16), 1);
    EXPECT_EQ(CopyBenchLimit(720, 576), 1620);
}

TEST_F(MagicNumbers, NumbersWithoutEntryChangeNothing)
{
    // Every global read here is compared again after the calls, so a number that gains an effect
    // on one of them fails this test.
    const std::int64_t budget = GetCacheMemSize();
    const unsigned char blend = gMagicBlend;
    const int cpus = nOS::nCPUInfo::ProcessorCount();
    const int stat = MemStat, debug = QuorvelDBG;
    const auto page = Pixels(HImage.page), undo = Pixels(HImage.undo);
    for (int n : {3, 5, 6, 665, 666, 120576, -1})
        MagicNumber(n);
    EXPECT_EQ(GetCacheMemSize(), budget);
    EXPECT_EQ(gMagicBlend, blend);
    EXPECT_EQ(nOS::nCPUInfo::ProcessorCount(), cpus);
    EXPECT_EQ(MemStat, stat);
    EXPECT_EQ(QuorvelDBG, debug);
    EXPECT_EQ(Pixels(HImage.page), page);
    EXPECT_EQ(Pixels(HImage.undo), undo);
}

TEST_F(MagicNumbers, CopyEntriesNeedTheUndoImageAndRoom)
{
    // A page under 1 KB: the block copy is skipped instead of reading past it.
    const auto page = Pixels(HImage.page), undo = Pixels(HImage.undo);
    MagicNumber(35);
    EXPECT_EQ(Pixels(HImage.undo), undo);
    // Without an undo image the copies leave the page alone.
    RGBABlock* saved = HImage.undo;
    HImage.undo = nullptr;
    for (int n : {31, 34, 35, 38, 39, 1202})
        MagicNumber(n);
    EXPECT_EQ(Pixels(HImage.page), page);
    // Entry 39 needs the undo image back, and so does TearDown, which would otherwise lose the
    // fixture's block.
    HImage.undo = saved;
    // With it, the whole copy leaves the page equal to the undo image.
    MagicNumber(39);
    EXPECT_EQ(Pixels(HImage.page), undo);
}

TEST_F(MagicNumbers, Entry19TogglesTheBlendFlag)
{
    const unsigned char before = gMagicBlend;
    MagicNumber(19);
    EXPECT_NE(gMagicBlend, before);
    // The second call also leaves the global flag as the test found it.
    MagicNumber(19);
    EXPECT_EQ(gMagicBlend, before);
}

namespace {

// The entries that ask or draw, with a headless screen and the program's texts.
class MagicEntries : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        TextDrawingConfig("DejaVu Sans", 11.0);
        mBudget = GetCacheMemSize();
        mPen = APen;
    }
    void TearDown() override
    {
        // The budget and the pen are globals that outlive the test, so both return to the values
        // read in SetUp.
        SetCacheMemSize(mBudget);
        APen = mPen;
        FlushHeadlessInput();
        CloseHeadlessScreen();
    }
    // As a member it is built before SetUp runs and destroyed after TearDown, so the texts are in
    // place for the whole test.
    ScopedTable mTexts{ProgramTexts()};
    std::int64_t mBudget = 0;
    Pixel mPen = 0;
};

} // namespace

TEST_F(MagicEntries, CacheBudgetAnsweredThroughTheKeyEntryAndTheScriptCommand)
{
    struct Case {
        char const* typed;
        char const* script; // null: MagicNumber(0) itself
        std::int64_t budget;
    } const cases[] = {
        {"2047", nullptr, 2146435072},
        {"-1", nullptr, -1},
        {"7", "vl_magicnumber abc", 7340032}, // no number reads 0: the cache entry
        {"12", "vl_magicnumber 0", 12582912},
    };
    for (Case const& c : cases) {
        // Starts each case from 1 MB, a value that no case expects, so a call that changes nothing
        // cannot pass.
        SetCacheMemSize(1048576);
        // The answer is queued first because the call below asks its question and returns only
        // once it is answered.
        nPanelInput::Type(c.typed);
        nPanelInput::Return();
        if (c.script) {
            EXPECT_EQ(SendRexxCmd(cWString(c.script, cWString::eUTF8)), cWString()) << c.script;
        } else {
            MagicNumber(0);
        }
        EXPECT_EQ(GetCacheMemSize(), c.budget) << c.typed;
        // Input left over from one case must not answer the question of the next.
        FlushHeadlessInput();
    }
    // Nothing typed: cancelled, the budget stays.
    SetCacheMemSize(1048576);
    MagicNumber(0);
    EXPECT_EQ(GetCacheMemSize(), 1048576);
}

TEST_F(MagicEntries, SwitchesToggleAndTheScriptHistoryFollowsTheDebugSwitch)
{
    const int stat = MemStat;
    MagicNumber(663);
    // Entry 663 flips the bit of value 2 and keeps the others: 1 becomes 3, then 1 again.
    EXPECT_EQ(MemStat, stat ^ 2);
    MagicNumber(663);
    EXPECT_EQ(MemStat, stat);

    // The steps below count on the switch being off at the start, since 1999 flips it rather than
    // setting it.
    ASSERT_EQ(QuorvelDBG, 0);
    const std::size_t kept = HistoList.size();
    SendRexxCmd(cWString(L"vl_nop before"));
    EXPECT_EQ(HistoList.size(), kept);
    SendRexxCmd(cWString(L"vl_magicnumber 1999"));
    EXPECT_EQ(QuorvelDBG, 1);
    SendRexxCmd(cWString(L"vl_nop hello"));
    // One line more, not two: the command that turned the switch on is not in the history. A
    // command is kept or not by the state of the switch when it was sent.
    ASSERT_EQ(HistoList.size(), kept + 1);
    EXPECT_EQ(HistoList.back().line, "vl_nop hello");
    EXPECT_EQ(HistoList.back().reply, "hello");
    SendRexxCmd(cWString(L"vl_magicnumber 1999")); // recorded, then off
    EXPECT_EQ(QuorvelDBG, 0);
    EXPECT_EQ(HistoList.size(), kept + 2);
    SendRexxCmd(cWString(L"vl_nop after"));
    EXPECT_EQ(HistoList.size(), kept + 2);
}

TEST_F(MagicEntries, AlphaLimitAndCharacterChartStayOnThePage)
{
    // A page narrower than the chart (306 pixels): the columns that fit are
    // drawn, nothing beyond the image.
    RGBABlock* page = AllocBlock(100, 300);
    ASSERT_NE(page, nullptr);
    RGBABlock* saved = HImage.page;
    HImage.page = page;
    const Pixel sentinel = 0xDEADBEEF;
    // Marks the 200 pixels that follow the last row, indexes 30000 to 30199, so that drawing past
    // the bottom is noticed.
    for (int i = 100 * 300; i < 100 * 302; ++i)
        page->pixels[i] = sentinel;

    // Alpha is 10, so red 200 is cut to 10 while green 5, already below the limit, stays.
    page->pixels[0] = nPixel::Make(10, 200, 5, 0);
    MagicNumber(99);
    EXPECT_EQ(page->pixels[0], nPixel::Make(10, 10, 5, 0));

    // Ink is counted as any pixel that is not zero, so the page has to be blank before the chart
    // is drawn.
    page->Clear();
    APen = nPixel::Make(255, 255, 0, 0);
    MagicNumber(8888);
    int inked = 0, right = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 100; ++x)
            if (page->rows[y][x]) {
                ++inked;
                right += x >= 50;
            }
    EXPECT_GT(inked, 100);
    EXPECT_GT(right, 0); // the character columns that fit
    for (int i = 100 * 300; i < 100 * 302; ++i)
        ASSERT_EQ(page->pixels[i], sentinel);
    // HImage gets its own page back before this one is freed, so it never points at freed memory.
    HImage.page = saved;
    rgbablock_free(page);
}

TEST_F(MagicEntries, TheProjectSizeIsSaidInTheShippedWords)
{
    ASSERT_NE(MultiProject_NewEx(64, 48, "size", 25.0, 1.0, 0, 0), nullptr);
    std::string const amount = MemoryAmountText(std::uint64_t(cMultiProject::Current()->Size()));
    {
        cHeard heard;
        MagicNumber(1);
        // Stops here unless exactly one message was said, because front() on an empty list is
        // undefined.
        ASSERT_EQ(heard.Said().size(), 1u);
        EXPECT_EQ(heard.Said().front(), FillText(GetLocalString(1416), {}, {amount}));
        // The line above takes its wording from the same text table and would follow any change in
        // it; this one pins the words themselves.
        EXPECT_NE(heard.Said().front().find("Project size: " + amount), std::string::npos) << heard.Said().front();
    }
    MultiProject_Shutdown();
    MultiProject_FreePageBuffers();
    ULShutDown();
}
