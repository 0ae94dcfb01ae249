// FLI/FLC reading: header rates, palettes, frame decoding and replay, and damaged files.
#include "playback/fli.h"

#include "raster/rgbablock.h"

#include "tests/core/tempfolder.h"
#include "tests/playback/flcbuilder.h"
#include "tests/support/peakmemory.h"
#include "tests/support/savebreakpoll.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct ReaderDeleter {
    void operator()(void* r) const { FliCloseMovie(r); }
};
using Reader = std::unique_ptr<void, ReaderDeleter>;

// A 4 x 3 movie: a palette of four colours, then frames built by the test.
std::string Movie(std::vector<std::string> const& frames)
{
    std::string body = nFlcBuilder::Frame({nFlcBuilder::Sub(4, nFlcBuilder::PaletteData(
                                                                {{0, {{0, 0, 0}, {10, 20, 30}, {40, 50, 60},
                                                                      {70, 80, 90}}}}))});
    for (std::string const& f : frames)
        body += f;
    return nFlcBuilder::Header(0xAF12, int(frames.size()) + 1, 4, 3, 8, 40) + body;
}

// The palette index behind each pixel of the block (entries 0 to 3).
std::string Indices(RGBABlock const& block)
{
    std::string s;
    for (int i = 0; i < block.width * block.height; ++i) {
        unsigned const r = nPixel::Red(block.pixels[i]);
        s += char('0' + (r == 0 ? 0 : r == 10 ? 1 : r == 40 ? 2 : r == 70 ? 3 : 9));
    }
    return s;
}

} // namespace

