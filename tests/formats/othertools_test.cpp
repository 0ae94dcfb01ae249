// Files written by ImageMagick and PIL load to their pixels, and PIL reads ours.
#include "formats/bmp.h"
#include "formats/loadimage.h"
#include "formats/pcx.h"
#include "formats/sun.h"
#include "formats/tga.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Lets unique_ptr release a block through rgbablock_free, for loaded blocks as well as those from
// AllocBlock.
struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

constexpr char kConvert[] = "/usr/bin/convert";
constexpr char kPython[] = "/usr/bin/python3";

// Python alone is not enough, so the import is tried too, and its exit status decides.
bool HasPil()
{
    return ::access(kPython, X_OK) == 0 && std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
}

// 3 x 2: red, green, blue / white, black, grey.
unsigned char const kRgb[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {0x88, 0x88, 0x88}};

// The PPM needs no library to write: a text header, then the 18 bytes of kRgb in row order. Its
// path is what the outside programs are given as input.
std::string Source(TempFolder const& folder)
{
    std::string ppm = "P6\n3 2\n255\n";
    for (auto const& p : kRgb)
        ppm.append(reinterpret_cast<char const*>(p), 3);
    folder.WriteFile("src.ppm", ppm);
    return folder / "src.ppm";
}

// 0 means success. Nothing is quoted, so the paths used must not contain spaces.
int RunQuietly(std::string const& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// The file's pixels against the source, each channel within tolerance.
void ExpectSource(std::string const& path, int tolerance)
{
    Block block(LoadRGBABlock(path.c_str()));
    ASSERT_TRUE(block) << path;
    // Both sizes are asserted before the loop, which reads six pixels whatever the block's real
    // size.
    ASSERT_EQ(block->width, 3) << path;
    ASSERT_EQ(block->height, 2) << path;
    for (int i = 0; i < 6; ++i) {
        Pixel const p = block->pixels[i];
        EXPECT_EQ(nPixel::Alpha(p), 255u) << path << " pixel " << i;
        unsigned const got[3] = {nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p)};
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(int(got[c]) - int(kRgb[i][c])), tolerance) << path << " pixel " << i << " channel " << c;
    }
}

} // namespace

TEST(OtherTools, ImageMagickFilesLoadToTheirPixels)
{
    if (::access(kConvert, X_OK) != 0)
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) is not installed";
    TempFolder folder;
    std::string const src = Source(folder);
    // The options may end in a coder prefix such as BMP3:, which overrides the format implied by
    // the extension. Those without one end in a space, or the file name would stick to the last
    // word. p15.ppm has 4 bits a sample, levels 255 / 15 = 17 apart, so its tolerance of 8 is just
    // under half a step.
    struct Case {
        char const* options;
        char const* name;
        int tolerance;
    } const cases[] = {
        {"-type Palette BMP3:", "p8.bmp", 0},
        {"-type Palette -compress RLE BMP3:", "rle8.bmp", 0},
        {"-type TrueColor BMP3:", "t24.bmp", 0},
        {"-alpha set -define bmp:format=bmp4 ", "t32.bmp", 0},
        {"", "t.pcx", 0},
        {"-type Palette ", "p8.pcx", 0},
        {"SUN:", "s.ras", 0},
        {"", "p255.ppm", 0},
        {"-depth 4 ", "p15.ppm", 8},
        {"-depth 16 ", "p16.ppm", 0},
    };
    // (TGA files come from PIL: this ImageMagick stores their rows top first
    // under a descriptor that says bottom first.)
    for (Case const& c : cases) {
        std::string const out = folder / c.name;
        std::string const options = c.options;
        std::string target = out;
        // A coder prefix goes before the file name.
        std::size_t const colon = options.rfind(':');
        // "-type Palette BMP3:" splits into the flags "-type Palette " and the prefix "BMP3:",
        // while "SUN:" has no space and is all prefix. The colon in "bmp:format=bmp4 " is caught
        // as well, which does no harm: the two pieces are joined again in their old order.
        std::string flags = options, prefix;
        if (colon != std::string::npos) {
            std::size_t const space = options.rfind(' ', colon);
            prefix = options.substr(space == std::string::npos ? 0 : space + 1);
            flags = options.substr(0, space == std::string::npos ? 0 : space + 1);
        }
        ASSERT_EQ(RunQuietly(std::string(kConvert) + " " + src + " " + flags + prefix + out), 0) << c.name;
        ExpectSource(out, c.tolerance);
    }
}

TEST(OtherTools, PilFilesLoadAndPilReadsOurs)
{
    if (!HasPil())
        GTEST_SKIP() << "PIL (python3-pil) is not installed";
    TempFolder folder;
    std::string const src = Source(folder);
    std::string const dir = folder.Path();
    // orientation=1 stores the top row first and PIL's default the bottom row first, so the TGA
    // reader is tried with both row orders and with run-length packing.
    std::string const script =
        "from PIL import Image\n"
        "im = Image.open('" + src + "')\n"
        "im.save('" + dir + "/top.tga', orientation=1)\n"
        "im.save('" + dir + "/raw.tga')\n"
        "im.save('" + dir + "/rle.tga', compression='tga_rle')\n"
        "im.save('" + dir + "/p.bmp')\n"
        "im.save('" + dir + "/p.pcx')\n";
    folder.WriteFile("write.py", script);
    ASSERT_EQ(RunQuietly(std::string(kPython) + " " + dir + "/write.py"), 0);
    for (char const* name : {"top.tga", "raw.tga", "rle.tga", "p.bmp", "p.pcx"})
        ExpectSource(folder / name, 0);

    // Ours, read by PIL: every pixel as the source has it.
    Block image(AllocBlock(3, 2));
    // Opaque pixels, so the conversion to RGB in the script drops no information from the 32-bit
    // files.
    for (int i = 0; i < 6; ++i)
        image->pixels[i] = nPixel::Make(255, kRgb[i][0], kRgb[i][1], kRgb[i][2]);
    // These five writers return 1 on success. Their formats keep every 8-bit sample, so the script
    // can ask for equality without a tolerance.
    ASSERT_EQ(SaveBMP24((folder / "o24.bmp").c_str(), image.get()), 1);
    ASSERT_EQ(SaveBMP32((folder / "o32.bmp").c_str(), image.get()), 1);
    ASSERT_EQ(SavePCX24((folder / "o.pcx").c_str(), image.get()), 1);
    ASSERT_EQ(SaveTGA32((folder / "o.tga").c_str(), image.get(), 1), 1);
    ASSERT_EQ(SaveSun24((folder / "o.ras").c_str(), image.get()), 1);
    // Stops at the first file that differs and prints its name and pixels.
    std::string const check =
        "import sys\nfrom PIL import Image\n"
        "want = list(Image.open('" + src + "').convert('RGB').getdata())\n"
        "for name in ['o24.bmp', 'o32.bmp', 'o.pcx', 'o.tga', 'o.ras']:\n"
        "    got = list(Image.open('" + dir + "/' + name).convert('RGB').getdata())\n"
        "    if got != want:\n"
        "        print(name, got)\n"
        "        sys.exit(1)\n";
    folder.WriteFile("check.py", check);
    // Run without RunQuietly, so that the printed name reaches the test log.
    EXPECT_EQ(std::system((std::string(kPython) + " " + dir + "/check.py").c_str()), 0);
}
