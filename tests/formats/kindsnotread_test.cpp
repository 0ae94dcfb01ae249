// Files of kinds and forms the readers do not read, as other programs write them
// (ImageMagick) or made by hand: icons and cursors, the portable anymaps but the
// colour pixmap, uncompressed PCX, TIFF of CMYK, YCbCr and JPEG-compressed
// YCbCr. Each is refused once naming the kind and what of it is not read, and
// the block given is left as it was (TIFF files by the file-format module, which
// the program installs above this folder).
#include "core/loadrefusal.h"
#include "formats/loadimage.h"
#include "formats/tiffmodule.h"
#include "raster/rgbablock.h"
#include "raster/rgbablockptr.h"

#include "tests/core/shippedtexts.h"
#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"
#include "tests/support/referencedecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nKindsNotRead {

using namespace nReference;

using Block = RGBABlockPtr;

std::string Le16(unsigned v)
{
    return {char(v & 0xff), char((v >> 8) & 0xff)};
}
std::string Le32(std::uint32_t v)
{
    return Le16(v & 0xffff) + Le16(v >> 16);
}

// An icon of one 4 x 4 picture: a BMP info header (its height doubled for the
// mask) or a PNG's first bytes.
std::string Icon(unsigned type, std::string const& picture)
{
    return Le16(0) + Le16(type) + Le16(1) + std::string("\x04\x04\0\0", 4) + Le16(1) + Le16(32)
           + Le32(std::uint32_t(picture.size())) + Le32(22) + picture;
}

// A PCX header of 4 x 2 pixels of three planes of 8 bits, in the encoding given,
// and the bytes of its lines.
std::string Pcx(unsigned encoding, std::string const& lines)
{
    std::string h(128, '\0');
    h[0] = 10;
    h[1] = 5;
    h[2] = char(encoding);
    h[3] = 8;
    h.replace(8, 4, Le16(3) + Le16(1));
    h[65] = 3;
    h.replace(66, 2, Le16(4));
    return h + lines;
}

TEST(KindsNotRead, EachIsRefusedNamingWhatOfItIsNotRead)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    cHeard said;
    TempFolder folder;
    std::string const dib = Le32(40) + Le32(4) + Le32(8) + Le16(1) + Le16(32) + std::string(24, '\0')
                            + std::string(64 + 8, '\x80');
    struct Case {
        char const* name;
        std::string bytes;   // by hand; empty: ImageMagick's
        char const* convert; // ImageMagick's options and coder
        cLoadRefusal refusal;
        char const* says;
    };
    std::vector<Case> const cases = {
        {"icon.ico", Icon(1, dib), nullptr, RefuseFor(eRefusalDetail::kIcon), "icon"},
        {"cursor.cur", Icon(2, "\x89PNG\r\n\x1a\n" + std::string(32, '\0')), nullptr, RefuseFor(eRefusalDetail::kIcon),
         "cursor"},
        {"im.ico", "", "ICO", RefuseFor(eRefusalDetail::kIcon), "(ICO or CUR)"},
        {"plain.pcx", Pcx(0, std::string(24, '\x40')), nullptr, RefuseFor(eRefusalDetail::kPcxUncompressed),
         "uncompressed (encoding 0)"},
        {"im.pcx", "", "-compress None PCX", RefuseFor(eRefusalDetail::kPcxUncompressed), "uncompressed"},
        {"p1.ppm", "P1\n2 1\n0 1\n", nullptr, RefuseFor(eRefusalDetail::kPnmForm, 1), "form P1"},
        {"p2.pgm", "P2 2 1 255\n0 255\n", nullptr, RefuseFor(eRefusalDetail::kPnmForm, 2), "form P2"},
        {"p3.ppm", "P3\n# text\n1 1 255\n1 2 3\n", nullptr, RefuseFor(eRefusalDetail::kPnmForm, 3), "form P3"},
        {"im-p4.ppm", "", "-monochrome PNM", RefuseFor(eRefusalDetail::kPnmForm, 4), "form P4"},
        {"im-p5.pgm", "", "-colorspace Gray PGM", RefuseFor(eRefusalDetail::kPnmForm, 5), "form P5"},
        {"im-p7.pam", "", "-alpha on PAM", RefuseFor(eRefusalDetail::kPnmForm, 7), "form P7"},
        {"cmyk.tif", "", "-depth 8 -colorspace CMYK TIFF", RefuseFor(eRefusalDetail::kTiffCmyk), "CMYK"},
        {"ycbcr.tif", "", "-depth 8 -colorspace YCbCr TIFF", RefuseFor(eRefusalDetail::kTiffYCbCr), "YCbCr"},
        {"jpeg.tif", "", "-depth 8 -colorspace YCbCr -compress JPEG TIFF", RefuseFor(eRefusalDetail::kTiffJpegYCbCr),
         "JPEG-compressed YCbCr"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const path = folder / c.name;
        if (c.convert) {
            if (!HasConvert())
                continue;
            std::string options = c.convert;
            std::size_t const coder = options.rfind(' ');
            std::string const format = coder == std::string::npos ? options : options.substr(coder + 1);
            options = coder == std::string::npos ? "" : options.substr(0, coder);
            ASSERT_TRUE(Shell(std::string(kConvert) + " -size 6x4 gradient:red-blue " + options + " " + format + ":'"
                              + path + "'"));
            // A whole file of its kind: ImageMagick reads it back.
            EXPECT_TRUE(ByConvert(path, folder / "ref.rgba"));
        } else {
            folder.WriteFile(c.name, c.bytes);
        }
        std::string const text = LoadRefusalText(c.refusal);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        if (std::string(c.name).ends_with(".tif")) {
            Tiff_Open(&PIFile_tiff);
            std::vector<std::uint32_t> pixels(6 * 4, 0x11223344u);
            EMPILayer layer;
            layer.width = 6;
            layer.height = 4;
            layer.pixels = pixels.data();
            cLoadRefusal const refusal = TiffLoad(&PIFile_tiff, path.c_str(), &layer);
            Tiff_Close(&PIFile_tiff);
            EXPECT_EQ(refusal.detail, c.refusal.detail) << LoadRefusalText(refusal);
            EXPECT_STREQ(refusal.speaker, "Tiff 6.0");
            EXPECT_EQ(pixels[0], 0x11223344u);
            continue;
        }
        said.Said().clear();
        cLoadRefusal refusal;
        EXPECT_EQ(Block(LoadOutsideBlock(path.c_str(), &refusal)), nullptr);
        EXPECT_EQ(refusal.detail, c.refusal.detail) << LoadRefusalText(refusal);
        EXPECT_EQ(refusal.number, c.refusal.number);
        ASSERT_EQ(said.Said().size(), 1u);
        EXPECT_EQ(said.Said()[0], LoadRefusalText(refusal, path.c_str()));
        // Loaded into a block, the block stays as it was.
        Block block(AllocBlock(6, 4));
        block->Fill(0x11223344u);
        said.Said().clear();
        EXPECT_EQ(LoadImageInto(path.c_str(), block.get()), refusal);
        EXPECT_EQ(block->pixels[0], 0x11223344u);
        EXPECT_EQ(said.Said().size(), 1u);
    }
}

} // namespace nKindsNotRead
