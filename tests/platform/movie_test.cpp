#include "platform/moviereader.h"
#include "platform/moviewriter.h"
#include "tests/core/tempfolder.h"
#include "tests/support/cpuclock.h"
#include "tests/support/freshprocess.h"
#include "tests/support/sanitizerslowdown.h"
#include "tests/support/savebreakpoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// Pictures of w x h in Pixel's byte order, different per frame, with varied alpha.
std::vector<std::uint8_t> Picture(int w, int h, int frame, bool alpha)
{
    std::vector<std::uint8_t> p(std::size_t(w) * h * 4 + kMovieWriterSlack);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* q = &p[(std::size_t(y) * w + x) * 4];
            q[0] = alpha ? std::uint8_t((x * 37 + y * 11 + frame * 50) & 0xff) : 255;
            q[1] = std::uint8_t(x * 16 + frame * 40);
            q[2] = std::uint8_t(y * 16 + frame * 7);
            q[3] = std::uint8_t(200 - frame * 30);
        }
    return p;
}

// Mean absolute difference over the colour bytes.
double ColourError(std::uint8_t const* a, std::vector<std::uint8_t> const& b)
{
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i + kMovieWriterSlack < b.size(); ++i)
        if (i % 4) {
            sum += std::abs(int(a[i]) - int(b[i]));
            ++n;
        }
    return sum / double(n);
}

std::string Output(std::string const& command)
{
    std::string out;
    if (FILE* f = ::popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        ::pclose(f);
    }
    return out;
}

bool HaveFfmpegTools()
{
    return std::system("ffprobe -version >/dev/null 2>&1") == 0 && std::system("ffmpeg -version >/dev/null 2>&1") == 0;
}

void PutLE(std::string& out, std::uint32_t v, int bytes = 4)
{
    for (int i = 0; i < bytes; ++i)
        out += char((v >> (8 * i)) & 0xff);
}

std::string Chunk(char const* id, std::string const& data)
{
    std::string c(id, 4);
    PutLE(c, std::uint32_t(data.size()));
    return c + data + (data.size() % 2 ? std::string(1, '\0') : std::string());
}

// An AVI of `frames` uncompressed 32 x 24 pictures at 25 a second, frame i of
// one colour (red 30 + 20i, green 20 + 30i, blue 10 + 40i), whose headers
// declare `declared` frames; its index after the pictures when `indexed`.
std::string Avi(int frames, std::uint32_t declared, bool indexed)
{
    int const w = 32, h = 24, bytes = w * h * 3;
    std::string avih;
    for (std::uint32_t v : {40000u, std::uint32_t(bytes * 25), 0u, indexed ? 0x10u : 0u, declared, 0u, 1u,
                            std::uint32_t(bytes), std::uint32_t(w), std::uint32_t(h), 0u, 0u, 0u, 0u})
        PutLE(avih, v);
    std::string strh = "vidsDIB ";
    for (std::uint32_t v : {0u, 0u, 0u, 1u, 25u, 0u, declared, std::uint32_t(bytes), 0xffffffffu, 0u})
        PutLE(strh, v);
    for (std::uint32_t v : {0u, 0u, std::uint32_t(w), std::uint32_t(h)})
        PutLE(strh, v, 2);
    std::string strf;
    for (std::uint32_t v : {40u, std::uint32_t(w), std::uint32_t(h)})
        PutLE(strf, v);
    PutLE(strf, 1, 2);
    PutLE(strf, 24, 2);
    for (std::uint32_t v : {0u, std::uint32_t(bytes), 0u, 0u, 0u, 0u})
        PutLE(strf, v);
    std::string const hdrl =
        Chunk("LIST", "hdrl" + Chunk("avih", avih) + Chunk("LIST", "strl" + Chunk("strh", strh) + Chunk("strf", strf)));
    std::string movi = "movi", index;
    for (int i = 0; i < frames; ++i) {
        std::string picture;
        for (int p = 0; p < w * h; ++p)
            picture += {char(10 + 40 * i), char(20 + 30 * i), char(30 + 20 * i)};
        index += "00db";
        PutLE(index, 0x10);
        PutLE(index, std::uint32_t(movi.size()));
        PutLE(index, std::uint32_t(bytes));
        movi += Chunk("00db", picture);
    }
    std::string const body = "AVI " + hdrl + Chunk("LIST", movi) + (indexed ? Chunk("idx1", index) : std::string());
    return Chunk("RIFF", body);
}

class MovieFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { av_log_set_level(AV_LOG_QUIET); }

    // Writes frames of the picture pattern; false when any step failed.
    bool Write(std::string const& path, cMovieWriterSetup const& setup, int frames, int duration,
               std::vector<std::uint8_t> const& sound = {})
    {
        std::unique_ptr<cMovieWriter> w = cMovieWriter::Create(path.c_str(), setup);
        if (!w)
            return false;
        int const chunk = int(sound.size()) / (frames ? frames : 1);
        for (int i = 0; i < frames; ++i) {
            if (!w->PutFrame(Picture(setup.width, setup.height, i, setup.alpha).data(), duration))
                return false;
            if (!sound.empty() && !w->PutSound(sound.data() + std::size_t(i) * chunk, chunk))
                return false;
        }
        return w->Finish();
    }

    TempFolder mFolder;
};

TEST_F(MovieFileTest, AnimationCodecKeepsPixelsAndAlphaExactly)
{
    cMovieWriterSetup setup;
    setup.width = 7;
    setup.height = 5;
    setup.rate = 25;
    setup.channels = 2;
    setup.sampleRate = 8000;
    setup.bits = 16;
    std::vector<std::uint8_t> sound(3 * 320 * 4);
    for (std::size_t i = 0; i < sound.size(); ++i)
        sound[i] = std::uint8_t(i * 7);
    std::string const path = mFolder / "clip.mov";
    ASSERT_TRUE(Write(path, setup, 3, 24, sound));

    std::unique_ptr<cMovieReader> r = cMovieReader::Open(path.c_str());
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Tracks().size(), 2u);
    cMovieTrack const* video = r->Video();
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width, 7);
    EXPECT_EQ(video->height, 5);
    EXPECT_EQ(video->frames, 3);
    EXPECT_TRUE(video->alpha);
    EXPECT_NEAR(video->rate, 25.0, 1e-9);
    cMovieTrack const* audio = r->Sound();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->channels, 2);
    EXPECT_EQ(audio->sampleRate, 8000);
    EXPECT_EQ(audio->bits, 16);
    // Frames out of order: backwards needs a seek, forwards decodes on.
    for (int frame : {2, 0, 1, 2}) {
        std::uint8_t const* got = r->PictureAt((frame + 0.5) / 25.0);
        ASSERT_TRUE(got) << frame;
        std::vector<std::uint8_t> const want = Picture(7, 5, frame, true);
        EXPECT_TRUE(std::equal(got, got + 7 * 5 * 4, want.begin())) << frame;
    }
    // Past the end the last picture stays.
    std::uint8_t const* last = r->PictureAt(10.0);
    ASSERT_TRUE(last);
    std::vector<std::uint8_t> const end = Picture(7, 5, 2, true);
    EXPECT_TRUE(std::equal(last, last + 7 * 5 * 4, end.begin()));
}

