// One memory budget for every block a load makes from outside sizes: the work
// block a load into a page reads into, the one kept between loads while it is
// kept, and a Photoshop document's layers together.
#include "core/loadrefusal.h"
#include "core/warn.h"
#include "formats/loadimage.h"
#include "formats/loadworkblock.h"
#include "formats/pngfile.h"
#include "formats/psd.h"
#include "raster/blockbudget.h"
#include "raster/blocklimits.h"
#include "raster/heldmemory.h"
#include "raster/rgbablock.h"

#include "tests/core/shippedtexts.h"
#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nLoadBudgetTest {

struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

class LoadBudget : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReleaseLoadWorkBlock();
    }
    void TearDown() override
    {
        SetOutsideMemoryLimit(0);
        ReleaseLoadWorkBlock();
    }
    // The limit that leaves `room` bytes beside what the block budget counts now.
    static void LeaveRoom(std::uint64_t room) { SetOutsideMemoryLimit(BudgetUsedBytes() + room); }

    ShippedTexts mTexts;
    cHeard mWarnings;
    std::vector<std::string>& mSaid = mWarnings.Said();
    TempFolder mFolder;
};

TEST_F(LoadBudget, TheBlockKeptBetweenLoadsIsCountedWhileKept)
{
    std::uint64_t const before = HeldMemoryBytes();
    RGBABlock* block = TakeLoadWorkBlock(300, 200);
    ASSERT_NE(block, nullptr);
    KeepLoadWorkBlock(block);
    EXPECT_EQ(HeldMemoryBytes(), before + BlockBytes(300, 200));
    // Taken again it is the load's, no longer kept.
    RGBABlock* again = TakeLoadWorkBlock(300, 200);
    EXPECT_EQ(again, block);
    EXPECT_EQ(HeldMemoryBytes(), before);
    KeepLoadWorkBlock(again);
    ReleaseLoadWorkBlock();
    EXPECT_EQ(HeldMemoryBytes(), before);
}

TEST_F(LoadBudget, ALoadsWorkBlockIsTakenWithinTheBudget)
{
    ASSERT_TRUE(mTexts.Loaded());
    Block small(AllocBlock(16, 16));
    std::string const path = mFolder / "small.png";
    ASSERT_EQ(SavePNG32(path.c_str(), small.get()), 1);
    Block page(AllocBlock(2000, 2000));
    page->pixels[7] = 0x01020304u;
    // Room for the picture, not for a second page beside the page.
    LeaveRoom(BlockBytes(2000, 2000) / 2);
    cLoadRefusal const refusal = LoadImageInto(path.c_str(), page.get());
    EXPECT_EQ(refusal.why, eLoadRefusal::kMemory);
    EXPECT_EQ(refusal.width, 2000);
    EXPECT_EQ(refusal.height, 2000);
    ASSERT_EQ(mSaid.size(), 1u);
    EXPECT_EQ(mSaid[0], LoadRefusalText(refusal));
    EXPECT_EQ(page->pixels[7], 0x01020304u);
    // With room for it the load goes on.
    SetOutsideMemoryLimit(0);
    mSaid.clear();
    EXPECT_EQ(GereLoad2(path.c_str(), page.get(), 0), 0);
    EXPECT_TRUE(mSaid.empty());
}

TEST_F(LoadBudget, ADocumentsLayersAreCountedTogether)
{
    ASSERT_TRUE(mTexts.Loaded());
    int const w = 600, h = 600, count = 3;
    std::string const path = mFolder / "layers.psd";
    ASSERT_EQ(SavePhotoshopLayers(
                  path.c_str(), w, h, count,
                  [&](int i, RGBABlock* work, cPsdLayerOut& out) {
                      out.name = "layer";
                      if (work)
                          work->Fill(nPixel::Make(255, unsigned(40 * i), 0, 0));
                      return true;
                  },
                  [&](RGBABlock* work) { work->Fill(nPixel::Make(255, 9, 9, 9)); }, [](int, int) {}),
              0);
    // Room for two of the layers at once, each alone well within it.
    LeaveRoom(BlockBytes(w, h) * 2);
    int handed = 0;
    cLoadRefusal const refusal = ReadPhotoshopLayers(
        path.c_str(), [](int, int, int) { return true; },
        [&](cPsdLayer&) {
            ++handed;
            return true;
        });
    EXPECT_EQ(refusal.why, eLoadRefusal::kMemory);
    EXPECT_EQ(handed, 0);
    EXPECT_TRUE(mSaid.empty());
}

} // namespace nLoadBudgetTest
