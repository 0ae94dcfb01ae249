// TIFF, JPEG and PNG files written by ImageMagick and PIL load to their pixels;
// PIL reads ours.
#include "formats/alphamode.h"
#include "formats/jpegfile.h"
#include "formats/pngfile.h"
#include "formats/tiffmodule.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Blocks come from AllocBlock and have to go back through rgbablock_free, not delete; as a
// unique_ptr deleter this also happens when an ASSERT leaves a function early.
struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

constexpr char kConvert[] = "/usr/bin/convert";
constexpr char kPython[] = "/usr/bin/python3";

bool HasConvert()
{
    return ::access(kConvert, X_OK) == 0;
}
// The interpreter may be there without the module, so a real import is tried; the && keeps the
// shell from being started when Python itself is absent.
bool HasPil()
{
    return ::access(kPython, X_OK) == 0 && std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
}

// Returns the status from std::system, where 0 means that the shell ran and the command succeeded.
// Commands are put together without quoting, so the paths in them must hold no spaces or shell
// characters.
int RunQuietly(std::string const& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// 3 x 2: red, green, blue / white, black, grey.
unsigned char const kRgb[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {0x88, 0x88, 0x88}};

// Writes a binary PPM: an 11-byte header, then 6 pixels of 3 bytes, 29 bytes in all. With a
// maximum of 255 each sample is one byte, so kRgb can be appended as it stands.
std::string Source(TempFolder const& folder)
{
    std::string ppm = "P6\n3 2\n255\n";
    for (auto const& p : kRgb)
        ppm.append(reinterpret_cast<char const*>(p), 3);
    folder.WriteFile("src.ppm", ppm);
    return folder / "src.ppm";
}

// The file read by its kind's reader into a 3 x 2 block; null when it is refused.
Block Read(std::string const& path)
{
    Block block(AllocBlock(3, 2));
    // The extension picks the reader. An unknown one leaves ok false and gives null, while a path
    // without a dot makes substr throw.
    std::string const ext = path.substr(path.rfind('.'));
    bool ok = false;
    if (ext == ".tif") {
        Tiff_Open(&PIFile_tiff);
        EMPIFile_Info_t info;
        EMPILayer layer;
        // The layer owns no pixels: it points into block, so Tiff_Load fills the very memory that
        // is returned.
        layer.width = 3;
        layer.height = 2;
        layer.pixels = block->pixels;
        // The size is tested before loading, and && stops at the first failure, because the layer
        // has room for 3 x 2 pixels and no more.
        ok = Tiff_Check(&PIFile_tiff, path.c_str(), &info) == 0 && info.width == 3 && info.height == 2
             && Tiff_Load(&PIFile_tiff, path.c_str(), &layer) == 0;
    } else if (ext == ".jpg") {
        int w = 0, h = 0;
        // Success is spelled differently from call to call: TestJPeg gives 0, check_png gives
        // true, and both ReadJpeg and ReadPng give a value that tests false.
        ok = TestJPeg(path.c_str(), &w, &h) == 0 && w == 3 && h == 2 && !ReadJpeg(path.c_str(), block.get());
    } else if (ext == ".png") {
        int w = 0, h = 0, d = 0;
        ok = check_png(path.c_str(), &w, &h, &d) && w == 3 && h == 2 && !ReadPng(path.c_str(), block.get(), Guess);
    }
    // The move must be written out, as a conditional expression would otherwise try to copy the
    // unique_ptr. On refusal block is freed here.
    return ok ? std::move(block) : nullptr;
}

// The file's pixels against the source, or (a lossy file) against the other
// program's own decoding of it, a 3 x 2 PPM.
void ExpectSource(std::string const& path, int tolerance, bool grey = false, std::string const& reference = "")
{
    Block block = Read(path);
    // ASSERT leaves just this helper; the calling test goes on with its next file.
    ASSERT_TRUE(block) << path;
    unsigned char want[6][3];
    // The source colours are the default expectation; a reference file, when given, overwrites
    // them.
    std::memcpy(want, kRgb, sizeof want);
    if (!reference.empty()) {
        std::FILE* f = std::fopen(reference.c_str(), "rb");
        ASSERT_NE(f, nullptr) << reference;
        char head[16] = {};
        // The header must match byte for byte, which fixes the size at 3 x 2 and the maximum at
        // 255. The 18 bytes after it then fit want exactly.
        bool const ok = std::fread(head, 1, 11, f) == 11 && std::memcmp(head, "P6\n3 2\n255\n", 11) == 0
                        && std::fread(want, 1, sizeof want, f) == sizeof want;
        // Closed before the assertion, which returns on failure and would leave the file open.
        std::fclose(f);
        ASSERT_TRUE(ok) << reference;
    }
    for (int i = 0; i < 6; ++i) {
        Pixel const p = block->pixels[i];
        EXPECT_EQ(nPixel::Alpha(p), 255u) << path << " pixel " << i;
        unsigned const got[3] = {nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p)};
        for (int c = 0; c < 3; ++c) {
            // Without a reference the exact grey level depends on the converter's weighting, so
            // the pixel's own red serves as the wanted value and the test is that all channels
            // agree: with tolerance 0, (76, 76, 76) passes and (76, 76, 80) fails. With a
            // reference, grey files are compared by value as well.
            int const w = grey && reference.empty() ? int(got[0]) : want[i][c];
            EXPECT_LE(std::abs(int(got[c]) - w), tolerance) << path << " pixel " << i << " channel " << c;
        }
    }
}

} // namespace

