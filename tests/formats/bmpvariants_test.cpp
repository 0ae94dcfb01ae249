// BMP files of other programs, and files whose headers the test builds where no
// program writes them, load as ImageMagick and Pillow show them: bit fields of
// any width and place, alpha masks (straight alpha); kinds the reader does not
// read are refused naming what is not read.
#include "core/loadrefusal.h"
#include "formats/bmp.h"
#include "formats/loadimage.h"
#include "raster/rgbablock.h"
#include "raster/rgbablockptr.h"

#include "tests/core/shippedtexts.h"
#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"
#include "tests/support/referencedecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nBmpVariants {

using namespace nReference;

using Block = RGBABlockPtr;

constexpr int kW = 13, kH = 7;

std::string Le16(unsigned v)
{
    return {char(v), char(v >> 8)};
}
std::string Le32(std::uint32_t v)
{
    return Le16(v & 0xffff) + Le16(v >> 16);
}

// A BMP whose info header of headerSize bytes (40 or more) declares w x h, bits and
// compression; masks red, green, blue (and alpha) go at its byte 40 (after a header
// of 40 bytes: the three colour masks only); then the colour table and the rows.
std::string Bmp(int headerSize, int w, int h, int bits, std::uint32_t compression, std::vector<std::uint32_t> masks,
                std::string const& table, std::string const& rows)
{
    std::string info = Le32(std::uint32_t(headerSize)) + Le32(std::uint32_t(w)) + Le32(std::uint32_t(h)) + Le16(1)
                       + Le16(unsigned(bits)) + Le32(compression) + Le32(std::uint32_t(rows.size())) + Le32(2835)
                       + Le32(2835) + Le32(0) + Le32(0);
    std::string after;
    for (std::size_t i = 0; i < masks.size(); ++i)
        (headerSize == 40 ? after : info) += Le32(masks[i]);
    info.resize(std::size_t(headerSize), '\0');
    std::uint32_t const offset = 14 + std::uint32_t(info.size() + after.size() + table.size());
    return "BM" + Le32(offset + std::uint32_t(rows.size())) + Le32(0) + Le32(offset) + info + after + table + rows;
}

// The source picture's rows (straight RGBA of kW x kH) packed into pixels of bits under
// the masks, bottom row first, each row padded to 4 bytes.
std::string FieldRows(std::string const& pam, int bits, std::vector<std::uint32_t> const& masks)
{
    std::string const rgba = pam.substr(pam.size() - std::size_t(kW * kH * 4));
    std::string rows;
    for (int y = kH - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kW; ++x) {
            auto const* p = reinterpret_cast<unsigned char const*>(rgba.data()) + 4 * (y * kW + x);
            std::uint32_t v = 0;
            for (std::size_t c = 0; c < masks.size(); ++c) {
                std::uint32_t const mask = masks[c];
                if (!mask)
                    continue;
                int const shift = std::countr_zero(mask);
                std::uint32_t const top = mask >> shift;
                v |= std::uint32_t((std::uint64_t(p[c]) * top + 127) / 255) << shift;
            }
            for (int b = 0; b < bits / 8; ++b)
                row += char(v >> (8 * b));
        }
        row.resize((row.size() + 3) / 4 * 4, '\0');
        rows += row;
    }
    return rows;
}

// The file read by the BMP reader into a block of its size.
Block Read(std::string const& path)
{
    int w = 0, h = 0, d = 0;
    if (testBMP(path.c_str(), &w, &h, &d) != 0 || w < 1 || h == 0)
        return nullptr;
    Block block(AllocBlock(w, h < 0 ? -h : h));
    return !ReadBMP(path.c_str(), block.get()) ? std::move(block) : nullptr;
}

