/*
 * Saves sequences and single images through saver 1009 and reads the resulting movie back, sound
 * first, then frame count and pixels. A sequence hands out its frames through a callback that
 * paints each in a colour computed from its number, so a frame read back tells which one it is.
 * The sound hangs on the sequence as a plain pointer and must live until the save is done. The
 * codec is chosen once for the suite, before a movie is made. The failure cases check both the
 * result and that the folder stays empty.
 */
#include "platform/sounddecode.h"
#include "platform/soundsequence.h"
#include "playback/moviecompression.h"
#include "playback/quicktime.h"
#include "project/moviesequence.h"
#include "projectfile/filesaver.h"
#include "projectfile/saverlist.h"
#include "raster/rgbablock.h"
#include "tests/core/tempfolder.h"
#include "tests/platform/wavfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// Frames of one colour each, numbered by their red.
int ReadNumbered(MovieSequence*, int n, RGBABlock* block)
{
    // Red is 20 times the frame number, so numbers up to 12 fit in a byte.
    block->Fill(nPixel::Make(255, n * 20, 40, 60));
    return 1;
}

MovieSequence Numbered(int count, double rate)
{
    MovieSequence s;
    s.mWidth = 8;
    s.mHeight = 6;
    s.mFrameCount = count;
    s.mFrameRate = rate;
    s.mRead = [](MovieSequence* s, int n, RGBABlock* b) { return cFrameRead::Of(ReadNumbered(s, n, b) != 0); };
    return s;
}

class SaverQTTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        av_log_set_level(AV_LOG_QUIET);
        SetMovieCompression(cMovieCompression());
    }
    // Gives null when the list has no such saver, so a caller must check before use.
    std::unique_ptr<cFileFormatSaver> Saver(std::string const& name)
    {
        std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(1009));
        if (saver)
            saver->FileName(cWString((mFolder / name).c_str(), cWString::eUTF8));
        return saver;
    }

    TempFolder mFolder;
};

TEST_F(SaverQTTest, SoundFollowsEachFrameWithoutGapOrOverlap)
{
    // Ten frames at 25 a second over 44100 Hz sound: 1764 sample frames each.
    std::vector<int> samples(17640);
    // The mask keeps samples within 0 to 32767, so the byte comparison below needs no care for
    // signs. As 37 is odd, no value repeats within 32768 samples, and a block lost, doubled or
    // shifted shows as a mismatch.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = int((i * 37) & 0x7fff);
    std::string const wav = mFolder / "sound.wav";
    ASSERT_TRUE(WriteWav(wav, 1, 44100, 16, samples));
    std::unique_ptr<cAISoundSequence> sound(OpenSoundSequence(wav.c_str(), 0.0));
    ASSERT_TRUE(sound);
    MovieSequence s = Numbered(10, 25.0);
    s.mSound = sound.get();
    auto saver = Saver("film");
    ASSERT_TRUE(saver);
    EXPECT_TRUE(saver->Audio());
    ASSERT_TRUE(saver->Save(&s));
    std::string const movie = mFolder / "film.mov";

    cDecodedSound got;
    ASSERT_TRUE(DecodeSoundFile(movie.c_str(), got));
    EXPECT_EQ(got.rate, 44100);
    // One channel of two bytes a sample: 35280 bytes. A gap or an overlap at a frame's edge would
    // already change this total.
    ASSERT_EQ(got.bytes, 17640 * 2);
    // The samples are compared low byte first, and only the first difference is reported, since
    // one shift would make nearly all of them differ.
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (got.data[2 * i] != (samples[i] & 0xff) || got.data[2 * i + 1] != (samples[i] >> 8)) {
            ADD_FAILURE() << "sample " << i;
            break;
        }
    std::free(got.data);

    int count = 0;
    double rate = 25.0;
    ASSERT_EQ(QTIsMovieSequence(movie.c_str(), nullptr, nullptr, &count, nullptr, &rate, nullptr), 1);
    EXPECT_EQ(count, 10);
    void* m = QTOpenMovie(movie.c_str(), 25.0);
    ASSERT_TRUE(m);
    RGBABlock frame(8, 6, true);
    ASSERT_EQ(QTMovieGetFrame(m, 7, &frame, NoPreMultiply), 1);
    // Frame 7 was painted with red 7 * 20 = 140.
    EXPECT_EQ(nPixel::Red(frame.pixels[0]), 140u);
    QTCloseMovie(m);
}

TEST_F(SaverQTTest, NoMovieMadeIsAFailure)
{
    MovieSequence s = Numbered(3, 25.0);
    // The folder "missing" is not there, so both the sequence and the single image must fail.
    auto lost = Saver("missing/film");
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->Save(&s));
    RGBABlock image(8, 6, true);
    EXPECT_FALSE(lost->Save(&image, 1.0));
    // A rate of 0 gives frames no duration, so this save must fail even though the folder exists.
    MovieSequence still = Numbered(3, 0.0);
    auto noRate = Saver("norate");
    EXPECT_FALSE(noRate->Save(&still));
    EXPECT_TRUE(std::filesystem::is_empty(mFolder.Path()));
    // One image is a one-frame movie.
    auto one = Saver("one.png");
    ASSERT_TRUE(one->Save(&image, 1.0));
    // The saver puts its own extension in place of the one given.
    EXPECT_TRUE(std::filesystem::exists(mFolder / "one.mov"));
}

} // namespace