TEST(OtherCodecs, ImageMagickFilesLoadToTheirPixels)
{
    if (!HasConvert())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) is not installed";
    TempFolder folder;
    std::string const src = Source(folder);
    // The options go between the source and the output name, whose extension selects both the
    // format written and the reader used. The 16x16 tiles are larger than the 3 x 2 picture, so
    // the reader has to cut the padding off.
    struct Case {
        char const* options;
        char const* name;
        int tolerance;
        bool grey;
    } const cases[] = {
        {"-compress None", "strip.tif", 0, false},
        {"-compress LZW -define tiff:rows-per-strip=1", "lzw.tif", 0, false},
        {"-compress RLE", "packbits.tif", 0, false},
        {"-compress Zip", "deflate.tif", 0, false},
        {"-define tiff:tile-geometry=16x16", "tiles.tif", 0, false},
        {"-interlace Plane -compress LZW", "separate.tif", 0, false},
        {"-interlace Plane -define tiff:tile-geometry=16x16", "septiles.tif", 0, false},
        {"-colorspace Gray -depth 8", "grey.tif", 0, true},
        {"-alpha set -compress LZW", "alpha.tif", 0, false},
        {"-quality 95", "rgb.jpg", 3, false},
        {"-colorspace Gray", "grey.jpg", 3, true},
        {"-colorspace CMYK -quality 95", "cmyk.jpg", 3, false},
        {"-type Palette -depth 4", "p4.png", 0, false},
        {"-depth 16", "d16.png", 0, false},
        {"-interlace PNG", "interlaced.png", 0, false},
        {"-colorspace Gray -depth 8", "grey.png", 0, true},
    };
    for (Case const& c : cases) {
        ASSERT_EQ(RunQuietly(std::string(kConvert) + " " + src + " " + c.options + " " + (folder / c.name)), 0) << c.name;
        std::string reference;
        // JPEG loses detail, so the file is decoded a second time by convert and that result
        // becomes the reference. The tolerance of 3 thus covers the difference between two
        // decoders, not the loss from compression.
        if (std::strstr(c.name, ".jpg")) {
            reference = folder / (std::string(c.name) + ".ppm");
            ASSERT_EQ(RunQuietly(std::string(kConvert) + " " + (folder / c.name) + " -colorspace sRGB -depth 8 ppm:" + reference), 0);
        }
        ExpectSource(folder / c.name, c.tolerance, c.grey, reference);
    }
    // 16-bit samples are not taken; minimum-is-white is taken but not read.
    ASSERT_EQ(RunQuietly(std::string(kConvert) + " " + src + " -depth 16 " + (folder / "d16.tif")), 0);
    EMPIFile_Info_t info;
    // The refusal of 16-bit samples already comes from the check, before pixels are read.
    EXPECT_EQ(Tiff_Check(&PIFile_tiff, (folder / "d16.tif").c_str(), &info), -1);
    ASSERT_EQ(RunQuietly(std::string(kConvert) + " " + src + " -colorspace Gray -depth 8 -define quantum:polarity=min-is-white " +
                  (folder / "white.tif")),
              0);
    // The check passes, so when Read fails below it is the loading step that refuses the file.
    EXPECT_EQ(Tiff_Check(&PIFile_tiff, (folder / "white.tif").c_str(), &info), 0);
    // Capturing has to start before Read, because the message goes to stderr during the load;
    // GetCapturedStderr ends the capture and hands back the text.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Read(folder / "white.tif"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Tiff 6.0: "), std::string::npos);
}