TEST(BmpVariants, BitFieldsAndAlphaMasksShowAsOtherProgramsShowThem)
{
    if (!HasConvert())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) is not installed";
    TempFolder folder;
    std::string const pam = SourcePam(kW, kH);
    folder.WriteFile("src.pam", pam);
    std::string const src = folder / "src.pam";
    struct Case {
        char const* name;
        char const* convert;              // ImageMagick's options, or none: the test's bytes
        std::vector<std::uint32_t> masks; // of the test's file: red, green, blue, alpha
        int headerSize = 124, bits = 32;
        int narrow[4] = {};               // widths of channels below 5 bits
        bool pil = false;                 // Pillow reads it as well
    } const cases[] = {
        {"565.bmp", "-alpha off -define bmp:subtype=RGB565", {}, 0, 0, {}, true},
        {"555.bmp", "-alpha off -define bmp:subtype=RGB555", {}, 0, 0, {}, true},
        {"4444.bmp", "-define bmp:subtype=ARGB4444", {}, 0, 0, {4, 4, 4, 4}},
        {"1555.bmp", "-define bmp:subtype=ARGB1555", {}, 0, 0, {0, 0, 0, 1}},
        {"8888.bmp", "-alpha on", {}, 0, 0, {}, true},
        // Headers no program here writes: masks after a header of 40 bytes; channels of
        // 10 bits and alpha of 2 in a V4 header; red in the high byte, alpha in the low
        // one; 4-4-4-4 in the order red, green, blue, alpha of a header of 56 bytes.
        {"info40.bmp", nullptr, {0xf800, 0x07e0, 0x001f}, 40, 16},
        {"v4-10-10-10-2.bmp", nullptr, {0x3ff00000, 0x000ffc00, 0x000003ff, 0xc0000000}, 108, 32, {0, 0, 0, 2}},
        {"v5-rgba.bmp", nullptr, {0xff000000, 0x00ff0000, 0x0000ff00, 0x000000ff}, 124, 32},
        {"v3-4444.bmp", nullptr, {0xf000, 0x0f00, 0x00f0, 0x000f}, 56, 16, {4, 4, 4, 4}},
    };
    std::vector<std::string> pilFiles;
    for (Case const& c : cases) {
        std::string const path = folder / c.name;
        if (c.convert) {
            ASSERT_TRUE(Shell(std::string(kConvert) + " " + src + " " + c.convert + " '" + path + "'")) << c.name;
        } else {
            folder.WriteFile(c.name, Bmp(c.headerSize, kW, kH, c.bits, 3, c.masks, "", FieldRows(pam, c.bits, c.masks)));
        }
        SCOPED_TRACE(c.name);
        Block block = Read(path);
        ASSERT_TRUE(block);
        cPicture ref = ByConvert(path, folder / "ref.rgba");
        ASSERT_TRUE(ref);
        ASSERT_TRUE(WidenNarrow(ref, c.narrow));
        std::string first;
        EXPECT_EQ(Differing(block->pixels, block->width, block->height, ref, 2, &first), 0) << first;
        if (c.pil)
            pilFiles.push_back(path);
    }
    // Pure red and green of 5-6-5 pixels (0xf800, 0x07e0) are pure.
    Block const wide = Read(folder / "565.bmp");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->pixels[0], nPixel::Make(255, 255, 0, 0));
    EXPECT_EQ(wide->pixels[1], nPixel::Make(255, 0, 255, 0));
    // Those Pillow reads, as Pillow shows them too (the alpha of 8888 straight).
    if (!HasPil())
        GTEST_SKIP() << "PIL (python3-pil) is not installed";
    std::vector<cPicture> const pil = ByPil(pilFiles, folder.Path());
    for (std::size_t i = 0; i < pilFiles.size(); ++i) {
        SCOPED_TRACE(pilFiles[i]);
        Block block = Read(pilFiles[i]);
        ASSERT_TRUE(block);
        std::string first;
        EXPECT_EQ(Differing(block->pixels, block->width, block->height, pil[i], 2, &first), 0) << first;
    }
}

