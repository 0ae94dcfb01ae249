/*
 * Writes small movies into a temporary folder with the QuickTime calls, reads them back and
 * compares pixels, counts and rates. A painted block passes through QTCreateMovie, QTMoviePutFrame
 * and QTCloseMovie into a file, and QTOpenMovie and QTMovieGetFrame bring it back into a second
 * block. A movie has to be closed before it is opened for reading. Two tests use cMovieWriter
 * directly, to choose a picture's duration or add sound. The last one reaches its files through
 * the format registry and the general movie detection as well.
 */
#include "playback/quicktime.h"

#include "core/filesystempath.h"
#include "core/wstring.h"
#include "platform/moviewriter.h"
#include "playback/formatquicktime.h"
#include "playback/formatregistry.h"
#include "playback/moviecompression.h"
#include "playback/movieregistry.h"
#include "playback/moviesequence.h"
#include "project/moviesequence.h"
#include "raster/rgbablock.h"
#include "tests/core/tempfolder.h"
#include "tests/platform/wavfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// Packs alpha into the lowest byte, then red, green and blue: Make(1, 2, 3, 4) gives 0x04030201.
// Nothing is masked, so a channel above 255 would spill into the next one.
Pixel Make(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return Pixel(a | r << 8 | g << 16 | b << 24);
}

// An opaque picture that differs per frame.
void Paint(RGBABlock& block, int frame)
{
    // The steps of 30 and 40 make a shifted column or row show up in a comparison. Blue carries
    // the frame number and stays within a byte up to frame 4 (240); frame 5 would give 300. With
    // alpha at 255, premultiplying leaves these colours as they are.
    for (int y = 0; y < block.height; ++y)
        for (int x = 0; x < block.width; ++x)
            block.pixels[y * block.width + x] = Make(255, x * 30, y * 40, frame * 60);
}

class QuickTimeTest : public ::testing::Test {
protected:
    // Runs once before the first test of this fixture; the plain duration test below does not go
    // through it.
    static void SetUpTestSuite()
    {
        av_log_set_level(AV_LOG_QUIET);
        // The tests compare pixels exactly, so they start from the default compression and not
        // from whatever was set earlier in the process.
        SetMovieCompression(cMovieCompression());
    }

    // A movie of n painted frames at a rate; the close's answer.
    int WriteMovie(std::string const& path, int w, int h, int n, double rate)
    {
        RGBABlock block(w, h, true);
        Paint(block, 0);
        void* movie = QTCreateMovie(path.c_str(), &block, rate, 1.0, 0, 0, 0, 0);
        if (!movie)
            return -1;
        for (int i = 0; i < n; ++i) {
            // The same block is repainted for every frame, so QTMoviePutFrame has to be done with
            // the pixels when it returns.
            Paint(block, i);
            if (!QTMoviePutFrame(movie, &block)) {
                // The handle is not passed out of this function, so the failure path closes it
                // here. The -1 keeps a failed write apart from the close's own answer.
                QTCloseMovie(movie);
                return -1;
            }
        }
        return QTCloseMovie(movie);
    }

    // GoogleTest builds a new fixture object per test, so each test has its own folder member and
    // file names need to be unique only within a test.
    TempFolder mFolder;
};

