// Images written as source tables.
#include "app/formatdata.h"
#include "formats/bytepack.h"
#include "formats/deeppack.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include "tests/support/savebreakpoll.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace nFormatDataTest {

// Hands a block from AllocBlock back to rgbablock_free, since a plain delete is not its
// counterpart.
struct Free {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using DataBlock = std::unique_ptr<RGBABlock, Free>;

// Binary mode keeps line ends as written, so texts compare byte for byte. A file that cannot be
// opened gives an empty string.
std::string Slurp(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The numbers between the braces that follow name.
std::vector<int> Values(std::string const& text, std::string const& name)
{
    // Stays empty when the name or its brace is not found, so callers check the size before they
    // index.
    std::vector<int> v;
    std::size_t at = text.find(name);
    if (at == std::string::npos || (at = text.find('{', at)) == std::string::npos)
        return v;
    // Splits the text up to the closing brace at commas. An item without a digit, such as the
    // blank after a trailing comma, is skipped, and stoi passes over leading white space: "{\n\t0,
    // \n\t1}" gives 0 and 1.
    std::istringstream in(text.substr(at + 1, text.find('}', at) - at - 1));
    std::string item;
    while (std::getline(in, item, ','))
        if (item.find_first_of("-0123456789") != std::string::npos)
            v.push_back(std::stoi(item));
    return v;
}

class FormatData : public ::testing::Test {
protected:
    // Each call writes the same out.h and returns its text, so a test keeps the string, not the
    // file, when it writes a second form.
    std::string Write(RGBABlock const* b, int kind, int rle)
    {
        EXPECT_TRUE(WriteFormatData(b, kind, rle, (mFolder / "out.h").c_str()));
        return Slurp(mFolder / "out.h");
    }
    TempFolder mFolder;
};

TEST_F(FormatData, AlphaTablesMatchTheGoldenFiles)
{
    for (int w : {1, 10, 11, 12}) {
        DataBlock b(AllocBlock(w, 1));
        // Alpha runs 0, 10, 20 and so on up to 110 at width 12, while the colour stays the same;
        // the single pixel of width 1 has alpha 200.
        for (int x = 0; x < w; ++x)
            b->pixels[x] = nPixel::Make(w == 1 ? 200 : 10 * x, 1, 2, 3);
        const std::string golden =
            Slurp(std::string(VELMORA_TEST_DATA) + "/formatdata/alpha_" + std::to_string(w) + "x1.txt");
        // A golden file that was not found reads as empty; stopping here tells that apart from a
        // wrong table.
        ASSERT_FALSE(golden.empty());
        EXPECT_EQ(Write(b.get(), 512, 0), golden) << w;
    }
}

TEST_F(FormatData, PackedFormsUnpackToTheImage)
{
    DataBlock b(AllocBlock(40, 3));
    // The first 50 pixels are equal and run past the end of the 40-pixel row; the other 70 each
    // differ from their neighbour. The packer so meets both a long run and data without runs.
    for (int i = 0; i < 120; ++i)
        b->pixels[i] = i < 50 ? nPixel::Make(255, 9, 8, 7) : nPixel::Make(200, i, 3 * i % 200, 100);
    const std::string text = Write(b.get(), 32, 1);
    std::vector<int> v = Values(text, "RLEBlock32");
    ASSERT_FALSE(v.empty());
    EXPECT_NE(text.find("#define  RLESIZE " + std::to_string(v.size()) + "\n"), std::string::npos);
    std::vector<unsigned char> bytes(v.begin(), v.end());
    std::vector<Pixel> back(120);
    // The unpacker is given the exact pixel count, 120, and returns null when it fails.
    ASSERT_NE(DeepUnpack(back.data(), bytes.data(), bytes.size(), 120), nullptr);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(back[std::size_t(i)], b->pixels[i]) << i;

    // Palette and packed indices: every pixel comes back in its colour, within
    // the quantiser's histogram cell (4 levels) scaled by the alpha.
    const std::string pal = Write(b.get(), 256, 1);
    std::vector<int> palette = Values(pal, "palette[256*3]");
    std::vector<int> table = Values(pal, "table[");
    ASSERT_EQ(palette.size(), 768u);
    std::vector<signed char> packed(table.begin(), table.end());
    std::vector<unsigned char> idx(120);
    ASSERT_NE(zdecrunch(packed.data(), packed.data() + packed.size(), idx.data(), 120), nullptr);
    // Both ends of the equal run, then the first and last of the varied pixels.
    for (int i : {0, 49, 50, 119}) {
        const Pixel p = b->pixels[i];
        const unsigned a = nPixel::Alpha(p);
        const int k = 3 * idx[std::size_t(i)];
        // The palette holds colour with the alpha divided out: pixel 50 has red 50 at alpha 200,
        // so 50 * 255 / 200 = 63 is expected. The same division stretches a cell of 4 levels to
        // about 5, the tolerance.
        EXPECT_NEAR(palette[std::size_t(k)], int(nPixel::Red(p) * 255 / a), 5) << i;
        EXPECT_NEAR(palette[std::size_t(k) + 1], int(nPixel::Green(p) * 255 / a), 5) << i;
    }
}

TEST_F(FormatData, PaletteFormMakesPixelsOpaque)
{
    DataBlock b(AllocBlock(2, 1));
    b->pixels[0] = nPixel::Make(128, 64, 0, 0);
    b->pixels[1] = nPixel::Make(100, 255, 0, 0); // colour above its alpha: held at 255
    const std::string text = Write(b.get(), 256, 0);
    std::vector<int> palette = Values(text, "palette[256*3]");
    // The palette is written at its full 256 entries of three values, even for two colours.
    ASSERT_EQ(palette.size(), 768u) << text;
    // 64 over 128 is 127 straight, within the quantiser's cell; the second is held at 255.
    EXPECT_NEAR(palette[0], 127, 3);
    EXPECT_EQ(std::vector<int>(palette.begin() + 1, palette.begin() + 3), (std::vector<int>{0, 0}));
    EXPECT_EQ(std::vector<int>(palette.begin() + 3, palette.begin() + 6), (std::vector<int>{255, 0, 0}));
    // Each pixel has its own entry, numbered in the order the palette lists them.
    EXPECT_NE(text.find("static unsigned char table[2 * 1]={\n\t0, \n\t1};\n"), std::string::npos) << text;
}

TEST_F(FormatData, OtherFormsAndFailures)
{
    DataBlock b(AllocBlock(2, 1));
    b->pixels[0] = nPixel::Make(255, 1, 2, 0x33);
    b->pixels[1] = nPixel::Make(0x40, 0x10, 0x20, 0x30);
    // Kind 8 writes the blue channel alone, here 0x33 and 0x30. Kind 32 below writes red, green,
    // blue, alpha, whereas Make takes alpha first.
    EXPECT_EQ(Write(b.get(), 8, 0), "#define IMAGEDATAWIDTH  2\n#define IMAGEDATAHEIGHT 1\n/* 2,1\n */\n\n      0x33,0x30");
    EXPECT_EQ(Write(b.get(), 32, 0), "#define IMAGEDATAWIDTH  2\n#define IMAGEDATAHEIGHT 1\n/* 2,1\n */\n\n      "
                                     "Pixel(0x01,0x02,0x33,0xff),Pixel(0x10,0x20,0x30,0x40)");
    // A file that cannot be written: false, and the file that was there stays.
    mFolder.WriteFile("keep.h", "old");
    // The folder "missing" is never created, so the file cannot be opened. The null image after it
    // must be refused before keep.h is touched.
    EXPECT_FALSE(WriteFormatData(b.get(), 512, 0, (mFolder / "missing/out.h").c_str()));
    EXPECT_FALSE(WriteFormatData(nullptr, 512, 0, (mFolder / "keep.h").c_str()));
    EXPECT_EQ(Slurp(mFolder / "keep.h"), "old");
    // The palette form stopped by the break writes no file of a palette alone.
    {
        cScopedSaveBreak stop(1);
        EXPECT_FALSE(WriteFormatData(b.get(), 256, 0, (mFolder / "keep.h").c_str()));
        // At least one poll shows that the writer did ask for the break while it worked.
        EXPECT_GE(stop.Polls(), 1);
    }
    EXPECT_EQ(Slurp(mFolder / "keep.h"), "old");
}

} // namespace nFormatDataTest