// An RLE8 file of ImageMagick, and the same runs stored top row first (a negative
// height, as bmpsuite's rletopdown.bmp, which no program here writes): both show
// as ImageMagick and Pillow show them, the second upside down of the first.
TEST(BmpVariants, RunsOfEightBitsShowTheRowsInTheOrderTheHeightSays)
{
    if (!HasConvert() || !HasPil())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) or PIL (python3-pil) is not installed";
    TempFolder folder;
    folder.WriteFile("src.pam", SourcePam(kW, kH));
    ASSERT_TRUE(Shell(std::string(kConvert) + " " + (folder / "src.pam") + " -alpha off -colors 40 -compress RLE BMP3:'"
                      + (folder / "rle.bmp") + "'"));
    std::string bytes = folder.ReadFile("rle.bmp");
    ASSERT_GE(bytes.size(), 54u);
    ASSERT_EQ(bytes[30], 1); // RLE8
    ASSERT_EQ(bytes.substr(22, 4), Le32(kH));
    folder.WriteFile("topdown.bmp", bytes.replace(22, 4, Le32(std::uint32_t(-kH))));
    std::vector<std::string> const files = {folder / "rle.bmp", folder / "topdown.bmp"};
    std::vector<cPicture> const pil = ByPil(files, folder.Path());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        Block block = Read(files[i]);
        ASSERT_TRUE(block);
        std::string first;
        EXPECT_EQ(Differing(block->pixels, kW, kH, ByConvert(files[i], folder / "ref.rgba"), 2, &first), 0) << first;
        EXPECT_EQ(Differing(block->pixels, kW, kH, pil[i], 2, &first), 0) << first;
    }
    // The first row of the one is the last of the other.
    Block const up = Read(files[0]), down = Read(files[1]);
    ASSERT_TRUE(up && down);
    EXPECT_TRUE(std::equal(up->pixels, up->pixels + kW, down->pixels + (kH - 1) * kW));
}

// A 32-bit file of Pillow (no masks: blue, green, red and a fourth byte of straight
// alpha) loads as the 32-bit files without masks always have: its colours above their
// alpha, it is opaque, as Pillow shows it.
TEST(BmpVariants, ThirtyTwoBitsWithoutMasksStayAsTheyWere)
{
    if (!HasPil())
        GTEST_SKIP() << "PIL (python3-pil) is not installed";
    TempFolder folder;
    std::string const pam = SourcePam(kW, kH);
    folder.WriteFile("src.rgba", pam.substr(pam.size() - std::size_t(kW * kH * 4)));
    folder.WriteFile("w.py", "from PIL import Image\n"
                             "Image.frombytes('RGBA', (" + std::to_string(kW) + ", " + std::to_string(kH) + "), open('"
                                 + (folder / "src.rgba") + "', 'rb').read()).save('" + (folder / "pil32.bmp") + "')\n");
    ASSERT_TRUE(Shell(std::string(kPython) + " " + (folder / "w.py")));
    std::string const bytes = folder.ReadFile("pil32.bmp");
    ASSERT_GE(bytes.size(), 54u);
    ASSERT_EQ(bytes[28], 32);
    ASSERT_EQ(bytes[30], 0); // no compression: no masks
    Block block = Read(folder / "pil32.bmp");
    ASSERT_TRUE(block);
    std::string first;
    EXPECT_EQ(Differing(block->pixels, kW, kH, ByPil(folder / "pil32.bmp", folder.Path()), 2, &first), 0) << first;
}