TEST(QuickTimeDurations, AddUpToTheExactTime)
{
    struct Case {
        double rate;
        int scale, first, second;
    };
    // A duration is the time scale divided by the rate: 600 / 25 = 24 units. For 29.97 the scale
    // becomes 2997, which gives exactly 100, while 600 / 29.97 would be about 20.02 and leave a
    // remainder.
    for (Case c : {Case{30.0, 600, 20, 20}, Case{29.97, 2997, 100, 100}, Case{25.0, 600, 24, 24},
                   Case{24.0, 600, 25, 25}, Case{15.0, 600, 40, 40}, Case{12.5, 600, 48, 48}}) {
        EXPECT_EQ(QTTimeScale(c.rate), c.scale) << c.rate;
        EXPECT_EQ(QTSampleDuration(c.rate, 0), c.first) << c.rate;
        EXPECT_EQ(QTSampleDuration(c.rate, 1), c.second) << c.rate;
    }
    // 23.976: 25 units, and 26 for the 40th, 80th, 120th ... frame.
    long long sum = 0;
    for (long long n = 0; n < 400; ++n) {
        int const d = QTSampleDuration(23.976, n);
        EXPECT_EQ(d, (n + 1) % 40 == 0 ? 26 : 25) << n;
        sum += d;
        // The running sum is the exact end time cut to whole units, so rounding does not build up.
        // One frame lasts about 25.025 units; 40 frames end at 1001.001, and 39 * 25 + 26 = 1001.
        EXPECT_EQ(sum, (long long)std::trunc(double(n + 1) * 600.0 / 23.976)) << n;
    }
    // Beyond the time scale a frame still lasts one unit.
    EXPECT_EQ(QTSampleDuration(1200.0, 5), 1);
}

TEST_F(QuickTimeTest, WrittenMovieReadsBackFrameByFrame)
{
    std::string const path = mFolder / "anim.mov";
    ASSERT_EQ(WriteMovie(path, 6, 4, 3, 25.0), 1);
    int w = 0, h = 0, count = 0;
    double rate = 25.0, aspect = 0;
    // Starts at a value other than the expected 0, so the check below shows that the call filled
    // it in.
    nField::eFieldOrder order = nField::eFieldOrder(1);
    ASSERT_EQ(QTIsMovieSequence(path.c_str(), &w, &h, &count, &order, &rate, &aspect), 1);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(count, 3);
    EXPECT_NEAR(rate, 25.0, 1e-9);
    EXPECT_EQ(int(order), 0);
    EXPECT_EQ(aspect, 1.0);

    void* movie = QTOpenMovie(path.c_str(), 25.0);
    ASSERT_TRUE(movie);
    // A block larger than the movie is filled only over the movie's size.
    RGBABlock got(8, 5, true);
    RGBABlock want(6, 4, true);
    // Painted pixels have alpha 255, so this filling with alpha 1 cannot be mistaken for one.
    // Wherever it survives, the read wrote nothing.
    got.Fill(Make(1, 2, 3, 4));
    // Out of order on purpose: the reader has to go back from the last frame to the first, then
    // forward again.
    for (int frame : {2, 0, 1}) {
        ASSERT_EQ(QTMovieGetFrame(movie, frame, &got, NoPreMultiply), 1);
        Paint(want, frame);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(got.pixels[y * 8 + x], x < 6 && y < 4 ? want.pixels[y * 6 + x] : Make(1, 2, 3, 4))
                    << frame << " " << x << "," << y;
    }
    EXPECT_EQ(QTMovieGetFrame(movie, -1, &got, NoPreMultiply), 0);
    EXPECT_EQ(QTCloseMovie(movie), 1);
}

