// How a TGA's alpha is read under each load mode: as the file says it is stored
// (its extension area), else as straight alpha where the load mode only guesses;
// and the program's own TGA saves, which say how they store it, read back as
// saved under the load mode a user has at first, while ImageMagick and Pillow
// read them as they read them without the statement.
#include "formats/alphamode.h"
#include "formats/loadimage.h"
#include "formats/tga.h"
#include "raster/rgbablock.h"

#include "tests/core/tempfolder.h"
#include "tests/support/referencedecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace nTgaAlpha {

using namespace nReference;

struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

// The alpha modes and the TGA compression as they were, put back at the end.
class ModesKept {
public:
    ModesKept()
        : mLoad(SetAlphaLoadMode(Guess)), mSave(GetAlphaSaveMode()), mCompression(GetTGACompression())
    {
    }
    ~ModesKept()
    {
        SetAlphaLoadMode(mLoad);
        SetAlphaSaveMode(mSave);
        SetTGACompression(mCompression);
    }

private:
    eAlphaMode mLoad, mSave;
    int mCompression;
};

void Put16(std::string& s, std::size_t at, unsigned v)
{
    s[at] = char(v & 255);
    s[at + 1] = char(v >> 8);
}

void Put32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + std::size_t(i)] = char((v >> (8 * i)) & 255);
}

// The extension area (attributes type last) and the footer that points to it at
// offset at (the area's own place when 0).
std::string Closing(std::size_t fileSoFar, int attributes, std::uint32_t at = 0)
{
    std::string area(495, '\0');
    Put16(area, 0, 495);
    area[494] = char(attributes);
    std::string footer(26, '\0');
    Put32(footer, 0, at ? at : std::uint32_t(fileSoFar));
    footer.replace(8, 18, std::string("TRUEVISION-XFILE.") + '\0');
    return area + footer;
}

// File pixels, straight or premultiplied as the case says: (alpha, red, green, blue).
Pixel const kFilePixels[] = {nPixel::Make(128, 200, 64, 0), nPixel::Make(100, 150, 20, 100),
                             nPixel::Make(0, 40, 0, 0), nPixel::Make(255, 10, 20, 30)};
constexpr int kCount = int(std::size(kFilePixels));

// A TGA of the pixels in one row, true colour (or over a map of 32-bit entries),
// then what closes it.
std::string StatedTga(bool mapped, std::string const& closing)
{
    std::string t(18, '\0');
    t[2] = char(mapped ? 1 : 2);
    if (mapped) {
        t[1] = 1;
        Put16(t, 5, kCount);
        t[7] = 32;
    }
    Put16(t, 12, kCount);
    Put16(t, 14, 1);
    t[16] = char(mapped ? 8 : 32);
    t[17] = char(0x20 | (mapped ? 0 : 8));
    for (Pixel p : kFilePixels)
        t += std::string{char(nPixel::Blue(p)), char(nPixel::Green(p)), char(nPixel::Red(p)), char(nPixel::Alpha(p))};
    if (mapped)
        for (int i = 0; i < kCount; ++i)
            t += char(i);
    return t + closing;
}

