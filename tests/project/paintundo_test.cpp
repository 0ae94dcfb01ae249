#include "project/paintundo.h"

#include "core/memuse.h"
#include "core/vllist.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"

#include "packfixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const Pixel kRed = nPixel::Make(255, 255, 0, 0);
const Pixel kBlue = nPixel::Make(255, 0, 0, 255);

// A current project with the page and undo images of its size, as the shell
// keeps them for the current project.
class PaintUndoTest : public PackTest {
protected:
    void Open(int w, int h)
    {
        mProject = new cMultiProject(w, h, "paint", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        MultiUndo_Restart();
        HImage.page = AllocBlock(w, h);
        HImage.undo = AllocBlock(w, h);
        MaxUndoSize = 1 << 30;
    }
    void TearDown() override
    {
        if (mProject) {
            MultiProject_SetCurrentDirect(mProject);
            ULReset();
            delete mProject;
        }
        rgbablock_free(HImage.page);
        rgbablock_free(HImage.undo);
        HImage.page = HImage.undo = nullptr;
        MaxUndoSize = 33554432;
        PackTest::TearDown();
    }

    // Loads frame f of the current layer as the tools see it: into the page and
    // undo images.
    void Load(int f)
    {
        EXPECT_TRUE(mProject->SetCurrentFrame(f));
        ASSERT_EQ(mProject->mCurrentLayer->Edit(HImage.page, f), 1);
        CopyBlock(HImage.page, HImage.undo);
    }
    // A stroke: fills a rectangle of the page and marks it.
    static void Paint(int x0, int y0, int x1, int y1, Pixel colour)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                HImage.page->pixels[y * HImage.page->width + x] = colour;
        MultiUndo_SetZone(x0, y0, x1, y1);
    }
    static void CopyBlock(RGBABlock const* from, RGBABlock* to)
    {
        std::copy(from->pixels, from->pixels + from->width * from->height, to->pixels);
    }
    Block Frame(int f)
    {
        Block b(AllocBlock(mProject->mWidth, mProject->mHeight));
        mProject->mCurrentLayer->Edit(b.get(), f);
        return b;
    }
    int Records() const { return VLListCompteEntry(mProject->mUndoList); }

    cMultiProject* mProject = nullptr;
};

std::vector<int> Map(cMultiProject const* p)
{
    return std::vector<int>(p->mDirtyMap, p->mDirtyMap + p->mDirtyColumns * p->mDirtyRows);
}

// 130 x 70: three tile columns (the last 2 pixels wide) and two rows.
TEST_F(PaintUndoTest, MarksTheTilesARectangleTouches)
{
    Open(130, 70);
    ASSERT_EQ(mProject->mDirtyColumns, 3);
    ASSERT_EQ(mProject->mDirtyRows, 2);
    struct Case {
        int x0, y0, x1, y1;
        std::vector<int> map;
    };
    const std::vector<int> none(6, 0);
    const Case cases[] = {
        {0, 0, 0, 0, {1, 0, 0, 0, 0, 0}},
        {129, 69, 64, 0, {0, 1, 1, 0, 1, 1}},   // corners in any order; the partial column
        {-50, -50, 10, 10, {1, 0, 0, 0, 0, 0}}, // negative corners mark from tile 0
        {100, 60, 5000, 5000, {0, 1, 1, 0, 1, 1}},
        {-1, 64, -1, 64, none},  // tile -1: left of the image
        {192, 0, 300, 10, none}, // right of the image
        {0, 128, 10, 200, none}, // below it
        {0, -70, 10, -1, none},  // above it
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.x0) + "," + std::to_string(c.y0) + " " +
                     std::to_string(c.x1) + "," + std::to_string(c.y1));
        MultiUndo_SetZone(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(Map(mProject), c.map);
        EXPECT_EQ(mProject->mDirtyTileCount, c.map == none ? 0 : 1);
        MultiUndo_CompressImage(mProject);
        EXPECT_EQ(Map(mProject), none);
        EXPECT_EQ(mProject->mDirtyTileCount, 0);
    }
}

