// Every load of a picture that fails says exactly one thing, once, and it is one of
// the set of refusals (core/loadrefusal.h) that is true of the file: nothing there,
// unknown kind, damaged, more declared than the file holds, a side past 32767,
// more than memory allows. The block loaded into stays as it was.
#include "core/loadrefusal.h"
#include "core/openregular.h"
#include "core/savebreak.h"
#include "core/warn.h"
#include "formats/bmp.h"
#include "formats/declaredpicture.h"
#include "formats/formatshooks.h"
#include "formats/getsize.h"
#include "formats/jpegfile.h"
#include "formats/loadimage.h"
#include "formats/pngfile.h"
#include "formats/psd.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include "tests/core/shippedtexts.h"
#include "tests/core/tempfolder.h"
#include "tests/support/blackpng.h"
#include "tests/support/heard.h"

#include "tests/support/saidrefusal.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace nRefusalsTest {

using nBlackPng::Be32;
using nBlackPng::BlackPng;
using nBlackPng::PngChunk;

struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

std::string Le16(unsigned v)
{
    return {char(v), char(v >> 8)};
}
std::string Le32(std::uint32_t v)
{
    return Le16(v & 0xffff) + Le16(v >> 16);
}

// A BMP of w x h: 24 bits stored whole, or 8 bits of 256 colours packed with the
// compression given; the bytes of its rows after the header.
std::string Bmp(std::int32_t w, std::int32_t h, std::uint32_t compression, std::string const& data)
{
    std::string const palette = compression ? std::string(1024, '\0') : std::string();
    std::uint32_t const offset = 54 + std::uint32_t(palette.size());
    std::string b = "BM" + Le32(offset + std::uint32_t(data.size())) + Le32(0) + Le32(offset) + Le32(40)
                    + Le32(std::uint32_t(w)) + Le32(std::uint32_t(h)) + Le16(1) + Le16(compression ? 8 : 24)
                    + Le32(compression) + Le32(std::uint32_t(data.size())) + Le32(0) + Le32(0)
                    + Le32(compression ? 256 : 0) + Le32(0);
    return b + palette + data;
}

// A TGA header of w x h, true colour of 24 bits, and the bytes after it.
std::string Tga(unsigned w, unsigned h, std::string const& data)
{
    std::string t(18, '\0');
    t[2] = 2;
    t[12] = char(w);
    t[13] = char(w >> 8);
    t[14] = char(h);
    t[15] = char(h >> 8);
    t[16] = 24;
    return t + data;
}

// A PCX of w x h in three planes whose lines hold bytesPerLine bytes.
std::string Pcx(int w, int h, int bytesPerLine)
{
    std::string p(128, '\0');
    p[0] = 10;
    p[1] = 5;
    p[2] = 1;
    p[3] = 8;
    p[8] = char(w - 1);
    p[9] = char((w - 1) >> 8);
    p[10] = char(h - 1);
    p[11] = char((h - 1) >> 8);
    p[65] = 3;
    p[66] = char(bytesPerLine);
    p[67] = char(bytesPerLine >> 8);
    return p + std::string(std::size_t(h) * std::size_t(bytesPerLine) * 3, '\0');
}

// A TIFF of w x h, three samples of `bits` each, stored whole in one strip.
std::string Tiff(std::uint32_t w, std::uint32_t h, unsigned bits)
{
    struct Tag {
        unsigned id, type;
        std::uint32_t value;
    };
    std::uint32_t const bytes = w * h * 3 * bits / 8;
    std::vector<Tag> const tags = {{256, 4, w}, {257, 4, h}, {258, 3, bits}, {259, 3, 1}, {262, 3, 2},
                                   {273, 4, 0}, {277, 3, 3}, {278, 4, h},    {279, 4, bytes}};
    std::uint32_t const data = 8 + 2 + 12 * std::uint32_t(tags.size()) + 4;
    std::string t = "II*" + std::string(1, '\0') + Le32(8) + Le16(unsigned(tags.size()));
    for (Tag const& tag : tags) {
        std::uint32_t const value = tag.id == 273 ? data : tag.value;
        t += Le16(tag.id) + Le16(tag.type) + Le32(1) + (tag.type == 3 ? Le16(value) + Le16(0) : Le32(value));
    }
    return t + Le32(0) + std::string(bytes, '\x40');
}