TEST_F(MovieFileTest, PicturesFilledInPlaceReadBackAtAnyTime)
{
    // Lengths in units of 1/600 s; a key frame every second picture.
    std::vector<int> const lengths = {24, 48, 12, 24, 60};
    std::vector<int> starts;
    for (int i = 0, t = 0; i < int(lengths.size()); t += lengths[std::size_t(i++)])
        starts.push_back(t);
    int const w = 9, h = 6, last = int(lengths.size()) - 1;
    for (eMovieCodec codec : {eMovieCodec::kAnimation, eMovieCodec::kPNG}) {
        cMovieWriterSetup setup;
        setup.width = w;
        setup.height = h;
        setup.codec = codec;
        setup.keyInterval = 2;
        std::string const path = mFolder / ("inplace" + std::to_string(int(codec)) + ".mov");
        {
            std::unique_ptr<cMovieWriter> writer = cMovieWriter::Create(path.c_str(), setup);
            ASSERT_TRUE(writer);
            for (int i = 0; i <= last; ++i) {
                std::ptrdiff_t stride = 0;
                std::uint8_t* rows = writer->NextPicture(false, stride);
                ASSERT_TRUE(rows);
                ASSERT_GE(stride, w * 4);
                ASSERT_EQ(stride % 4, 0);
                std::vector<std::uint8_t> const p = Picture(w, h, i, true);
                for (int y = 0; y < h; ++y)
                    std::copy_n(p.begin() + std::ptrdiff_t(y) * w * 4, w * 4, rows + y * stride);
                ASSERT_TRUE(writer->PutPicture(lengths[std::size_t(i)]));
            }
            ASSERT_TRUE(writer->Finish());
        }
        std::unique_ptr<cMovieReader> r = cMovieReader::Open(path.c_str());
        ASSERT_TRUE(r && r->Video());
        // Forwards with repeats and several times within one picture, then
        // backwards, past the end, and back to the start.
        struct Ask {
            int frame;
            double within; // fraction of the picture's length
        };
        for (Ask a : {Ask{0, 0.5}, Ask{0, 0.9}, Ask{1, 0.1}, Ask{1, 0.7}, Ask{2, 0.5}, Ask{4, 0.5}, Ask{3, 0.2},
                      Ask{1, 0.5}, Ask{4, 3.0}, Ask{4, 5.0}, Ask{0, 0.2}, Ask{2, 0.5}}) {
            std::size_t const f = std::size_t(a.frame);
            double const seconds = (starts[f] + a.within * lengths[f]) / 600.0;
            std::vector<std::uint8_t> const want = Picture(w, h, a.frame, true);
            std::ptrdiff_t stride = 0;
            std::uint8_t const* rows = r->PictureRowsAt(seconds, stride);
            ASSERT_TRUE(rows) << int(codec) << " " << seconds;
            for (int y = 0; y < h; ++y)
                EXPECT_TRUE(std::equal(rows + y * stride, rows + y * stride + w * 4, want.begin() + y * w * 4))
                    << int(codec) << " frame " << a.frame << " at " << seconds << " row " << y;
            std::uint8_t const* packed = r->PictureAt(seconds);
            ASSERT_TRUE(packed);
            EXPECT_TRUE(std::equal(packed, packed + w * h * 4, want.begin())) << int(codec) << " at " << seconds;
        }
    }
}

TEST_F(MovieFileTest, EveryAvailableCodecRoundTrips)
{
    std::vector<cMovieCodecInfo> const codecs = AvailableMovieCodecs();
    ASSERT_FALSE(codecs.empty());
    EXPECT_EQ(codecs.front().codec, eMovieCodec::kAnimation);
    for (cMovieCodecInfo const& c : codecs) {
        cMovieWriterSetup setup;
        setup.width = 32;
        setup.height = 16;
        setup.codec = c.codec;
        setup.alpha = c.alpha;
        setup.quality = 100;
        std::string const path = mFolder / (std::string("c") + std::to_string(int(c.codec)) + ".mov");
        ASSERT_TRUE(Write(path, setup, 2, 24)) << c.name;
        std::unique_ptr<cMovieReader> r = cMovieReader::Open(path.c_str());
        ASSERT_TRUE(r && r->Video()) << c.name;
        EXPECT_EQ(r->Video()->frames, 2) << c.name;
        EXPECT_EQ(r->Video()->alpha, c.alpha) << c.name;
        for (int frame = 0; frame < 2; ++frame) {
            std::uint8_t const* got = r->PictureAt((frame + 0.5) / 25.0);
            ASSERT_TRUE(got) << c.name;
            double const tolerance = c.codec == eMovieCodec::kPNG ? 0.0 : 12.0;
            EXPECT_LE(ColourError(got, Picture(32, 16, frame, c.alpha)), tolerance) << c.name << " " << frame;
        }
    }
}

TEST_F(MovieFileTest, FailedMoviesLeaveTheOldFileAlone)
{
    std::string const path = mFolder / "old.mov";
    mFolder.WriteFile("old.mov", "previous");
    cMovieWriterSetup setup;
    setup.width = 4;
    setup.height = 4;
    {
        // Abandoned before its end: nothing of it stays.
        std::unique_ptr<cMovieWriter> w = cMovieWriter::Create(path.c_str(), setup);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->PutFrame(Picture(4, 4, 0, true).data(), 20));
        EXPECT_FALSE(w->PutSound(nullptr, 4)); // no sound track
    }
    EXPECT_EQ(mFolder.ReadFile("old.mov"), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder.Path()), {}), 1);
    // What cannot be set up is refused before anything is written.
    cMovieWriterSetup badSound = setup;
    badSound.channels = 2;
    badSound.bits = 12;
    badSound.sampleRate = 8000;
    cMovieWriterSetup noRate = setup;
    noRate.rate = 0;
    for (cMovieWriterSetup const& s : {badSound, noRate})
        EXPECT_FALSE(cMovieWriter::Create(path.c_str(), s));
    EXPECT_FALSE(cMovieWriter::Create((mFolder / "missing/x.mov").c_str(), setup));
    EXPECT_EQ(mFolder.ReadFile("old.mov"), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder.Path()), {}), 1);
}

