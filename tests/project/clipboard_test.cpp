/*
 * Checks that the clipboard owns one item at a time: FreeInt, handed over with each item, logs the
 * value in gFreed before deleting it, so the log shows when and in which order items are released.
 */
#include "project/clipboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<int> gFreed;

void FreeInt(void* data)
{
    gFreed.push_back(*static_cast<int*>(data));
    delete static_cast<int*>(data);
}
} // namespace

TEST(AppClipboard, HoldsOneItemAndReleasesTheOldOne)
{
    gFreed.clear();
    // Starts from an empty clipboard, which reports type 0 and null data.
    ACBFree();
    EXPECT_EQ(ACBGetType(), 0);
    EXPECT_EQ(ACBGetData(), nullptr);

    EXPECT_EQ(ACBPutData(kClipImages, FreeInt, new int(1)), 1);
    EXPECT_EQ(ACBGetType(), kClipImages);
    EXPECT_EQ(*static_cast<int*>(ACBGetData()), 1);
    EXPECT_TRUE(gFreed.empty());

    // A new item releases the old one first.
    EXPECT_EQ(ACBPutData(kClipKeys, FreeInt, new int(2)), 1);
    EXPECT_EQ(gFreed, std::vector<int>{1});
    EXPECT_EQ(ACBGetType(), kClipKeys);

    ACBFree();
    EXPECT_EQ(gFreed, (std::vector<int>{1, 2}));
    EXPECT_EQ(ACBGetType(), 0);
    ACBFree(); // empty: nothing to release
    EXPECT_EQ(gFreed.size(), 2u);
}