TEST_F(QuickTimeTest, SmallerBlocksKeepTheRestOfTheLastFrame)
{
    std::string const path = mFolder / "parts.mov";
    RGBABlock whole(6, 4, true), part(3, 2, true);
    // This block fixes the movie's size at 6 x 4; the 3 x 2 parts put later do not change it.
    void* movie = QTCreateMovie(path.c_str(), &whole, 25.0, 1.0, 0, 0, 0, 0);
    ASSERT_TRUE(movie);
    // A part first: the rest is transparent. Then a whole frame, then two parts over it.
    Paint(part, 1);
    ASSERT_EQ(QTMoviePutFrame(movie, &part), 1);
    Paint(whole, 2);
    ASSERT_EQ(QTMoviePutFrame(movie, &whole), 1);
    // These are paint numbers, one above the movie's frame index: paint 3 becomes frame 2 and
    // paint 4 becomes frame 3.
    for (int frame : {3, 4}) {
        Paint(part, frame);
        ASSERT_EQ(QTMoviePutFrame(movie, &part), 1);
    }
    ASSERT_EQ(QTCloseMovie(movie), 1);

    movie = QTOpenMovie(path.c_str(), 25.0);
    ASSERT_TRUE(movie);
    RGBABlock got(6, 4, true), want(6, 4, true);
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_EQ(QTMovieGetFrame(movie, frame, &got, NoPreMultiply), 1);
        if (frame == 0)
            want.Clear();
        else
            Paint(want, 2);
        // Frame 1 is the whole picture; the others have a part in the top left corner. Frame 3,
        // for example, has blue 240 from paint 4 in that corner and blue 120 from paint 2
        // elsewhere.
        if (frame != 1) {
            Paint(part, frame + 1);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                    want.pixels[y * 6 + x] = part.pixels[y * 3 + x];
        }
        for (int i = 0; i < 6 * 4; ++i)
            EXPECT_EQ(got.pixels[i], want.pixels[i]) << "frame " << frame << " pixel " << i;
    }
    QTCloseMovie(movie);
}

TEST_F(QuickTimeTest, TransparencyFollowsTheSaveMode)
{
    std::string const path = mFolder / "alpha.mov";
    RGBABlock block(2, 1, true);
    block.pixels[0] = Make(128, 64, 32, 0); // premultiplied half-transparent
    block.pixels[1] = Make(0, 0, 0, 0);
    // The mode is shared state, so the old one is kept. It is put back after the close, which
    // leaves the new mode in force for the whole writing.
    eAlphaMode const before = SetAlphaSaveMode(NoPreMultiply);
    void* movie = QTCreateMovie(path.c_str(), &block, 10.0, 1.0, 0, 0, 0, 0);
    ASSERT_TRUE(movie);
    ASSERT_EQ(QTMoviePutFrame(movie, &block), 1);
    ASSERT_EQ(QTCloseMovie(movie), 1);
    SetAlphaSaveMode(before);
    movie = QTOpenMovie(path.c_str(), 10.0);
    ASSERT_TRUE(movie);
    RGBABlock got(2, 1, true);
    // Read as straight colour it comes back premultiplied as it was.
    ASSERT_EQ(QTMovieGetFrame(movie, 0, &got, NoPreMultiply), 1);
    EXPECT_EQ(nPixel::Alpha(got.pixels[0]), 128u);
    // Straight colour is stored in whole numbers: 64 at alpha 128 is 127.5, kept as 127 or 128,
    // and multiplying back gives about 63.75 or 64.25. Hence the tolerance of one.
    EXPECT_NEAR(double(nPixel::Red(got.pixels[0])), 64.0, 1.0);
    EXPECT_NEAR(double(nPixel::Green(got.pixels[0])), 32.0, 1.0);
    // Read without alpha it is opaque.
    ASSERT_EQ(QTMovieGetFrame(movie, 0, &got, NoAlpha), 1);
    EXPECT_EQ(nPixel::Alpha(got.pixels[0]), 255u);
    QTCloseMovie(movie);
}

