#include "core/limits.h"
#include "formats/bmp.h"
#include "formats/declaredpicture.h"
#include "formats/ilbm.h"
#include "formats/jpegfile.h"
#include "formats/loadimage.h"
#include "formats/loadworkblock.h"
#include "formats/pcx.h"
#include "formats/pngfile.h"
#include "formats/psd.h"
#include "formats/sixrn.h"
#include "formats/sun.h"
#include "formats/tga.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"
#include "tests/support/savebreakpoll.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// Opaque noise of the seed: no pixel equals its neighbour or the pixel of another seed.
Block Noise(int w, int h, std::uint32_t seed)
{
    Block block(AllocBlock(w, h));
    for (std::size_t i = 0; i < std::size_t(w) * std::size_t(h); ++i) {
        seed = seed * 1664525u + 1013904223u;
        block->pixels[i] = (seed & ~Pixel(0xff)) | 0xff;
    }
    return block;
}

bool SamePixels(RGBABlock const* a, RGBABlock const* b)
{
    return a->width == b->width && a->height == b->height &&
           std::memcmp(a->pixels, b->pixels, std::size_t(a->width) * std::size_t(a->height) * sizeof(Pixel)) == 0;
}

} // namespace

TEST(LoadImage, ALoadIntoABlockGivesWhatALoadIntoANewBlockGives)
{
    // Each format the program writes, read into blocks that held other images
    // before (the page, loaded again and again): every pixel is the file's, as in
    // a block of its own, whatever the blocks held.
    using tSave = std::function<bool(char const*, RGBABlock const*)>;
    struct Format {
        char const* name;
        tSave save;
    } const formats[] = {
        {"a.bmp", [](char const* p, RGBABlock const* b) { return SaveBMP24(p, b) == 1; }},
        {"a.tga", [](char const* p, RGBABlock const* b) { return SaveTGA32(p, b, 1) == 1; }},
        {"a.pcx", [](char const* p, RGBABlock const* b) { return SavePCX24(p, b) == 1; }},
        {"a.ras", [](char const* p, RGBABlock const* b) { return SaveSun24(p, b) == 1; }},
        {"a.6rn", [](char const* p, RGBABlock const* b) { return Sauve6rn(p, b) == 0; }},
        {"a.png", [](char const* p, RGBABlock const* b) { return SavePNG32(p, b) == 1; }},
        {"a.jpg", [](char const* p, RGBABlock const* b) { return JPegcMain(90, p, b) == 1; }},
        {"a.psd", [](char const* p, RGBABlock const* b) { return SauveBlockPhotoshop(p, b) == 0; }},
        {"a.iff", [](char const* p, RGBABlock const* b) { return SaveILBM24(p, b); }},
    };
    TempFolder folder;
    int const w = 37, h = 21;
    for (Format const& f : formats) {
        std::string const first = folder / (std::string("1") + f.name);
        std::string const second = folder / (std::string("2") + f.name);
        ASSERT_TRUE(f.save(first.c_str(), Noise(w, h, 1).get())) << f.name;
        ASSERT_TRUE(f.save(second.c_str(), Noise(w, h, 2).get())) << f.name;
        Block own(LoadRGBABlock(second.c_str()));
        ASSERT_TRUE(own) << f.name;
        // Into blocks of their own and into one over a buffer of its caller's.
        std::vector<Pixel> buffer(std::size_t(w) * h * 2, 0x12345678u);
        RGBABlock owning(w, h, true), over(w, h, buffer.data());
        for (RGBABlock* target : {&owning, &over}) {
            for (int round = 0; round < 3; ++round) {
                ASSERT_EQ(GereLoad2(first.c_str(), target, -1), 0) << f.name;
                ASSERT_EQ(GereLoad2(second.c_str(), target, -1), 0) << f.name;
                EXPECT_TRUE(SamePixels(target, own.get())) << f.name << " round " << round;
            }
        }
        // The rows of the block stay its own.
        for (int y = 0; y < h; ++y)
            ASSERT_EQ(owning.rows[y], owning.pixels + std::size_t(y) * std::size_t(w));
        // Only the caller's image was written, not past it.
        EXPECT_EQ(buffer[std::size_t(w) * h], 0x12345678u) << f.name;
    }
    ReleaseLoadWorkBlock();
}

