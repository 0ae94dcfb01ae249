// GIF and Photoshop files of ImageMagick and PIL load as those programs show
// them, and PIL reads ours.
#include "formats/formatshooks.h"
#include "formats/gif.h"
#include "formats/psd.h"
#include "formats/savesettings.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Hands the block back to rgbablock_free, the counterpart of AllocBlock, on every way out of a
// test.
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
// Checks for the interpreter first and then tries the import, since Python can be installed
// without PIL.
bool HasPil()
{
    return ::access(kPython, X_OK) == 0 && std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
}
// Gives the shell's status, 0 for success. The command text is not quoted, so file paths in it
// must be free of spaces.
int RunQuiet(std::string const& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// Every frame of the GIF, read in turn into one block, against ImageMagick's
// coalesced frames (RGBA, straight): transparent where they are, else equal.
void ExpectCoalesced(TempFolder const& folder, std::string const& name)
{
    std::string const gif = folder / name;
    // -coalesce draws each frame out to the full canvas, and +adjoin writes one raw file per
    // frame: c_0.rgba, c_1.rgba and so on. A later call in the same folder reuses these names, so
    // the command must succeed before they are read.
    ASSERT_EQ(RunQuiet(std::string(kConvert) + " " + gif + " -coalesce +adjoin -depth 8 RGBA:" + folder.Path() + "/c_%d.rgba"), 0);
    int w = 0, h = 0, frames = 0;
    ASSERT_EQ(TestGIFEx(gif.c_str(), &w, &h, nullptr, nullptr, &frames, 0), 0);
    cLoadRefusal opened;
    void* movie = GifOpenMovie(gif.c_str(), &opened);
    ASSERT_NE(movie, nullptr);
    // One block serves all frames, so pixels wrongly kept or lost between two frames show up as
    // mismatches.
    Block block(AllocBlock(w, h));
    for (int n = 0; n < frames; ++n) {
        std::string const want = folder.ReadFile("c_" + std::to_string(n) + ".rgba");
        // Raw RGBA has no header: a 24 x 20 frame is exactly 4 * 24 * 20 = 1920 bytes. The test
        // also guards the indexing below.
        ASSERT_EQ(want.size(), std::size_t(4 * w * h)) << name << " frame " << n;
        // A default cLoadRefusal stands for no refusal, so equality with it means success.
        ASSERT_EQ(GifReadFrame(movie, n, block.get()), cLoadRefusal());
        // Mismatches are counted, so a bad frame gives one failure with a number instead of one
        // per pixel.
        int wrong = 0;
        for (int i = 0; i < w * h; ++i) {
            auto const* p = reinterpret_cast<std::uint8_t const*>(want.data() + 4 * i);
            // A transparent pixel must be 0 in all its parts, whatever colour the raw file holds
            // beneath it. GIF pixels are either opaque or transparent, so other alpha values are
            // taken as 255.
            Pixel const expected = p[3] == 0 ? 0 : nPixel::Make(255, p[0], p[1], p[2]);
            wrong += block->pixels[i] != expected;
        }
        EXPECT_EQ(wrong, 0) << name << " frame " << n;
    }
    // Frames count from 0, so the index frames is one past the last and has to be refused.
    EXPECT_NE(GifReadFrame(movie, frames, block.get()), cLoadRefusal());
    GifCloseMovie(movie);
}

} // namespace

TEST(OtherToolsGif, FramesOfImageMagickAndPilMatchTheCoalescedFrames)
{
    if (!HasConvert())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) is not installed";
    TempFolder folder;
    std::string const dir = folder.Path();
    // Offsets, local tables, transparency, interlacing, disposal none and background.
    ASSERT_EQ(RunQuiet(std::string(kConvert)
                  + " -delay 4 -dispose None -size 24x20 gradient:red-yellow"
                    " \\( -size 8x6 xc:blue -repage +4+3 \\) -dispose Background \\( -size 6x5 xc:green -repage +12+10 \\)"
                    " -dispose None \\( -size 8x8 xc:none -fill white -draw 'rectangle 2,2 5,5' -repage +1+1 \\)"
                    " \\( -size 10x4 plasma:fractal -repage +2+14 \\) -interlace GIF -loop 0 "
                  + dir + "/im.gif"),
              0);
    // The plasma frame is random, so no fixed pixels could be expected; ExpectCoalesced has
    // convert decode this very file instead.
    ExpectCoalesced(folder, "im.gif");
    // The part for ImageMagick has already run by now, so a skip here leaves out just the PIL
    // files.
    if (!HasPil())
        GTEST_SKIP() << "PIL (python3-pil) is not installed";
    // Four 30 x 20 frames on a transparent ground: a rectangle moves 3 pixels to the right each
    // time and slides under a fixed ellipse. The first file mixes the disposal methods; the second
    // uses method 2 throughout and asks for interlacing, so what a frame uncovers must be cleared
    // correctly.
    std::string const script =
        "from PIL import Image, ImageDraw\n"
        "frames = []\n"
        "for i in range(4):\n"
        "    im = Image.new('RGBA', (30, 20), (0, 0, 0, 0))\n"
        "    d = ImageDraw.Draw(im)\n"
        "    d.rectangle([i * 3, 2, i * 3 + 12, 15], fill=(255, 40 * i, 0, 255))\n"
        "    d.ellipse([14, 4, 26, 16], fill=(0, 0, 200 + i * 10, 255))\n"
        "    frames.append(im)\n"
        "frames[0].save('" + dir + "/pil.gif', save_all=True, append_images=frames[1:], duration=40, loop=0,"
        " disposal=[1, 2, 2, 1])\n"
        "frames[0].save('" + dir + "/pili.gif', save_all=True, append_images=frames[1:], duration=40, loop=0,"
        " disposal=2, interlace=True, optimize=False)\n";
    folder.WriteFile("w.py", script);
    ASSERT_EQ(RunQuiet(std::string(kPython) + " " + dir + "/w.py"), 0);
    ExpectCoalesced(folder, "pil.gif");
    ExpectCoalesced(folder, "pili.gif");
}