// A JPEG of 16 x 16 whose frame header then declares w x h.
std::string Jpeg(TempFolder const& folder, unsigned w, unsigned h)
{
    Block image(AllocBlock(16, 16));
    std::string const path = folder / "source.jpg";
    EXPECT_EQ(JPegcMain(90, path.c_str(), image.get()), 1);
    std::string bytes = folder.ReadFile("source.jpg");
    std::size_t const sof = bytes.find("\xff\xc0");
    EXPECT_NE(sof, std::string::npos);
    if (sof != std::string::npos)
        bytes.replace(sof + 5, 4, std::string{char(h >> 8), char(h), char(w >> 8), char(w)});
    return bytes;
}

struct Entry {
    char const* name;
    // Loads the file; whether it was loaded. The block is the page loaded into.
    std::function<bool(char const* path, RGBABlock* page)> load;
};

Entry const kEntries[] = {
    {"into the page", [](char const* p, RGBABlock* page) { return GereLoad2(p, page, 0) == 0; }},
    {"stretched", [](char const* p, RGBABlock* page) { return GereLoadAndStretch(p, page) == 0; }},
    {"new block", [](char const* p, RGBABlock*) { return Block(LoadOutsideBlock(p)) != nullptr; }},
    {"size", [](char const* p, RGBABlock*) {
         int w = 0, h = 0;
         return GetSize(p, &w, &h) >= 0;
     }},
    {"palette", [](char const* p, RGBABlock*) {
         Block palette(AllocBlock(16, 16));
         return LoadPalette16(p, palette.get()) > 0;
     }},
};

class Refusals : public ::testing::Test {
protected:
    void SetUp() override
    {
        cFormatsHooks f;
        f.getQuantizePalette = [](RGBABlock const*, int n) {
            return static_cast<Pixel*>(std::calloc(std::size_t(n), sizeof(Pixel)));
        };
        SetFormatsHooks(f);
    }
    void TearDown() override
    {
        SetFormatsHooks(cFormatsHooks{});
        SetOutsideMemoryLimit(0);
    }
    ShippedTexts mTexts;
    cHeard mWarnings;
    std::vector<std::string>& mSaid = mWarnings.Said();
    TempFolder mFolder;
};

