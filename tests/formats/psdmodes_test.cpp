// Photoshop documents of a kind the reader does not read (Lab, multichannel and
// other colour modes, 32-bit samples, large documents, zip-compressed images) are
// refused naming what is not read, by every way in, and the block given is left
// as it was: no document answers success with pixels unwritten.
#include "bench/benchinput.h"
#include "core/loadrefusal.h"
#include "formats/loadimage.h"
#include "formats/psd.h"
#include "raster/rgbablock.h"
#include "raster/rgbablockptr.h"

#include "tests/core/shippedtexts.h"
#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"
#include "tests/support/referencedecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace nPsdModes {

using namespace nReference;

using Block = RGBABlockPtr;

std::string Be16(unsigned v)
{
    return {char(v >> 8), char(v)};
}
std::string Be32(std::uint32_t v)
{
    return Be16(v >> 16) + Be16(v & 0xffff);
}

// A flat document of w x h: no colour data, resources or layers; its image in the
// compression given (0: channels stored whole), the bytes after the compression word.
std::string Psd(unsigned version, unsigned channels, unsigned bits, unsigned mode, int w, int h,
                unsigned compression, std::string const& data)
{
    std::string const layers = version == 2 ? Be32(0) + Be32(0) : Be32(0);
    return "8BPS" + Be16(version) + std::string(6, '\0') + Be16(channels) + Be32(std::uint32_t(h))
           + Be32(std::uint32_t(w)) + Be16(bits) + Be16(mode) + Be32(0) + Be32(0) + layers + Be16(compression) + data;
}

TEST(PsdModes, DocumentsOfAKindNotReadAreRefusedNamingIt)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    cHeard said;
    TempFolder folder;
    constexpr int kW = 4, kH = 3;
    std::string const samples(kW * kH, '\x80');
    struct Case {
        char const* name;
        std::string bytes;
        cLoadRefusal refusal;
        char const* says;
        bool layers = true; // the layers' reader refuses it too (it reads no merged image)
    } const cases[] = {
        {"lab.psd", Psd(1, 3, 8, 9, kW, kH, 0, samples + samples + samples), RefuseFor(eRefusalDetail::kPsdLab),
         "Lab colour"},
        {"multichannel.psd", Psd(1, 2, 8, 7, kW, kH, 0, samples + samples),
         RefuseFor(eRefusalDetail::kPsdMultichannel), "multichannel"},
        {"mode5.psd", Psd(1, 3, 8, 5, kW, kH, 0, samples + samples + samples), RefuseFor(eRefusalDetail::kPsdMode, 5),
         "colour mode 5"},
        {"float.psd", Psd(1, 3, 32, 3, kW, kH, 0, std::string(4 * 3 * samples.size(), '\0')),
         RefuseFor(eRefusalDetail::kSampleBits, 32), "32-bit samples"},
        {"large.psb", Psd(2, 3, 8, 3, kW, kH, 0, samples + samples + samples), RefuseFor(eRefusalDetail::kPsb),
         "(PSB)"},
        {"zip.psd", Psd(1, 3, 8, 3, kW, kH, 2, std::string(64, '\x78')), RefuseFor(eRefusalDetail::kPsdCompression, 2),
         "compression 2", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteFile(c.name, c.bytes);
        std::string const path = folder / c.name;
        EXPECT_EQ(c.refusal.why, eLoadRefusal::kUnknownKind);
        EXPECT_NE(LoadRefusalText(c.refusal).find(c.says), std::string::npos) << LoadRefusalText(c.refusal);
        // The readers give the refusal, saying nothing; the load says it once.
        Block block(AllocBlock(kW, kH));
        block->Fill(0x11223344u);
        said.Said().clear();
        EXPECT_EQ(ReadPhotoshop(path.c_str(), block.get()), c.refusal);
        for (int i = 0; i < kW * kH; ++i)
            ASSERT_EQ(block->pixels[i], 0x11223344u) << i;
        if (c.layers) {
            EXPECT_EQ(ReadPhotoshopLayers(path.c_str(), nullptr, [](cPsdLayer&) { return true; }), c.refusal);
        }
        EXPECT_TRUE(said.Said().empty());
        cLoadRefusal refusal;
        EXPECT_EQ(Block(LoadOutsideBlock(path.c_str(), &refusal)), nullptr);
        EXPECT_EQ(refusal, c.refusal);
        ASSERT_EQ(said.Said().size(), 1u);
        EXPECT_EQ(said.Said()[0], LoadRefusalText(refusal, path.c_str()));
    }
    // The Lab and multichannel documents are good: Pillow reads them.
    if (HasPil()) {
        for (char const* name : {"lab.psd", "multichannel.psd"}) {
            std::string mode;
            EXPECT_TRUE(Shell(std::string(kPython) + " -c \"from PIL import Image; im = Image.open('"
                                  + (folder / name) + "'); im.load(); print(im.mode)\"",
                              &mode))
                << name;
            EXPECT_NE(mode, "") << name;
        }
    }
}

// ImageMagick's large document (PSB) is refused as one.
TEST(PsdModes, ALargeDocumentOfImageMagickSaysWhatItIs)
{
    if (!HasConvert())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) is not installed";
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    cHeard said;
    TempFolder folder;
    std::string const path = folder / "im.psb";
    ASSERT_TRUE(Shell(std::string(kConvert) + " -size 9x5 gradient:red-blue PSB:'" + path + "'"));
    ASSERT_TRUE(ByConvert(path, folder / "ref.rgba"));
    cLoadRefusal refusal;
    EXPECT_EQ(Block(LoadOutsideBlock(path.c_str(), &refusal)), nullptr);
    EXPECT_EQ(refusal, RefuseFor(eRefusalDetail::kPsb));
    ASSERT_EQ(said.Said().size(), 1u);
    EXPECT_EQ(said.Said()[0], LoadRefusalText(refusal, path.c_str()));
}

} // namespace nPsdModes