TEST(TgaAlpha, AFileIsReadAsItSaysItStoresAlphaElseAsStraightUnderAGuess)
{
    ModesKept kept;
    TempFolder folder;
    enum eClosing { kNothing, kFooterOnly, kStraight, kPremultiplied, kNoAlpha, kPointingPast };
    auto closing = [](eClosing c, std::size_t size) {
        switch (c) {
        case kNothing:
            return std::string();
        case kFooterOnly: // as Pillow writes it
            return std::string(8, '\0') + "TRUEVISION-XFILE." + '\0';
        case kStraight:
            return Closing(size, 3);
        case kPremultiplied:
            return Closing(size, 4);
        case kNoAlpha:
            return Closing(size, 0);
        default:
            return Closing(size, 3, std::uint32_t(size + 100));
        }
    };
    struct Case {
        char const* name;
        eClosing closing;
        bool mapped;
        eAlphaMode load, readAs;
    } const cases[] = {
        {"straight, guess", kStraight, false, Guess, NoPreMultiply},
        {"straight, premultiplied supposed", kStraight, false, PreMultiply, NoPreMultiply},
        {"straight, straight supposed", kStraight, false, NoPreMultiply, NoPreMultiply},
        {"straight, no alpha", kStraight, false, NoAlpha, NoAlpha},
        {"straight, alpha only", kStraight, false, AlphaOnly, AlphaOnly},
        {"straight map, guess", kStraight, true, Guess, NoPreMultiply},
        {"premultiplied, guess", kPremultiplied, false, Guess, PreMultiply},
        {"premultiplied, straight supposed", kPremultiplied, false, NoPreMultiply, PreMultiply},
        {"premultiplied map, straight supposed", kPremultiplied, true, NoPreMultiply, PreMultiply},
        {"nothing said, guess", kNothing, false, Guess, NoPreMultiply},
        {"nothing said, premultiplied supposed", kNothing, false, PreMultiply, PreMultiply},
        {"nothing said map, guess", kNothing, true, Guess, NoPreMultiply},
        {"footer alone, guess", kFooterOnly, false, Guess, NoPreMultiply},
        {"footer alone, premultiplied supposed", kFooterOnly, false, PreMultiply, PreMultiply},
        {"no alpha said, guess", kNoAlpha, false, Guess, NoPreMultiply},
        {"area past the file, premultiplied supposed", kPointingPast, false, PreMultiply, PreMultiply},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const body = StatedTga(c.mapped, "");
        folder.WriteFile("a.tga", body + closing(c.closing, body.size()));
        SetAlphaLoadMode(c.load);
        Block block(LoadOutsideBlock((folder / "a.tga").c_str()));
        SetAlphaLoadMode(Guess);
        ASSERT_TRUE(block);
        ASSERT_EQ(block->width, kCount);
        Pixel expected[kCount];
        AlphaChannelModeFromFile(kFilePixels, expected, kCount, c.readAs);
        for (int i = 0; i < kCount; ++i)
            EXPECT_EQ(block->pixels[i], expected[i]) << "pixel " << i;
    }
}

// Premultiplied pixels of every kind: opaque, clear, colour above what straight
// alpha may hold below it, faint.
std::vector<Pixel> Picture()
{
    return {nPixel::Make(255, 255, 0, 0),  nPixel::Make(0, 0, 0, 0),       nPixel::Make(128, 100, 64, 0),
            nPixel::Make(200, 199, 10, 150), nPixel::Make(1, 1, 0, 0),     nPixel::Make(60, 30, 60, 0),
            nPixel::Make(255, 12, 34, 56), nPixel::Make(128, 128, 128, 128)};
}
constexpr int kW = 4, kH = 2;

// What a save under the mode keeps of a premultiplied pixel, as the program holds it.
Pixel Saved(Pixel p, eAlphaMode mode)
{
    unsigned const a = nPixel::Alpha(p);
    switch (mode) {
    case NoAlpha:
        return nPixel::Make(255, nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p));
    case AlphaOnly:
        return nPixel::Make(a, a, a, a);
    case BinaryAlpha:
        return a == 0 ? 0 : nPixel::Make(255, nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p));
    default:
        return p;
    }
}

