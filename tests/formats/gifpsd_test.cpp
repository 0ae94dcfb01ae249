// GIF stills and animations through our own coder, and Photoshop documents.
#include "formats/formatshooks.h"
#include "formats/gif.h"
#include "formats/psd.h"
#include "formats/savesettings.h"
#include "raster/rgbablock.h"
#include "tests/support/referencedecoder.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Blocks come from AllocBlock or Duplicate and must go back through rgbablock_free; the deleter
// does so even when an ASSERT leaves the test early.
struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

Pixel Opaque(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

// An exact quantiser: the image's opaque colours in ascending order (the first n).
unsigned char* ExactQuantize(RGBABlock const* image, int n, Pixel** palette, int)
{
    // Stands in for the program's quantiser through the getQuantize hook. Because it picks the
    // exact colours and no near ones, pictures with no more than n colours can be compared pixel
    // by pixel after a round trip.
    std::size_t const total = std::size_t(image->width) * std::size_t(image->height);
    auto* index = static_cast<unsigned char*>(std::calloc(total + image->width, 1));
    auto* pal = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
    std::map<Pixel, int> seen;
    // Pixels of alpha below 5 count as transparent and claim no palette entry. The others are
    // entered with their alpha byte forced to 255, so one colour at two alphas takes one entry.
    for (std::size_t i = 0; i < total; ++i)
        if (nPixel::Alpha(image->pixels[i]) >= 5)
            seen.emplace(image->pixels[i] | 255u, 0);
    int k = 0;
    // The map is walked in ascending order, so a colour's index is its rank. Colours past the
    // first n fall back to index 0: with n = 2, three colours get 0, 1 and 0. The palette has 256
    // entries, so n must not exceed that.
    for (auto& [colour, at] : seen) {
        if (k < n)
            pal[k] = colour;
        at = k < n ? k : 0;
        ++k;
    }
    // A transparent pixel is looked up as its opaque twin; where no such colour was entered it
    // gets index 0. The index alone therefore does not tell transparency.
    for (std::size_t i = 0; i < total; ++i) {
        auto const it = seen.find(image->pixels[i] | 255u);
        index[i] = (unsigned char)(it == seen.end() ? 0 : it->second);
    }
    *palette = pal;
    // Both the index array and the palette were allocated here and pass to the caller.
    return index;
}

class GifFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from a default-made set of hooks, so the quantiser is the only one these tests
        // supply.
        cFormatsHooks hooks;
        hooks.getQuantize = ExactQuantize;
        SetFormatsHooks(hooks);
        mColors = GifNumColor;
        mMode = GifPalMode;
        GifPalMode = 3;
        // The tests compare exact pixels, so no dithering may scatter the colours.
        GifDitherMode = 0;
    }
    void TearDown() override
    {
        SetFormatsHooks(cFormatsHooks());
        GifNumColor = mColors;
        GifPalMode = mMode;
        GifDitherMode = 1;
    }
    TempFolder mFolder;
    int mColors = 256, mMode = 2;
};

// Fills a block with noise of at most the given number of colours, which must be 1 to 256. Colour
// c is (c, 255 - c, 7c mod 256), so 40 gives (40, 215, 24); red alone keeps the colours apart. The
// generator's sequence is fixed by the standard, so a seed gives the same picture in each run.
Block Pattern(int w, int h, int colours, unsigned seed)
{
    Block b(AllocBlock(w, h));
    std::mt19937 rng(seed);
    for (int i = 0; i < w * h; ++i) {
        unsigned const c = rng() % unsigned(colours);
        b->pixels[i] = Opaque(c, 255 - c, (c * 7) & 255);
    }
    return b;
}

// Reads the first count frames in order and checks that the frame after them is refused, so a file
// with too many frames fails as well. The list comes back empty if the file does not open; callers
// assert its size before indexing it.
std::vector<Block> ReadAll(std::string const& path, int w, int h, int count)
{
    std::vector<Block> frames;
    cLoadRefusal opened;
    void* movie = GifOpenMovie(path.c_str(), &opened);
    EXPECT_NE(movie, nullptr);
    if (!movie)
        return frames;
    Block block(AllocBlock(w, h));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(GifReadFrame(movie, i, block.get()), cLoadRefusal()) << i;
        // The one block is read into again for the next frame, so each result has to be copied out
        // first.
        frames.emplace_back(block->Duplicate());
    }
    EXPECT_NE(GifReadFrame(movie, count, block.get()), cLoadRefusal());
    GifCloseMovie(movie);
    return frames;
}

// The sizes are compared first, which keeps memcmp inside both blocks. The comparison takes in
// alpha, so a transparent pixel must match in its colour bytes too.
bool Same(RGBABlock const* a, RGBABlock const* b)
{
    return a->width == b->width && a->height == b->height
           && std::memcmp(a->pixels, b->pixels, sizeof(Pixel) * std::size_t(a->width) * std::size_t(a->height)) == 0;
}

