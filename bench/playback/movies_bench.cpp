// FLC decoding at 640 x 480 (beside libavcodec's decoder followed by a palette to
// pixel pass), and DEEP movie frames at 1080p through a frame source beside the
// movie reader itself.
#include "bench/benchinput.h"
#include "formats/deepmovie.h"
#include "formats/formatshooks.h"
#include "playback/colourcube.h"
#include "playback/fli.h"
#include "playback/moviesequence.h"
#include "project/moviesequence.h"
#include "raster/rgbablock.h"

#include "tests/playback/flcbuilder.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Times decoding and writing of FLC and DEEP movies, with input files made on first use. FlcFrames
// builds the encoded frames once for both FLC decoders: FlcFile writes them to disk for the Fli
// reader, and the libavcodec benchmark feeds the same bytes as packets. DeepFile likewise serves
// both DEEP benchmarks. The encoder benchmark draws its own pictures and installs the colour hooks
// first. Set-up stays outside the timed loops, and items are frames, so the reported rate is
// frames per second.
constexpr int kW = 640, kH = 480, kFrames = 24;

// The process id keeps parallel runs apart, while the same name within one process gives the same
// path each time, which cCleanup relies on. An unset or empty TMPDIR falls back to /tmp, so
// process 1234 with ".flc" gets /tmp/velmora-bench-1234.flc.
std::string TempPath(char const* name)
{
    char const* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/velmora-bench-" + std::to_string(::getpid()) + name;
}

// A byte-run key frame, then word-delta frames that change a band of lines.
std::vector<std::string> FlcFrames()
{
    using namespace nFlcBuilder;
    std::vector<Rgb> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)};
    std::string run;
    // Each line is a zero byte followed by ten pairs of length and value, 10 * 64 = 640 pixels.
    // The value depends on x + y, so neighbouring runs and lines differ.
    for (int y = 0; y < kH; ++y) {
        run += char(0);
        for (int x = 0; x < kW; x += 64)
            run += std::string{char(64), char((x + y) & 0xff)};
    }
    std::vector<std::string> frames{Frame({Sub(4, PaletteData({{0, colours}})), Sub(15, run)})};
    for (int f = 1; f < kFrames; ++f) {
        std::string d = Le16(kH / 2);
        for (int y = 0; y < kH / 2; ++y) {
            d += Le16(4);
            // Four packets a line, each a skip byte, a count of 20 and 20 two-byte words, or 40
            // pixels. The skip is 0 and then 60, so the packets start at x = 0, 100, 200 and 300;
            // 160 of the 640 pixels change on each of the upper 240 lines.
            for (int p = 0; p < 4; ++p) {
                d += std::string{char(p ? 60 : 0), char(20)};
                for (int k = 0; k < 20; ++k)
                    d += std::string{char(f + k), char(y)};
            }
        }
        frames.push_back(Frame({Sub(7, d)}));
    }
    return frames;
}

std::string const& FlcFile()
{
    // The static runs the writer once, however often the library calls the benchmark with new
    // iteration counts. The stream closes when the lambda ends, so the data is flushed before a
    // caller opens the path.
    static std::string const path = [] {
        std::string p = TempPath(".flc");
        std::ofstream out(p, std::ios::binary);
        out << nFlcBuilder::Header(0xAF12, kFrames, kW, kH, 8, 40);
        for (std::string const& f : FlcFrames())
            out << f;
        return p;
    }();
    return path;
}

void BM_FlcDecode640x480(benchmark::State& state)
{
    void* movie = FliOpenMovie(FlcFile().c_str());
    RGBABlock block(kW, kH, true);
    // Frames are asked for in order because the deltas build on the picture before them. Every
    // pass starts again at frame 0, the key frame that sets all pixels.
    for (auto _ : state)
        for (int n = 0; n < kFrames; ++n)
            benchmark::DoNotOptimize(FliMovieGetFrame(movie, n, &block));
    FliCloseMovie(movie);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_FlcDecode640x480)->Unit(benchmark::kMillisecond);