TEST(TgaAlpha, TheProgramsOwnSaveReadsBackAsSavedAndOthersReadItAsWithoutTheStatement)
{
    ModesKept kept;
    TempFolder folder;
    std::vector<Pixel> const picture = Picture();
    Block image(AllocBlock(kW, kH));
    ASSERT_TRUE(image);
    std::copy(picture.begin(), picture.end(), image->pixels);
    Block straight(AllocBlock(kW, kH));
    ASSERT_TRUE(straight);
    AlphaChannelModeToFile(image->pixels, straight->pixels, kW * kH, NoPreMultiply);
    struct Case {
        char const* name;
        eAlphaMode mode; // the save mode, or how SaveTGA32's block stores alpha
        bool block32;    // SaveTGA32 rather than the front end's writer
    } const cases[] = {
        {"straight", NoPreMultiply, false}, {"premultiplied", PreMultiply, false}, {"guess", Guess, false},
        {"no alpha", NoAlpha, false},       {"alpha only", AlphaOnly, false},     {"binary", BinaryAlpha, false},
        {"32 bits, straight", NoPreMultiply, true}, {"32 bits, premultiplied", PreMultiply, true},
    };
    std::vector<std::string> files, bare;
    std::vector<bool> straightFiles;
    for (Case const& c : cases)
        for (int compress : {0, 1}) {
            std::string const name = std::string(c.name) + (compress ? ", runs" : "");
            SCOPED_TRACE(name);
            std::string const path = folder / ("f" + std::to_string(files.size()) + ".tga");
            if (c.block32) {
                ASSERT_EQ(SaveTGA32(path.c_str(), c.mode == NoPreMultiply ? straight.get() : image.get(), compress,
                                    c.mode),
                          1);
            } else {
                SetAlphaSaveMode(c.mode);
                SetTGACompression(compress);
                ASSERT_EQ(SaveBlockTGA(path.c_str(), image.get()), 1);
            }
            Block back(LoadOutsideBlock(path.c_str()));
            ASSERT_TRUE(back);
            ASSERT_EQ(back->width, kW);
            ASSERT_EQ(back->height, kH);
            // Straight storage keeps colours within a level; the others keep them exactly.
            int const tolerance = c.mode == NoPreMultiply ? 1 : 0;
            for (int i = 0; i < kW * kH; ++i) {
                Pixel const want = Saved(picture[std::size_t(i)], c.mode), got = back->pixels[i];
                EXPECT_EQ(nPixel::Alpha(got), nPixel::Alpha(want)) << "pixel " << i;
                for (unsigned (*channel)(Pixel) : {nPixel::Red, nPixel::Green, nPixel::Blue})
                    EXPECT_LE(std::abs(int(channel(got)) - int(channel(want))), tolerance) << "pixel " << i;
            }
            // The statement closes the file; the same file without it for the others.
            std::string const bytes = ReadAll(path);
            ASSERT_GT(bytes.size(), 18u + 495u + 26u);
            std::size_t const area = bytes.size() - 495 - 26;
            ASSERT_EQ(bytes.substr(bytes.size() - 18), std::string("TRUEVISION-XFILE.") + '\0');
            EXPECT_EQ(std::uint8_t(bytes[bytes.size() - 26]) | std::uint8_t(bytes[bytes.size() - 25]) << 8, area);
            folder.WriteFile("bare" + std::to_string(files.size()) + ".tga", bytes.substr(0, area));
            files.push_back(path);
            bare.push_back(folder / ("bare" + std::to_string(bare.size()) + ".tga"));
            straightFiles.push_back(c.mode == NoPreMultiply);
        }
    if (!HasConvert() || !HasPil())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) or PIL (python3-pil) is not installed";
    std::vector<cPicture> const pil = ByPil(files, folder.Path());
    std::vector<cPicture> const pilBare = ByPil(bare, folder.Path());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        ASSERT_TRUE(pil[i]);
        EXPECT_EQ(pil[i].rgba, pilBare[i].rgba);
        cPicture const im = ByConvert(files[i], folder / "ref.rgba");
        ASSERT_TRUE(im);
        EXPECT_EQ(im.rgba, ByConvert(bare[i], folder / "ref.rgba").rgba);
        // Straight alpha is what they read: they show the straight saves as the program does.
        if (straightFiles[i]) {
            Block back(LoadOutsideBlock(files[i].c_str()));
            ASSERT_TRUE(back);
            std::string first;
            EXPECT_EQ(Differing(back->pixels, kW, kH, pil[i], 2, &first), 0) << "Pillow: " << first;
            EXPECT_EQ(Differing(back->pixels, kW, kH, im, 2, &first), 0) << "ImageMagick: " << first;
        }
    }
}

} // namespace nTgaAlpha