// The delays of the file's images in order, walking its blocks as a reader
// does (the coded data is skipped by its sub-block lengths).
std::vector<int> Delays(std::string const& f)
{
    std::vector<int> delays;
    // Reads past the end give 0, so a cut file ends the walk instead of running out of the string.
    auto byte = [&](std::size_t at) { return at < f.size() ? unsigned(std::uint8_t(f[at])) : 0u; };
    // The size of a colour table in bytes, or 0 if its flag bit is clear. Three bytes per colour
    // and 2 to the power (low bits + 1) colours: flags 0x91 mean 4 colours, 12 bytes.
    auto table = [&](unsigned flags) { return (flags & 0x80) ? std::size_t(3) << ((flags & 7) + 1) : 0; };
    // Each sub-block is a length byte and that many bytes; a length of 0 ends the chain. The
    // result is the position just after that zero.
    auto skipSubBlocks = [&](std::size_t at) {
        while (at < f.size() && byte(at) != 0)
            at += byte(at) + 1;
        return at + 1;
    };
    // The signature takes 6 bytes and the screen descriptor 7, with its flags at offset 10; a
    // global table, if there is one, follows directly.
    std::size_t at = 13 + table(byte(10));
    while (at < f.size() && byte(at) != 0x3b) {
        // An extension is 0x21, a label and sub-blocks. Under label 0xf9 the length and flag bytes
        // come first, then the delay at offsets 4 and 5, low byte first. The skip starts at offset
        // 2, the first length byte.
        if (byte(at) == 0x21) {
            if (byte(at + 1) == 0xf9)
                delays.push_back(int(byte(at + 4) | byte(at + 5) << 8));
            at = skipSubBlocks(at + 2);
        } else if (byte(at) == 0x2c) {
            // An image has a descriptor of 10 bytes with its flags in the last, then an optional
            // local table and one byte of code size before the sub-blocks.
            at = skipSubBlocks(at + 10 + table(byte(at + 9)) + 1);
        } else {
            // An unknown byte has no length to skip by, so the walk cannot go on.
            ADD_FAILURE() << "no block at " << at;
            break;
        }
    }
    return delays;
}

} // namespace

TEST_F(GifFiles, StillsRoundTripAtEveryTableSize)
{
    // The flags are the byte expected at offset 10 of the file. Its low three bits give the table
    // size as 2 << bits: 0xf7 means 256 entries, 0x80 means 2, 0x91 means 4, and 0xc4 means 32,
    // the next power of two above 17.
    struct Case {
        int colours, flags, codeSize;
    } const cases[] = {{256, 0xf7, 8}, {2, 0x80, 2}, {3, 0x91, 2}, {17, 0xc4, 5}};
    for (auto const& c : cases) {
        GifNumColor = c.colours;
        // Noise of colours - 1 colours: the table fills and clears many times.
        Block image = Pattern(301, 207, c.colours - 1, unsigned(c.colours));
        std::string const path = mFolder / "s.gif";
        ASSERT_EQ(SauveGif(path.c_str(), image.get()), 0);
        std::string const f = mFolder.ReadFile("s.gif");
        EXPECT_EQ(f.compare(0, 6, "GIF89a"), 0);
        EXPECT_EQ(std::uint8_t(f[10]), c.flags) << c.colours;
        int w = 0, h = 0, depth = 0, frames = 0;
        double fps = 0;
        EXPECT_EQ(TestGIFEx(path.c_str(), &w, &h, &depth, &fps, &frames, 0), 0);
        EXPECT_EQ(frames, 1);
        EXPECT_EQ(w, 301);
        EXPECT_EQ(h, 207);
        // A still reads back as one frame at a nominal rate of 100.
        EXPECT_DOUBLE_EQ(fps, 100.0);
        auto back = ReadAll(path, 301, 207, 1);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_TRUE(Same(back[0].get(), image.get())) << c.colours;
        Pixel palette[256];
        // The palette loader returns the size of the stored table, rounded up to a power of two,
        // and not the number of colours asked for: 17 gives 32.
        EXPECT_EQ(LoadPaletteGIF(path.c_str(), palette), c.colours <= 2 ? 2 : (2 << (c.flags & 7)));
    }
}