// Undo and redo swap the layer's frame with the kept one; pixels come back exactly,
// on the layer and in the page and undo images.
TEST_F(PaintUndoTest, UndoAndRedoGiveBackTheExactPixels)
{
    Open(130, 70);
    cLayer* layer = PUNewLayerEx(mProject, nullptr, 2);
    mProject->mCurrentLayer = layer;
    Block noise = NoiseBlock(130, 70, 3);
    ASSERT_EQ(layer->Compress(noise.get(), 0, nullptr), 1);
    ASSERT_EQ(layer->DuplicateImage(0), 1);
    ASSERT_EQ(layer->DuplicateImage(1), 1);
    Load(1);

    // Closing with nothing pending records nothing.
    EXPECT_EQ(MultiUndo_DoUndoAndCompressImage(mProject), 1);
    EXPECT_EQ(Records(), 0);

    Paint(10, 10, 20, 20, kRed);
    Paint(125, 65, 129, 69, kRed); // the partial corner tile
    EXPECT_EQ(mProject->mDirtyTileCount, 2);
    Block first(HImage.page->Duplicate());
    EXPECT_EQ(MultiUndo_DoUndoAndCompressImage(mProject), 1);
    EXPECT_EQ(mProject->mDirtyTileCount, 0);
    EXPECT_TRUE(SamePixels(Frame(1).get(), first.get()));
    Paint(60, 30, 70, 40, kBlue);
    Block second(HImage.page->Duplicate());
    EXPECT_EQ(MultiUndo_DoUndoAndCompressImage(nullptr), 1); // null: the current project
    EXPECT_EQ(Records(), 2);
    EXPECT_EQ(mProject->mUndoAnim->Count(), 2);
    EXPECT_TRUE(SamePixels(Frame(1).get(), second.get()));
    // Only frame 1 changed.
    EXPECT_TRUE(SamePixels(Frame(0).get(), noise.get()));
    EXPECT_TRUE(SamePixels(Frame(2).get(), noise.get()));

    struct Step {
        int (*op)();
        RGBABlock const* expect;
    };
    const Step steps[] = {{ULUndo, first.get()},  {ULUndo, noise.get()}, {ULRedo, first.get()},
                          {ULRedo, second.get()}, {ULUndo, first.get()}, {ULRedo, second.get()}};
    for (Step const& s : steps) {
        ASSERT_EQ(s.op(), 1);
        EXPECT_TRUE(SamePixels(Frame(1).get(), s.expect));
        EXPECT_TRUE(SamePixels(HImage.page, s.expect));
        EXPECT_TRUE(SamePixels(HImage.undo, s.expect));
    }
    EXPECT_EQ(mProject->mUndoAnim->Count(), 2);

    // Paint pending while undoing is packed first, then undone with the rest.
    Paint(0, 0, 5, 5, kBlue);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_TRUE(SamePixels(Frame(1).get(), first.get()));
    ASSERT_EQ(ULRedo(), 1);
    Block withPending(second->Duplicate());
    for (int y = 0; y <= 5; ++y)
        for (int x = 0; x <= 5; ++x)
            withPending->pixels[y * 130 + x] = kBlue;
    EXPECT_TRUE(SamePixels(Frame(1).get(), withPending.get()));

    // A new step ends the redo history and frees its kept frame.
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(mProject->mUndoAnim->Count(), 2);
    Paint(0, 0, 0, 0, kRed);
    MultiUndo_DoUndoAndCompressImage(mProject);
    EXPECT_EQ(Records(), 2);
    EXPECT_FALSE(IsRedoPresent());
    EXPECT_EQ(mProject->mUndoAnim->Count(), 2);
}

// Closing an undo group closes the pending step into the group.
TEST_F(PaintUndoTest, ClosingAGroupClosesThePendingStepIntoIt)
{
    Open(64, 64);
    Load(0);
    ASSERT_EQ(ULOpenStack(), 1);
    Paint(0, 0, 3, 3, kRed);
    ASSERT_EQ(ULCloseStack("Filter"), 1);
    EXPECT_EQ(mProject->mDirtyTileCount, 0);
    ASSERT_EQ(Records(), 1);
    EXPECT_STREQ(reinterpret_cast<UndoData*>(mProject->mUndoList->mLast)->mName, "Filter");
    EXPECT_EQ(Frame(0)->pixels[0], kRed);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(Frame(0)->pixels[0], 0u);
    EXPECT_EQ(HImage.page->pixels[0], 0u);
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(Frame(0)->pixels[0], kRed);
}

// A frame that may not be painted records nothing and stores nothing.
TEST_F(PaintUndoTest, AFrameThatCannotBeEditedRecordsNothing)
{
    Open(64, 64);
    cLayer* layer = mProject->mCurrentLayer;
    Load(0);
    ASSERT_TRUE(layer->SetRange(3, 3)); // frame 0 lies outside the layer
    Paint(0, 0, 10, 10, kRed);
    EXPECT_EQ(MultiUndo_DoUndoAndCompressImage(mProject), 1);
    EXPECT_EQ(Records(), 0);
    EXPECT_EQ(mProject->mDirtyTileCount, 0);
    EXPECT_EQ(Map(mProject), std::vector<int>{0});
    EXPECT_EQ(mProject->mUndoAnim->Count(), 0);
    ASSERT_TRUE(layer->SetRange(0, 0));
    EXPECT_EQ(Frame(0)->pixels[0], 0u);
}