TEST(LoadImage, SizesBeyondTheLargestPageOrTheMemoryAreRefused)
{
    struct Case {
        int w, h;
        std::uint64_t memory;
        bool allowed;
    } const cases[] = {
        {1, 1, 0, true},
        {nLimits::kPageSide, 1, 0, true},
        {nLimits::kPageSide + 1, 1, 0, false},
        {1, nLimits::kPageSide + 1, 0, false},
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
    Block widest(LoadRGBABlock(SavedPng(folder, "widest.png", nLimits::kPageSide, 1).c_str()));
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width, nLimits::kPageSide);
    EXPECT_EQ(LoadRGBABlock(SavedPng(folder, "wider.png", nLimits::kPageSide + 1, 1).c_str()), nullptr);

    // A small file declaring 30000 x 30000 cannot hold its rows: refused before
    // gigabytes are asked for.
    SavedPng(folder, "huge.png", 2, 2);
    DeclareSize(folder, "huge.png", 30000, 30000);
    EXPECT_LT(folder.ReadFile("huge.png").size(), 200u);
    EXPECT_EQ(LoadRGBABlock((folder / "huge.png").c_str()), nullptr);
    // The declared-picture check refuses it too, so no caller makes a block of that size.
    cDeclaredPicture const declared = DeclarePicture((folder / "huge.png").c_str());
    EXPECT_EQ(declared.refusal.why, eLoadRefusal::kBeyondFile);
    EXPECT_EQ(declared.info.width, 0);
    // An ordinary image still loads.
    Block small(LoadRGBABlock(SavedPng(folder, "small.png", 3, 2).c_str()));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 3);
}

// A quit in the middle of the scaling of a picture into the page, whether it
// shrinks, grows or keeps its size, ends the pass there: the load gives -1 and
// says nothing, and the page stays as it was.
TEST(LoadImage, AQuitStopsAStretchedLoadAndThePageStaysAsItWas)
{
    TempFolder folder;
    std::string const path = folder / "picture.png";
    ASSERT_EQ(SavePNG32(path.c_str(), Noise(20, 600, 3).get()), 1);
    long read = 0;  // polls of the read, before the scaling
    {
        cScopedSaveBreak count(0);
        ASSERT_TRUE(Block(LoadOutsideBlock(path.c_str())));
        read = count.Polls();
    }
    struct Size {
        int w, h;
    } const pages[] = {{10, 300}, {20, 1200}, {40, 1200}, {20, 600}};
    for (Size const& s : pages) {
        Block const before = Noise(s.w, s.h, 7);
        Block page = Noise(s.w, s.h, 7);
        long whole = 0;
        {
            cScopedSaveBreak never(0);
            ASSERT_EQ(GereLoadAndStretch(path.c_str(), page.get()), 0);
            whole = never.Polls();
        }
        EXPECT_FALSE(SamePixels(page.get(), before.get()));
        page = Noise(s.w, s.h, 7);
        {
            // Raised from the second poll of the scaling on.
            cScopedSaveBreak quit(read + 2);
            EXPECT_EQ(GereLoadAndStretch(path.c_str(), page.get()), -1) << s.w << " x " << s.h;
            EXPECT_LT(quit.Polls(), whole) << s.w << " x " << s.h;
            EXPECT_TRUE(quit.Warnings().empty()) << quit.Warnings().front();
        }
        EXPECT_TRUE(SamePixels(page.get(), before.get())) << s.w << " x " << s.h;
    }
    ReleaseLoadWorkBlock();
}
