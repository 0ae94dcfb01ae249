// The one block budget: every image block, whatever made it, is counted from its
// making to its freeing, and is not made where it does not fit beside what is
// counted; a holder of blocks and the blocks alive stand for the same memory.
#include "raster/blockbudget.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"
#include "raster/byteblock.h"
#include "raster/heldmemory.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace nBlockBudgetTest {

constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;

class BlockBudget : public ::testing::Test {
protected:
    void TearDown() override { SetOutsideMemoryLimit(0); }
};


// Each kind of block and each way of making one (and a buffer of samples that is no block): counted while it lives, given
// back when it goes.
TEST_F(BlockBudget, EveryBlockIsCountedWhileItIsHeld)
{
    struct Case {
        char const* what;
        std::function<std::function<void()>()> make; // makes a block of 200 x 100; the returned call frees it
    } const cases[] = {
        {"AllocBlock", [] { RGBABlock* b = AllocBlock(200, 100); return [b] { rgbablock_free(b); }; }},
        {"AllocBlockFast", [] { RGBABlock* b = AllocBlockFast(200, 100); return [b] { rgbablock_free(b); }; }},
        {"a block on the stack",
         [] {
             auto b = std::make_shared<RGBABlock>(200, 100, true);
             return [b]() mutable { b.reset(); };
         }},
        {"a copy",
         [] {
             RGBABlock source(200, 100, false);
             auto b = std::make_shared<RGBABlock>(source);
             return [b]() mutable { b.reset(); };
         }},
        {"Duplicate",
         [] {
             RGBABlock source(200, 100, false);
             RGBABlock* b = source.Duplicate();
             return [b] { rgbablock_free(b); };
         }},
        {"Resize",
         [] {
             RGBABlock* b = AllocBlock(1, 1);
             b->Resize(200, 100);
             return [b] { rgbablock_free(b); };
         }},
        {"AllocByteBlock", [] { ByteBlock* b = AllocByteBlock(200, 100); return [b] { FreeByteBlock(b); }; }},
        {"AllocMaskBlock", [] { MaskBlock* b = AllocMaskBlock(200, 100); return [b] { FreeMaskBlock(b); }; }},
        {"a buffer of samples",
         [] {
             auto b = std::make_shared<cBlockBuffer>(std::size_t(200) * 100 * 4);
             return [b]() mutable { b.reset(); };
         }},
    };
    for (Case const& c : cases) {
        std::uint64_t const before = LiveBlockBytes();
        ResetPeakBlockBytes();
        std::function<void()> const free = c.make();
        // At least the samples of 200 x 100 (one byte each for a byte block).
        EXPECT_GE(LiveBlockBytes(), before + 200 * 100) << c.what;
        free();
        EXPECT_EQ(LiveBlockBytes(), before) << c.what;
        // The peak keeps what was held, once given back.
        EXPECT_GE(PeakBlockBytes(), before + 200 * 100) << c.what;
    }
    // A block over the caller's pixels is not the block's to count.
    std::uint64_t const before = LiveBlockBytes();
    std::unique_ptr<Pixel[]> pixels(new Pixel[200 * 100]);
    RGBABlock over(200, 100, pixels.get());
    EXPECT_EQ(LiveBlockBytes(), before);
}

// A block that does not fit beside the blocks alive is not made, whoever asks
// and whatever made its size; nothing of it is counted.
TEST_F(BlockBudget, ABlockBeyondTheRoomIsNotMadeAndNothingIsCounted)
{
    std::uint64_t const used = BudgetUsedBytes();
    SetOutsideMemoryLimit(used + 8 * kMiB);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> first(AllocBlock(1024, 1024), rgbablock_free); // 4 MiB
    ASSERT_NE(first, nullptr);
    std::uint64_t const live = LiveBlockBytes();
    // A second 4 MiB block no longer fits beside the first.
    EXPECT_EQ(AllocBlock(1024, 1024), nullptr);
    EXPECT_EQ(AllocBlockFast(1024, 1024), nullptr);
    RGBABlock onStack(1024, 1024, true);
    EXPECT_EQ(onStack.pixels, nullptr);
    EXPECT_TRUE(cBlockBuffer(std::size_t(4) << 20).Empty());
    // A count whose bytes do not fit 64 bits is refused, not wrapped to a small size.
    EXPECT_TRUE(cBlockBuffer::Of<std::uint64_t>(SIZE_MAX / 4 + 2).Empty());
    EXPECT_EQ(first->Duplicate(), nullptr);
    EXPECT_EQ(AllocByteBlock(4096, 1024), nullptr);
    EXPECT_EQ(LiveBlockBytes(), live);
    // Small blocks still fit; freed, the first makes room again.
    RGBABlock* small = AllocBlock(64, 64);
    EXPECT_NE(small, nullptr);
    rgbablock_free(small);
    first.reset();
    RGBABlock* again = AllocBlock(1024, 1024);
    EXPECT_NE(again, nullptr);
    rgbablock_free(again);
}

// A holder of blocks counts blocks alive (or to be made): the larger of the two
// is taken, not their sum; memory held that is no block adds to them.
TEST_F(BlockBudget, HeldBlocksAndBlocksAliveAreOneMemory)
{
    std::uint64_t const used = BudgetUsedBytes();
    SetOutsideMemoryLimit(used + 16 * kMiB);
    std::uint64_t const room = OutsideMemoryRoom();
    {
        // A block and a holder of it: the room goes down by the block once.
        std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> kept(AllocBlock(1024, 1024), rgbablock_free);
        ASSERT_NE(kept, nullptr);
        cHeldMemory holder;
        holder.Set(BlockBytes(1024, 1024));
        EXPECT_EQ(OutsideMemoryRoom(), room - BlockBytes(1024, 1024)) << "counted once";
    }
    EXPECT_EQ(OutsideMemoryRoom(), room);
    {
        // Memory that is no block takes room of its own.
        cHeldMemory slabs(eHeldKind::kOther);
        slabs.Set(10 * kMiB);
        EXPECT_EQ(OutsideMemoryRoom(), room - 10 * kMiB);
        EXPECT_EQ(AllocBlock(1024, 2048), nullptr); // 8 MiB beside the 10
        RGBABlock* fits = AllocBlock(1024, 1024);
        EXPECT_NE(fits, nullptr);
        rgbablock_free(fits);
    }
    EXPECT_EQ(OutsideMemoryRoom(), room);
}

} // namespace nBlockBudgetTest