TEST_F(GifFiles, AnimationsStoreOnlyWhatChanged)
{
    // The five frames each stand for one case of the writer: a full picture, a few changes, no
    // change, pixels turning transparent, and a wholly new picture.
    GifNumColor = 16;
    int const w = 40, h = 30;
    std::vector<Block> frames;
    frames.push_back(Pattern(w, h, 8, 1));
    frames.emplace_back(frames[0]->Duplicate());
    // Some pixels take other colours of the same set: the palette stays the global one.
    for (int i = 0; i < 40; ++i)
        frames[1]->pixels[i * 13] = frames[0]->pixels[i * 13 + 1];
    frames.emplace_back(frames[1]->Duplicate());
    // In a GIF frame a transparent pixel leaves what is beneath it, so a pixel cannot be cleared
    // by drawing over it. Frame 3 clears the first 100 pixels, two and a half rows, which forces
    // the writer to dispose of the frame before.
    frames.emplace_back(frames[2]->Duplicate());
    for (int i = 0; i < 100; ++i)
        frames[3]->pixels[i] = 0; // now transparent: the frame before is disposed of
    // Another seed but the same eight colours, as Pattern derives a colour from its number alone.
    frames.push_back(Pattern(w, h, 8, 9));
    std::string const path = mFolder / "a.gif";
    void* movie = GifCreateMovie(path.c_str(), w, h, 25.0);
    ASSERT_NE(movie, nullptr);
    for (auto const& f : frames)
        ASSERT_EQ(GifMoviePutFrame(movie, f.get()), 1);
    ASSERT_EQ(GifCloseWriteMovie(movie), 1);
    int fw = 0, fh = 0, count = 0;
    double fps = 0;
    ASSERT_EQ(TestGIFEx(path.c_str(), &fw, &fh, nullptr, &fps, &count, 0), 0);
    EXPECT_EQ(count, 5);
    EXPECT_DOUBLE_EQ(fps, 25.0);
    std::string const f = mFolder.ReadFile("a.gif");
    EXPECT_NE(f.find("NETSCAPE2.0"), std::string::npos);
    auto back = ReadAll(path, w, h, 5);
    ASSERT_EQ(back.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(Same(back[i].get(), frames[i].get())) << i;
    // The identical third frame codes as nothing but transparency: much shorter than the first.
    std::vector<std::size_t> images;
    // Finds the start of the graphic control extension before each image: 0x21, the label 0xf9 and
    // its length 4. The distance from one start to the next is the whole stored size of a frame,
    // which the size comparison below uses.
    for (std::size_t at = f.find("\x21\xf9\x04"); at != std::string::npos; at = f.find("\x21\xf9\x04", at + 1))
        images.push_back(at);
    ASSERT_EQ(images.size(), 5u);
    EXPECT_LT(images[3] - images[2], (images[1] - images[0]) / 4);
    // Disposals: 1 while pixels stay, 2 before the frame that clears some, 2 for the last.
    EXPECT_EQ((std::uint8_t(f[images[1] + 3]) >> 2) & 7, 1);
    // Offset 3 from the start is the flags byte, and bits 2 to 4 hold the disposal. Frame 2
    // carries the 2 because disposal acts after a frame is shown, just before frame 3 is drawn.
    EXPECT_EQ((std::uint8_t(f[images[2] + 3]) >> 2) & 7, 2);
    EXPECT_EQ((std::uint8_t(f[images[4] + 3]) >> 2) & 7, 2);

    // Frames asked for out of order come back the same.
    cLoadRefusal opened;
    void* reader = GifOpenMovie(path.c_str(), &opened);
    Block block(AllocBlock(w, h));
    // A stored frame holds only its changes, so the reader has to rebuild what came before it. The
    // order jumps both back and ahead to make it do so.
    for (int n : {3, 1, 4, 0, 2}) {
        ASSERT_EQ(GifReadFrame(reader, n, block.get()), cLoadRefusal());
        EXPECT_TRUE(Same(block.get(), frames[std::size_t(n)].get())) << n;
    }
    GifCloseMovie(reader);
}

// Each frame gets whole hundredths such that the time up to frame n is
// n * 100 / fps rounded: the animation lasts what its rate says, as this
// reader, ffprobe and Pillow read it back.
TEST_F(GifFiles, AnAnimationLastsWhatItsRateSays)
{
    // At 24 frames a second a frame is due each 4.17 hundredths: the ends 4.17, 8.33 and 12.5
    // round to 4, 8 and 13, which gives the delays 4, 4 and 5. A fixed delay of 4 would end 48
    // frames at 192 and not at 200.
    struct Case {
        double fps;
        int frames;
        std::vector<int> first; // the first delays
    } const cases[] = {{24.0, 48, {4, 4, 5, 4, 4, 4, 4, 4, 5}},
                       {29.97, 60, {3, 4, 3, 3, 4, 3, 3, 4, 3, 3, 4}},
                       {25.0, 25, {4, 4, 4, 4}},
                       {7.0, 14, {14, 15, 14, 14, 14, 15, 14}}};
    // Both outside readers are optional; where one is not installed its check is passed over and
    // the others still run.
    bool const ffprobe = nReference::Shell("ffprobe -version");
    bool const pil = nReference::HasPil();
    for (auto const& c : cases) {
        std::string const path = mFolder / "rate.gif";
        void* movie = GifCreateMovie(path.c_str(), 4, 4, c.fps);
        ASSERT_NE(movie, nullptr);
        for (int i = 0; i < c.frames; ++i)
            ASSERT_EQ(GifMoviePutFrame(movie, Pattern(4, 4, 3, unsigned(i)).get()), 1);
        ASSERT_EQ(GifCloseWriteMovie(movie), 1);
        std::vector<int> const delays = Delays(mFolder.ReadFile("rate.gif"));
        ASSERT_EQ(delays.size(), std::size_t(c.frames)) << c.fps;
        EXPECT_EQ(std::vector<int>(delays.begin(), delays.begin() + long(c.first.size())), c.first) << c.fps;
        std::vector<long long> ends, due;
        for (int n = 0; n < c.frames; ++n) {
            ends.push_back((ends.empty() ? 0 : ends.back()) + delays[std::size_t(n)]);
            // Each due time is worked out from the frame number and not from the last due time, so
            // rounding errors cannot add up over the animation.
            due.push_back(std::llround(std::floor((n + 1) * 100.0 / c.fps + 0.5)));
        }
        EXPECT_EQ(ends, due) << c.fps;
        // Read back, the rate is the frames over the time they last together.
        double rate = 0;
        int count = 0;
        ASSERT_EQ(TestGIFEx(path.c_str(), nullptr, nullptr, nullptr, &rate, &count, 0), 0);
        EXPECT_EQ(count, c.frames);
        // The rate read back is that of the whole hundredths stored, not the one asked for: 60
        // frames at 29.97 last 200 hundredths and read as 30.
        EXPECT_DOUBLE_EQ(rate, c.frames * 100.0 / double(ends.back())) << c.fps;
        std::string const whole = std::to_string(std::llround(std::floor(c.frames * 100.0 / c.fps + 0.5)));
        // The last packet ends where the animation does, in ffprobe's hundredths.
        std::string packets;
        if (ffprobe && nReference::Shell("ffprobe -v error -select_streams v -show_entries packet=pts,duration -of "
                                         "csv=p=0 '" + path + "'",
                                         &packets)) {
            // Each packet is one line, "pts,duration". The loop overwrites the end each time, so
            // the last packet's end is what remains for the comparison.
            std::istringstream in(packets);
            long long pts = 0, duration = 0, end = 0;
            char comma = 0;
            int count = 0;
            while (in >> pts >> comma >> duration) {
                end = pts + duration;
                ++count;
            }
            EXPECT_EQ(count, c.frames) << packets;
            EXPECT_EQ(std::to_string(end), whole) << c.fps << ": ffprobe\n" << packets;
        }
        // Pillow's durations are milliseconds.
        std::string total;
        if (pil && nReference::Shell(std::string(nReference::kPython) +
                                         " -c 'import sys\nfrom PIL import Image, ImageSequence\n"
                                         "print(sum(f.info[\"duration\"] for f in ImageSequence.Iterator(Image.open(sys.argv[1]))))' '" +
                                         path + "'",
                                     &total)) {
            // Hundredths times ten are milliseconds: a total of 200 must come back as 2000.
            EXPECT_EQ(std::atoll(total.c_str()), std::atoll(whole.c_str()) * 10) << c.fps << ": Pillow";
        }
    }
}

TEST_F(GifFiles, DamagedAndForeignData)
{
    // A hand-made 2 x 2 image, interlaced, without a global table, with a first code that
    // is no clear code: index 0 black, 1 white.
    std::string gif("GIF87a\x02\x00\x02\x00\x00\x00\x00", 13);
    // The lengths are passed explicitly because the bytes contain zeros, which would end a plain C
    // string. In the descriptor the last byte, 0x40, marks the image as interlaced and without a
    // local table.
    gif += std::string("\x2c\x00\x00\x00\x00\x02\x00\x02\x00\x40", 10);
    // Code size 2: codes 1, 0, 0 at 3 bits, then (table at 8 entries) 1 and the end code 5
    // at 4 bits, least significant first.
    unsigned const codes[] = {1, 0, 0, 1, 5}, widths[] = {3, 3, 3, 4, 4};
    // Codes enter the accumulator above the bits already waiting, and full bytes leave from the
    // bottom. The 17 bits here become the three bytes 0x01, 0xa2 and 0x00, the last holding a
    // single bit.
    unsigned acc = 0, bits = 0;
    std::string data;
    for (int k = 0; k < 5; ++k) {
        acc |= codes[k] << bits;
        bits += widths[k];
        while (bits >= 8) {
            data.push_back(char(acc & 255));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        data.push_back(char(acc));
    // The code size 2, one sub-block with its length, the closing zero and the trailer. A single
    // length byte is enough only while the data stays under 256 bytes.
    gif += std::string(1, 2) + char(data.size()) + data + std::string(1, 0) + ";";
    mFolder.WriteFile("h.gif", gif);
    auto back = ReadAll(mFolder / "h.gif", 2, 2, 1);
    ASSERT_EQ(back.size(), 1u);
    // With no colour table in the file, index 0 shows as black and 1 as white. At two rows the
    // interlaced order is the plain one, so the codes 1, 0, 0, 1 fill the block in reading order.
    EXPECT_EQ(back[0]->pixels[0], Opaque(255, 255, 255));
    EXPECT_EQ(back[0]->pixels[1], Opaque(0, 0, 0));
    EXPECT_EQ(back[0]->pixels[2], Opaque(0, 0, 0));
    EXPECT_EQ(back[0]->pixels[3], Opaque(255, 255, 255));

    // Signatures.
    for (auto const& [head, ok] : std::vector<std::pair<std::string, bool>>{
             {"GIF89a", true}, {"GIF87a", true}, {"GIFx9a", false}, {"GIF89!", false}}) {
        // Only the six signature bytes change, so whatever is refused is refused for them.
        mFolder.WriteFile("sig.gif", head + gif.substr(6));
        EXPECT_EQ(TestGIFEx((mFolder / "sig.gif").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, 0) == 0, ok)
            << head;
    }

    // A code size of 10 draws nothing; cut files and random bytes give what was decoded.
    std::string bad = gif;
    // Offset 23 is the code size: 13 bytes of header and screen, then the 10 of the image
    // descriptor.
    bad[23] = 10;
    mFolder.WriteFile("b.gif", bad);
    cLoadRefusal opened;
    void* movie = GifOpenMovie((mFolder / "b.gif").c_str(), &opened);
    ASSERT_NE(movie, nullptr);
    Block block(AllocBlock(2, 2));
    // The block is filled first, so that the 0 found afterwards shows that the read cleared it and
    // did not just leave it alone.
    block->Fill(7);
    EXPECT_EQ(GifReadFrame(movie, 0, block.get()), cLoadRefusal());
    EXPECT_EQ(block->pixels[0], 0u);
    GifCloseMovie(movie);
    std::mt19937 rng(3);
    // Bytes of a small alphabet, and only small canvases opened.
    char const alphabet[] = {0, 1, 2, 3, 4, 5, 7, 0x2c, 0x21, char(0xf9), 0x3b};
    for (int k = 0; k < 300; ++k) {
        // At least the 13 bytes of header and screen descriptor are kept, so the signature is good
        // and the noise falls in the blocks behind it. The alphabet is made of block starts,
        // labels and short lengths, which take a reader deeper than evenly random bytes would.
        std::string junk = gif.substr(0, 13 + rng() % 20);
        for (int i = 0; i < 200; ++i)
            junk.push_back(alphabet[rng() % sizeof alphabet]);
        mFolder.WriteFile("j.gif", junk);
        int jw = 0, jh = 0;
        // The area is multiplied in 64 bits, as two large sides could overflow an int.
        if (TestGIFEx((mFolder / "j.gif").c_str(), &jw, &jh, nullptr, nullptr, nullptr, 1) < 0 || int64_t(jw) * jh > 1 << 20)
            continue;
        cLoadRefusal opened;
        if (void* m = GifOpenMovie((mFolder / "j.gif").c_str(), &opened)) {
            Block j(AllocBlock(2, 2));
            // The results are dropped, since noise may or may not decode. What is tested is that
            // each read returns and that the movie can still be closed.
            for (int n = 0; n < 4; ++n)
                (void)GifReadFrame(m, n, j.get());
            GifCloseMovie(m);
        }
    }
}

namespace {

// Reads four bytes, highest first, as Photoshop files store their numbers. The unsigned casts keep
// bytes above 127 from being sign-extended. The caller must see to it that four bytes lie at the
// position.
std::uint32_t BE32(std::string const& s, std::size_t at)
{
    auto const* p = reinterpret_cast<std::uint8_t const*>(s.data() + at);
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

} // namespace

TEST(PhotoshopFiles, FlatDocumentsRoundTrip)
{
    TempFolder folder;
    std::string const path = folder / "f.psd";
    Block image = Pattern(33, 17, 200, 5);
    ASSERT_EQ(SauveBlockPhotoshop(path.c_str(), image.get()), 0);
    int w = 0, h = 0, depth = 0;
    ASSERT_EQ(TestPhotoshop(path.c_str(), &w, &h, &depth), 0);
    EXPECT_EQ(w, 33);
    EXPECT_EQ(h, 17);
    EXPECT_EQ(depth, 24);
    Block back(AllocBlock(33, 17));
    ASSERT_EQ(ReadPhotoshop(path.c_str(), back.get()), cLoadRefusal());
    EXPECT_TRUE(Same(back.get(), image.get()));
    // A smaller block gets the top-left part; a larger one keeps the rest.
    Block large(AllocBlock(40, 20));
    // The fill value marks what the reader did not touch. The picture's last pixel, column 32 of
    // row 16, is now found in rows of 40, and column 39 of row 0 lies to the right of the picture.
    large->Fill(5);
    ASSERT_EQ(ReadPhotoshop(path.c_str(), large.get()), cLoadRefusal());
    EXPECT_EQ(large->pixels[16 * 40 + 32], image->pixels[16 * 33 + 32]);
    EXPECT_EQ(large->pixels[39], 5u);

    std::string f = folder.ReadFile("f.psd");
    // After the 26 bytes of header and an empty colour mode section of 4 bytes, offset 30 holds
    // the length of the image resources. The layered test below counts on the same 54 for its
    // offsets.
    EXPECT_EQ(BE32(f, 30), 54u);
    // Damage: a cut file, a wrong version; a Lab document is refused, the block left
    // as it was.
    folder.WriteFile("cut.psd", f.substr(0, f.size() / 2));
    EXPECT_NE(ReadPhotoshop((folder / "cut.psd").c_str(), back.get()), cLoadRefusal());
    std::string v2 = f;
    // Bytes 4 and 5 are the version, high byte first, so this makes it 2.
    v2[5] = 2;
    folder.WriteFile("v2.psd", v2);
    EXPECT_EQ(TestPhotoshop((folder / "v2.psd").c_str(), &w, &h, &depth), -1);
    std::string lab = f;
    // The low byte of the colour mode, the last field of the 26-byte header.
    lab[25] = 9;
    folder.WriteFile("lab.psd", lab);
    large->Fill(5);
    EXPECT_NE(ReadPhotoshop((folder / "lab.psd").c_str(), large.get()), cLoadRefusal());
    EXPECT_EQ(large->pixels[0], 5u);
    std::mt19937 rng(4);
    // Four random bytes are changed behind the header, so size and mode stay valid and the damage
    // meets the sections and the packed rows. Either outcome is accepted; the read only has to
    // return.
    for (int k = 0; k < 300; ++k) {
        std::string j = f;
        for (int i = 0; i < 4; ++i)
            j[26 + rng() % (j.size() - 26)] = char(rng());
        folder.WriteFile("j.psd", j);
        (void)ReadPhotoshop((folder / "j.psd").c_str(), back.get());
    }
}

namespace {

// A flat document of w x h in the colour mode with these channels of samples (bits 8,
// 16 or 1), raw or packed; `pad` adds a skipped record (-128) after every third packed
// row, counted in the row table, and `skew` moves one byte of the table from one row
// to the next, the data staying as it is.
struct cPsdBuilder {
    unsigned w = 1, h = 1, bits = 8, mode = 3;
    // One entry for each channel, and each must hold RowBytes() * h bytes, as Build indexes them
    // by row without checking.
    std::vector<std::vector<std::uint8_t>> channels; // rows of bytes, one after the other
    bool packed = false, pad = false, skew = false;
    std::string palette;

    static void Put16(std::string& s, unsigned v) { s += char(v >> 8), s += char(v); }
    static void Put32(std::string& s, std::uint32_t v) { Put16(s, v >> 16), Put16(s, v & 0xffff); }

    // A row is rounded up to whole bytes: 301 pixels of one bit take 38.
    std::size_t RowBytes() const { return (std::size_t(w) * bits + 7) / 8; }
    std::string Build() const
    {
        std::string s = "8BPS";
        Put16(s, 1);
        s.append(6, '\0');
        Put16(s, unsigned(channels.size()));
        // The height comes before the width in this header.
        Put32(s, h);
        Put32(s, w);
        Put16(s, bits);
        Put16(s, mode);
        Put32(s, std::uint32_t(palette.size()));
        s += palette;
        // Two sections of length 0, the image resources and the layers, so the reader comes
        // straight to the merged image.
        Put32(s, 0);
        Put32(s, 0);
        Put16(s, packed ? 1 : 0);
        std::size_t const rb = RowBytes();
        if (!packed) {
            for (auto const& c : channels)
                s.append(reinterpret_cast<char const*>(c.data()), c.size());
            return s;
        }
        std::vector<std::string> rows;
        for (auto const& c : channels)
            for (unsigned y = 0; y < h; ++y) {
                // Runs of equal bytes as runs, the rest as literals of at most 128.
                std::string r;
                std::uint8_t const* b = c.data() + y * rb;
                for (std::size_t x = 0; x < rb;) {
                    // Packs one row by PackBits. A run of 3 to 128 equal bytes becomes a header of
                    // 1 - n and the byte itself: five equal bytes give -4 and one byte. Shorter
                    // runs go into a literal, where they cost no header of their own.
                    std::size_t n = 1;
                    while (x + n < rb && n < 128 && b[x + n] == b[x])
                        ++n;
                    if (n >= 3) {
                        r += char(1 - int(n)), r += char(b[x]);
                        x += n;
                        continue;
                    }
                    // A literal stops where three equal bytes begin, so that they are packed as a
                    // run. A run at x itself was taken above, so k is at least 1 and its header k
                    // - 1 is never negative.
                    std::size_t k = 0;
                    while (x + k < rb && k < 128 && !(x + k + 2 < rb && b[x + k] == b[x + k + 1] && b[x + k] == b[x + k + 2]))
                        ++k;
                    r += char(k - 1);
                    r.append(reinterpret_cast<char const*>(b + x), k);
                    x += k;
                }
                // This hits rows 1, 4, 7 and so on, counted over all the channels. The byte -128
                // is a PackBits record that yields nothing; being part of the row it also counts
                // in the table.
                if (pad && rows.size() % 3 == 1)
                    r += char(-128);
                rows.push_back(r);
            }
        std::vector<unsigned> counts;
        for (auto const& r : rows)
            counts.push_back(unsigned(r.size()));
        // Row 1 is entered one byte too short and row 2 one too long. The sum is unchanged, so
        // only the start of row 2 is wrong for a reader that goes by the table, one byte early.
        if (skew && counts.size() > 3)
            --counts[1], ++counts[2];
        // The counts of all the rows of all the channels stand together before the first row's
        // data.
        for (unsigned c : counts)
            Put16(s, c);
        for (auto const& r : rows)
            s += r;
        return s;
    }
};

} // namespace

// Every colour mode the merged image is read in, raw and packed, from rows that match
// their table and from rows that do not, into blocks of the image's size, larger and
// smaller: the pixels follow from the samples.
TEST(PhotoshopFiles, MergedImageInEveryMode)
{
    TempFolder folder;
    std::mt19937 rng(11);
    // The width is no multiple of 8, so rows of one bit end within a byte: 301 is 37 bytes and 5
    // bits.
    unsigned const w = 301, h = 700;
    // Two cases carry one channel more than the picture needs: the fourth of mode 3 and the second
    // of mode 8. The expected pixels below take nothing from either.
    struct Case {
        unsigned mode, bits, channels;
    } const cases[] = {{3, 8, 3}, {3, 8, 4}, {4, 8, 4}, {1, 8, 1}, {8, 8, 2}, {1, 16, 1}, {3, 16, 3}, {2, 8, 1}, {0, 1, 1}};
    for (Case const& c : cases) {
        cPsdBuilder b;
        b.w = w, b.h = h, b.bits = c.bits, b.mode = c.mode;
        std::size_t const rb = b.RowBytes();
        for (unsigned k = 0; k < c.channels; ++k) {
            std::vector<std::uint8_t> samples(rb * h);
            // In each fourth row the value changes only after 37 bytes, which packs as runs; the
            // random rows between them pack mostly as literals. Both record kinds thus occur in
            // each packed channel.
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = (i / rb) % 4 == 0 ? std::uint8_t(i / 37 + k) : std::uint8_t(rng());
            b.channels.push_back(samples);
        }
        Pixel palette[256];
        for (int i = 0; i < 256; ++i)
            palette[i] = i;
        if (c.mode == 2) {
            // The palette is stored by component: 256 reds, then 256 greens, then 256 blues. Entry
            // i is therefore gathered from i, 256 + i and 512 + i.
            for (int i = 0; i < 768; ++i)
                b.palette += char(rng());
            for (int i = 0; i < 256; ++i)
                palette[i] = Opaque(std::uint8_t(b.palette[i]), std::uint8_t(b.palette[256 + i]),
                                    std::uint8_t(b.palette[512 + i]));
        }
        // Gives a sample as 0 to 255 whatever its depth. Of 16 bits only the high byte counts,
        // which comes first; a single bit is taken from the top of its byte down and becomes 0 or
        // 255.
        auto sample = [&](unsigned k, unsigned x, unsigned y) -> unsigned {
            std::uint8_t const* row = b.channels[k].data() + std::size_t(y) * rb;
            return c.bits == 8 ? row[x] : c.bits == 16 ? row[2 * x] : (row[x / 8] & (0x80u >> (x % 8))) ? 255 : 0;
        };
        Block want(AllocBlock(int(w), int(h)));
        for (unsigned y = 0; y < h; ++y)
            for (unsigned x = 0; x < w; ++x) {
                unsigned const s0 = sample(0, x, y);
                // Grey from the first channel is the starting point, and it stays for modes 1 and
                // 8. In mode 0 a set bit means black, the reverse of a grey sample.
                Pixel p = Opaque(s0, s0, s0);
                if (c.mode == 0)
                    p = s0 ? Opaque(0, 0, 0) : Opaque(255, 255, 255);
                else if (c.mode == 2)
                    p = palette[s0];
                else if (c.mode == 3)
                    p = Opaque(s0, sample(1, x, y), sample(2, x, y));
                else if (c.mode == 4) {
                    // The light the ink and the black let through (each stored as its complement).
                    unsigned const k = sample(3, x, y);
                    // A stored 255 means no ink, so the values multiply as light: 200 with a black
                    // of 128 gives 200 * 128 / 255, about 100.
                    p = Opaque(div255(s0 * k), div255(sample(1, x, y) * k), div255(sample(2, x, y) * k));
                }
                want->pixels[y * w + x] = p;
            }
        // Padding and skew act only on packed rows, so the raw form needs a single variant. All
        // four must give the same pixels, the skewed one too, although its table is wrong.
        struct Variant {
            bool packed, pad, skew;
        } const variants[] = {{false, false, false}, {true, false, false}, {true, true, false}, {true, false, true}};
        for (Variant const& v : variants) {
            b.packed = v.packed, b.pad = v.pad, b.skew = v.skew;
            folder.WriteFile("m.psd", b.Build());
            std::string const path = folder / "m.psd";
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << " bits " << c.bits << " channels " << c.channels
                                            << " packed " << v.packed << " pad " << v.pad << " skew " << v.skew);
            Block same(AllocBlock(int(w), int(h)));
            ASSERT_EQ(ReadPhotoshop(path.c_str(), same.get()), cLoadRefusal());
            EXPECT_TRUE(Same(same.get(), want.get()));
            // Three columns and two rows more than the picture. The checks take its last pixel,
            // the one just right of it and the first of the row below; the last two must keep the
            // fill.
            Block large(AllocBlock(int(w) + 3, int(h) + 2));
            large->Fill(5);
            ASSERT_EQ(ReadPhotoshop(path.c_str(), large.get()), cLoadRefusal());
            EXPECT_EQ(large->pixels[(h - 1) * (w + 3) + w - 1], want->pixels[h * w - 1]);
            EXPECT_EQ(large->pixels[(h - 1) * (w + 3) + w], 5u);
            EXPECT_EQ(large->pixels[h * (w + 3)], 5u);
            Block small(AllocBlock(100, 50));
            ASSERT_EQ(ReadPhotoshop(path.c_str(), small.get()), cLoadRefusal());
            // A block smaller than the picture gets its top-left part, so column 99 of row 49 is
            // the same point in both, only with another row length.
            EXPECT_EQ(small->pixels[49 * 100 + 99], want->pixels[49 * w + 99]);
            // Cut within the channels read: refused.
            unsigned const read = c.mode == 3 ? 3 : c.mode == 4 ? 4 : 1;
            std::string const bytes = folder.ReadFile("m.psd");
            // About where the last channel that is read ends, taking the channels as equal in
            // size: with 3 of 4 read, three quarters of the file. The cut falls at least one byte
            // and at most a third of that length before it, since losing only an unread channel
            // need not be refused.
            std::size_t const end = bytes.size() * read / c.channels;
            folder.WriteFile("cut.psd", bytes.substr(0, end - 1 - rng() % (end / 3)));
            EXPECT_NE(ReadPhotoshop((folder / "cut.psd").c_str(), same.get()), cLoadRefusal());
        }
    }
}

TEST(PhotoshopFiles, LayeredDocumentsRoundTrip)
{
    TempFolder folder;
    std::string const path = folder / "l.psd";
    int const w = 20, h = 10;
    // Layer 0: a half-transparent red square; layer 1: empty and hidden; layer 2: one pixel.
    Block layer0(AllocBlock(w, h)), layer2(AllocBlock(w, h));
    for (int y = 2; y < 5; ++y)
        for (int x = 3; x < 8; ++x)
            layer0->pixels[y * w + x] = nPixel::Make(128, 64, 0, 0);
    // The last pixel of the canvas, so the layer's bounds must reach the far corner without going
    // past it.
    layer2->pixels[9 * w + 19] = Opaque(1, 2, 3);
    char const* names[] = {"abc", "", "four"};
    int steps = 0;
    // The first callback describes layer i and draws it if it is handed a block, the second paints
    // the merged image, and the third reports progress. Only the last step reported is kept, which
    // is why 15 is compared once, after the save.
    ASSERT_EQ(SavePhotoshopLayers(
                  path.c_str(), w, h, 3,
                  [&](int i, RGBABlock* work, cPsdLayerOut& out) {
                      out.name = names[i];
                      out.opacity = 100 + i;
                      out.hidden = i == 1;
                      // The callback can be called for the description alone, without a block, so
                      // it draws only when there is one. The hidden layer draws nothing.
                      if (work && i != 1)
                          std::memcpy(work->pixels, (i == 0 ? layer0 : layer2)->pixels, sizeof(Pixel) * w * h);
                      return true;
                  },
                  [&](RGBABlock* work) { work->Fill(Opaque(9, 9, 9)); }, [&](int step, int) { steps = step; }),
              0);
    EXPECT_EQ(steps, 15);
    std::string const f = folder.ReadFile("l.psd");
    // The layer section starts at 88: 26 bytes of header, 4 of the empty colour mode section, then
    // 4 of length and 54 of resources. Its length must be even, and the layer information inside,
    // with a 4-byte length of its own, fills it to the end.
    std::uint32_t const section = BE32(f, 88);
    EXPECT_EQ(section % 2, 0u);
    EXPECT_EQ(BE32(f, 92), section - 4);
    // The merged image follows the layer section.
    Block merged(AllocBlock(w, h));
    ASSERT_EQ(ReadPhotoshop(path.c_str(), merged.get()), cLoadRefusal());
    // The grey comes from the merge callback, so the merged image is stored as given and not
    // blended from the layers.
    EXPECT_EQ(merged->pixels[0], Opaque(9, 9, 9));

    std::vector<cPsdLayer> layers;
    std::vector<Block> blocks;
    ASSERT_EQ(ReadPhotoshopLayers(
                  path.c_str(),
                  [&](int dw, int dh, int count) {
                      EXPECT_EQ(dw, w);
                      EXPECT_EQ(dh, h);
                      EXPECT_EQ(count, 3);
                      return true;
                  },
                  [&](cPsdLayer& l) {
                      // The block is taken over here and the pointer cleared before the layer is
                      // copied. Otherwise the block would have two owners, and the copies in the
                      // list would keep a pointer that is not theirs.
                      blocks.emplace_back(l.block);
                      l.block = nullptr;
                      layers.push_back(l);
                      return true;
                  }), cLoadRefusal());
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].name, "abc");
    // Only the rectangle that has pixels is stored: columns 3 to 7 and rows 2 to 4 come back as 5
    // x 3 at (3, 2), and the block's first pixel is the corner of the square.
    EXPECT_EQ(layers[0].left, 3);
    EXPECT_EQ(layers[0].top, 2);
    EXPECT_EQ(layers[0].width, 5);
    EXPECT_EQ(layers[0].height, 3);
    EXPECT_EQ(layers[0].opacity, 100);
    // Straight red 127 with alpha 128 back to premultiplied 63.
    EXPECT_EQ(blocks[0]->pixels[0], nPixel::Make(128, 63, 0, 0));
    EXPECT_EQ(layers[1].name, "");
    EXPECT_TRUE(layers[1].hidden);
    // A layer without any pixels comes back as a single transparent one, so its size is never
    // zero.
    EXPECT_EQ(layers[1].width, 1);
    EXPECT_EQ(blocks[1]->pixels[0], 0u);
    EXPECT_EQ(layers[2].name, "four");
    EXPECT_EQ(layers[2].left, 19);
    EXPECT_EQ(layers[2].top, 9);
    EXPECT_EQ(blocks[2]->pixels[0], Opaque(1, 2, 3));
}
