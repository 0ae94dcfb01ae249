// Every reader writes every pixel of the block it is given, or fails: the IFF
// forms (ILBM, RGB8, DEEP), 6RN, and the first frames of movies (GIF, FLC, DEEP,
// and what FFmpeg reads), on files of the program's own writers, of ImageMagick,
// Pillow and FFmpeg where they write the kind, and on headers built here. Each
// file is read into a block filled with a pattern no reader gives: a read that
// succeeds leaves none of it, one that fails says so; a page loaded from the
// file, twice, shows only the file's pixels, or stays as it was.
#include "formats/deep.h"
#include "formats/deepmovie.h"
#include "formats/fibo.h"
#include "formats/formatshooks.h"
#include "formats/ilbm.h"
#include "formats/loadimage.h"
#include "formats/rgb8.h"
#include "formats/savesettings.h"
#include "formats/sixrn.h"
#include "playback/fli.h"
#include "raster/rgbablock.h"

#include "tests/app/saidfixture.h"
#include "tests/support/referencedecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nEveryPixel {

using namespace nReference;

struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

// Colour above its alpha: no reader gives it.
constexpr Pixel kPattern = nPixel::Make(1, 0xA5, 0x5A, 0xC3);

int PatternLeft(RGBABlock const* b)
{
    int n = 0;
    for (int i = 0; i < b->width * b->height; ++i)
        n += b->pixels[i] == kPattern;
    return n;
}

Block Noise(int w, int h, unsigned seed)
{
    Block b(AllocBlock(w, h));
    std::uint32_t s = seed * 2654435761u + 1;
    for (int i = 0; i < w * h; ++i) {
        s = s * 1664525u + 1013904223u;
        unsigned const a = i % 3 ? 255 : (s >> 24);
        b->pixels[i] = nPixel::Make(a, ((s >> 16) & 255) * a / 255, ((s >> 8) & 255) * a / 255, (s & 255) * a / 255);
    }
    return b;
}

std::string BE16(unsigned v)
{
    return {char(v >> 8), char(v & 255)};
}
std::string BE32(std::uint32_t v)
{
    return BE16(v >> 16) + BE16(v & 0xffff);
}
std::string LE16(unsigned v)
{
    return {char(v & 255), char(v >> 8)};
}
std::string Chunk(char const* id, std::string const& data)
{
    return std::string(id, 4) + BE32(std::uint32_t(data.size())) + data + (data.size() & 1 ? std::string(1, '\0') : "");
}
std::string Form(char const* type, std::string const& chunks)
{
    return "FORM" + BE32(std::uint32_t(chunks.size() + 4)) + type + chunks;
}

// The file without its last cut bytes.
std::string Cut(std::string const& file, std::size_t cut)
{
    return file.substr(0, file.size() > cut ? file.size() - cut : 0);
}

// An RGB8 form of w x h: one record a pixel of the colours given in turn.
std::string Rgb8(int w, int h, int records)
{
    std::string body;
    for (int i = 0; i < records; ++i)
        body += std::string{char(i * 40), char(255 - i * 9), char(i * 3), char(1)};
    return Form("RGB8", Chunk("BMHD", BE16(unsigned(w)) + BE16(unsigned(h)) + std::string(16, '\0')) + Chunk("BODY", body));
}

// A DEEP still of w x h of the elements (type, bits), compression and raw body.
std::string Deep(int w, int h, std::vector<std::pair<unsigned, unsigned>> const& elements, unsigned compression,
                 std::string const& body, std::string const& more = "")
{
    std::string dpel = BE32(std::uint32_t(elements.size()));
    for (auto [type, bits] : elements)
        dpel += BE16(type) + BE16(bits);
    return Form("DEEP", Chunk("DGBL", BE16(0) + BE16(0) + BE16(compression) + "\x10\x10") + Chunk("DPEL", dpel)
                            + Chunk("DLOC", BE16(unsigned(w)) + BE16(unsigned(h)) + BE16(0) + BE16(0)) + more
                            + Chunk("DBOD", body));
}

