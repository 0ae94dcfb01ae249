/*
 * Checks the image, byte and mask blocks and the pixel runs in two ways: by exact differences of
 * the memory counter, and by marks placed where a call must not write. The counting tests read the
 * counter first, let blocks come and go, and expect the first reading again at the end, so several
 * keep their stack blocks in an inner scope that closes before the last reading. An image block
 * has two spare rows after its pixels, a byte or mask block one spare row and a margin of 32
 * samples; the expected sums and indices rest on these sizes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "core/memuse.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/pixelrun.h"
#include "raster/rgbablock.h"

namespace {

// Adding nothing returns the count as it stands and leaves it unchanged.
int UseMem() { return AddUseMem(0); }

// No fill value used here equals this mark, so a pixel that still holds it was not written.
constexpr Pixel kMark = 0xdeadbeefu;

// Bytes that one row adds to the table of row pointers.
const std::int64_t kRow = sizeof(void*);

TEST(RGBABlock, AllocBlockRefusesEmptySizesWithoutCounting)
{
    const int before = UseMem();
    EXPECT_EQ(AllocBlock(0, 10), nullptr);
    EXPECT_EQ(AllocBlock(10, -1), nullptr);
    EXPECT_EQ(UseMem(), before);
}

TEST(RGBABlock, AllocBlockBuildsClearedRecordAndCountsExactly)
{
    const int before = UseMem();
    RGBABlock* b = AllocBlock(3, 2);
    ASSERT_NE(b, nullptr);
    // The 48 bytes are 3 pixels x 4 rows (2 of the image, 2 spare) x 4 bytes. The row table has
    // entries for the 2 image rows only.
    EXPECT_EQ(UseMem() - before, 48 + 2 * kRow + std::int64_t(sizeof(RGBABlock)));
    EXPECT_EQ(b->width, 3);
    EXPECT_EQ(b->height, 2);
    const std::uint8_t channels[4] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b->channels[i], channels[i]);
    EXPECT_EQ(b->owner, 1);
    EXPECT_EQ(b->reserved[0], 0);
    EXPECT_EQ(b->reserved[1], 0);
    EXPECT_EQ(b->link, 0);
    EXPECT_EQ(b->rows[0], b->pixels);
    EXPECT_EQ(b->rows[1], b->pixels + 3);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b->pixels[i], 0u);
    b->pixels[11] = kMark; // last pixel of the second spare row
    EXPECT_EQ(b->free, &rgbablock_free);
    EXPECT_EQ(b->clear, &rgbablock_clear);
    b->free(b);
    EXPECT_EQ(UseMem(), before);
}

TEST(RGBABlock, DefaultIsOneClearedPixel)
{
    const int before = UseMem();
    {
        RGBABlock b;
        EXPECT_EQ(b.width, 1);
        EXPECT_EQ(b.height, 1);
        EXPECT_EQ(b.pixels[0], 0u);
        // One image row and two spare rows of a single 4-byte pixel make 12 bytes.
        EXPECT_EQ(UseMem() - before, 12 + kRow + std::int64_t(sizeof(RGBABlock)));
    }
    EXPECT_EQ(UseMem(), before);
}

TEST(RGBABlock, BlockOverCallerBufferCountsOnlyTableAndRecord)
{
    // Exactly the 4 x 4 pixels without spare rows, so a fill going past the image would write
    // beyond the caller's memory.
    std::vector<Pixel> buffer(16, kMark);
    const int before = UseMem();
    {
        RGBABlock b(4, 4, buffer.data());
        EXPECT_EQ(b.owner, 0);
        EXPECT_EQ(b.pixels, buffer.data());
        EXPECT_EQ(b.rows[3], buffer.data() + 12);
        EXPECT_EQ(UseMem() - before, 4 * kRow + std::int64_t(sizeof(RGBABlock)));
        b.Fill(7);
    }
    EXPECT_EQ(UseMem(), before);
    for (Pixel p : buffer)
        EXPECT_EQ(p, 7u);
}

TEST(RGBABlock, ResizeKeepsSameSizeAndReallocatesOtherwise)
{
    const int before = UseMem();
    RGBABlock b(4, 4, true);
    b.Fill(5);
    EXPECT_EQ(b.Resize(4, 4), 1);
    // The fill survives: a resize to the same size neither clears nor replaces the pixels.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(b.pixels[i], 5u);

    EXPECT_EQ(b.Resize(5, 5), 1);
    EXPECT_EQ(b.width, 5);
    EXPECT_EQ(b.height, 5);
    EXPECT_EQ(b.owner, 1);
    EXPECT_EQ(b.rows[4], b.pixels + 20);
    EXPECT_EQ(b.free, &rgbablock_free);
    // The new pixels take 4 bytes x 5 columns x 7 rows (2 of them spare) = 140 bytes. The 96 bytes
    // of the 4 x 4 block must have been given back, or the difference would be larger.
    EXPECT_EQ(UseMem() - before, 4 * 5 * 7 + 5 * kRow + std::int64_t(sizeof(RGBABlock)));

    // A borrowed buffer is left alone and the block owns its new one.
    std::vector<Pixel> buffer(4, kMark);
    RGBABlock over(2, 2, buffer.data());
    EXPECT_EQ(over.Resize(3, 1), 1);
    EXPECT_EQ(over.owner, 1);
    EXPECT_NE(over.pixels, buffer.data());
    over.Fill(1);
    for (Pixel p : buffer)
        EXPECT_EQ(p, kMark);
}

TEST(RGBABlock, DuplicateCopiesImageAndCounts)
{
    RGBABlock src(3, 2, false);
    for (int i = 0; i < 6; ++i)
        src.pixels[i] = Pixel(i + 1);
    // Read with the source already alive, so the difference at the end concerns the duplicate
    // alone.
    const int before = UseMem();
    RGBABlock* dup = src.Duplicate();
    ASSERT_NE(dup, nullptr);
    EXPECT_NE(dup->pixels, src.pixels);
    EXPECT_EQ(dup->owner, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dup->pixels[i], Pixel(i + 1));
    rgbablock_free(dup);
    EXPECT_EQ(UseMem(), before);
    rgbablock_free(nullptr);
}

TEST(RGBABlock, FillingNeverTouchesSpareRows)
{
    RGBABlock b(3, 2, false);
    // Pixels 0 to 5 are the image and 6 to 11 the two spare rows; the marks in the latter must
    // outlive each fill below.
    for (int i = 0; i < 12; ++i)
        b.pixels[i] = kMark;
    b.Clear();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b.pixels[i], 0u);
    b.Fill(0x11223344u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b.pixels[i], 0x11223344u);
    b.clear(&b, 0xffffffffUL);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b.pixels[i], 0xffffffffu);
    for (int i = 6; i < 12; ++i)
        EXPECT_EQ(b.pixels[i], kMark);
}

// The same checks for both kinds of sample block; bytesPerSample is 1 or 2 and scales only the
// sample part of the expected count.
template <class Block, class Sample>
void CheckSampleBlock(Block* (*alloc)(int, int), void (*freeBlock)(Block*), int bytesPerSample)
{
    const int before = UseMem();
    Block* b = alloc(4, 3);
    ASSERT_NE(b, nullptr);
    // The count takes 4 samples x 4 rows (3 and the spare one). The 32 margin samples exist but
    // are not part of it.
    EXPECT_EQ(UseMem() - before, bytesPerSample * 4 * 4 + 3 * kRow + std::int64_t(sizeof(Block)));
    EXPECT_EQ(b->rows[2], b->samples + 8);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(b->samples[i], 0);
    // Spare row and margin: 4 + 32 samples that no fill may touch.
    const Sample mark = Sample(0xa5);
    for (int i = 12; i < 12 + 4 + 32; ++i)
        b->samples[i] = mark;
    b->clear(b, Sample(9));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(b->samples[i], 9);
    // Samples 12 to 15 are the spare row, 16 to 47 the margin.
    for (int i = 12; i < 48; ++i)
        EXPECT_EQ(b->samples[i], mark);
    freeBlock(b);
    freeBlock(nullptr);
    EXPECT_EQ(UseMem(), before);

    // An empty block still has its spare row and margin, and a clear writes none of it.
    Block empty(5, 0, false);
    ASSERT_NE(empty.samples, nullptr);
    // With no image rows, the 5 samples of the spare row and the 32 of the margin remain: 37.
    for (int i = 0; i < 37; ++i)
        empty.samples[i] = mark;
    empty.clear(&empty, Sample(1));
    for (int i = 0; i < 37; ++i)
        EXPECT_EQ(empty.samples[i], mark);
}

TEST(ByteBlock, AllocClearAndCount)
{
    CheckSampleBlock<ByteBlock, std::uint8_t>(AllocByteBlock, FreeByteBlock, 1);
    ByteBlock b(2, 2, true);
    EXPECT_EQ(b.free, &byteblock_free);
}

TEST(MaskBlock, AllocClearAndCount)
{
    CheckSampleBlock<MaskBlock, std::uint16_t>(AllocMaskBlock, FreeMaskBlock, 2);
    MaskBlock b(2, 2, true);
    EXPECT_EQ(b.free, &maskblock_free);
    // The largest 16-bit value must arrive whole, not cut to a byte.
    b.clear(&b, 65535);
    EXPECT_EQ(b.samples[3], 65535);
}

TEST(Blocks, FailedAllocationGivesNullAndCountsNothing)
{
    // Terabytes: no machine grants these.
    const int before = UseMem();
    EXPECT_EQ(AllocBlock(INT_MAX, 1000), nullptr);
    EXPECT_EQ(AllocBlockFast(INT_MAX, 1000), nullptr);
    EXPECT_EQ(AllocByteBlock(INT_MAX, 1000), nullptr);
    EXPECT_EQ(AllocMaskBlock(INT_MAX, 1000), nullptr);
    {
        RGBABlock b(4, 4, true);
        EXPECT_EQ(b.Resize(INT_MAX, 1000), 0);
        EXPECT_EQ(b.pixels, nullptr);
        // A failed resize leaves the block with the new size and no pixels, so callers must look
        // at the result or at the pixel pointer, not at the width. The row table has the new
        // height too, with null entries.
        EXPECT_EQ(b.width, INT_MAX);
        EXPECT_EQ(b.rows[999], nullptr);
        b.Clear(); // nothing to clear, no crash
        EXPECT_EQ(b.Resize(3, 3), 1);
        EXPECT_NE(b.pixels, nullptr);
    }
    EXPECT_EQ(UseMem(), before);
}

TEST(PixelRun, SetWritesExactlyTheRun)
{
    // Aligned to 16 bytes, so that starts 0 to 3 cover each position a 4-byte pixel can have
    // within 16 bytes.
    alignas(16) Pixel buf[16];
    for (int start : {0, 1, 2, 3}) {
        // Lengths of 0 and below must write nothing. The longest run, 11 from start 3, ends at
        // pixel 13 and stays inside the buffer.
        for (int n : {-1, 0, 1, 5, 11}) {
            for (Pixel& p : buf)
                p = kMark;
            pixelset(buf + start, 0x01020304u, n);
            for (int i = 0; i < 16; ++i) {
                bool inside = i >= start && i < start + n;
                EXPECT_EQ(buf[i], inside ? 0x01020304u : kMark) << "start " << start << " n " << n << " i " << i;
            }
        }
    }
    Pixel src[3] = {1, 2, 3};
    // One pixel more than is copied, to show that the copy stops at its count.
    Pixel dst[4] = {9, 9, 9, 9};
    pixelcpy(dst, src, 3);
    EXPECT_EQ(dst[2], 3u);
    EXPECT_EQ(dst[3], 9u);
}

} // namespace