TEST_F(Refusals, EachFailedLoadSaysOneTrueReasonOnce)
{
    ASSERT_TRUE(mTexts.Loaded());
    std::string const png = BlackPng(4, 4);
    std::filesystem::create_directory(mFolder / "folder.png");
    ASSERT_EQ(::symlink("loop2.png", (mFolder / "loop1.png").c_str()), 0);
    ASSERT_EQ(::symlink("loop1.png", (mFolder / "loop2.png").c_str()), 0);
    struct Case {
        char const* name;
        std::string bytes; // written unless the name stands for something else
        eLoadRefusal why;
        bool pastHeader = false; // damage the size query does not read
    } const cases[] = {
        {"missing.png", "", eLoadRefusal::kNotAFile},
        {"folder.png", "", eLoadRefusal::kNotAFile},
        {"loop1.png", "", eLoadRefusal::kNotAFile},
        {"empty.png", std::string(), eLoadRefusal::kUnknownKind},
        {"junk.xyz", "nothing a reader takes", eLoadRefusal::kUnknownKind},
        {"notes.bmp", "BM is how these notes start, and they go on", eLoadRefusal::kUnknownKind},
        {"sound.iff", "FORM" + Be32(16) + "AIFFCOMM" + std::string(12, '\0'), eLoadRefusal::kUnknownKind},
        {"short.tga", std::string(10, '\0'), eLoadRefusal::kDamaged},
        {"zero.tga", Tga(0, 4, std::string(64, '\0')), eLoadRefusal::kDamaged},
        {"cut.tga", Tga(4, 4, std::string(12, '\0')), eLoadRefusal::kBeyondFile},
        {"narrow.pcx", Pcx(8, 2, 4), eLoadRefusal::kDamaged},
        {"long.png", [&] {
             std::string b = png;
             b.replace(16, 8, Be32(1) + Be32(65535));
             auto const crc = std::uint32_t(crc32(0, reinterpret_cast<unsigned char const*>(b.data()) + 12, 17));
             return b.replace(29, 4, Be32(crc));
         }(), eLoadRefusal::kSideTooLarge},
        {"cut30.png", png.substr(0, 30), eLoadRefusal::kDamaged},
        {"cut91.png", BlackPng(2000, 2000).substr(0, 91), eLoadRefusal::kBeyondFile},
        {"wide.png", BlackPng(32768, 1), eLoadRefusal::kSideTooLarge},
        {"zero.bmp", Bmp(0, 0, 0, std::string(4, '\0')), eLoadRefusal::kDamaged},
        {"negative.bmp", Bmp(-4, 4, 0, std::string(64, '\0')), eLoadRefusal::kDamaged},
        {"huge.bmp", Bmp(32767, 32767, 0, std::string(64, '\0')), eLoadRefusal::kBeyondFile},
        // Past a sound header (whose size the size query gives): runs cut, RLE4.
        {"runs.bmp", Bmp(8, 8, 1, std::string("\x04\x01\x00\x00\x04", 5)), eLoadRefusal::kDamaged, true},
        {"nibbles.bmp", Bmp(8, 8, 2, std::string("\x00\x01", 2)), eLoadRefusal::kDamaged, true},
        {"zero.jpg", Jpeg(mFolder, 0, 0), eLoadRefusal::kDamaged},
        {"huge.jpg", Jpeg(mFolder, 32767, 32767), eLoadRefusal::kBeyondFile},
        {"project.iff", "FORM" + Be32(4) + "VLMP", eLoadRefusal::kDamaged},
        {"deep.tif", Tiff(4, 4, 16), eLoadRefusal::kUnknownKind}, // says the depth it does not read
    };
    for (Case const& c : cases) {
        std::string const path = mFolder / c.name;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path)) && std::string(c.name) != "missing.png")
            mFolder.WriteFile(c.name, c.bytes);
        for (Entry const& e : kEntries) {
            // The palette entry reads palettes of text and of several formats first:
            // a file no reader takes says so once all have tried.
            if (c.pastHeader && std::string(e.name) == "size")
                continue;
            SCOPED_TRACE(std::string(c.name) + " " + e.name);
            Block page(AllocBlock(16, 16));
            page->pixels[5] = 0x11223344u;
            mWarnings.Clear();
            EXPECT_FALSE(e.load(path.c_str(), page.get()));
            ASSERT_EQ(mSaid.size(), 1u) << (mSaid.empty() ? "" : mSaid[0] + " | " + mSaid.back());
            // What was said is the words of the refusal the load gave.
            ASSERT_TRUE(SaidRefusal(mWarnings, c.why));
            if (std::string(c.name) == "deep.tif") {
                EXPECT_EQ(mWarnings.Refusals()[0].refusal, RefuseUnknownKind(eRefusalDetail::kSampleBits, 16));
            }
            EXPECT_EQ(page->pixels[5], 0x11223344u);
        }
    }
}

// A valid picture larger than the memory the process may take is refused before
// anything of its size is made, saying how much it asks and how much is free.
TEST_F(Refusals, APictureBeyondTheMemoryGivesTheSizeAskedAndWhatIsFree)
{
    ASSERT_TRUE(mTexts.Loaded());
    mFolder.WriteFile("large.png", BlackPng(32767, 32767));
    SetOutsideMemoryLimit(2ull << 30);
    for (Entry const& e : kEntries) {
        SCOPED_TRACE(e.name);
        Block page(AllocBlock(16, 16));
        mWarnings.Clear();
        EXPECT_FALSE(e.load((mFolder / "large.png").c_str(), page.get()));
        ASSERT_TRUE(SaidRefusal(mWarnings, eLoadRefusal::kMemory));
        cLoadRefusal const& refusal = mWarnings.Refusals()[0].refusal;
        EXPECT_EQ(refusal.width, 32767);
        EXPECT_EQ(refusal.height, 32767);
        EXPECT_NE(mSaid[0].find("4.0 GB asked"), std::string::npos) << mSaid[0];
    }
}