// A GIF of a screen of w x h over black and white; each image (left, top, width,
// height, the index of all its pixels, how many of them its codes give).
struct cGifImage {
    int left, top, width, height, index, pixels;
};
std::string Gif(int w, int h, std::vector<cGifImage> const& images)
{
    std::string g = "GIF89a" + LE16(unsigned(w)) + LE16(unsigned(h)) + "\x80" + std::string(2, '\0');
    g += std::string(3, '\0') + std::string(3, '\xff');
    for (cGifImage const& im : images) {
        g += ',' + LE16(unsigned(im.left)) + LE16(unsigned(im.top)) + LE16(unsigned(im.width))
             + LE16(unsigned(im.height)) + '\0' + '\2';
        // Codes of 3 bits: a clear before each pixel keeps them so; then the end.
        std::vector<int> codes;
        for (int i = 0; i < im.pixels; ++i)
            codes.insert(codes.end(), {4, im.index});
        codes.push_back(5);
        std::string data;
        unsigned acc = 0, bits = 0;
        for (int c : codes) {
            acc |= unsigned(c) << bits;
            for (bits += 3; bits >= 8; bits -= 8, acc >>= 8)
                data += char(acc & 255);
        }
        if (bits)
            data += char(acc & 255);
        for (std::size_t at = 0; at < data.size(); at += 255) {
            std::string const part = data.substr(at, 255);
            g += char(part.size()) + part;
        }
        g += '\0';
    }
    return g + ';';
}

class EveryPixel : public SaidTest {
protected:
    EveryPixel() : SaidTest(cHeard::kWarnings) {}
};