namespace {

// A quantiser without loss as long as the picture has at most n colours: each new colour gets the
// next palette entry. Both buffers come from calloc and pass to the caller, the palette through
// the pointer and the indices as the result.
unsigned char* ExactQuantize(RGBABlock const* image, int n, Pixel** palette, int)
{
    std::size_t const total = std::size_t(image->width) * std::size_t(image->height);
    // Zero-filled, and one row longer than the picture.
    auto* index = static_cast<unsigned char*>(std::calloc(total + image->width, 1));
    auto* pal = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
    std::map<Pixel, int> seen;
    for (std::size_t i = 0; i < total; ++i) {
        // Setting the low eight bits makes pixels that differ only there share an entry. emplace
        // leaves a known colour's number alone; a new one gets the map's size before the
        // insertion, so the first colour is 0 and the second 1.
        auto it = seen.emplace(image->pixels[i] | 255u, int(seen.size())).first;
        // Colours numbered n or above get no palette entry, which would write past the requested
        // count, and their pixels fall back to index 0.
        if (it->second < n)
            pal[it->second] = it->first;
        index[i] = (unsigned char)(it->second < n ? it->second : 0);
    }
    *palette = pal;
    return index;
}

} // namespace

TEST(OtherToolsGif, PilReadsOurAnimationsAndPhotoshopDocuments)
{
    if (!HasPil())
        GTEST_SKIP() << "PIL (python3-pil) is not installed";
    TempFolder folder;
    std::string const dir = folder.Path();
    cFormatsHooks hooks;
    // With an exact quantiser the GIF can be compared byte for byte; an approximate palette would
    // shift the colours.
    hooks.getQuantize = ExactQuantize;
    SetFormatsHooks(hooks);
    // These settings are globals shared with the other tests, so the old values are kept and put
    // back once the movie is closed.
    int const oldColours = GifNumColor, oldMode = GifPalMode, oldDither = GifDitherMode;
    // Each frame has 30 colours, so 64 entries leave ExactQuantize room for all of them.
    GifNumColor = 64;
    GifPalMode = 3;
    GifDitherMode = 0;
    int const w = 30, h = 20;
    // 25 frames a second is 1000 / 25 = 40 ms per frame, the duration that the script looks for.
    void* movie = GifCreateMovie((folder / "ours.gif").c_str(), w, h, 25.0);
    std::string raw;
    for (int n = 0; n < 3; ++n) {
        Block frame(AllocBlock(w, h));
        for (int i = 0; i < w * h; ++i) {
            // A ramp in steps of 8 that moves 5 columns per frame and wraps at 30: column 0 has v
            // = 0 in frame 0 and 40 in frame 1. The largest value is 29 * 8 = 232, so v and 255 -
            // v both fit in a byte.
            unsigned const v = unsigned((i % w + n * 5) % 30 * 8);
            frame->pixels[i] = nPixel::Make(255, v, 255 - v, n * 60);
            // The same colours as plain RGB, 30 * 20 * 3 = 1800 bytes a frame; the script cuts
            // want.rgb at multiples of 1800.
            raw += std::string{char(v), char(255 - v), char(n * 60)};
        }
        ASSERT_EQ(GifMoviePutFrame(movie, frame.get()), 1);
        if (n == 0) {
            // Returns 0 on success, unlike the GIF calls around it, which return 1.
            ASSERT_EQ(SauveBlockPhotoshop((folder / "ours.psd").c_str(), frame.get()), 0);
        }
    }
    ASSERT_EQ(GifCloseWriteMovie(movie), 1);
    GifNumColor = oldColours;
    GifPalMode = oldMode;
    GifDitherMode = oldDither;
    // A default set of hooks takes ExactQuantize out again, after the movie that used it is
    // closed.
    SetFormatsHooks(cFormatsHooks());
    folder.WriteFile("want.rgb", raw);
    // The exit code tells what failed: 1 frame count, 2 duration, 3 GIF pixels, 4 Photoshop
    // pixels. The document holds the first frame, hence the first 1800 bytes.
    std::string const check =
        "import sys\nfrom PIL import Image\n"
        "want = open('" + dir + "/want.rgb', 'rb').read()\n"
        "im = Image.open('" + dir + "/ours.gif')\n"
        "if im.n_frames != 3: sys.exit(1)\n"
        "for n in range(3):\n"
        "    im.seek(n)\n"
        "    if im.info.get('duration') != 40: sys.exit(2)\n"
        "    if im.convert('RGB').tobytes() != want[n * 1800:(n + 1) * 1800]: sys.exit(3)\n"
        "psd = Image.open('" + dir + "/ours.psd')\n"
        "if psd.convert('RGB').tobytes() != want[:1800]: sys.exit(4)\n";
    folder.WriteFile("check.py", check);
    EXPECT_EQ(std::system((std::string(kPython) + " " + dir + "/check.py").c_str()), 0);
}