// A palette made from a picture stops with the quit that stopped its quantizer,
// and says nothing of memory: the quantizer's null was no shortage.
TEST_F(Refusals, APaletteStoppedByAQuitSaysNothing)
{
    mFolder.WriteFile("picture.png", BlackPng(8, 8));
    cFormatsHooks f;
    f.getQuantizePalette = [](RGBABlock const*, int n) {
        return SaveBreakPending() ? nullptr : static_cast<Pixel*>(std::calloc(std::size_t(n), sizeof(Pixel)));
    };
    SetFormatsHooks(f);
    Block palette(AllocBlock(16, 16));
    ASSERT_EQ(LoadPalette16((mFolder / "picture.png").c_str(), palette.get()), 256);
    cSaveBreakHooks quitting;
    quitting.pending = [] { return true; };
    SetSaveBreakHooks(quitting);
    mSaid.clear();
    EXPECT_EQ(LoadPalette16((mFolder / "picture.png").c_str(), palette.get()), 0);
    SetSaveBreakHooks(cSaveBreakHooks());
    EXPECT_TRUE(mSaid.empty()) << mSaid.front();
}

// A count is trusted only as far as the bytes carry it: a movie's header of
// 262,144 frames in 12 KB gives at most a frame for each chunk header the bytes
// hold; a document's layers, a record for each 34 bytes of its layer information.
TEST_F(Refusals, CountsAreWhatTheBytesCarry)
{
    mFolder.WriteFile("damaged.avi", std::string(12288, '\0'));
    auto declares = [](char const*, ImageInfo* info) {
        info->width = 320;
        info->height = 240;
        info->frameCount = 262144;
        return 1009;
    };
    cDeclaredPicture const d = DeclarePicture((mFolder / "damaged.avi").c_str(), 0, declares);
    ASSERT_TRUE(d) << LoadRefusalText(d.refusal);
    EXPECT_EQ(d.info.kind, 1009);
    EXPECT_LE(d.info.frameCount, 12288 / 8 + 1);
    EXPECT_GE(d.info.frameCount, 1);

    // A document's layers: as written, then with its count raised to 32767.
    std::string const path = mFolder / "layers.psd";
    ASSERT_EQ(SavePhotoshopLayers(
                  path.c_str(), 8, 8, 3,
                  [](int, RGBABlock* work, cPsdLayerOut&) {
                      if (work)
                          work->Fill(0xff0000ffu);
                      return true;
                  },
                  [](RGBABlock* work) { work->Fill(0xffffffffu); }, [](int, int) {}),
              0);
    EXPECT_EQ(DeclarePicture(path.c_str()).layerCount, 3);
    std::string bytes = mFolder.ReadFile("layers.psd");
    ASSERT_EQ(bytes.substr(96, 2), std::string("\0\3", 2));
    bytes.replace(96, 2, "\x7f\xff");
    mFolder.WriteFile("layers.psd", bytes);
    cDeclaredPicture const raised = DeclarePicture(path.c_str());
    ASSERT_TRUE(raised);
    EXPECT_LE(std::uint64_t(raised.layerCount), bytes.size() / 34);
}

// The file is opened once: what the name stands for after that is not what the
// check reads (a picture swapped for junk between the open and the testers).
std::string gSwapFrom, gSwapTo;

TEST_F(Refusals, TheFileCheckedIsTheFileOpened)
{
    // The check, then a whole load: each reads the picture opened first.
    for (int load = 0; load < 2; ++load) {
        gSwapTo = mFolder / "a.png";
        gSwapFrom = mFolder / "junk.png";
        mFolder.WriteFile("a.png", BlackPng(40, 30));
        mFolder.WriteFile("junk.png", "junk");
        SetOpenedRegularFileHook([](char const* path) {
            if (gSwapTo == path && !gSwapFrom.empty()) {
                std::filesystem::rename(gSwapFrom, gSwapTo);
                gSwapFrom.clear();
            }
        });
        int w = 0, h = 0;
        if (load) {
            Block block(LoadOutsideBlock(gSwapTo.c_str()));
            w = block ? block->width : 0;
            h = block ? block->height : 0;
        } else {
            cDeclaredPicture const d = DeclarePicture(gSwapTo.c_str());
            w = d.info.width;
            h = d.info.height;
        }
        SetOpenedRegularFileHook(nullptr);
        EXPECT_TRUE(gSwapFrom.empty()); // swapped
        EXPECT_EQ(w, 40) << load;
        EXPECT_EQ(h, 30) << load;
    }
}

} // namespace nRefusalsTest
