// FLC writing: header, frame coding, the ring frame, safe replacement, and the
// files read back by our reader and by FFmpeg's.
#include "playback/colourcube.h"
#include "playback/fli.h"

#include "formats/formatshooks.h"
#include "formats/savesettings.h"
#include "raster/rgbablock.h"

#include "tests/core/tempfolder.h"
#include "tests/support/savebreakpoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Writes small FLC movies and checks them as raw bytes, through the project's own reader and,
// where installed, through FFmpeg. The fixture connects the colour reduction hooks, and its Write
// helper runs the required order: create, put each frame, close. Le16, Le32 and Frames then take
// the file apart, while the pixel tests redraw the same pictures and compare. The drawings use
// colours that the cube holds exactly, so a difference points to the coding and not to the
// reduction. Offsets passed to Le16 and Le32 must leave two or four bytes in the string.
unsigned Le16(std::string const& s, std::size_t at)
{
    return unsigned(std::uint8_t(s[at])) | (unsigned(std::uint8_t(s[at + 1])) << 8);
}
std::uint32_t Le32(std::string const& s, std::size_t at)
{
    return Le16(s, at) | (std::uint32_t(Le16(s, at + 2)) << 16);
}

// Frames of the file: offset, size and the types of their sub-chunks.
struct Frame {
    std::size_t at, size;
    std::vector<unsigned> chunks;
};
// Walks the chunks from the end of the 128-byte header by their own sizes and ignores the header's
// frame count, so the closing ring frame is listed as well.
std::vector<Frame> Frames(std::string const& file)
{
    std::vector<Frame> frames;
    for (std::size_t at = 128; at + 16 <= file.size();) {
        Frame f{at, Le32(file, at), {}};
        // A size below the 16-byte frame header could leave the walk stuck in place, and one past
        // the file's end has no full frame behind it.
        if (f.size < 16 || at + f.size > file.size())
            break;
        // The frame stores its sub-chunk count at offset 6; each sub-chunk begins with a 4-byte
        // size, which leads to the next one, and a 2-byte type.
        for (std::size_t c = at + 16, n = 0; n < Le16(file, at + 6); ++n) {
            f.chunks.push_back(Le16(file, c + 4));
            c += Le32(file, c);
        }
        frames.push_back(f);
        at += f.size;
    }
    return frames;
}

// Colours the cube holds exactly, so every pixel survives the reduction.
Pixel const kColours[] = {nPixel::Make(255, 0, 0, 0), nPixel::Make(255, 255, 0, 0), nPixel::Make(255, 0, 255, 0),
                          nPixel::Make(255, 0, 0, 255), nPixel::Make(255, 255, 255, 255)};

// Draws cells of 8 by 4 pixels whose colour steps by one with each cell and each shift. Pixel (8,
// 4) with shift 1 gets (1 + 1 + 1) % 5 = 3, blue. Shifts that differ by no multiple of 5 change
// every pixel; equal shifts give identical pictures.
void Stripes(RGBABlock* b, int shift)
{
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x)
            b->pixels[y * b->width + x] = kColours[std::size_t((x / 8 + y / 4 + shift) % 5)];
}

class FliWrite : public ::testing::Test {
protected:
    // The hooks and the three Fli settings are global, so each test sets them afresh and does not
    // depend on what ran before.
    void SetUp() override
    {
        cFormatsHooks hooks;
        hooks.faitFastNumColor = FaitFastNumColor;
        hooks.faitFastDitherNumColor = FaitFastDitherNumColor;
        hooks.faitFastNumColorPalette = FaitFastNumColorPalette;
        SetFormatsHooks(hooks);
        FliPalMode = 0;
        FliDitherMode = 2;
        FliNumColor = 256;
    }
    void TearDown() override { SetFormatsHooks(cFormatsHooks{}); }

    // Writes the frames (each drawn by its shift) and answers the file's bytes.
    std::string Write(int width, int height, std::vector<int> const& shifts, double rate = 25.0)
    {
        // Creation gets the first picture, yet the loop puts it again: only puts count as frames,
        // as the header test shows with 3 for three shifts. The list must not be empty.
        RGBABlock frame(width, height, true);
        Stripes(&frame, shifts.front());
        void* movie = FliCreateMovie(path.c_str(), &frame, rate);
        EXPECT_NE(movie, nullptr);
        for (int s : shifts) {
            Stripes(&frame, s);
            EXPECT_TRUE(FliMoviePutFrame(movie, &frame));
        }
        EXPECT_TRUE(FliCloseWriteMovie(movie));
        return dir.ReadFile("m.flc");
    }

    // Must stay above path, whose initialiser uses it; members are built in order of declaration.
    TempFolder dir;
    std::string path = dir / "m.flc";
};

