// The developer's test entries.
#include "app/magicnumber.h"
#include "blend/paperrelief.h"
#include "core/cpuinfo.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MagicNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        mPage = HImage.page;
        mUndo = HImage.undo;
        HImage.page = AllocBlock(10, 10); // 400 bytes: less than one copy block
        HImage.undo = AllocBlock(10, 10);
        for (int i = 0; i < 100; ++i) {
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
    static std::vector<Pixel> Pixels(RGBABlock const* b) { return {b->pixels, b->pixels + 100}; }
    RGBABlock* mPage = nullptr;
    RGBABlock* mUndo = nullptr;
};

} // namespace

TEST(MagicNumberValues, CacheBudgetAndCopyLimit)
{
    EXPECT_EQ(CacheBudgetForAnswer(2047), 2146435072);
    EXPECT_EQ(CacheBudgetForAnswer(-1), -1);
    EXPECT_EQ(CacheBudgetForAnswer(0), 0);
    EXPECT_EQ(CopyBenchLimit(10, 10), 0);
    EXPECT_EQ(CopyBenchLimit(16, 16), 1);
    EXPECT_EQ(CopyBenchLimit(720, 576), 1620);
}

TEST_F(MagicNumbers, NumbersWithoutEntryChangeNothing)
{
    const std::int64_t budget = GetCacheMemSize();
    const unsigned char blend = gMagicBlend;
    const int cpus = nOS::nCPUInfo::ProcessorCount();
    const auto page = Pixels(HImage.page), undo = Pixels(HImage.undo);
    for (int n : {3, 5, 6, 665, 666, 120576, -1})
        MagicNumber(n);
    EXPECT_EQ(GetCacheMemSize(), budget);
    EXPECT_EQ(gMagicBlend, blend);
    EXPECT_EQ(nOS::nCPUInfo::ProcessorCount(), cpus);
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
    MagicNumber(19);
    EXPECT_EQ(gMagicBlend, before);
}