TEST_F(QuickTimeTest, OneLongPictureBecomesFramesAtTheProjectRate)
{
    std::string const path = mFolder / "still.mov";
    cMovieWriterSetup setup;
    setup.width = 4;
    setup.height = 4;
    // The writer is given kMovieWriterSlack bytes beyond the last pixel, so the buffer is larger
    // than the 64 bytes of the picture.
    std::vector<std::uint8_t> pixels(4 * 4 * 4 + kMovieWriterSlack, 200);
    {
        auto w = cMovieWriter::Create(path.c_str(), setup);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->PutFrame(pixels.data(), 1800)); // 3 s at 600 units a second
        ASSERT_TRUE(w->Finish());
    }
    int count = 0;
    // Goes in as the project's rate and has to come back unchanged, since a single picture of 3 s
    // gives no useful rate of its own.
    double rate = 25.0;
    ASSERT_EQ(QTIsMovieSequence(path.c_str(), nullptr, nullptr, &count, nullptr, &rate, nullptr), 1);
    // 3 s at 25 frames a second is 75 steps, and both ends count: frames 0 to 75. Frame 75 lies at
    // 75 * 24 = 1800 units, the very end of the picture, and still has to be readable.
    EXPECT_EQ(count, 76);
    EXPECT_EQ(rate, 25.0);
    void* movie = QTOpenMovie(path.c_str(), 25.0);
    ASSERT_TRUE(movie);
    RGBABlock got(4, 4, true);
    EXPECT_EQ(QTMovieGetFrame(movie, 75, &got, NoPreMultiply), 1);
    EXPECT_EQ(nPixel::Alpha(got.pixels[0]), 200u);
    QTCloseMovie(movie);
}