TEST_F(FliWrite, HeaderCountsAndSizes)
{
    struct Case {
        int width;
        double rate;
        // The delay is in whole milliseconds: 1000 / 25 is 40, and 1000 / 29.97 is 33.4, stored as
        // 33. A rate of 0 is accepted and gives 1.
        unsigned storedWidth, delay;
    } const cases[] = {{641, 25.0, 641, 40}, {64, 0.0, 64, 1}, {64, 29.97, 64, 33}};
    for (auto const& c : cases) {
        std::string const file = Write(c.width, 8, {0, 1, 2}, c.rate);
        ASSERT_GE(file.size(), 128u);
        EXPECT_EQ(Le32(file, 0), file.size());
        EXPECT_EQ(Le16(file, 4), 0xAF12u);
        EXPECT_EQ(Le16(file, 6), 3u);
        EXPECT_EQ(Le16(file, 8), c.storedWidth);
        EXPECT_EQ(Le16(file, 10), 8u);
        EXPECT_EQ(Le32(file, 16), c.delay);
        EXPECT_EQ(Frames(file).size(), 4u) << "three frames and the ring frame";
    }
}

TEST_F(FliWrite, RefusesWhatTheHeaderCannotHoldOrAStrangeRate)
{
    // The width field has 16 bits, so 65535 is the largest value it can hold and 65536 would wrap
    // to 0.
    RGBABlock wide(65536, 1, true), fine(8, 8, true);
    EXPECT_EQ(FliCreateMovie(path.c_str(), &wide, 25.0), nullptr);
    EXPECT_EQ(FliCreateMovie(path.c_str(), &fine, -1.0), nullptr);
    EXPECT_EQ(FliCreateMovie(path.c_str(), &fine, std::numeric_limits<double>::quiet_NaN()), nullptr);
    EXPECT_EQ(FliCreateMovie((dir / "no/such/m.flc").c_str(), &fine, 25.0), nullptr);
    // A refused creation must leave nothing behind at the target path.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FliWrite, OldFileStaysUntilAGoodClose)
{
    dir.WriteFile("m.flc", "old");
    RGBABlock frame(16, 4, true);
    Stripes(&frame, 0);
    void* movie = FliCreateMovie(path.c_str(), &frame, 25.0);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(dir.ReadFile("m.flc"), "old");
    EXPECT_FALSE(FliCloseWriteMovie(movie)) << "no frame: no movie";
    EXPECT_EQ(dir.ReadFile("m.flc"), "old");
    // Closing a null movie counts as success, unlike closing a movie that never got a frame.
    EXPECT_TRUE(FliCloseWriteMovie(nullptr));
}

TEST_F(FliWrite, FramesAreCodedByWhatChanged)
{
    std::string const file = Write(64, 16, {0, 0, 1});
    auto const frames = Frames(file);
    ASSERT_EQ(frames.size(), 4u);
    // The first frame has no predecessor, so it carries the palette (4) and a full byte-run
    // picture (15).
    EXPECT_EQ(frames[0].chunks, (std::vector<unsigned>{4, 15}));
    EXPECT_EQ(frames[1].size, 16u) << "an unchanged frame is its header alone";
    EXPECT_EQ(frames[2].chunks, (std::vector<unsigned>{7}));
    // The ring frame leads from the last picture back to the first, here from shift 1 to shift 0,
    // so it is a word delta like the frame before it.
    EXPECT_EQ(frames[3].chunks, (std::vector<unsigned>{7}));

    // Noise over the whole frame is stored uncompressed.
    RGBABlock noise(64, 16, true);
    // The fixed seed gives the same noise on every run, so the choice of coding is repeatable.
    std::mt19937 rng(7);
    Stripes(&noise, 0);
    void* movie = FliCreateMovie(path.c_str(), &noise, 25.0);
    ASSERT_TRUE(FliMoviePutFrame(movie, &noise));
    for (int i = 0; i < 64 * 16; ++i)
        noise.pixels[i] = kColours[rng() % 5];
    ASSERT_TRUE(FliMoviePutFrame(movie, &noise));
    ASSERT_TRUE(FliCloseWriteMovie(movie));
    auto const noisy = Frames(dir.ReadFile("m.flc"));
    // Two frames were put and the ring frame makes the third.
    ASSERT_EQ(noisy.size(), 3u);
    EXPECT_EQ(noisy[1].chunks, (std::vector<unsigned>{16}));
}

TEST_F(FliWrite, ReadBackFrameByFrameWithTransparencyOnTheLastIndex)
{
    std::vector<int> const shifts = {0, 1, 2, 2, 4};
    Write(62, 10, shifts);
    void* reader = FliOpenMovie(path.c_str());
    ASSERT_NE(reader, nullptr);
    RGBABlock got(62, 10, true), want(62, 10, true);
    for (std::size_t i = 0; i < shifts.size(); ++i) {
        ASSERT_TRUE(FliMovieGetFrame(reader, int(i), &got));
        Stripes(&want, shifts[i]);
        // A whole-memory comparison covers alpha too, so the reader must return opaque pixels.
        EXPECT_EQ(std::memcmp(got.pixels, want.pixels, 62 * 10 * sizeof(Pixel)), 0) << "frame " << i;
    }
    FliCloseMovie(reader);

    RGBABlock clear(8, 2, true);
    Stripes(&clear, 0);
    // Zero alpha makes this pixel transparent; it sits inside a black cell so that it splits one
    // run of eight.
    clear.pixels[3] = 0;
    void* movie = FliCreateMovie(path.c_str(), &clear, 25.0);
    ASSERT_TRUE(FliMoviePutFrame(movie, &clear));
    ASSERT_TRUE(FliCloseWriteMovie(movie));
    std::string const file = dir.ReadFile("m.flc");
    auto const frames = Frames(file);
    ASSERT_EQ(frames[0].chunks.size(), 2u);
    // First line black, black, black, clear, then four black: three packets,
    // the clear pixel a literal of index 255.
    std::size_t const palette = Le32(file, frames[0].at + 16);
    // Skips the 16-byte frame header, the palette sub-chunk by its stored size, and the 6-byte
    // header of the picture's sub-chunk.
    std::size_t const image = frames[0].at + 16 + palette + 6;
    std::string const line = file.substr(image, 7);
    // The first 0xff is the count -1, one copied byte, and the second is that byte, index 255.
    // Using line[2] twice requires both black runs to share an index without fixing which one.
    EXPECT_EQ(line, std::string("\x03\x03") + line[2] + "\xff\xff\x04" + line[2]);
}

bool HaveFfmpeg()
{
    return std::system("command -v ffmpeg >/dev/null 2>&1") == 0;
}

// The frames FFmpeg's reader gives of the movie, as RGB bytes; empty when it fails.
// The reader is named: FFmpeg's guess of the kind takes no FLIC wider than 4096.
std::string FfmpegFrames(TempFolder const& dir, std::string const& path)
{
    std::string const raw = dir / "out.rgb";
    std::string const cmd = "ffmpeg -v error -f flic -i '" + path + "' -f rawvideo -pix_fmt rgb24 -y '" + raw + "'";
    // A failed run gives an empty string, which the callers must rule out before they divide it
    // into frames.
    if (std::system(cmd.c_str()) != 0)
        return {};
    return dir.ReadFile("out.rgb");
}

std::size_t Count(RGBABlock const& b)
{
    // Widening each factor first keeps the product out of int arithmetic.
    return std::size_t(b.width) * std::size_t(b.height);
}

// The pixels of frame i of FFmpeg's bytes that differ from the block.
int WrongPixels(std::string const& bytes, std::size_t i, RGBABlock const& want)
{
    std::size_t const count = Count(want);
    int wrong = 0;
    for (std::size_t p = 0; p < count; ++p) {
        // Frames follow one another without padding, three bytes a pixel: frame 1 of a 64 by 16
        // movie starts at 1024 * 3 = 3072.
        std::size_t const at = (i * count + p) * 3;
        wrong += std::uint8_t(bytes[at]) != nPixel::Red(want.pixels[p]) ||
                 std::uint8_t(bytes[at + 1]) != nPixel::Green(want.pixels[p]) ||
                 std::uint8_t(bytes[at + 2]) != nPixel::Blue(want.pixels[p]);
    }
    return wrong;
}

// FFmpeg's reader: the frames plus the ring frame, with our pixels.
TEST_F(FliWrite, FfmpegReadsOurFrames)
{
    if (!HaveFfmpeg())
        GTEST_SKIP() << "no ffmpeg";
    std::vector<int> const shifts = {0, 1, 3};
    Write(64, 16, shifts);
    std::string const bytes = FfmpegFrames(dir, path);
    std::size_t const frameBytes = 64 * 16 * 3;
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes.size() % frameBytes, 0u);
    std::size_t const count = bytes.size() / frameBytes;
    EXPECT_GE(count, shifts.size());
    RGBABlock want(64, 16, true);
    for (std::size_t i = 0; i < count; ++i) {
        // Any frame beyond those put must show the first picture again, since the ring frame
        // closes the loop.
        Stripes(&want, i < shifts.size() ? shifts[i] : shifts[0]);
        EXPECT_EQ(WrongPixels(bytes, i, want), 0) << "frame " << i;
    }
}