TEST(OtherToolsPsd, ImageMagickDocumentsLoad)
{
    if (!HasConvert())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) is not installed";
    TempFolder folder;
    std::string const dir = folder.Path();
    ASSERT_EQ(RunQuiet(std::string(kConvert) + " -size 12x9 gradient:red-blue " + dir + "/flat.psd"), 0);
    ASSERT_EQ(RunQuiet(std::string(kConvert) + " -size 12x9 gradient:red-blue -depth 16 " + dir + "/flat16.psd"), 0);
    // The same gradient as raw 8-bit RGBA, the common yardstick for the 8-bit and the 16-bit
    // document.
    ASSERT_EQ(RunQuiet(std::string(kConvert) + " -size 12x9 gradient:red-blue -depth 8 RGBA:" + dir + "/flat.rgba"), 0);
    std::string const want = folder.ReadFile("flat.rgba");
    for (char const* name : {"flat.psd", "flat16.psd"}) {
        Block b(AllocBlock(12, 9));
        ASSERT_EQ(ReadPhotoshop((folder / name).c_str(), b.get()), cLoadRefusal()) << name;
        for (int i = 0; i < 12 * 9; ++i) {
            auto const* p = reinterpret_cast<std::uint8_t const*>(want.data() + 4 * i);
            Pixel const q = b->pixels[i];
            EXPECT_EQ(nPixel::Alpha(q), 255u);
            // The limit applies to the sum over the three channels: differences of 1, 1 and 1
            // pass, 2, 1 and 1 do not. This leaves room for rounding when 16-bit samples are
            // reduced to 8.
            EXPECT_LE(std::abs(int(nPixel::Red(q)) - p[0]) + std::abs(int(nPixel::Green(q)) - p[1])
                          + std::abs(int(nPixel::Blue(q)) - p[2]),
                      3)
                << name << " " << i;
        }
    }
    // Layered: a blue layer over a red one.
    ASSERT_EQ(RunQuiet(std::string(kConvert) + " \\( -size 16x10 xc:red \\) \\( -size 16x10 xc:red \\)"
                  " \\( -size 5x3 xc:blue -repage +4+2 \\) " + dir + "/layers.psd"),
              0);
    // ImageMagick stores the first image of the list as the merged picture and the others as
    // layers, which is why the red canvas is given twice. The merged picture is therefore plain
    // red.
    Block merged(AllocBlock(16, 10));
    ASSERT_EQ(ReadPhotoshop((folder / "layers.psd").c_str(), merged.get()), cLoadRefusal());
    EXPECT_EQ(merged->pixels[0], nPixel::Make(255, 255, 0, 0));
    std::vector<std::string> names;
    bool found = false;
    ASSERT_EQ(ReadPhotoshopLayers((folder / "layers.psd").c_str(), nullptr,
                                  [&](cPsdLayer& l) {
                                      // The blue layer is known by its place and size. Pixel 7 of
                                      // a block 5 wide is row 1, column 2, the middle of the 5 x 3
                                      // layer; a layer without a block counts as not found.
                                      if (l.left == 4 && l.top == 2 && l.width == 5 && l.height == 3)
                                          found = l.block && l.block->pixels[7] == nPixel::Make(255, 0, 0, 255);
                                      return true;
                                  }), cLoadRefusal());
    EXPECT_TRUE(found);
}
