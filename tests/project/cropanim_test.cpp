/*
 * Checks cropping and resizing of stored animations: which images come out, that repeated images
 * stay repeated, how rows move between fields, and how a selection mask scales pixels. The tests
 * fill a source animation from pixel blocks, run PUCropAnim or PUResizeAnim into a second
 * animation, and read images back with GetImage to compare single pixels.
 */
#include "project/intern/cropanim.h"

#include "blend/selectionmask.h"
#include "packfixture.h"
#include "project/packanim.h"
#include "raster/byteblock.h"

#include <memory>

namespace {

using CropAnim = PackTest;

std::unique_ptr<cPackAnim> Seq(int w, int h)
{
    return std::unique_ptr<cPackAnim>(AnimInitAnimEx("", w, h));
}

} // namespace

TEST_F(CropAnim, RunsOfIdenticalImagesStayShared)
{
    auto src = Seq(16, 8);
    for (unsigned seed : {1u, 2u}) {
        Block b = NoiseBlock(16, 8, seed);
        ASSERT_TRUE(src->PutNewImage(b.get(), src->Count(), 0));
        // Four duplicates after each new image give two runs, images 0 to 4 and 5 to 9. The only
        // neighbours that differ are therefore 4 and 5, where CmpImage returns 0.
        for (int i = 0; i < 4; ++i)
            src->DuplicateImage(src->Count() - 1);
    }
    auto dst = Seq(8, 4);
    // work has the size of the source images and out that of the results; out is used again below
    // to read results back.
    Block work(AllocBlock(16, 8)), out(AllocBlock(8, 4));
    ASSERT_EQ(PUCropAnim(src.get(), dst.get(), work.get(), out.get(), 0, 10, 4, 2, nullptr, nField::kNoFieldOrder), 1);
    ASSERT_EQ(dst->Count(), 10);
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(dst->CmpImage(i - 1, i), i == 5 ? 0 : 1) << i;
    // The cropped pixels are those of the rectangle at (4, 2).
    Block full(AllocBlock(16, 8));
    src->GetImage(full.get(), 7);
    dst->GetImage(out.get(), 7);
    // The crop adds (4, 2) to each position: output (0, 0) is source (4, 2), and the last output
    // pixel (7, 3) is source (11, 5).
    EXPECT_EQ(out->pixels[0], full->pixels[2 * 16 + 4]);
    EXPECT_EQ(out->pixels[3 * 8 + 7], full->pixels[5 * 16 + 11]);

    // An empty source gives nothing and succeeds; resizing keeps the runs too.
    auto none = Seq(16, 8);
    EXPECT_EQ(PUCropAnim(none.get(), dst.get(), work.get(), out.get(), 0, 0, 0, 0, nullptr, nField::kNoFieldOrder), 1);
    EXPECT_EQ(dst->Count(), 10);
    auto resized = Seq(8, 4);
    ASSERT_EQ(PUResizeAnim(src.get(), resized.get(), 2, work.get(), out.get(), 0, 10), 1);
    EXPECT_EQ(resized->Count(), 10);
    EXPECT_EQ(resized->CmpImage(5, 9), 1);
    EXPECT_EQ(resized->CmpImage(4, 5), 0);
}

TEST_F(CropAnim, AnOddVerticalOffsetKeepsEachFieldInItsField)
{
    // Even rows red, odd rows blue.
    const Pixel red = nPixel::Make(255, 200, 0, 0), blue = nPixel::Make(255, 0, 0, 200);
    Block b(AllocBlock(8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            b->pixels[y * 8 + x] = y % 2 ? blue : red;
    auto src = Seq(8, 8);
    ASSERT_TRUE(src->PutNewImage(b.get(), 0, 0));
    Block work(AllocBlock(8, 8)), out(AllocBlock(8, 4));
    for (auto order : {nField::kNoFieldOrder, nField::kLowerFirst, nField::kUpperFirst}) {
        auto dst = Seq(8, 4);
        // The crop starts at source row 1, a blue one. Copied straight, output row 0 turns blue;
        // with either field order it has to be filled from an even row and stay red.
        ASSERT_EQ(PUCropAnim(src.get(), dst.get(), work.get(), out.get(), 0, 1, 0, 1, nullptr, order), 1);
        dst->GetImage(out.get(), 0);
        // Progressive: rows are copied as they are, so the fields exchange.
        const bool keep = order != nField::kNoFieldOrder;
        EXPECT_EQ(out->pixels[0 * 8 + 2], keep ? red : blue) << order;
        EXPECT_EQ(out->pixels[1 * 8 + 2], keep ? blue : red) << order;
        EXPECT_EQ(out->pixels[2 * 8 + 2], keep ? red : blue) << order;
    }
}

TEST_F(CropAnim, SelectionBytesScaleEveryChannel)
{
    struct Case {
        std::uint8_t m;
        Pixel in, expected;
    };
    // The expected numbers fit a factor of m + (m >> 7) over 256, rounded down: 33 gives 255 * 33
    // / 256 = 32, 128 gives 255 * 129 / 256 = 128, and 255 becomes 256, which leaves the pixel as
    // it was. Alpha is scaled like the colours, so 0 clears the whole pixel.
    const Case cases[] = {
        {128, nPixel::Make(255, 200, 100, 50), nPixel::Make(128, 100, 50, 25)},
        {33, nPixel::Make(255, 255, 255, 255), nPixel::Make(32, 32, 32, 32)},
        {255, nPixel::Make(255, 1, 2, 3), nPixel::Make(255, 1, 2, 3)},
        {0, nPixel::Make(255, 1, 2, 3), 0},
    };
    for (Case const& c : cases) {
        Block work(AllocBlock(4, 4)), out(AllocBlock(2, 2));
        work->Fill(c.in);
        auto src = Seq(4, 4);
        ASSERT_TRUE(src->PutNewImage(work.get(), 0, 0));
        ByteBlock* mask = AllocByteBlock(4, 4);
        // Every other sample is 255, so the neighbour at output (1, 0) must come through
        // unchanged.
        byteblock_clear(mask, 255);
        mask->samples[1 * 4 + 2] = c.m; // source (2, 1) is out (0, 0) for a crop at (2, 1)
        SelectionMask selection;
        selection.mask = mask;
        selection.empty = 0;
        auto dst = Seq(2, 2);
        ASSERT_EQ(PUCropAnim(src.get(), dst.get(), work.get(), out.get(), 0, 1, 2, 1, &selection,
                             nField::kNoFieldOrder),
                  1);
        dst->GetImage(out.get(), 0);
        EXPECT_EQ(out->pixels[0], c.expected) << int(c.m);
        EXPECT_EQ(out->pixels[1], c.in) << int(c.m);
        FreeByteBlock(mask);
    }
}