TEST_F(MovieFileTest, ReaderRefusesListsSequencesAndDamage)
{
    cMovieWriterSetup setup;
    setup.width = 4;
    setup.height = 4;
    ASSERT_TRUE(Write(mFolder / "a.mov", setup, 2, 24));
    // A concatenation list naming a movie, an image sequence pattern, a
    // cut-off movie and plain text.
    mFolder.WriteFile("list.txt", "ffconcat version 1.0\nfile '" + (mFolder / "a.mov") + "'\n");
    mFolder.WriteFile("seq%03d.png", "");
    std::string const whole = mFolder.ReadFile("a.mov");
    mFolder.WriteFile("cut.mov", whole.substr(0, whole.size() / 3));
    mFolder.WriteFile("text.mov", "hello, not a movie at all\n");
    for (char const* name : {"list.txt", "seq%03d.png", "cut.mov", "text.mov", "absent.mov"}) {
        std::unique_ptr<cMovieReader> r = cMovieReader::Open((mFolder / name).c_str());
        EXPECT_TRUE(!r || !r->Video() || r->PictureAt(0.0) == nullptr) << name;
    }
}

TEST_F(MovieFileTest, TablesDeclaringMoreThanTheFileHoldsAreRefusedAtOnce)
{
    cMovieWriterSetup setup;
    setup.width = 4;
    setup.height = 4;
    ASSERT_TRUE(Write(mFolder / "a.mov", setup, 2, 24));
    std::string const whole = mFolder.ReadFile("a.mov");
    ASSERT_TRUE(cMovieReader::Open((mFolder / "a.mov").c_str()));
    // The count of a table (after the atom's name, version, flags and, in stsz, the size of
    // every sample) raised far past its atom.
    std::vector<std::string> names;
    for (char const* table : {"stco", "stsz"}) {
        std::string bytes = whole;
        std::size_t const at = bytes.find(table);
        ASSERT_NE(at, std::string::npos) << table;
        std::size_t const count = at + (std::string(table) == "stsz" ? 12 : 8);
        bytes.replace(count, 4, "\x0f\x05\x0e\xe4");
        names.push_back(std::string(table) + ".mov");
        mFolder.WriteFile(names.back(), bytes);
    }
    // A file of 6 KB that had FFmpeg index 67 million samples.
    names.push_back("a2e85b616b1437fefdbc6fe8e7c772840071bfbb");
    std::filesystem::copy_file(std::string(VELMORA_SOURCE_DIR) + "/tests/data/fuzz/movie/" + names.back(),
                               mFolder / names.back());
    for (std::string const& name : names) {
        auto const spentFrom = cCpuClock::now();
        EXPECT_FALSE(cMovieReader::Open((mFolder / name).c_str())) << name;
        EXPECT_LT(CpuSecondsSince(spentFrom), 2.0 * kSanitizerSlowdown) << name;
    }
}

TEST_F(MovieFileTest, AMoviesFramesAreThePicturesItsFileHolds)
{
    // 5 pictures under headers that declare 262,144, with the index and without;
    // a movie whose table places some pictures past the cut end of its file.
    mFolder.WriteFile("indexed.avi", Avi(5, 262144, true));
    mFolder.WriteFile("unindexed.avi", Avi(5, 262144, false));
    mFolder.WriteFile("whole.avi", Avi(5, 5, true));
    struct Case {
        char const* name;
        long long frames;
    };
    std::vector<Case> cases = {{"indexed.avi", 5}, {"unindexed.avi", 5}, {"whole.avi", 5}};
    if (HaveFfmpegTools() &&
        std::system(("ffmpeg -v quiet -y -f lavfi -i testsrc=s=64x48:r=25:d=0.4 -c:v qtrle -movflags faststart '" +
                     (mFolder / "front.mov") + "' 2>/dev/null")
                        .c_str()) == 0) {
        std::string const whole = mFolder.ReadFile("front.mov");
        mFolder.WriteFile("cut.mov", whole.substr(0, whole.size() * 6 / 10));
        cases.push_back({"front.mov", 10});
        cases.push_back({"cut.mov", 5});
    }
    for (Case const& c : cases) {
        std::unique_ptr<cMovieReader> r = cMovieReader::Open((mFolder / c.name).c_str(), true);
        ASSERT_TRUE(r && r->Video()) << c.name;
        EXPECT_EQ(r->Video()->frames, c.frames) << c.name;
        EXPECT_NEAR(r->Video()->rate, 25.0, 0.01) << c.name;
        EXPECT_NEAR(r->Video()->duration, double(c.frames) / 25.0, 0.01) << c.name;
        // The last picture held reads.
        std::uint8_t const* p = r->PictureAt((double(c.frames) - 0.5) / 25.0);
        ASSERT_TRUE(p) << c.name;
        if (std::string(c.name).ends_with(".avi")) {
            EXPECT_EQ(p[1], 110) << c.name;
            EXPECT_EQ(p[2], 140) << c.name;
            EXPECT_EQ(p[3], 170) << c.name;
        }
    }
}