// A page the layer cannot store keeps the step pending; the next close stores it.
TEST_F(PaintUndoTest, AStepTheLayerCannotStoreStaysPending)
{
    Open(64, 64);
    Load(0);
    Paint(0, 0, 10, 10, kRed);
    RGBABlock* page = HImage.page;
    HImage.page = AllocBlock(32, 32);
    EXPECT_EQ(MultiUndo_DoUndoAndCompressImage(mProject), 0);
    EXPECT_EQ(mProject->mDirtyTileCount, 1);
    EXPECT_EQ(Frame(0)->pixels[0], 0u);
    rgbablock_free(HImage.page);
    HImage.page = page;
    EXPECT_EQ(MultiUndo_DoUndoAndCompressImage(mProject), 1);
    EXPECT_EQ(mProject->mDirtyTileCount, 0);
    EXPECT_EQ(Frame(0)->pixels[0], kRed);
    // Two records (one per close), both keeping the unpainted frame.
    EXPECT_EQ(Records(), 2);
    ASSERT_EQ(ULUndo(), 1);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(Frame(0)->pixels[0], 0u);
}

// Under the budget the oldest steps go first, with their kept frames; the rest
// still undo exactly. A reset leaves an empty "Undo" sequence.
TEST_F(PaintUndoTest, TheBudgetFreesTheOldestStepsFirst)
{
    Open(128, 64);
    Block noise = NoiseBlock(128, 64, 9);
    ASSERT_EQ(mProject->mCurrentLayer->Compress(noise.get(), 0, nullptr), 1);
    Load(0);
    std::vector<Block> after;
    for (int i = 0; i < 5; ++i) {
        Block patch = NoiseBlock(64, 64, 100 + unsigned(i));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                HImage.page->pixels[y * 128 + x] = patch->pixels[y * 64 + x];
        MultiUndo_SetZone(0, 0, 63, 63);
        MultiUndo_DoUndoAndCompressImage(mProject);
        after.emplace_back(HImage.page->Duplicate());
    }
    ASSERT_EQ(Records(), 5);
    auto* newest = reinterpret_cast<UndoData*>(mProject->mUndoList->mLast);
    const int one = MUSize(newest->mData);
    // A kept frame of noise counts at least its own share of the packed tiles.
    EXPECT_GT(one, 64 * 64 * 4 / 2);

    // Room for about two records: adding a step trims to the newest ones.
    MaxUndoSize = one * 2;
    Paint(64, 0, 70, 5, kRed);
    MultiUndo_DoUndoAndCompressImage(mProject);
    Block last(HImage.page->Duplicate());
    EXPECT_LT(Records(), 6);
    EXPECT_GE(Records(), 2);
    EXPECT_EQ(mProject->mUndoAnim->Count(), Records());
    const int left = Records();
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_TRUE(SamePixels(Frame(0).get(), after[4].get()));
    for (int i = 1; i < left; ++i)
        ASSERT_EQ(ULUndo(), 1);
    EXPECT_TRUE(SamePixels(Frame(0).get(), after[4 - (left - 1)].get()));

    EXPECT_EQ(ULReset(), 1);
    EXPECT_EQ(mProject->mUndoAnim->Count(), 0);
    EXPECT_STREQ(mProject->mUndoAnim->Name(), "Undo");
}

// 100 layers of 100 frames of 1920 x 1080, all sharing one picture: a stroke's step
// keeps the frame by reference and stores one tile; undo and redo copy nothing.
TEST_F(PaintUndoTest, AStepInABigProjectCopiesOnlyTheChangedTiles)
{
    Open(1920, 1080);
    Block noise = NoiseBlock(1920, 1080, 5);
    cLayer* first = PUNewLayerEx(mProject, nullptr, 2);
    ASSERT_EQ(first->Compress(noise.get(), 0, nullptr), 1);
    for (int f = 1; f < 100; ++f)
        ASSERT_EQ(first->DuplicateImage(f - 1), 1);
    ASSERT_EQ(first->Stop(), 99);
    for (int i = 1; i < 100; ++i) {
        cLayer* layer = PUNewLayerEx(mProject, first, 2);
        *layer = *first;
    }
    mProject->mCurrentLayer = first;
    Load(50);

    Block painted(AllocBlock(1920, 1080));
    auto records = [] { return GetCacheStats().mRecords; };
    const int records0 = records();
    const std::int64_t mem0 = AddUseMem(0);
    const std::int64_t frameBytes = 1920 * 1080 * 4;

    Paint(650, 460, 670, 480, kRed); // within one tile
    ASSERT_EQ(MultiUndo_DoUndoAndCompressImage(mProject), 1);
    EXPECT_EQ(records() - records0, 2); // the changed tile and the new icon
    EXPECT_LT(AddUseMem(0) - mem0, frameBytes / 8);
    EXPECT_TRUE(SamePixels(Frame(50).get(), HImage.page));
    CopyBlock(HImage.page, painted.get());

    ASSERT_EQ(ULUndo(), 1);
    EXPECT_TRUE(SamePixels(Frame(50).get(), noise.get()));
    EXPECT_TRUE(SamePixels(HImage.page, noise.get()));
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_TRUE(SamePixels(Frame(50).get(), painted.get()));
    EXPECT_EQ(records() - records0, 2);
    EXPECT_LT(AddUseMem(0) - mem0, frameBytes / 8);
    EXPECT_TRUE(SamePixels(Frame(49).get(), noise.get()));
}

} // namespace
