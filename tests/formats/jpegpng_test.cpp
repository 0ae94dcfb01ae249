// JPEG and PNG files through libjpeg and libpng.
#include "formats/alphamode.h"
#include "formats/jpegfile.h"
#include "formats/loadimage.h"
#include "formats/pngfile.h"
#include "formats/savesettings.h"
#include "raster/rgbablock.h"

#include "../core/scopedtable.h"
#include "../core/tempfolder.h"

#include "tests/support/cpuclock.h"
#include "tests/support/heard.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

Block Gradient(int w, int h)
{
    Block b(AllocBlock(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->pixels[std::size_t(y) * w + x] = nPixel::Make(255, x * 255 / w, y * 255 / h, 128);
    return b;
}

int Diff(Pixel a, Pixel b)
{
    int d = 0;
    for (int s = 0; s < 32; s += 8)
        d = std::max(d, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
    return d;
}

// A progressive JPEG of the block, written with libjpeg itself; with full, colour is
// not subsampled.
bool WriteProgressive(char const* path, RGBABlock const* block, bool full = false)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(block->width);
    c.image_height = JDIMENSION(block->height);
    c.input_components = 4;
    c.in_color_space = JCS_EXT_ARGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    if (full)
        for (int k = 0; k < c.num_components; ++k)
            c.comp_info[k].h_samp_factor = c.comp_info[k].v_samp_factor = 1;
    jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(block->pixels + std::size_t(c.next_scanline) * block->width);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

std::string Stderr(std::function<void()> const& run)
{
    testing::internal::CaptureStderr();
    run();
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(Jpeg, WritesColourAsStoredAndReadsItBack)
{
    TempFolder folder;
    std::string const path = folder / "g.jpg";
    // Half-transparent red as stored (alpha 128, red 128): red 128 is written.
    Block red(AllocBlock(16, 16));
    red->Fill(nPixel::Make(128, 128, 0, 0));
    ASSERT_EQ(JPegcMain(95, path.c_str(), red.get()), 1);
    ASSERT_EQ(ReadJpeg(path.c_str(), red.get()), cLoadRefusal());
    EXPECT_LE(Diff(red->pixels[17], nPixel::Make(255, 128, 0, 0)), 2);

    Block image = Gradient(64, 48);
    ASSERT_EQ(JPegcMain(95, path.c_str(), image.get()), 1);
    int w = 0, h = 0;
    ASSERT_EQ(TestJPeg(path.c_str(), &w, &h), 0);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    Block back(AllocBlock(64, 48));
    ASSERT_EQ(ReadJpeg(path.c_str(), back.get()), cLoadRefusal());
    for (int i = 0; i < 64 * 48; i += 97)
        EXPECT_LE(Diff(back->pixels[i], image->pixels[i]), 8) << i;

    // Inside a 128-byte "FSPA" header: the same image; any other start is read from byte 0.
    std::string wrapped = "FSPA" + std::string(124, '\0') + folder.ReadFile("g.jpg");
    folder.WriteFile("w.jpg", wrapped);
    Block inner(AllocBlock(64, 48));
    ASSERT_EQ(TestJPeg((folder / "w.jpg").c_str(), &w, &h), 0);
    ASSERT_EQ(ReadJpeg((folder / "w.jpg").c_str(), inner.get()), cLoadRefusal());
    EXPECT_EQ(std::memcmp(inner->pixels, back->pixels, 64 * 48 * 4), 0);
    folder.WriteFile("x.jpg", "FSPX" + std::string(124, '\0') + folder.ReadFile("g.jpg"));
    EXPECT_EQ(TestJPeg((folder / "x.jpg").c_str(), &w, &h), -1);

    // A larger block keeps its other pixels; a smaller one takes the top left.
    Block large(AllocBlock(70, 50));
    large->Fill(0x77);
    ASSERT_EQ(ReadJpeg(path.c_str(), large.get()), cLoadRefusal());
    EXPECT_EQ(large->pixels[69], 0x77u);
    EXPECT_EQ(large->pixels[49 * 70], 0x77u);
    EXPECT_EQ(large->pixels[70 + 5], back->pixels[64 + 5]);
    Block small(AllocBlock(8, 4));
    ASSERT_EQ(ReadJpeg(path.c_str(), small.get()), cLoadRefusal());
    EXPECT_EQ(small->pixels[3 * 8 + 7], back->pixels[3 * 64 + 7]);

    // A header declaring far more rows than the data could hold at the densest coding
    // (two bits a block) is refused, and the block keeps what it held.
    std::string tall = folder.ReadFile("g.jpg");
    std::size_t const sof = tall.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    tall[sof + 5] = char(0xea);
    tall[sof + 6] = char(0x60);
    folder.WriteFile("tall.jpg", tall);
    ASSERT_EQ(TestJPeg((folder / "tall.jpg").c_str(), &w, &h), 0);
    EXPECT_EQ(h, 60000);
    Block top(AllocBlock(64, 48));
    top->Fill(0x12345678);
    EXPECT_NE(ReadJpeg((folder / "tall.jpg").c_str(), top.get()), cLoadRefusal());
    EXPECT_EQ(top->pixels[0], 0x12345678u);
}

TEST(Jpeg, ProgressiveFilesReadAndHugeDeclaredOnesAreRefusedAtOnce)
{
    TempFolder folder;
    std::string const path = folder / "p.jpg";
    Block image = Gradient(96, 64);
    ASSERT_TRUE(WriteProgressive(path.c_str(), image.get()));
    Block back(AllocBlock(96, 64));
    ASSERT_EQ(ReadJpeg(path.c_str(), back.get()), cLoadRefusal());
    for (int i = 0; i < 96 * 64; i += 61)
        EXPECT_LE(Diff(back->pixels[i], image->pixels[i]), 8) << i;

    // The same file declaring 60,000 x 60,000 pixels: libjpeg would hold some 20 GB of
    // coefficients before the first row; read into a small block it is refused quickly.
    std::string huge = folder.ReadFile("p.jpg");
    std::size_t const sof = huge.find("\xff\xc2");
    ASSERT_NE(sof, std::string::npos);
    for (std::size_t k : {sof + 5, sof + 7}) {
        huge[k] = char(0xea);
        huge[k + 1] = char(0x60);
    }
    folder.WriteFile("huge.jpg", huge);
    int w = 0, h = 0;
    ASSERT_EQ(TestJPeg((folder / "huge.jpg").c_str(), &w, &h), 0);
    EXPECT_EQ(w, 60000);
    Block small(AllocBlock(96, 64));
    auto const spentFrom = cCpuClock::now();
    EXPECT_NE(ReadJpeg((folder / "huge.jpg").c_str(), small.get()), cLoadRefusal());
    EXPECT_LT(CpuSecondsSince(spentFrom), 2.0 * kSanitizerSlowdown);

    // A real image larger than the block, whose coefficients take some 90 MB: its top left.
    Block large = Gradient(5120, 2880);
    ASSERT_TRUE(WriteProgressive((folder / "l.jpg").c_str(), large.get(), true));
    Block corner(AllocBlock(64, 64));
    ASSERT_EQ(ReadJpeg((folder / "l.jpg").c_str(), corner.get()), cLoadRefusal());
    for (int y = 0; y < 64; y += 9)
        for (int x = 0; x < 64; x += 7)
            EXPECT_LE(Diff(corner->pixels[y * 64 + x], large->pixels[std::size_t(y) * 5120 + x]), 8) << x << "," << y;
}

TEST(Jpeg, FailuresReportAndKeepTheOldFile)
{
    TempFolder folder;
    folder.WriteFile("bad.jpg", std::string("\xff\xd8\xff\xe0 not a jpeg", 15));
    Block block(AllocBlock(4, 4));
    int w = 0, h = 0;
    EXPECT_EQ(TestJPeg((folder / "bad.jpg").c_str(), &w, &h), -1);
    EXPECT_EQ(TestJPeg((folder / "none.jpg").c_str(), &w, &h), -1);
    EXPECT_NE(ReadJpeg((folder / "bad.jpg").c_str(), block.get()), cLoadRefusal());
    // A write that libjpeg refuses (wider than JPEG allows) leaves what was there, and nothing beside it.
    folder.WriteFile("keep.jpg", "old");
    Block wide(AllocBlock(70000, 1));
    EXPECT_EQ(JPegcMain(90, (folder / "keep.jpg").c_str(), wide.get()), 0);
    EXPECT_EQ(folder.ReadFile("keep.jpg"), "old");
    int files = 0;
    for (auto const& entry : std::filesystem::directory_iterator(folder.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2);
    EXPECT_EQ(JPegcMain(90, (folder / "none/x.jpg").c_str(), block.get()), 0);
}

TEST(Png, StraightColourRoundTripsAndTheModesApply)
{
    TempFolder folder;
    std::string const path = folder / "a.png";
    Block image(AllocBlock(3, 1));
    image->pixels[0] = nPixel::Make(128, 64, 0, 0);
    image->pixels[1] = nPixel::Make(255, 10, 20, 30);
    image->pixels[2] = 0;
    ASSERT_EQ(SavePNG32(path.c_str(), image.get()), 1);
    int w = 0, h = 0, depth = 0;
    ASSERT_EQ(check_png(path.c_str(), &w, &h, &depth), 1);
    EXPECT_EQ(depth, 32);
    EXPECT_EQ(check_png(path.c_str(), nullptr, nullptr, nullptr), 1);
    Block back(AllocBlock(3, 1));
    // Guess reads straight colour: the half-transparent pixel comes back as it was.
    ASSERT_EQ(ReadPng(path.c_str(), back.get(), Guess), cLoadRefusal());
    EXPECT_LE(Diff(back->pixels[0], image->pixels[0]), 1);
    EXPECT_EQ(back->pixels[1], image->pixels[1]);
    EXPECT_EQ(back->pixels[2], 0u);
    ASSERT_EQ(ReadPng(path.c_str(), back.get(), PreMultiply), cLoadRefusal());
    EXPECT_EQ(back->pixels[0], nPixel::Make(128, 127, 0, 0));
    ASSERT_EQ(ReadPng(path.c_str(), back.get(), NoAlpha), cLoadRefusal());
    EXPECT_EQ(nPixel::Alpha(back->pixels[2]), 255u);

    // SavePNG24 writes the colour as stored, opaque.
    ASSERT_EQ(SavePNG24(path.c_str(), image.get()), 1);
    ASSERT_EQ(check_png(path.c_str(), &w, &h, &depth), 1);
    EXPECT_EQ(depth, 24);
    ASSERT_EQ(ReadPng(path.c_str(), back.get(), Guess), cLoadRefusal());
    EXPECT_EQ(back->pixels[0], nPixel::Make(255, 64, 0, 0));
}

TEST(Png, SaveSettingsChooseTheForm)
{
    TempFolder folder;
    std::string const path = folder / "s.png";
    Block image = Gradient(16, 16);
    image->pixels[0] = 0;
    int const palette = PNGPalMode;
    struct Case {
        int paletteMode;
        int interlace;
        int depth;
    } const cases[] = {{4, 1, 24}, {5, 0, 32}};
    for (Case const& c : cases) {
        PNGPalMode = c.paletteMode;
        ASSERT_EQ(write_png(path.c_str(), image.get(), c.interlace, NoPreMultiply), 1) << c.paletteMode;
        int w = 0, h = 0, depth = 0;
        ASSERT_EQ(check_png(path.c_str(), &w, &h, &depth), 1);
        EXPECT_EQ(depth, c.depth) << c.paletteMode;
        std::string const bytes = folder.ReadFile("s.png");
        EXPECT_EQ(bytes[28], char(c.interlace)) << c.paletteMode; // IHDR's interlace byte
        Block back(AllocBlock(16, 16));
        ASSERT_EQ(ReadPng(path.c_str(), back.get(), Guess), cLoadRefusal());
        EXPECT_EQ(back->pixels[0], c.paletteMode == 5 ? 0u : nPixel::Make(255, 0, 0, 0)) << c.paletteMode;
    }
    PNGPalMode = palette;
    // A palette image: the PLTE entries' colours.
    unsigned char const indices[4] = {0, 1, 1, 0};
    Pixel const colours[2] = {nPixel::Make(255, 1, 2, 3), nPixel::Make(255, 200, 100, 50)};
    ASSERT_EQ(SavePNG8(path.c_str(), indices, 2, 2, colours, 2), 1);
    int w = 0, h = 0, depth = 0;
    ASSERT_EQ(check_png(path.c_str(), &w, &h, &depth), 1);
    EXPECT_EQ(depth, 8);
    Block back(AllocBlock(2, 2));
    ASSERT_EQ(ReadPng(path.c_str(), back.get(), Guess), cLoadRefusal());
    EXPECT_EQ(back->pixels[1], colours[1]);
    EXPECT_EQ(back->pixels[3], colours[0]);
}

TEST(Png, FailuresSayWhatAndWhere)
{
    ScopedTable texts("$70660 \"cannot save %s\"\n");
    TempFolder folder;
    Block image = Gradient(4, 4);
    std::string const none = folder / "none/x.png";
    std::string said = Stderr([&] { EXPECT_EQ(SavePNG32(none.c_str(), image.get()), 0); });
    // Once, the file and why.
    EXPECT_NE(said.find("cannot save " + none + "\n" + std::strerror(ENOENT)), std::string::npos) << said;
    EXPECT_EQ(said.find("cannot save"), said.rfind("cannot save")) << said;
    ASSERT_EQ(SavePNG32((folder / "c.png").c_str(), image.get()), 1);
    std::string bytes = folder.ReadFile("c.png");
    bytes[40] ^= 0x55; // inside the image data: its checksum no longer fits
    folder.WriteFile("c.png", bytes);
    std::string const path = folder / "c.png";
    // The reader gives the library's words as its refusal, saying nothing.
    cLoadRefusal refusal;
    said = Stderr([&] { refusal = ReadPng(path.c_str(), image.get(), Guess); });
    EXPECT_EQ(said, "");
    EXPECT_EQ(refusal.why, eLoadRefusal::kDamaged);
    EXPECT_EQ(refusal.detail, eRefusalDetail::kLibraryWords);
    said = LoadRefusalText(refusal);
    EXPECT_NE(said.find("PNG ERROR :"), std::string::npos) << said;
    EXPECT_NE(said.find("File : " + path), std::string::npos) << said;
    folder.WriteFile("no.png", "not a png at all");
    EXPECT_EQ(check_png((folder / "no.png").c_str(), nullptr, nullptr, nullptr), 0);
}

TEST(Png, TheLibrarysWarningsAreSaidOnceByTheLoadInTheProgramsWords)
{
    ScopedTable texts("$70310 \"%s warned: %s\"\n$70311 \"%d in all\"\n");
    TempFolder folder;
    Block image = Gradient(4, 4);
    ASSERT_EQ(SavePNG32((folder / "w.png").c_str(), image.get()), 1);
    // Two text chunks after the header, their checksums wrong: libpng warns of
    // each and skips it.
    std::string bytes = folder.ReadFile("w.png");
    std::string const chunk("\0\0\0\1tEXtx\0\0\0\0", 13);
    bytes.insert(33, chunk + chunk);
    folder.WriteFile("w.png", bytes);
    std::string const path = folder / "w.png";
    cHeard heard;
    Block read(AllocBlock(4, 4)), loaded(AllocBlock(4, 4));
    // The reader says nothing.
    ASSERT_EQ(ReadPng(path.c_str(), read.get(), GetAlphaLoadMode()), cLoadRefusal());
    EXPECT_EQ(heard.Said(), std::vector<std::string>());
    // The load takes the picture and says the warnings once, naming the file.
    ASSERT_EQ(LoadImageInto(path.c_str(), loaded.get()), cLoadRefusal());
    EXPECT_EQ(std::memcmp(loaded->pixels, read->pixels, 16 * sizeof(Pixel)), 0);
    EXPECT_EQ(heard.Said(), std::vector<std::string>{path + "\nPNG warned: tEXt: CRC error\n2 in all"});
}