TEST(FliRead, HeaderRates)
{
    TempFolder folder;
    struct Case {
        unsigned type;
        int speed;
        double rate;
    } const cases[] = {{0xAF11, 5, 14.0}, {0xAF12, 40, 25.0}, {0xAF11, 0, 70.0}, {0xAF12, 0, 20.0}};
    for (Case const& c : cases) {
        std::string const frame = nFlcBuilder::Frame({});
        folder.WriteFile("m.flc", nFlcBuilder::Header(c.type, 3, 320, 200, 8, c.speed) + frame + frame + frame);
        int w = 0, h = 0, n = 0;
        double rate = 0;
        nField::eFieldOrder order = nField::eFieldOrder(2);
        ASSERT_TRUE(FliIsMovieSequence((folder / "m.flc").c_str(), &w, &h, &n, &order, &rate));
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 200);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(order, nField::eFieldOrder(0));
        EXPECT_DOUBLE_EQ(rate, c.rate);
    }
    // Wrong type, wrong depth for the test, short header.
    folder.WriteFile("bad.flc", nFlcBuilder::Header(0xAF13, 3, 4, 3, 8, 0));
    EXPECT_FALSE(FliIsMovieSequence((folder / "bad.flc").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(FliOpenMovie((folder / "bad.flc").c_str()), nullptr);
    folder.WriteFile("deep.flc", nFlcBuilder::Header(0xAF12, 3, 4, 3, 16, 0));
    EXPECT_FALSE(FliIsMovieSequence((folder / "deep.flc").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    folder.WriteFile("short.flc", nFlcBuilder::Header(0xAF12, 3, 4, 3, 8, 0).substr(0, 100));
    EXPECT_FALSE(FliIsMovieSequence((folder / "short.flc").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(FliOpenMovie((folder / "short.flc").c_str()), nullptr);
}

// The header's count is trusted only as far as the file holds frames.
TEST(FliRead, CountIsWhatTheFileHolds)
{
    TempFolder folder;
    std::string const frame = nFlcBuilder::Frame({});
    struct Case {
        int declared;
        int held;
        int count;
    } const cases[] = {{65535, 4, 4}, {3, 5, 3}, {2, 0, 0}};
    for (Case const& c : cases) {
        std::string body;
        for (int i = 0; i < c.held; ++i)
            body += frame;
        folder.WriteFile("m.flc", nFlcBuilder::Header(0xAF12, c.declared, 8, 8, 8, 40) + body);
        int n = -1;
        ASSERT_TRUE(FliIsMovieSequence((folder / "m.flc").c_str(), nullptr, nullptr, &n, nullptr, nullptr));
        EXPECT_EQ(n, c.count) << c.declared << " declared, " << c.held << " held";
    }
}

TEST(FliRead, PalettePacketsAndSixBitComponents)
{
    TempFolder folder;
    using nFlcBuilder::PaletteData;
    // Each skip counts from the first entry of the packet before: 10, 11 then 15.
    std::string const eight = PaletteData({{10, {{1, 2, 3}, {4, 5, 6}}}, {5, {{7, 8, 9}}}});
    std::string const six = PaletteData({{0, {{63, 32, 0}}}});
    folder.WriteFile("p.flc", nFlcBuilder::Header(0xAF12, 1, 4, 3, 8, 0)
                                  + nFlcBuilder::Frame({nFlcBuilder::Sub(13, "")})
                                  + nFlcBuilder::Frame({nFlcBuilder::Sub(4, eight), nFlcBuilder::Sub(11, six)}));
    Pixel palette[256];
    ASSERT_EQ(LoadPaletteFLI((folder / "p.flc").c_str(), palette), 256);
    EXPECT_EQ(palette[10], nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(palette[11], nPixel::Make(255, 4, 5, 6));
    EXPECT_EQ(palette[12], nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(palette[15], nPixel::Make(255, 7, 8, 9));
    // 6-bit 63 is 255, 32 is 130.
    EXPECT_EQ(palette[0], nPixel::Make(255, 255, 130, 0));
    folder.WriteFile("none.flc", nFlcBuilder::Header(0xAF12, 1, 4, 3, 8, 0)
                                     + nFlcBuilder::Frame({nFlcBuilder::Sub(13, "")}));
    EXPECT_EQ(LoadPaletteFLI((folder / "none.flc").c_str(), palette), 0);

    // Packets past entry 255 and counts past the data stop at the palette's end.
    std::uint8_t rgb[256 * 3] = {};
    std::string const past = PaletteData({{250, {{1, 1, 1}, {2, 2, 2}}}, {10, std::vector<nFlcBuilder::Rgb>(256)}});
    nFli::Palette(reinterpret_cast<std::uint8_t const*>(past.data()), past.size() - 100, rgb, false);
    EXPECT_EQ(rgb[250 * 3], 1);
    EXPECT_EQ(rgb[251 * 3], 2);
}

TEST(FliRead, FramesDecodeInOrderAndReplayBackwards)
{
    TempFolder folder;
    using nFlcBuilder::Frame;
    using nFlcBuilder::Sub;
    // Byte run: per line a packet count, then count > 0 repeats a byte, < 0 copies.
    std::string const run = std::string("\x01\x04\x01", 3) + std::string("\x01\xfc\x00\x01\x02\x03", 6)
                            + std::string("\x01\x04\x03", 3);
    // Byte delta: skip 1 line, 1 line: 1 packet, column 3, copy 1 byte (2).
    std::string const delta = std::string("\x01\x00\x01\x00\x01\x03\x01\x02", 8);
    // Word delta: 2 lines; skip 1 line (0xFFFF), then 1 packet: column 0, repeat
    // the word 03 03 once; then a last-pixel word (0x8002) and 0 packets.
    std::string const words = std::string("\x02\x00\xff\xff\x01\x00\x00\xff\x03\x03\x02\x80\x00\x00", 14);
    std::vector<std::string> frames = {
        Frame({Sub(15, run)}),  // 1: 1111 / 0123 / 3333
        Frame({}),              // 2: unchanged
        Frame({Sub(12, delta)}),// 3: 1111 / 0123 -> 0122 / 3333
        Frame({Sub(7, words)}), // 4: line 1: 3322, line 2: 3332
        Frame({Sub(13, "")}),   // 5: black
        Frame({Sub(16, std::string("\x01\x02\x03\x00\x01\x02\x03\x00\x01\x02\x03\x00", 12))}),
    };
    folder.WriteFile("m.flc", Movie(frames));
    Reader r(FliOpenMovie((folder / "m.flc").c_str()));
    ASSERT_TRUE(r);
    RGBABlock block(4, 3, true);
    std::string const expected[] = {"000000000000", "111101233333", "111101233333", "111101223333",
                                    "111133223332", "000000000000", "123012301230"};
    for (int n = 0; n < 7; ++n) {
        ASSERT_TRUE(FliMovieGetFrame(r.get(), n, &block)) << n;
        EXPECT_EQ(Indices(block), expected[n]) << n;
        EXPECT_EQ(nPixel::Alpha(block.pixels[0]), 255u);
    }
    // Back to frame 3 after frame 6: replayed from the start.
    ASSERT_TRUE(FliMovieGetFrame(r.get(), 3, &block));
    EXPECT_EQ(Indices(block), expected[3]);
    EXPECT_FALSE(FliMovieGetFrame(r.get(), 7, &block));
    EXPECT_FALSE(FliMovieGetFrame(r.get(), -1, &block));

    // A smaller block gets the top left corner; a larger one keeps the rest.
    RGBABlock small(2, 2, true);
    ASSERT_TRUE(FliMovieGetFrame(r.get(), 1, &small));
    EXPECT_EQ(Indices(small), "1101");
    RGBABlock large(5, 4, true);
    large.Fill(nPixel::Make(255, 40, 0, 0));
    ASSERT_TRUE(FliMovieGetFrame(r.get(), 1, &large));
    EXPECT_EQ(Indices(large), "11112" "01232" "33332" "22222");
}

// A quit while a frame's pixels are filled (a frame of 32767 rows takes seconds)
// stops the filling, and the frame cut short is no frame.
TEST(FliRead, AQuitWhileAFrameIsFilledGivesNoFrame)
{
    TempFolder folder;
    folder.WriteFile("m.flc", Movie({nFlcBuilder::Frame({nFlcBuilder::Sub(13, "")})}));
    Reader r(FliOpenMovie((folder / "m.flc").c_str()));
    ASSERT_TRUE(r);
    RGBABlock block(4, 3, true);
    Pixel const kept = nPixel::Make(255, 40, 0, 0);
    block.Fill(kept);
    {
        cScopedSaveBreak quit(2); // the first poll lets the frame decode, the next is the filling's
        EXPECT_FALSE(FliMovieGetFrame(r.get(), 0, &block));
        EXPECT_GE(quit.Polls(), 2);
    }
    EXPECT_EQ(block.pixels[0], kept);
    ASSERT_TRUE(FliMovieGetFrame(r.get(), 0, &block));
    EXPECT_EQ(Indices(block), "000000000000");
}

TEST(FliRead, DamagedChunksStopWithoutOverrun)
{
    TempFolder folder;
    using nFlcBuilder::Frame;
    using nFlcBuilder::Sub;
    std::string const header = nFlcBuilder::Header(0xAF12, 3, 4, 3, 8, 0);
    // A sub-chunk of size 0 ends its frame (instead of looping); the frame still counts.
    std::string zeroSub = Frame({Sub(13, "")});
    zeroSub[6] = 2; // two sub-chunks announced; the second is all zeros
    zeroSub += std::string(6, '\0');
    zeroSub[0] = char(zeroSub.size());
    // A chunk of size 0 ends the movie; a chunk past the file end too.
    std::string const zeroChunk(16, '\0');
    struct Case {
        char const* name;
        std::string bytes;
        int readable; // frames that decode
    } const cases[] = {
        {"zerosub", header + zeroSub + Frame({Sub(13, "")}), 2},
        {"zerochunk", header + Frame({Sub(13, "")}) + zeroChunk, 1},
        {"pastend", header + Frame({Sub(13, "")}) + Frame({Sub(16, std::string(12, '\1'))}).substr(0, 20), 1},
        // Runs and copies longer than their line or data.
        {"longrun", header + Frame({Sub(15, std::string("\x01\x7f\x01\x01\x80", 5))}) + Frame({}), 2},
        {"longdelta", header + Frame({Sub(12, std::string("\x02\x00\x05\x00\x01\xff\x7f\x01", 8))}) + Frame({}), 2},
        {"longwords", header + Frame({Sub(7, std::string("\x09\x00\x01\x00\xff\x7f", 6))}) + Frame({}), 2},
        {"shortraw", header + Frame({Sub(16, std::string(5, '\1'))}) + Frame({}), 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteFile("d.flc", c.bytes);
        Reader r(FliOpenMovie((folder / "d.flc").c_str()));
        ASSERT_TRUE(r);
        RGBABlock block(4, 3, true);
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(FliMovieGetFrame(r.get(), n, &block), n < c.readable) << n;
        // After a failure an earlier frame still reads.
        EXPECT_TRUE(FliMovieGetFrame(r.get(), 0, &block));
    }
}

TEST(FliRead, BlackAndEmptyFramesOfALargeSizeTakeNoMemory)
{
    // A black chunk or a frame without chunks covers the whole frame in a few bytes: the
    // frame buffer of the declared size (256 MB here) is written only where chunks give
    // pixels, so such a movie read into a small block takes next to nothing.
    TempFolder folder;
    using nFlcBuilder::Frame;
    using nFlcBuilder::Sub;
    std::string const movie = nFlcBuilder::Header(0xAF12, 3, 16384, 16384, 8, 40) + Frame({Sub(13, "")}) + Frame({}) +
                              Frame({Sub(13, "")});
    ASSERT_LT(movie.size(), 200u);
    folder.WriteFile("black.flc", movie);
    std::string const path = folder / "black.flc";
    struct cRead {
        bool opened, read;
        Pixel first;
    };
    nPeakMemory::cMeasured<cRead> const run = nPeakMemory::InChild<cRead>([] {}, [&] {
        cRead r{false, false, 0};
        Reader reader(FliOpenMovie(path.c_str()));
        RGBABlock block(64, 64, true);
        r.opened = bool(reader);
        // The frames in order, then the first again: a replay from the start.
        r.read = reader && FliMovieGetFrame(reader.get(), 0, &block) && FliMovieGetFrame(reader.get(), 2, &block) &&
                 FliMovieGetFrame(reader.get(), 0, &block);
        r.first = block.pixels[0];
        return r;
    });
    ASSERT_TRUE(run.ran);
    EXPECT_TRUE(run.result.opened);
    EXPECT_TRUE(run.result.read);
    EXPECT_EQ(run.result.first, nPixel::Make(255, 0, 0, 0));
    EXPECT_LT(run.grownKb, (24u << 10) + nPeakMemory::ShadowKb(std::uint64_t(16384) * 16384));
}