// Every column of an odd width is written: the movie has the page's width, and
// frames whose last column alone changes, or much of them, or every fourth pixel
// (more changes than a line's packet count holds at 4097), come back whole to our
// reader and to FFmpeg's, the ring frame included; so do frames too busy to pack
// of a width that is no multiple of 4 (6).
TEST_F(FliWrite, OddWidthsKeepEveryColumn)
{
    bool const ffmpeg = HaveFfmpeg();
    for (int const width : {1, 3, 6, 4097}) {
        SCOPED_TRACE(width);
        int const height = 6;
        std::size_t const n = std::size_t(width) * height;
        std::vector<std::vector<Pixel>> frames(5, std::vector<Pixel>(n));
        RGBABlock block(width, height, true);
        Stripes(&block, 0);
        frames[0].assign(block.pixels, block.pixels + n);
        frames[1] = frames[0];
        // Changes the last column of rows 1, 3 and 5 only. Row 3 turns red and the others white,
        // which differs from the stripes at every tested width.
        for (int y = 1; y < height; y += 2)
            frames[1][std::size_t(y * width + width - 1)] = kColours[y == 3 ? 1 : 4];
        for (std::size_t i = 0; i < n; ++i)
            frames[2][i] = kColours[(i % std::size_t(width) / 3 + i % 2 + i / std::size_t(width)) % 5];
        frames[3] = frames[2];
        frames[3][std::size_t(width - 1)] = kColours[3];
        frames[4] = frames[3];
        // The step runs over the whole picture, not per row: at width 4097 row 0 starts with
        // column 0, but row 1 with column 3, as 4100 is the next multiple of 4. Black becomes red
        // and the rest black, so each chosen pixel really changes.
        for (std::size_t i = 0; i < n; i += 4)
            frames[4][i] = frames[4][i] == kColours[0] ? kColours[1] : kColours[0];

        void* movie = nullptr;
        for (auto const& f : frames) {
            std::copy(f.begin(), f.end(), block.pixels);
            if (!movie)
                movie = FliCreateMovie(path.c_str(), &block, 25.0);
            ASSERT_NE(movie, nullptr);
            EXPECT_TRUE(FliMoviePutFrame(movie, &block));
        }
        ASSERT_TRUE(FliCloseWriteMovie(movie));
        std::string const file = dir.ReadFile("m.flc");
        ASSERT_GE(file.size(), 128u);
        EXPECT_EQ(Le16(file, 8), unsigned(width));

        void* reader = FliOpenMovie(path.c_str());
        ASSERT_NE(reader, nullptr);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            ASSERT_TRUE(FliMovieGetFrame(reader, int(i), &block));
            EXPECT_TRUE(std::equal(frames[i].begin(), frames[i].end(), block.pixels)) << "frame " << i;
        }
        FliCloseMovie(reader);

        // Moves on to the next width instead of skipping the test, so the project's reader is
        // still checked at all four.
        if (!ffmpeg)
            continue;
        std::string const bytes = FfmpegFrames(dir, path);
        std::size_t const frameBytes = n * 3;
        ASSERT_FALSE(bytes.empty());
        ASSERT_EQ(bytes.size() % frameBytes, 0u);
        std::size_t const count = bytes.size() / frameBytes;
        ASSERT_GE(count, frames.size());
        for (std::size_t i = 0; i < count; ++i) {
            std::copy_n(frames[i < frames.size() ? i : 0].begin(), n, block.pixels);
            EXPECT_EQ(WrongPixels(bytes, i, block), 0) << "frame " << i;
        }
    }
    if (!ffmpeg)
        GTEST_SKIP() << "no ffmpeg: read back by our reader only";
}

} // namespace