TEST(OtherCodecs, PilFilesLoadAndPilReadsOurs)
{
    if (!HasPil())
        GTEST_SKIP() << "PIL (python3-pil) is not installed";
    TempFolder folder;
    std::string const src = Source(folder);
    std::string const dir = folder.Path();
    // Paths are pasted into single-quoted Python strings and so must not contain a quote. The
    // source has six colours, so quantize(8) has an entry for each and palette.tif can be compared
    // exactly. pil.ppm is PIL's own decoding of its JPEG and serves as the reference for it.
    folder.WriteFile("write.py",
                     "from PIL import Image\n"
                     "im = Image.open('" + src + "')\n"
                     "im.save('" + dir + "/pil.tif', compression='tiff_lzw')\n"
                     "im.save('" + dir + "/pil.jpg', quality=95)\n"
                     "im.save('" + dir + "/pil.png')\n"
                     "im.quantize(8).save('" + dir + "/palette.tif')\n"
                     "Image.open('" + dir + "/pil.jpg').save('" + dir + "/pil.ppm')\n"
                     "g = Image.new('L', (3, 2), 7)\n"
                     "g.putpixel((1, 0), 200)\n"
                     "g.save('" + dir + "/trns.png', transparency=7)\n"
                     "Image.new('CMYK', (3, 2), (200, 0, 0, 0)).save('" + dir + "/cmyk.jpg', quality=100)\n");
    ASSERT_EQ(RunQuietly(std::string(kPython) + " " + dir + "/write.py"), 0);
    ExpectSource(folder / "pil.tif", 0);
    ExpectSource(folder / "pil.jpg", 3, false, folder / "pil.ppm");
    ExpectSource(folder / "palette.tif", 0);
    ExpectSource(folder / "pil.png", 0);
    // Grey with a transparent value: alpha 0 there, grey elsewhere.
    Block trns = Read(folder / "trns.png");
    // The picture is filled with 7, the value declared transparent, except for the second pixel of
    // the top row. So pixels[0] must have alpha 0 and pixels[1] must be an opaque 200.
    ASSERT_TRUE(trns);
    EXPECT_EQ(nPixel::Alpha(trns->pixels[0]), 0u);
    EXPECT_EQ(trns->pixels[1], nPixel::Make(255, 200, 200, 200));
    // Inverted CMYK without black: red is the stored cyan sample.
    Block cmyk = Read(folder / "cmyk.jpg");
    ASSERT_TRUE(cmyk);
    EXPECT_LE(std::abs(int(nPixel::Red(cmyk->pixels[0])) - 55), 3); // PIL stores 255 - 200

    // Ours, read by PIL.
    Block image(AllocBlock(3, 2));
    for (int i = 0; i < 6; ++i)
        image->pixels[i] = nPixel::Make(255, kRgb[i][0], kRgb[i][1], kRgb[i][2]);
    // The save calls take no alpha mode, so it is set beforehand, and changed again between the
    // TIFF and the PNG files.
    SetAlphaSaveMode(NoAlpha);
    Tiff_Open(&PIFile_tiff);
    EMPILayer layer;
    layer.width = 3;
    layer.height = 2;
    // Borrowed from image, which has to live until Tiff_Save returns.
    layer.pixels = image->pixels;
    // Tiff_Save reports success as 0, the PNG and JPEG writers below as 1.
    ASSERT_EQ(Tiff_Save(&PIFile_tiff, (folder / "o.tif").c_str(), &layer, nullptr), 0);
    SetAlphaSaveMode(NoPreMultiply);
    ASSERT_EQ(SavePNG24((folder / "o.png").c_str(), image.get()), 1);
    ASSERT_EQ(JPegcMain(100, (folder / "o.jpg").c_str(), image.get()), 1);
    Block half(AllocBlock(1, 1));
    // Red 64 at alpha 128 is a premultiplied value. Written straight it becomes 64 * 255 / 128 =
    // 127.5, and the script expects it cut down to 127.
    half->pixels[0] = nPixel::Make(128, 64, 0, 0);
    ASSERT_EQ(SavePNG32((folder / "half.png").c_str(), half.get()), 1);
    // Each mismatch ends the script with its own nonzero code: 1 for the opaque pictures, 3 for
    // the half-transparent pixel. The JPEG is not compared here but decoded to o.ppm.
    folder.WriteFile("check.py",
                     "import sys\nfrom PIL import Image\n"
                     "want = list(Image.open('" + src + "').convert('RGB').getdata())\n"
                     "for name in ['o.tif', 'o.png']:\n"
                     "    got = list(Image.open('" + dir + "/' + name).convert('RGB').getdata())\n"
                     "    if got != want: sys.exit(1)\n"
                     "Image.open('" + dir + "/o.jpg').convert('RGB').save('" + dir + "/o.ppm')\n"
                     "if Image.open('" + dir + "/half.png').getpixel((0, 0)) != (127, 0, 0, 128): sys.exit(3)\n");
    // Has to run before the last check, which reads the o.ppm made by the script. Its output is
    // not silenced, so a Python error can be seen in the test log.
    EXPECT_EQ(std::system((std::string(kPython) + " " + dir + "/check.py").c_str()), 0);
    ExpectSource(folder / "o.jpg", 3, false, folder / "o.ppm");
}
