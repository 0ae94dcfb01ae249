// TGA files of every origin, written by ImageMagick, and colour maps that start at
// another index, built by the test, load as Pillow and ImageMagick show them;
// depths the reader does not read are refused naming them.
#include "core/loadrefusal.h"
#include "formats/alphamode.h"
#include "formats/loadimage.h"
#include "formats/tga.h"
#include "raster/rgbablock.h"
#include "raster/rgbablockptr.h"

#include "tests/core/shippedtexts.h"
#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"
#include "tests/support/referencedecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nTgaVariants {

using namespace nReference;

using Block = RGBABlockPtr;

constexpr int kW = 13, kH = 7;

// The file read by the TGA reader into a block of its size (or of width w when given).
Block Read(std::string const& path, int w = 0)
{
    int fw = 0, fh = 0;
    if (TestTGA(path.c_str(), &fw, &fh, nullptr) != 0)
        return nullptr;
    Block block(AllocBlock(w ? w : fw, fh));
    return !ReadTga(path.c_str(), block.get()) ? std::move(block) : nullptr;
}

// The columns of the picture from the left, w of them.
cPicture LeftColumns(cPicture const& p, int w)
{
    cPicture left;
    left.width = w;
    left.height = p.height;
    for (int y = 0; y < p.height; ++y)
        left.rgba += p.rgba.substr(std::size_t(y) * std::size_t(p.width) * 4, std::size_t(w) * 4);
    return left;
}

// A colour-mapped TGA of w x h (type 1, or 9 with runs of one pixel each): its map of
// 24-bit entries starts at index first; pixel i is index first + i % count.
std::string MappedTga(int w, int h, unsigned first, unsigned count, bool runs)
{
    std::string t(18, '\0');
    t[1] = 1;
    t[2] = char(runs ? 9 : 1);
    t[3] = char(first), t[4] = char(first >> 8);
    t[5] = char(count), t[6] = char(count >> 8);
    t[7] = 24;
    t[12] = char(w), t[14] = char(h);
    t[16] = 8;
    t[17] = 0x20;
    for (unsigned i = 0; i < count; ++i)
        t += std::string{char(i * 40), char(255 - i * 30), char(i * 16 + 5)};
    for (int i = 0; i < w * h; ++i) {
        if (runs)
            t += char(0x80);
        t += char(first + unsigned(i) % count);
    }
    return t;
}

TEST(TgaVariants, EveryOriginOfImageMagickShowsAsPillowAndImageMagickShowIt)
{
    if (!HasConvert() || !HasPil())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) or PIL (python3-pil) is not installed";
    ASSERT_EQ(GetAlphaLoadMode(), Guess); // the load mode a user has at first
    TempFolder folder;
    folder.WriteFile("src.pam", SourcePam(kW, kH));
    std::vector<std::string> files;
    for (char const* origin : {"TopLeft", "TopRight", "BottomLeft", "BottomRight"})
        for (char const* packing : {"None", "RLE"}) {
            std::string const path = folder / (std::string(origin) + packing + ".tga");
            ASSERT_TRUE(Shell(std::string(kConvert) + " " + (folder / "src.pam") + " -orient " + origin + " -compress "
                              + packing + " '" + path + "'"))
                << path;
            files.push_back(path);
        }
    std::vector<cPicture> const pil = ByPil(files, folder.Path());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        std::string const bytes = ReadAll(files[i]);
        ASSERT_GE(bytes.size(), 18u);
        ASSERT_EQ(bytes[16], 32); // with alpha
        Block block = Read(files[i]);
        ASSERT_TRUE(block);
        cPicture const im = ByConvert(files[i], folder / "ref.rgba");
        std::string first;
        EXPECT_EQ(Differing(block->pixels, kW, kH, pil[i], 2, &first), 0) << "Pillow: " << first;
        EXPECT_EQ(Differing(block->pixels, kW, kH, im, 2, &first), 0) << "ImageMagick: " << first;
        // Into a block narrower than the file: its left columns.
        Block narrow = Read(files[i], kW - 4);
        ASSERT_TRUE(narrow);
        EXPECT_EQ(Differing(narrow->pixels, kW - 4, kH, LeftColumns(pil[i], kW - 4), 2, &first), 0) << first;
    }
}

TEST(TgaVariants, AColourMapFromAnotherFirstIndexGivesItsColours)
{
    if (!HasPil())
        GTEST_SKIP() << "PIL (python3-pil) is not installed";
    TempFolder folder;
    std::vector<std::string> files;
    struct Case {
        char const* name;
        unsigned first, count;
        bool runs;
    } const cases[] = {{"first0.tga", 0, 6, false}, {"first100.tga", 100, 6, false}, {"first100rle.tga", 100, 6, true},
                       {"first250.tga", 250, 6, false}};
    for (Case const& c : cases) {
        folder.WriteFile(c.name, MappedTga(5, 3, c.first, c.count, c.runs));
        files.push_back(folder / c.name);
    }
    std::vector<cPicture> const pil = ByPil(files, folder.Path());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        Block block = Read(files[i]);
        ASSERT_TRUE(block);
        std::string first;
        EXPECT_EQ(Differing(block->pixels, 5, 3, pil[i], 2, &first), 0) << first;
    }
}

TEST(TgaVariants, DepthsNotReadAreRefusedNamingThem)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    cHeard said;
    TempFolder folder;
    // Indices of 16 bits over a map; greys of 16 bits (as Pillow writes grey with
    // alpha, when it is there to write them).
    std::string indexed = MappedTga(2, 2, 0, 4, false).substr(0, 18 + 12);
    indexed[16] = 16;
    indexed += std::string(8, '\1');
    std::string grey(18, '\0');
    grey[2] = 3;
    grey[12] = 2, grey[14] = 2, grey[16] = 16;
    grey += std::string(8, '\x40');
    folder.WriteFile("indexed16.tga", indexed);
    folder.WriteFile("grey16.tga", grey);
    std::vector<std::string> files = {folder / "indexed16.tga", folder / "grey16.tga"};
    if (HasPil()) {
        folder.WriteFile("w.py", "from PIL import Image\nImage.new('LA', (3, 2), (100, 50)).save('"
                                     + (folder / "la.tga") + "')\n");
        ASSERT_TRUE(Shell(std::string(kPython) + " " + (folder / "w.py")));
        std::string const la = folder.ReadFile("la.tga");
        ASSERT_GE(la.size(), 18u);
        ASSERT_EQ(la[2], 3);   // grey
        ASSERT_EQ(la[16], 16); // with alpha
        files.push_back(folder / "la.tga");
    }
    for (std::string const& path : files) {
        SCOPED_TRACE(path);
        said.Said().clear();
        cLoadRefusal refusal;
        EXPECT_EQ(Block(LoadOutsideBlock(path.c_str(), &refusal)), nullptr);
        EXPECT_EQ(refusal, RefuseUnknownKind(eRefusalDetail::kPixelBits, 16));
        ASSERT_EQ(said.Said().size(), 1u);
        EXPECT_EQ(said.Said()[0], LoadRefusalText(refusal, path.c_str()));
        EXPECT_NE(said.Said()[0].find("pixels are 16-bit"), std::string::npos) << said.Said()[0];
        // The reader says nothing itself: it gives the refusal.
        Block block(AllocBlock(3, 2));
        block->Fill(0x11223344u);
        said.Said().clear();
        EXPECT_EQ(ReadTga(path.c_str(), block.get()), refusal);
        EXPECT_TRUE(said.Said().empty());
        EXPECT_EQ(block->pixels[0], 0x11223344u);
    }
}

} // namespace nTgaVariants