TEST(BmpVariants, KindsNotReadAreRefusedNamingWhatIsNotRead)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    cHeard said;
    TempFolder folder;
    std::string table16;
    for (unsigned i = 0; i < 16; ++i)
        table16 += Le32(i * 0x111111u);
    std::string const mono = Le32(0) + Le32(0xffffff);
    // 8 x 2 pixels of 4 bits in runs: a run of 8 pixels and the end of each row, then
    // the end of the picture.
    std::string const runs = std::string("\x08\x12\x00\x00\x08\x34\x00\x00\x00\x01", 10);
    struct Case {
        char const* name;
        std::string bytes;
        cLoadRefusal refusal;
        char const* says;
    } const cases[] = {
        {"rle4.bmp", Bmp(40, 8, 2, 4, 2, {}, table16, runs), RefuseUnknownKind(eRefusalDetail::kBmpRle4), "RLE4"},
        {"huffman.bmp", Bmp(40, 8, 2, 1, 3, {}, mono, std::string(8, '\x55')),
         RefuseUnknownKind(eRefusalDetail::kBmpHuffman), "Huffman"},
        {"os2huffman.bmp", Bmp(64, 8, 2, 1, 3, {}, mono, std::string(8, '\x55')),
         RefuseUnknownKind(eRefusalDetail::kBmpHuffman), "Huffman"},
        {"64.bmp", Bmp(40, 2, 2, 64, 0, {}, "", std::string(32, '\x7f')),
         RefuseUnknownKind(eRefusalDetail::kPixelBits, 64), "pixels are 64-bit"},
        {"jpeg.bmp", Bmp(40, 2, 2, 0, 4, {}, "", "\xff\xd8\xff\xe0"), RefuseUnknownKind(eRefusalDetail::kBmpJpeg),
         "a JPEG picture"},
        {"png.bmp", Bmp(40, 2, 2, 0, 5, {}, "", "\x89PNG\r\n\x1a\n"), RefuseUnknownKind(eRefusalDetail::kBmpPng),
         "a PNG picture"},
        {"alphafields.bmp", Bmp(40, 2, 2, 32, 6, {0xff0000, 0xff00, 0xff, 0xff000000}, "", std::string(16, '\x7f')),
         RefuseUnknownKind(eRefusalDetail::kBmpAlphaFields), "alpha bit fields"},
        {"rle24.bmp", Bmp(64, 2, 2, 24, 4, {}, "", std::string("\x02\x11\x22\x33\x00\x00\x00\x01", 8)),
         RefuseUnknownKind(eRefusalDetail::kBmpRle24), "RLE24"},
        {"compression7.bmp", Bmp(40, 2, 2, 24, 7, {}, "", std::string(16, '\x7f')),
         RefuseUnknownKind(eRefusalDetail::kBmpCompression, 7), "compression 7"},
        // The OS/2 2.x header of 16 bytes: size, width and height of 32 bits, planes
        // and bits; rows of 4 x 4 pixels.
        {"os2-16.bmp", Bmp(16, 4, 4, 24, 0, {}, "", std::string(48, '\x7f')),
         RefuseUnknownKind(eRefusalDetail::kBmpHeader, 16), "OS/2 2.x info header of 16 bytes"},
        {"planes.bmp", Bmp(40, 2, 2, 24, 0, {}, "", std::string(16, '\x7f')).replace(26, 1, "\x05"),
         RefuseUnknownKind(eRefusalDetail::kBmpPlanes, 5), "5 planes"},
        {"coreplanes.bmp", std::string("BM\x5a\0\0\0\0\0\0\0\x1a\0\0\0\x0c\0\0\0\x04\0\x04\0\x02\0\x18\0", 26)
                               + std::string(64, '\x7f'),
         RefuseUnknownKind(eRefusalDetail::kBmpPlanes, 2), "2 planes"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteFile(c.name, c.bytes);
        std::string const path = folder / c.name;
        said.Said().clear();
        cLoadRefusal refusal;
        EXPECT_EQ(Block(LoadOutsideBlock(path.c_str(), &refusal)), nullptr);
        EXPECT_EQ(refusal, c.refusal);
        ASSERT_EQ(said.Said().size(), 1u);
        EXPECT_EQ(said.Said()[0], LoadRefusalText(refusal, path.c_str()));
        EXPECT_NE(said.Said()[0].find(c.says), std::string::npos) << said.Said()[0];
        // The reader itself writes nothing of them.
        Block block(AllocBlock(8, 2));
        block->Fill(0x11223344u);
        EXPECT_NE(ReadBMP(path.c_str(), block.get()), cLoadRefusal());
        EXPECT_EQ(block->pixels[0], 0x11223344u);
    }
    // The RLE4 file is good: another program reads it.
    if (HasConvert()) {
        cPicture const ref = ByConvert(folder / "rle4.bmp", folder / "ref.rgba");
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref.rgba.substr(0, 8), std::string("\x33\x33\x33\xff\x44\x44\x44\xff", 8)); // the top row, stored last
    }
}

} // namespace nBmpVariants