TEST_F(EveryPixel, AReadWritesTheWholeBlockOrFails)
{
    TempFolder const& folder = mFolder;
    // The program's own writers.
    Block const noise = Noise(23, 9, 3);
    Block const odd = Noise(5, 3, 7);
    ASSERT_EQ(SauveIFF24((folder / "own24.iff").c_str(), noise.get()), 0);
    ASSERT_EQ(SauveIFF32((folder / "own32.iff").c_str(), noise.get()), 0);
    ASSERT_EQ(Sauve6rn((folder / "own.6rn").c_str(), noise.get()), 0);
    ASSERT_EQ(SauveDeep((folder / "own.deep").c_str(), noise.get()), 0);
    ASSERT_EQ(SauveFibo((folder / "fibo.deep").c_str(), noise.get()), 0);
    std::vector<unsigned char> indices(23 * 9);
    Pixel palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = nPixel::Make(255, unsigned(i), unsigned(255 - i), unsigned(i / 2));
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = (unsigned char)(i * 37);
    ASSERT_EQ(SaveILBM8((folder / "own8.iff").c_str(), indices.data(), 23, 9, palette, 256), 1);
    {
        // Movies: FLC of an even and an odd width, DEEP of two frames.
        int const pal = FliPalMode, dither = FliDitherMode, colours = FliNumColor;
        FliPalMode = 3, FliDitherMode = 0, FliNumColor = 256;
        for (RGBABlock const* frame : {noise.get(), odd.get()}) {
            std::string const name = frame == odd.get() ? "odd.flc" : "own.flc";
            void* movie = FliCreateMovie((folder / name).c_str(), frame, 25.0);
            ASSERT_NE(movie, nullptr);
            EXPECT_TRUE(FliMoviePutFrame(movie, frame));
            EXPECT_TRUE(FliMoviePutFrame(movie, frame));
            EXPECT_TRUE(FliCloseWriteMovie(movie));
        }
        FliPalMode = pal, FliDitherMode = dither, FliNumColor = colours;
        void* deep = DeepCreateMovie((folder / "movie.deep").c_str(), noise.get(), 25.0);
        ASSERT_NE(deep, nullptr);
        Block const second = Noise(23, 9, 4);
        EXPECT_GT(DeepMoviePutFrame(deep, noise.get()), 0);
        EXPECT_GT(DeepMoviePutFrame(deep, second.get()), 0);
        EXPECT_EQ(DeepCloseWriteMovie(deep), 1);
    }
    // Damaged and built by hand: bodies that end before their rows.
    folder.WriteFile("cut.iff", Cut(folder.ReadFile("own24.iff"), 300));
    folder.WriteFile("cut.6rn", Cut(folder.ReadFile("own.6rn"), 300));
    folder.WriteFile("cut.deep", Cut(folder.ReadFile("own.deep"), 300));
    folder.WriteFile("rgb8.iff", Rgb8(4, 3, 12));
    folder.WriteFile("cut-rgb8.iff", Rgb8(4, 3, 7));
    folder.WriteFile("empty.6rn", Cut(folder.ReadFile("own.6rn"), folder.ReadFile("own.6rn").size() - 1024)
                                      .replace(160, 4, std::string(4, '\0')));
    folder.WriteFile("raw.deep", Deep(2, 2, {{1, 8}, {2, 8}, {3, 8}}, 0, std::string(12, '\x40')));
    folder.WriteFile("deep48.deep", Deep(2, 2, {{1, 16}, {2, 16}, {3, 16}}, 0, std::string(24, '\x40')));
    folder.WriteFile("deep7.deep", Deep(2, 2, {{1, 8}, {2, 8}, {3, 8}}, 7, std::string(12, '\x40')));
    // A DEEP movie whose first body runs out after 3 of its 8 pixels.
    folder.WriteFile("cutmovie.deep", Deep(4, 2, {{1, 8}, {2, 8}, {3, 8}}, 1, std::string("\xfe\x10\x20\x30", 4),
                                           Chunk("NIMA", BE32(2))));
    // A GIF whose image ends (its end code) after 5 of its 12 pixels; one whose
    // second image is larger than the screen and the first.
    folder.WriteFile("short.gif", Gif(4, 3, {{0, 0, 4, 3, 1, 5}}));
    folder.WriteFile("grows.gif", Gif(4, 3, {{0, 0, 4, 3, 1, 12}, {0, 0, 6, 5, 0, 30}}));
    // Other programs: GIF of ImageMagick (a picture; an animation of frames of
    // other places and sizes) and of Pillow; movies of FFmpeg.
    struct cOther {
        char const* name;
        char const* command;
    };
    std::vector<cOther> others;
    if (HasConvert()) {
        others.push_back({"im.gif", "/usr/bin/convert -seed 5 -size 13x7 plasma:fractal '%s'"});
        others.push_back({"imanim.gif", "/usr/bin/convert -size 13x7 xc:red -size 5x3 -page +4+2 xc:blue "
                                        "-size 9x6 -page +2+1 xc:lime -set dispose previous '%s'"});
    }
    if (HasPil())
        others.push_back({"pil.gif", "/usr/bin/python3 -c \"from PIL import Image; im = Image.new('RGBA', (11, 6), "
                                     "(200, 10, 30, 255)); im.putpixel((3, 2), (0, 0, 0, 0)); im.save('%s')\""});
    if (Shell("ffmpeg -version"))
        for (char const* codec : {"qtrle", "mpeg4"})
            others.push_back({codec == std::string("qtrle") ? "ffmpeg.mov" : "ffmpeg.mp4",
                              codec == std::string("qtrle")
                                  ? "ffmpeg -v quiet -y -f lavfi -i testsrc=s=16x12:r=25:d=0.2 -c:v qtrle '%s'"
                                  : "ffmpeg -v quiet -y -f lavfi -i testsrc=s=16x12:r=25:d=0.2 -c:v mpeg4 '%s'"});
    for (cOther const& o : others) {
        std::string command = o.command;
        command.replace(command.find("%s"), 2, folder / o.name);
        ASSERT_TRUE(Shell(command)) << command;
    }

    using tRead = std::function<bool(std::string const&, RGBABlock*)>;
    tRead const ilbm = [](std::string const& path, RGBABlock* b) {
        std::string data = ReadAll(path);
        std::size_t const size = data.size();
        data.resize(size + 256);
        return !decompacte(reinterpret_cast<unsigned char*>(data.data()), int(size), b);
    };
    tRead const rgb8 = [](std::string const& path, RGBABlock* b) { return !LiRGB8(path.c_str(), b); };
    tRead const sixrn = [](std::string const& path, RGBABlock* b) { return !Li6rn(path.c_str(), b); };
    tRead const deep = [](std::string const& path, RGBABlock* b) { return !LiDeep(path.c_str(), b); };
    tRead const movie = [](std::string const& path, RGBABlock* b) {
        return !FormatsHooks().loadMovieFirstImage(path.c_str(), b);
    };
    // The file, its reader, the size of the block, whether the reader reads it and
    // whether a page loads it (through its kind's reader: a DEEP file's reads every
    // compression).
    struct Case {
        std::string file;
        tRead const& read;
        int w, h;
        bool reads, loads;
    };
    std::vector<Case> cases = {
        {"own24.iff", ilbm, 23, 9, true, true},      {"own32.iff", ilbm, 23, 9, true, true},
        {"own8.iff", ilbm, 23, 9, true, true},       {"cut.iff", ilbm, 23, 9, false, false},
        {"rgb8.iff", rgb8, 4, 3, true, true},        {"cut-rgb8.iff", rgb8, 4, 3, false, false},
        {"own.6rn", sixrn, 23, 9, true, true},       {"cut.6rn", sixrn, 23, 9, false, false},
        {"empty.6rn", sixrn, 2, 2, false, false},    {"own.deep", deep, 23, 9, true, true},
        {"fibo.deep", deep, 23, 9, true, true},      {"fibo.deep", movie, 23, 9, false, true},
        {"raw.deep", deep, 2, 2, true, true},        {"cut.deep", deep, 23, 9, false, false},
        {"deep48.deep", deep, 2, 2, false, false},   {"deep7.deep", deep, 2, 2, false, false},
        {"own.flc", movie, 23, 9, true, true},       {"odd.flc", movie, 5, 3, true, true},
        {"movie.deep", movie, 23, 9, true, true},    {"cutmovie.deep", movie, 4, 2, false, false},
        {"short.gif", movie, 4, 3, true, true},      {"grows.gif", movie, 6, 5, true, true},
    };
    for (cOther const& o : others) {
        if (std::string(o.name).rfind("ffmpeg", 0) == 0) {
            cases.push_back({o.name, movie, 16, 12, true, true});
            continue;
        }
        cPicture const size = ByConvert(folder / o.name, folder / "ref.rgba");
        ASSERT_TRUE(size) << o.name;
        cases.push_back({o.name, movie, size.width, size.height, true, true});
    }
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        std::string const path = folder / c.file;
        Block block(AllocBlock(c.w, c.h));
        block->Fill(kPattern);
        Said().clear();
        bool const read = c.read(path, block.get());
        EXPECT_EQ(read, c.reads);
        if (read) {
            EXPECT_EQ(PatternLeft(block.get()), 0);
        }
        // The page, loaded twice: the second load fills the block the first one left.
        for (int load = 0; load < 2; ++load) {
            block->Fill(kPattern);
            Said().clear();
            bool const loaded = GereLoadBlock(path.c_str(), block.get());
            EXPECT_EQ(loaded, c.loads) << "load " << load << (Said().empty() ? "" : ": " + Said().front());
            if (loaded) {
                EXPECT_EQ(PatternLeft(block.get()), 0) << "load " << load;
                EXPECT_TRUE(Said().empty()) << Said().front();
            } else {
                EXPECT_EQ(PatternLeft(block.get()), c.w * c.h) << "load " << load;
                EXPECT_EQ(Said().size(), 1u) << "load " << load;
            }
        }
    }
}

} // namespace nEveryPixel
