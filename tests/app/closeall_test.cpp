// Tearing down: every block of the screen record is freed once and its slot
// nulled, whatever was built, and a second call finds nothing to do.
#include "app/closeall.h"
#include "core/memuse.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tests/support/freshprocess.h"

#include <gtest/gtest.h>

namespace {

int MemoryInUse()
{
    return AddUseMem(0);
}

void ExpectEmptyRecord()
{
    EXPECT_EQ(HImage.screen, nullptr);
    EXPECT_EQ(HImage.page, nullptr);
    EXPECT_EQ(HImage.pageBlock, nullptr);
    EXPECT_EQ(HImage.undo, nullptr);
    EXPECT_EQ(HImage.spare, nullptr);
    EXPECT_EQ(HImage.extraImage1, nullptr);
    EXPECT_EQ(HImage.extraImage2, nullptr);
    EXPECT_EQ(HImage.ToolCtx.StrokeMask, nullptr);
    EXPECT_EQ(HImage.ToolCtx.Image, nullptr);
    for (ByteBlock* slot : {HImage.stencil, HImage.stencilLayers, HImage.paper, HImage.byteSlot})
        EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(Final, 1);
}

// The program's last step, after which nothing of the process is used again (the
// plug-ins stay closed, the font list empty): each test ends its own new process.
using CloseAllTest = ::testing::Test;

TEST_F(CloseAllTest, HalfBuiltRecordIsFreedAndCanBeClosedAgain)
{
    EXPECT_IN_FRESH_PROCESS({
        const int before = MemoryInUse();
        // Start-up stopped after the page and its mask: no screen, no undo image.
        HImage.pageBlock = AllocBlock(4, 4);
        HImage.page = HImage.pageBlock;
        HImage.ToolCtx.Image = HImage.page;
        HImage.ToolCtx.StrokeMask = AllocMaskBlock(4, 4);
        CloseAll();
        ExpectEmptyRecord();
        EXPECT_EQ(MemoryInUse(), before);
        CloseAll();
        ExpectEmptyRecord();
    });
}

TEST_F(CloseAllTest, EveryImageSlotIsFreedOnce)
{
    EXPECT_IN_FRESH_PROCESS({
        const int before = MemoryInUse();
        HImage.pageBlock = AllocBlock(4, 4);
        HImage.page = HImage.pageBlock;
        HImage.undo = AllocBlock(4, 4);
        HImage.spare = AllocBlock(4, 4);
        HImage.extraImage1 = AllocBlock(2, 2);
        HImage.extraImage2 = AllocBlock(2, 2);
        for (ByteBlock** slot : {&HImage.stencil, &HImage.stencilLayers, &HImage.paper, &HImage.byteSlot})
            *slot = AllocByteBlock(3, 3);
        HImage.ToolCtx.StrokeMask = AllocMaskBlock(4, 4);
        CloseAll();
        ExpectEmptyRecord();
        EXPECT_EQ(MemoryInUse(), before);
    });
}

TEST_F(CloseAllTest, PageReplacedByTheProjectModelIsFreedInsteadOfTheFirstBlock)
{
    EXPECT_IN_FRESH_PROCESS({
        const int before = MemoryInUse();
        HImage.pageBlock = AllocBlock(4, 4);
        HImage.page = HImage.pageBlock;
        // A project change frees the page it replaces.
        rgbablock_free(HImage.page);
        HImage.page = AllocBlock(8, 8);
        CloseAll();
        ExpectEmptyRecord();
        EXPECT_EQ(MemoryInUse(), before);
    });
}

} // namespace