// libavcodec's decoder on the same frames, then the same palette pass.
void BM_FlcDecodeLibav640x480(benchmark::State& state)
{
    AVCodec const* codec = avcodec_find_decoder(AV_CODEC_ID_FLIC);
    if (!codec) {
        state.SkipWithError("no flic decoder");
        return;
    }
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    std::string const header = nFlcBuilder::Header(0xAF12, kFrames, kW, kH, 8, 40);
    // The decoder takes the FLC header from extradata. The buffer must come from libavutil's
    // allocator with zeroed padding behind it, since avcodec_free_context frees it and bitstream
    // readers may read past the end.
    ctx->extradata = static_cast<std::uint8_t*>(av_mallocz(header.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    std::copy(header.begin(), header.end(), ctx->extradata);
    ctx->extradata_size = int(header.size());
    ctx->width = kW;
    ctx->height = kH;
    if (avcodec_open2(ctx, codec, nullptr) < 0) {
        state.SkipWithError("cannot open decoder");
        return;
    }
    std::vector<std::string> const frames = FlcFrames();
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    RGBABlock block(kW, kH, true);
    for (auto _ : state) {
        for (std::string const& f : frames) {
            // Each packet gets a new buffer because the decoder may keep a reference to the old
            // one; sending takes its own reference, so the unref straight after it is allowed. The
            // copy counts towards the measured time.
            av_new_packet(packet, int(f.size()));
            std::copy(f.begin(), f.end(), packet->data);
            avcodec_send_packet(ctx, packet);
            av_packet_unref(packet);
            if (avcodec_receive_frame(ctx, frame) == 0) {
                std::uint8_t rgb[256 * 3];
                auto const* pal = reinterpret_cast<std::uint32_t const*>(frame->data[1]);
                // The decoder's palette holds 32-bit words with alpha in the top byte, while
                // ToPixels takes byte triplets. 0xFF102030 becomes 16, 32, 48.
                for (int i = 0; i < 256; ++i) {
                    rgb[i * 3] = std::uint8_t(pal[i] >> 16);
                    rgb[i * 3 + 1] = std::uint8_t(pal[i] >> 8);
                    rgb[i * 3 + 2] = std::uint8_t(pal[i]);
                }
                nFli::ToPixels(frame->data[0], frame->linesize[0], rgb, &block, kW, kH);
                av_frame_unref(frame);
            }
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_FlcDecodeLibav640x480)->Unit(benchmark::kMillisecond);

// Shared by the writer and both readers, so that no reader asks for a frame beyond the last one
// written.
constexpr int kDeepFrames = 6;

std::string const& DeepFile()
{
    static std::string const path = [] {
        std::string p = TempPath(".dip");
        RGBABlock image(1920, 1080, true);
        for (int i = 0; i < 1920 * 1080; ++i)
            image.pixels[i] = nPixel::Make(255, unsigned(i & 0xff), unsigned((i >> 8) & 0xff), unsigned(i % 251));
        void* movie = DeepCreateMovie(p.c_str(), &image, 25.0);
        // The image is not reset between frames, so each differs from the one before in just 270
        // pixels: one in every fourth line, at column f * 100. Frame 2 therefore still carries the
        // marks at columns 0 and 100.
        for (int f = 0; f < kDeepFrames; ++f) {
            for (int y = 0; y < 1080; y += 4)
                image.pixels[y * 1920 + f * 100] = nPixel::Make(255, 9, 9, unsigned(f));
            nBench::Written(DeepMoviePutFrame(movie, &image) != 0, p);
        }
        nBench::Written(DeepCloseWriteMovie(movie) == 1, p);
        // One pass over the frames, so that neither benchmark pays for the first read.
        cLoadRefusal refusal;
        deepMovie* reader = DeepOpenMovie(p.c_str(), &refusal);
        for (int f = 0; f < kDeepFrames; ++f)
            refusal = DeepReadFrame(reader, f, &image);
        DeepCloseMovie(reader);
        return p;
    }();
    return path;
}

void BM_DeepMovieGetFrame1080p(benchmark::State& state)
{
    cLoadRefusal refusal;
    deepMovie* movie = DeepOpenMovie(DeepFile().c_str(), &refusal);
    RGBABlock block(1920, 1080, true);
    for (auto _ : state)
        for (int n = 0; n < kDeepFrames; ++n)
            benchmark::DoNotOptimize(DeepReadFrame(movie, n, &block).why);
    DeepCloseMovie(movie);
    state.SetItemsProcessed(state.iterations() * kDeepFrames);
}
BENCHMARK(BM_DeepMovieGetFrame1080p)->Unit(benchmark::kMillisecond);

// Reads the same file, frames and block size as BM_DeepMovieGetFrame1080p, so the gap between the
// two times is what the frame source adds.
void BM_MovieSequenceDeep1080p(benchmark::State& state)
{
    MovieSequence* movie = OpenMovieFileSequence(DeepFile().c_str());
    if (!movie) {
        state.SkipWithError("cannot open");
        return;
    }
    RGBABlock block(1920, 1080, true);
    for (auto _ : state)
        for (int n = 0; n < kDeepFrames; ++n)
            benchmark::DoNotOptimize(ReadFrameOf(movie, n, &block).read);
    movie->mClose(movie);
    state.SetItemsProcessed(state.iterations() * kDeepFrames);
}
BENCHMARK(BM_MovieSequenceDeep1080p)->Unit(benchmark::kMillisecond);

// Writing 100 frames of 640 x 480 as an FLC through the colour cube with the
// default ordered dither: frames a second.
void BM_FlcEncode640x480x100(benchmark::State& state)
{
    // Starts from the hooks in force and replaces three, which keeps the others as they were. They
    // must be set before the first frame is encoded.
    cFormatsHooks hooks = FormatsHooks();
    hooks.faitFastNumColor = FaitFastNumColor;
    hooks.faitFastDitherNumColor = FaitFastDitherNumColor;
    hooks.faitFastNumColorPalette = FaitFastNumColorPalette;
    SetFormatsHooks(hooks);
    constexpr int kCount = 100;
    std::vector<std::unique_ptr<RGBABlock>> frames;
    for (int f = 0; f < kCount; ++f) {
        auto b = std::make_unique<RGBABlock>(kW, kH, true);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Stripes 40 pixels wide repeat every 160 and move 8 pixels left a frame: x = 160
                // to 199 in frame 0, 152 to 191 in frame 1. The rest is a still gradient.
                bool const band = ((x + 8 * f) / 40) % 4 == 0;
                b->pixels[std::size_t(y) * kW + std::size_t(x)] =
                    band ? nPixel::Make(255, 230, 60, 40) : nPixel::Make(255, unsigned(x * 255 / kW), unsigned(y * 255 / kH), 128);
            }
        frames.push_back(std::move(b));
    }
    std::string const path = TempPath("-out.flc");
    for (auto _ : state) {
        void* movie = FliCreateMovie(path.c_str(), frames[0].get(), 25.0);
        if (!movie) {
            state.SkipWithError("no movie");
            break;
        }
        for (auto const& f : frames)
            benchmark::DoNotOptimize(FliMoviePutFrame(movie, f.get()));
        benchmark::DoNotOptimize(FliCloseWriteMovie(movie));
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FlcEncode640x480x100)->Unit(benchmark::kMillisecond);

// Removes the files at exit.
struct cCleanup {
    // Runs when static objects are destroyed. It rebuilds the names with TempPath, as calling
    // FlcFile or DeepFile could create the very files it removes; a file that was not made just
    // makes remove fail, which is ignored.
    ~cCleanup()
    {
        std::remove(TempPath(".flc").c_str());
        std::remove(TempPath(".dip").c_str());
    }
} sgCleanup;

} // namespace
