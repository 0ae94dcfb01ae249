/*
 * Runs the image editing commands on the current layer of a test project and checks the images,
 * the frame range and the undo list they leave. Current() sets up the shared state: an animation
 * with one colour per image, the chosen frame, and HImage.page and HImage.undo filled from that
 * image. The insert, remove, paste and fill calls name no layer, so it has to run before them.
 * Frames() then gives the colours in order, so a moved, copied or lost image shows in one string,
 * and ULUndo() has to bring the former string back.
 */
#include "editfixture.h"

#include "core/pixel.h"
#include "project/copyundo.h"
#include "project/imageedit.h"
#include "project/layerchange.h"
#include "project/layerrules.h"
#include "raster/rgbablock.h"

#include <memory>
#include <string>

namespace {

class ImageEditTest : public EditTest {
protected:
    // The current layer: an animation of `frames` images coloured 100, 101, ...
    cLayer* Current(int frames, int start = 0, int image = 0)
    {
        cLayer* l = AnimLayer(nullptr, frames, 100, start);
        mProject->mCurrentLayer = l;
        EXPECT_TRUE(mProject->SetCurrentFrame(image));
        // The page and its undo copy start out equal to the stored image, so a test begins with no
        // pending change on the page.
        l->Edit(HImage.page, image);
        CopyUndo(HImage.page, HImage.undo);
        return l;
    }
    int Records() { return VLListCompteEntry(mProject->mUndoList); }
};

TEST_F(ImageEditTest, TweensAfterARunOfImagesInOneGroup)
{
    cLayer* l = Current(10);
    // Two new images, shown as -1, follow each of the images 5, 6 and 7: 10 + 3 * 2 = 16 images,
    // so the stop moves from 9 to 15.
    EXPECT_EQ(PUInsertTweenImagesToLayer(5, 3, 2), 1);
    EXPECT_EQ(l->Stop(), 15);
    EXPECT_EQ(Frames(l), "100 101 102 103 104 105 -1 -1 106 -1 -1 107 -1 -1 108 109");
    ASSERT_EQ(Records(), 1);
    // A group is one undo entry whose mData is a list of its own, here with three records. The
    // cast from the list's link holds only while UndoData begins with that link.
    auto* group = static_cast<VLListHeader*>(reinterpret_cast<UndoData*>(mProject->mUndoList->mLast)->mData);
    EXPECT_EQ(VLListCompteEntry(group), 3);

    // Refused on a locked layer.
    l->mFlags |= kLayerLocked;
    EXPECT_EQ(PUInsertTweenImagesToLayer(5, 1, 1), 0);
    EXPECT_EQ(PUInsertImageToLayer(5, 1), 0);
    EXPECT_EQ(l->Stop(), 15);
}

TEST_F(ImageEditTest, DuplicatingARangeAndItsInverse)
{
    cLayer* l = Current(7);
    // The count comes first, then the range: images 4 and 5 each get 2 further copies, so 7 images
    // become 11. The same arguments then take those copies away again.
    EXPECT_EQ(pu_DuplicateImageSelection(2, 4, 5), 1);
    EXPECT_EQ(Frames(l), "100 101 102 103 104 104 104 105 105 105 106");
    EXPECT_EQ(pu_RemoveDuplicateImageSelection(2, 4, 5), 1);
    EXPECT_EQ(Frames(l), "100 101 102 103 104 105 106");
}

TEST_F(ImageEditTest, RemovingImages)
{
    cLayer* l = Current(11);
    // The range starts past the stop of 10, so the call returns 0 and must leave no undo entry
    // behind.
    EXPECT_EQ(PURemoveImages(20, 5, 1, 0), 0);
    EXPECT_EQ(Records(), 0);

    EXPECT_EQ(PURemoveImages(3, 2, 1, 0), 1);
    EXPECT_EQ(l->Stop(), 8);
    EXPECT_EQ(Frames(l), "100 101 102 105 106 107 108 109 110");
    ULUndo();
    EXPECT_EQ(Frames(l), "100 101 102 103 104 105 106 107 108 109 110");

    // Only the part of a range that the layer covers goes.
    EXPECT_EQ(PURemoveImages(9, 5, 1, 0), 1);
    EXPECT_EQ(l->Stop(), 8);
    EXPECT_EQ(l->mAnim->Count(), 9);
    ULUndo();
    EXPECT_EQ(Frames(l), "100 101 102 103 104 105 106 107 108 109 110");
}

TEST_F(ImageEditTest, RemovingWithShiftKeepsTheLaterImagesAtTheirFrames)
{
    cLayer* l = Current(10);
    // With 1 as the last argument the gap is not closed: images 0 to 2 go, the start moves up to 3
    // and colour 103 stays at frame 3.
    EXPECT_EQ(PURemoveImages(0, 3, 1, 1), 1);
    EXPECT_EQ(l->Start(), 3);
    EXPECT_EQ(l->Stop(), 9);
    EXPECT_EQ(ColourAt(l, 3), 103);
    EXPECT_EQ(ColourAt(l, 9), 109);
}

TEST_F(ImageEditTest, PastingASequenceBeforeTheCurrentImage)
{
    cLayer* l = Current(6, 0, 4);
    std::unique_ptr<cPackAnim> seq(AnimInitAnimEx("clip", W, H));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(seq->PutNewImage(SolidBlock(W, H, Colour(50 + i)).get(), i - 1, 0));
    EXPECT_EQ(PUPasteAnimToLayer(seq.get()), 1);
    EXPECT_EQ(Frames(l), "100 101 102 103 50 51 52 104 105");

    // Another size: each image's top-left part, on a cleared image.
    std::unique_ptr<cPackAnim> small(AnimInitAnimEx("small", 4, 4));
    ASSERT_TRUE(small->PutNewImage(SolidBlock(4, 4, Colour(60)).get(), -1, 0));
    // The current frame is still 4, so this image lands there and 50 moves on to frame 5. Pixel
    // (3, 3) is the last it covers, (4, 0) the first beyond it in the row.
    EXPECT_EQ(PUPasteAnimToLayer(small.get()), 1);
    Block b(AllocBlock(W, H));
    l->DisplayRead(b.get(), 4);
    EXPECT_EQ(b->pixels[0], Colour(60));
    EXPECT_EQ(b->pixels[3 * W + 3], Colour(60));
    EXPECT_EQ(b->pixels[4], 0u);
    EXPECT_EQ(ColourAt(l, 5), 50);
}

TEST_F(ImageEditTest, ReversingAnInterlacedRangeExchangesTheFields)
{
    MakeProject(1);
    cLayer* l = Current(6);
    // Image i: even rows colour 10 + i, odd rows colour 30 + i.
    for (int i = 0; i < 6; ++i) {
        Block b(AllocBlock(W, H));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                b->pixels[y * W + x] = Colour((y & 1 ? 30 : 10) + i);
        ASSERT_TRUE(l->mAnim->PutImage(b.get(), i, 0));
    }
    // Frame 2 + k now shows image 5 - k with its rows exchanged: at frame 2, row 0 holds 30 + 5 =
    // 35 and row 1 holds 10 + 5 = 15. Frame 1 is outside the range and keeps its rows.
    EXPECT_EQ(pu_ReverseImages(2, 5), 1);
    Block b(AllocBlock(W, H));
    const int expected[] = {5, 4, 3, 2};
    for (int k = 0; k < 4; ++k) {
        l->DisplayRead(b.get(), 2 + k);
        EXPECT_EQ(b->pixels[0], Colour(30 + expected[k])) << k;
        EXPECT_EQ(b->pixels[W], Colour(10 + expected[k])) << k;
    }
    l->DisplayRead(b.get(), 1);
    EXPECT_EQ(b->pixels[0], Colour(11));
}

TEST_F(ImageEditTest, ChangingTheImageOfAStillLayerKeepsThePage)
{
    cLayer* l = StillLayer(nullptr, 7);
    ASSERT_TRUE(l->SetRange(l->Start(), 5));
    mProject->mCurrentLayer = l;
    // This colour is put on the page alone, so finding it after the frame change proves that the
    // page was not read again.
    HImage.page->Fill(Colour(9));
    EXPECT_EQ(pu_ChangeCurrentImageEx(3, 0), 1);
    EXPECT_EQ(mProject->CurrentFrame(), 3);
    EXPECT_EQ(HImage.page->pixels[0], Colour(9));
    // Clamped to the range.
    pu_ChangeCurrentImageEx(40, 0);
    EXPECT_EQ(mProject->CurrentFrame(), 5);

    // An animation reloads the page from the new image.
    cLayer* a = Current(4);
    a->mDensity = 99;
    pu_ChangeCurrentImageEx(2, 0);
    EXPECT_EQ(HImage.page->pixels[0], Colour(102));
    EXPECT_EQ(HImage.undo->pixels[0], Colour(102));
    EXPECT_EQ(HImage.density, 99);
}

TEST_F(ImageEditTest, FillingARangeWithTheCurrentImage)
{
    cLayer* l = Current(6, 0, 1);
    // Images 102 and 103 are overwritten and the count stays 6; a single undo has to restore both.
    EXPECT_EQ(PUCopyCurrentImageToSelection(1, 3), 1);
    EXPECT_EQ(Frames(l), "100 101 101 101 104 105");
    EXPECT_EQ(l->mAnim->CmpImage(1, 3), 1);
    ULUndo();
    EXPECT_EQ(Frames(l), "100 101 102 103 104 105");
}

} // namespace

// The undo image takes the page only when both are of one size.
TEST(CopyUndoBlocks, SameSizeOnly)
{
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> page(AllocBlock(3, 2), rgbablock_free);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> same(AllocBlock(3, 2), rgbablock_free);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> other(AllocBlock(2, 2), rgbablock_free);
    ASSERT_TRUE(page && same && other);
    page->Fill(nPixel::Make(255, 1, 2, 3));
    other->Fill(nPixel::Make(255, 9, 9, 9));
    CopyUndo(page.get(), same.get());
    EXPECT_EQ(same->rows[1][2], nPixel::Make(255, 1, 2, 3));
    // A 3x2 page does not fit the 2x2 target, which must keep its own colour.
    CopyUndo(page.get(), other.get());
    EXPECT_EQ(other->rows[0][0], nPixel::Make(255, 9, 9, 9));
    CopyUndo(nullptr, same.get()); // nothing to copy
    EXPECT_EQ(same->rows[0][0], nPixel::Make(255, 1, 2, 3));
}
