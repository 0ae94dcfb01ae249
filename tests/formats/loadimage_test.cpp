#include "formats/loadimage.h"
#include "formats/pngfile.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

std::string SavedPng(TempFolder const& folder, std::string const& name, int w, int h)
{
    Block block(AllocBlock(w, h));
    std::string const path = folder / name;
    EXPECT_EQ(SavePNG32(path.c_str(), block.get()), 1);
    return path;
}

// The file with its header's width and height replaced (CRC made right again).
void DeclareSize(TempFolder const& folder, std::string const& name, std::uint32_t w, std::uint32_t h)
{
    std::string bytes = folder.ReadFile(name);
    ASSERT_GT(bytes.size(), 33u);
    ASSERT_EQ(bytes.substr(12, 4), "IHDR");
    for (int i = 0; i < 4; ++i) {
        bytes[std::size_t(16 + i)] = char(w >> (24 - 8 * i));
        bytes[std::size_t(20 + i)] = char(h >> (24 - 8 * i));
    }
    std::uint32_t const crc =
        std::uint32_t(crc32(0, reinterpret_cast<unsigned char const*>(bytes.data()) + 12, 17));
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(29 + i)] = char(crc >> (24 - 8 * i));
    folder.WriteFile(name, bytes);
}

} // namespace

TEST(LoadImage, SizesBeyondTheLargestPageOrTheMemoryAreRefused)
{
    struct Case {
        int w, h;
        std::uint64_t memory;
        bool allowed;
    } const cases[] = {
        {1, 1, 0, true},
        {kLargestPageSide, 1, 0, true},
        {kLargestPageSide + 1, 1, 0, false},
        {1, kLargestPageSide + 1, 0, false},
        {0, 5, 0, false},
        {5, -1, 0, false},
        {1000, 1000, 64u << 20, true},
        {4096, 4096, 64u << 20, false}, // 64 MB of pixels and the spare rows in 64 MB
    };
    for (Case const& c : cases)
        EXPECT_EQ(BlockSizeAllowed(c.w, c.h, c.memory), c.allowed) << c.w << " x " << c.h;
    EXPECT_GT(PhysicalMemoryBytes(), 0u);
    EXPECT_TRUE(BlockSizeAllowed(640, 480));
}

TEST(LoadImage, ImagesWiderThanAPageOrLargerThanTheirFileDoNotLoad)
{
    TempFolder folder;
    // A whole file of the largest width loads; one pixel more does not.
    Block widest(LoadRGBABlock(SavedPng(folder, "widest.png", kLargestPageSide, 1).c_str()));
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width, kLargestPageSide);
    EXPECT_EQ(LoadRGBABlock(SavedPng(folder, "wider.png", kLargestPageSide + 1, 1).c_str()), nullptr);

    // A small file declaring 30000 x 30000 cannot hold its rows: refused before
    // gigabytes are asked for.
    SavedPng(folder, "huge.png", 2, 2);
    DeclareSize(folder, "huge.png", 30000, 30000);
    EXPECT_LT(folder.ReadFile("huge.png").size(), 200u);
    EXPECT_EQ(LoadRGBABlock((folder / "huge.png").c_str()), nullptr);
    // The size query refuses it too, so no caller makes a block of that size.
    int w = -1, h = -1;
    EXPECT_EQ(check_png((folder / "huge.png").c_str(), &w, &h, nullptr), 0);
    // An ordinary image still loads.
    Block small(LoadRGBABlock(SavedPng(folder, "small.png", 3, 2).c_str()));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 3);
}