TEST_F(FliWrite, TheUserBreakStopsTheMovieAndKeepsTheOldFile)
{
    dir.WriteFile("m.flc", "old");
    RGBABlock frame(16, 4, true);
    Stripes(&frame, 0);
    long polls = 0;
    {
        // This first pass never breaks; it only counts the polls of a complete run, so that the
        // second pass can break halfway through.
        cScopedSaveBreak never(0);
        void* movie = FliCreateMovie(path.c_str(), &frame, 25.0);
        ASSERT_NE(movie, nullptr);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(FliMoviePutFrame(movie, &frame));
        EXPECT_TRUE(FliCloseWriteMovie(movie));
        polls = never.Polls();
    }
    // At least once a frame.
    EXPECT_GE(polls, 4);
    // The first pass replaced the file with a real movie, so the old content is put back.
    dir.WriteFile("m.flc", "old");
    {
        cScopedSaveBreak raised(polls / 2);
        void* movie = FliCreateMovie(path.c_str(), &frame, 25.0);
        ASSERT_NE(movie, nullptr);
        bool all = true;
        for (int i = 0; i < 4; ++i)
            all = FliMoviePutFrame(movie, &frame) && all;
        EXPECT_FALSE(all);
        EXPECT_FALSE(FliCloseWriteMovie(movie));
        EXPECT_EQ(raised.Warnings().size(), 1u);
    }
    EXPECT_EQ(dir.ReadFile("m.flc"), "old");
    // One directory entry means that the cancelled movie left no partial file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}
