// The merged image of a Photoshop document with transparency shows as the
// reference decoders show it: laid over white by Photoshop, the white taken away
// (as ImageMagick's reader does; Pillow shows the stored colours); stored as it
// is by ImageMagick's writer, as it is. A document saved without its merged
// image is refused saying so, and its layers are read.
#include "core/loadrefusal.h"
#include "formats/loadimage.h"
#include "formats/psd.h"
#include "raster/rgbablock.h"
#include "raster/rgbablockptr.h"

#include "tests/core/shippedtexts.h"
#include "tests/core/tempfolder.h"
#include "tests/support/heard.h"
#include "tests/support/photoshopmerged.h"
#include "tests/support/referencedecoder.h"

#include <gtest/gtest.h>

#include <string>

namespace nPsdMerged {

using namespace nReference;
using nPhotoshopMerged::Document;
using nPhotoshopMerged::eMerged;

using Block = RGBABlockPtr;

constexpr int kW = 13, kH = 7;

// The source picture, straight RGBA.
cPicture Source()
{
    std::string const pam = SourcePam(kW, kH);
    return cPicture{kW, kH, pam.substr(pam.size() - std::size_t(kW * kH * 4))};
}

Block Read(std::string const& path)
{
    Block block(AllocBlock(kW, kH));
    return ReadPhotoshop(path.c_str(), block.get()) ? nullptr : std::move(block);
}

TEST(PsdMerged, TransparencyLaidOverWhiteShowsWithoutTheWhite)
{
    TempFolder folder;
    cPicture const source = Source();
    folder.WriteFile("over-white.psd", Document(kW, kH, source.rgba, eMerged::kOverWhite));
    folder.WriteFile("as-it-is.psd", Document(kW, kH, source.rgba, eMerged::kAsItIs));
    std::string first;
    // Each as the picture it was made of.
    for (char const* name : {"over-white.psd", "as-it-is.psd"}) {
        SCOPED_TRACE(name);
        Block const block = Read(folder / name);
        ASSERT_TRUE(block);
        EXPECT_EQ(Differing(block->pixels, kW, kH, source, 2, &first), 0) << first;
    }
    // A half-transparent blue stored over white (128, 128, 255) is blue.
    std::string const blue("\x00\x00\xff\x7f", 4);
    folder.WriteFile("blue.psd", Document(1, 1, blue, eMerged::kOverWhite));
    Block one(AllocBlock(1, 1));
    ASSERT_EQ(ReadPhotoshop((folder / "blue.psd").c_str(), one.get()), cLoadRefusal());
    EXPECT_EQ(one->pixels[0], nPixel::Make(127, 0, 0, 127));
    // As ImageMagick's reader shows the merged image laid over white.
    if (!HasConvert())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) is not installed";
    Block const block = Read(folder / "over-white.psd");
    ASSERT_TRUE(block);
    EXPECT_EQ(Differing(block->pixels, kW, kH, ByConvert(folder / "over-white.psd", folder / "ref.rgba"), 2, &first),
              0)
        << first;
}

TEST(PsdMerged, ADocumentWithoutItsMergedImageIsRefusedAndItsLayersRead)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    cHeard said;
    TempFolder folder;
    cPicture const source = Source();
    folder.WriteFile("left-out.psd", Document(kW, kH, source.rgba, eMerged::kLeftOut));
    std::string const path = folder / "left-out.psd";
    cLoadRefusal const refused = RefuseFor(eRefusalDetail::kPsdNoMerged);
    Block block(AllocBlock(kW, kH));
    block->Fill(0x11223344u);
    EXPECT_EQ(ReadPhotoshop(path.c_str(), block.get()), refused);
    EXPECT_EQ(block->pixels[0], 0x11223344u);
    EXPECT_TRUE(said.Said().empty());
    cLoadRefusal refusal;
    EXPECT_EQ(Block(LoadOutsideBlock(path.c_str(), &refusal)), nullptr);
    EXPECT_EQ(refusal, refused);
    ASSERT_EQ(said.Said().size(), 1u);
    EXPECT_EQ(said.Said()[0], LoadRefusalText(refused, path.c_str()));
    EXPECT_NE(said.Said()[0].find("no merged picture"), std::string::npos) << said.Said()[0];
    EXPECT_NE(said.Said()[0].find("layers"), std::string::npos) << said.Said()[0];
    // Its layer is the picture, as the refusal says.
    int layers = 0;
    EXPECT_EQ(ReadPhotoshopLayers(path.c_str(), nullptr,
                                  [&](cPsdLayer& layer) {
                                      ++layers;
                                      std::string first;
                                      EXPECT_NE(layer.block, nullptr);
                                      if (layer.block) {
                                          EXPECT_EQ(Differing(layer.block->pixels, kW, kH, source, 2, &first), 0)
                                              << first;
                                      }
                                      return true;
                                  }),
              cLoadRefusal());
    EXPECT_EQ(layers, 1);
    // ImageMagick shows it as its layers: its opaque first row is the picture's.
    if (HasConvert()) {
        cPicture const ref = ByConvert(path, folder / "ref.rgba");
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref.rgba.substr(0, 4 * kW), source.rgba.substr(0, 4 * kW));
    }
}

} // namespace nPsdMerged