TEST_F(MovieFileTest, OtherProgramsReadOurTimeScaleAndSound)
{
    if (!HaveFfmpegTools())
        GTEST_SKIP() << "ffprobe is not installed";
    cMovieWriterSetup setup;
    setup.width = 8;
    setup.height = 8;
    setup.rate = 12.5;
    setup.channels = 1;
    setup.sampleRate = 8000;
    setup.bits = 8;
    std::string const path = mFolder / "probe.mov";
    ASSERT_TRUE(Write(path, setup, 4, 48, std::vector<std::uint8_t>(4 * 640, 128)));
    std::string const streams = Output("ffprobe -v error -show_entries stream=codec_name,codec_tag_string,time_base,"
                                    "duration_ts,nb_frames -of compact '" + path + "'");
    EXPECT_NE(streams.find("codec_name=qtrle|codec_tag_string=rle |time_base=1/600|duration_ts=192|nb_frames=4"),
              std::string::npos)
        << streams;
    EXPECT_NE(streams.find("codec_name=pcm_u8|codec_tag_string=raw |time_base=1/8000|duration_ts=2560"),
              std::string::npos)
        << streams;
    std::string const packets =
        Output("ffprobe -v error -select_streams v -show_entries packet=duration -of csv=p=0 '" + path + "'");
    EXPECT_EQ(packets, "48\n48\n48\n48\n");

    // 29.97 frames a second is kept in its own time scale.
    setup.timeScale = 2997;
    setup.rate = 29.97;
    setup.channels = 0;
    ASSERT_TRUE(Write(path, setup, 2, 100));
    EXPECT_NE(Output("ffprobe -v error -show_entries stream=time_base -of csv=p=0 '" + path + "'").find("1/2997"),
              std::string::npos);
}

TEST_F(MovieFileTest, MoviesOfOtherProgramsOpen)
{
    if (!HaveFfmpegTools())
        GTEST_SKIP() << "ffmpeg is not installed";
    struct Case {
        char const* name;
        char const* codec;
        char const* pixels;
        double tolerance;
        char const* options = ""; // after the codec's
    };
    for (Case const& c : {Case{"rle.mov", "qtrle", "rgb24", 3}, Case{"png.mov", "png", "rgb24", 3},
                          Case{"mjpeg.mov", "mjpeg", "yuvj420p", 20}, Case{"h264.mp4", "libx264", "yuv420p", 20},
                          Case{"mpeg4.mp4", "mpeg4", "yuv420p", 20},
                          Case{"fragments.mp4", "mpeg4", "yuv420p", 20, " -g 3 -movflags frag_keyframe+empty_moov"}}) {
        std::string const path = mFolder / c.name;
        std::string const cmd = std::string("ffmpeg -v quiet -y -f lavfi -i color=c=0x3366cc:s=16x12:r=25:d=0.4 -c:v ")
                                + c.codec + c.options + " -pix_fmt " + c.pixels + " '" + path + "' 2>/dev/null";
        if (std::system(cmd.c_str()) != 0) {
            EXPECT_NE(std::string(c.codec), "qtrle");
            continue; // an encoder this build of ffmpeg lacks
        }
        std::unique_ptr<cMovieReader> r = cMovieReader::Open(path.c_str(), true);
        ASSERT_TRUE(r && r->Video()) << c.name;
        EXPECT_EQ(r->Video()->width, 16) << c.name;
        EXPECT_EQ(r->Video()->frames, 10) << c.name;
        EXPECT_NEAR(r->Video()->rate, 25.0, 0.01) << c.name;
        std::uint8_t const* p = r->PictureAt(5.5 / 25);
        ASSERT_TRUE(p) << c.name;
        EXPECT_LE(std::abs(p[1] - 0x33) + std::abs(p[2] - 0x66) + std::abs(p[3] - 0xcc), 3 * c.tolerance) << c.name;
        EXPECT_EQ(p[0], 255) << c.name;
    }
}

} // namespace