TEST_F(QuickTimeTest, RefusedMoviesMakeNoFile)
{
    RGBABlock block(4, 4, true);
    // NaN compares false with everything, so a plain test for a rate of zero or less would let it
    // pass.
    for (double rate : {0.0, -25.0, std::nan("")})
        EXPECT_EQ(QTCreateMovie((mFolder / "r.mov").c_str(), &block, rate, 1.0, 0, 0, 0, 0), nullptr) << rate;
    // Sound channels without a sample size or rate.
    EXPECT_EQ(QTCreateMovie((mFolder / "s.mov").c_str(), &block, 25.0, 1.0, 0, 2, 0, 16), nullptr);
    // Has to come before the next movie is created, which puts a file into this folder.
    EXPECT_TRUE(std::filesystem::is_empty(mFolder.Path()));
    // A movie without a sound track takes no sound.
    void* movie = QTCreateMovie((mFolder / "quiet.mov").c_str(), &block, 25.0, 1.0, 0, 0, 0, 0);
    ASSERT_TRUE(movie);
    unsigned char samples[4] = {};
    // The refused sound must not spoil the movie: the frame and the close after it still succeed.
    EXPECT_EQ(QTMoviePutAudio(movie, samples, 4), 0);
    EXPECT_EQ(QTMoviePutFrame(movie, &block), 1);
    EXPECT_EQ(QTCloseMovie(movie), 1);
    // Not a movie, or only pictures FFmpeg reads one at a time.
    mFolder.WriteFile("text.mov", "plain text");
    EXPECT_EQ(QTIsMovieSequence((mFolder / "text.mov").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(QTOpenMovie((mFolder / "text.mov").c_str(), 25.0), nullptr);
}

TEST_F(QuickTimeTest, RegistryDescribesTracksAndFindsKind)
{
    using namespace nFileFormat;
    cFormatQuickTime const* qt = cFormatQuickTime::Registered();
    ASSERT_GE(cRegistry::Count(), 1);
    EXPECT_EQ(qt->LegacyFormatCode(), 1009);
    EXPECT_TRUE(qt->HasVideoLoader());
    EXPECT_FALSE(qt->HasVideoSaver());

    // A movie with pictures with alpha and sound.
    std::string const path = mFolder / "both.mov";
    cMovieWriterSetup setup;
    setup.width = 8;
    setup.height = 2;
    setup.channels = 1;
    setup.sampleRate = 8000;
    setup.bits = 16;
    {
        auto w = cMovieWriter::Create(path.c_str(), setup);
        ASSERT_TRUE(w);
        // 640 bytes are 320 mono samples of 16 bits, 40 ms at 8000 a second. That matches a
        // picture of 24 units at 600 a second, so sound and pictures end together.
        std::vector<std::uint8_t> pixels(8 * 2 * 4 + kMovieWriterSlack, 90), sound(640, 0);
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(w->PutFrame(pixels.data(), 24) && w->PutSound(sound.data(), 640));
        ASSERT_TRUE(w->Finish());
    }
    cFileSystemPath const file(cWString(path.c_str(), cWString::eUTF8));
    EXPECT_EQ(cRegistry::LocateForVideo(file, nullptr), qt);
    // Given the format already found, the search does not return it again; null means that no
    // other registered format claims the file.
    EXPECT_EQ(cRegistry::LocateForVideo(file, qt), nullptr);
    cFileInfo const info = qt->GetFileInfo(file);
    ASSERT_TRUE(info.Freezed());
    ASSERT_EQ(info.VideoTrackCount(), 1);
    ASSERT_EQ(info.AudioTrackCount(), 1);
    cVideoTrackInfo const& video = info.VideoTrackInfo(0);
    EXPECT_EQ(video.Width(), 8);
    EXPECT_EQ(video.ImageCount(), 2);
    EXPECT_NEAR(video.FrameRate(), 25.0, 1e-9);
    EXPECT_EQ(video.ColorSpace().ComponentCount(), 4);
    EXPECT_EQ(video.ColorSpace().AlphaMode(), kAlpha);
    EXPECT_EQ(info.AudioTrackInfo(0).AudioSpace().ChannelCount(), 1);
    EXPECT_EQ(info.AudioTrackInfo(0).AudioSpace().BitsPerChannel(), 16);

    // The program's movie detection takes it by the registry, and opens it.
    int w = 0, h = 0, count = 0;
    double rate = 0;
    // The answer is the format's code, not the plain 1 of QTIsMovieSequence, and the opened
    // sequence carries the same code in mKind.
    EXPECT_EQ(IsMovieSequenceEx(path.c_str(), &w, &h, &count, nullptr, &rate, nullptr), 1009);
    EXPECT_EQ(count, 2);
    MovieSequence* s = OpenMovieSequence(path.c_str());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->mKind, 1009);
    EXPECT_EQ(s->mFrameCount, 2);
    RGBABlock got(8, 2, true);
    EXPECT_EQ(ReadFrameOf(s, 1, &got).read, 1);
    EXPECT_EQ(nPixel::Alpha(got.pixels[0]), 90u);
    // The sequence is closed through its own function pointer, so the caller need not know which
    // format opened it.
    s->mClose(s);

    // A file of sound only is no movie; nor is an .avi no format reads.
    std::string const wav = mFolder / "sound.mov";
    // WAV data under a .mov name: the contents decide what the file is, not the extension.
    ASSERT_TRUE(WriteWav(wav, 1, 8000, 16, std::vector<int>(800, 1000)));
    cFileSystemPath const soundFile(cWString(wav.c_str(), cWString::eUTF8));
    EXPECT_EQ(qt->GetFileInfo(soundFile).VideoTrackCount(), 0);
    EXPECT_EQ(qt->GetFileInfo(soundFile).AudioTrackCount(), 1);
    EXPECT_EQ(RegistryMovieInfo(wav.c_str(), nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(IsMovieSequenceEx(wav.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
    mFolder.WriteFile("empty.avi", "RIFF");
    EXPECT_EQ(RegistryMovieInfo((mFolder / "empty.avi").c_str(), nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(IsMovieSequenceEx((mFolder / "empty.avi").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              -1);

    // A movie whose tables declare two pictures and place none in the file holds no
    // frame: no movie for the tester, and none opens.
    std::string const none = mFolder / "none.mov";
    std::filesystem::copy_file(std::string(VELMORA_SOURCE_DIR) +
                                   "/tests/data/fuzz/movie/1fbae437bd5f47e932debcc85719d841d3805f7f",
                               none);
    int frames = -1;
    EXPECT_EQ(QTIsMovieSequence(none.c_str(), nullptr, nullptr, &frames, nullptr, nullptr, nullptr), 0);
    // Opening has to refuse the file as well, so that a caller who skips the tester does not get a
    // sequence without frames.
    EXPECT_EQ(OpenMovieSequence(none.c_str()), nullptr);
}

} // namespace