TEST_F(MovieFileTest, TheUserBreakStopsTheMovieAndKeepsTheOldFile)
{
    cMovieWriterSetup setup;
    setup.width = 16;
    setup.height = 8;
    setup.rate = 25;
    std::string const path = mFolder / "m.mov";
    std::ofstream(path) << "old";
    {
        cScopedSaveBreak raised(3);
        std::unique_ptr<cMovieWriter> w = cMovieWriter::Create(path.c_str(), setup);
        ASSERT_TRUE(w);
        bool all = true;
        for (int i = 0; i < 4; ++i)
            all = w->PutFrame(Picture(setup.width, setup.height, i, true).data(), 1) && all;
        EXPECT_FALSE(all);
        EXPECT_FALSE(w->Finish());
        EXPECT_GE(raised.Polls(), 3);
        w.reset();
        EXPECT_EQ(raised.Warnings().size(), 1u);
    }
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder.Path()), std::filesystem::directory_iterator()),
              1);
}

namespace {

// What the work wrote to standard error, a file of the folder taking it meanwhile.
template <class F> std::string StandardErrorOf(TempFolder const& folder, F const& work)
{
    std::string const log = folder / "stderr.txt";
    std::fflush(stderr);
    int const saved = dup(2);
    int const file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, 2);
    work();
    std::fflush(stderr);
    dup2(saved, 2);
    close(file);
    close(saved);
    return folder.ReadFile("stderr.txt");
}

} // namespace

// FFmpeg's libraries log nothing: an H.264 movie is written without the encoder's
// notes on stderr. (A process of its own: the log level is set once when the
// library is first used.)
TEST(MovieLog, AnH264MovieIsWrittenWithoutTheEncodersNotes)
{
    if (!MovieCodecAvailable(eMovieCodec::kH264))
        GTEST_SKIP() << "this FFmpeg has no H.264 encoder";
    EXPECT_IN_FRESH_PROCESS({
        TempFolder folder;
        bool ok = false;
        std::string const said = StandardErrorOf(folder, [&] {
            cMovieWriterSetup setup;
            setup.width = 16;
            setup.height = 16;
            setup.codec = eMovieCodec::kH264;
            if (std::unique_ptr<cMovieWriter> w = cMovieWriter::Create((folder / "clip.mov").c_str(), setup))
                ok = w->PutFrame(Picture(16, 16, 0, false).data(), 24) && w->PutFrame(Picture(16, 16, 1, false).data(), 24)
                     && w->Finish();
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(said, "");
    });
}

// Nor its words on files it cannot read: a QuickTime movie of no movie atom
// ("[mov,mp4,... @ 0x…] moov atom not found") and an icon whose picture is cut
// short ("[bmp @ 0x…] not enough data") are declined without a line on stderr.
TEST(MovieLog, FilesTheLibraryCannotReadAreDeclinedWithoutItsWords)
{
    EXPECT_IN_FRESH_PROCESS({
        TempFolder folder;
        auto le = [](std::uint32_t v, int bytes) {
            std::string out;
            for (int i = 0; i < bytes; ++i)
                out += char((v >> (8 * i)) & 0xff);
            return out;
        };
        folder.WriteFile("cut.mov", std::string("\0\0\0\x14" "ftypqt  \0\0\0\0qt  \0\0\0\x10" "mdat", 28)
                                        + std::string(8, '\x42'));
        std::string const bmp = le(40, 4) + le(16, 4) + le(32, 4) + le(1, 2) + le(32, 2) + std::string(24, '\0')
                                + std::string(16, '\x80');
        folder.WriteFile("cut.ico", le(0, 2) + le(1, 2) + le(1, 2) + std::string("\x10\x10\0\0", 4) + le(1, 2)
                                        + le(32, 2) + le(std::uint32_t(bmp.size()), 4) + le(22, 4) + bmp);
        std::string const said = StandardErrorOf(folder, [&] {
            for (char const* name : {"cut.mov", "cut.ico"})
                if (std::unique_ptr<cMovieReader> movie = cMovieReader::Open((folder / name).c_str()))
                    (void)movie->PictureAt(0);
        });
        EXPECT_EQ(said, "");
    });
}
