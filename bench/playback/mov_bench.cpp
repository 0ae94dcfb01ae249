// MOV movies at 1080p: writing with the Animation codec and reading frame after
// frame through the program's movie layer, each beside a twin that calls
// libavformat and libavcodec directly.
#include "playback/moviecompression.h"
#include "playback/quicktime.h"
#include "raster/rgbablock.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Times writing and reading 12 frames as two pairs of cases, each with its own temporary file.
// Both writers paint every frame inside the timed loop, so painting weighs on either side alike.
// Both readers first make their movie with WriteOurs, untimed, then open and decode it whole in
// each iteration. A failure the code checks for aborts the process, so it yields no timing.
constexpr int kW = 1920, kH = 1080, kFrames = 12;

// The process id keeps two runs at once from sharing a file, and an unset or empty TMPDIR falls
// back to /tmp. Each case passes its own suffix.
std::string TempPath(char const* name)
{
    char const* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/velmora-bench-" + std::to_string(::getpid()) + name;
}

// A picture with flat areas and a moving band, as drawn animation has.
void Paint(RGBABlock& block, int frame)
{
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Bands are 64 pixels wide, one in five, and move 16 pixels left per frame: columns 0
            // to 63 and 320 to 383 at frame 0 become 0 to 47 and 304 to 367 at frame 1.
            bool const band = ((x + frame * 16) / 64) % 5 == 0;
            // Both colours carry 0xff in the low byte, the first in memory on a little-endian
            // machine and so the alpha of AV_PIX_FMT_ARGB. Outside the bands the second byte steps
            // every 8 rows, from 0 to 134 at row 1079, which leaves long runs of equal pixels.
            block.pixels[std::size_t(y) * kW + x] = band ? 0xff2040ffu : Pixel(0xff | ((y / 8) & 0xff) << 8);
        }
}

void WriteOurs(std::string const& path, RGBABlock& block)
{
    void* movie = QTCreateMovie(path.c_str(), &block, 25.0, 1.0, 0, 0, 0, 0);
    for (int f = 0; f < kFrames && movie; ++f) {
        Paint(block, f);
        QTMoviePutFrame(movie, &block);
    }
    // A movie that could not be created skips the loop and ends here, as does one whose close
    // reports failure.
    if (!movie || !QTCloseMovie(movie))
        std::abort();
}

void BM_MovWrite1080pQtrle(benchmark::State& state)
{
    av_log_set_level(AV_LOG_QUIET);
    SetMovieCompression(cMovieCompression());
    RGBABlock block(kW, kH, true);
    std::string const path = TempPath("-ours.mov");
    for (auto _ : state)
        WriteOurs(path, block);
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MovWrite1080pQtrle)->Unit(benchmark::kMillisecond);

void BM_MovWrite1080pQtrleLibav(benchmark::State& state)
{
    av_log_set_level(AV_LOG_QUIET);
    RGBABlock block(kW, kH, true);
    std::string const path = TempPath("-twin.mov");
    for (auto _ : state) {
        AVFormatContext* format = nullptr;
        avformat_alloc_output_context2(&format, nullptr, "mov", path.c_str());
        AVCodec const* encoder = avcodec_find_encoder(AV_CODEC_ID_QTRLE);
        AVCodecContext* codec = avcodec_alloc_context3(encoder);
        codec->width = kW;
        codec->height = kH;
        codec->pix_fmt = AV_PIX_FMT_ARGB;
        // Ticks of 1/600 s make a frame at 25 per second exactly 600 / 25 = 24 ticks, the step
        // used for pts and packet duration below.
        codec->time_base = {1, 600};
        codec->gop_size = 10;
        avcodec_open2(codec, encoder, nullptr);
        AVStream* stream = avformat_new_stream(format, nullptr);
        stream->time_base = codec->time_base;
        avcodec_parameters_from_context(stream->codecpar, codec);
        avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE);
        AVDictionary* options = nullptr;
        av_dict_set(&options, "video_track_timescale", "600", 0);
        if (avformat_write_header(format, &options) < 0)
            std::abort();
        av_dict_free(&options);
        AVFrame* frame = av_frame_alloc();
        AVPacket* packet = av_packet_alloc();
        frame->format = AV_PIX_FMT_ARGB;
        frame->width = kW;
        frame->height = kH;
        av_frame_get_buffer(frame, 0);
        auto drain = [&]() {
            while (avcodec_receive_packet(codec, packet) == 0) {
                packet->duration = 24;
                // Writing the header may change the stream's time base, so the timestamps and the
                // duration set above are converted from the codec's.
                av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
                av_interleaved_write_frame(format, packet);
            }
        };
        for (int f = 0; f < kFrames; ++f) {
            Paint(block, f);
            // The encoder may still hold a reference to the last frame's buffer; in that case this
            // gives the frame its own copy before the pixels are overwritten.
            av_frame_make_writable(frame);
            // Copied row by row because linesize may be padded beyond the 1920 * 4 = 7680 bytes of
            // a block row.
            for (int y = 0; y < kH; ++y)
                std::memcpy(frame->data[0] + std::size_t(y) * frame->linesize[0], block.pixels + std::size_t(y) * kW,
                            std::size_t(kW) * 4);
            frame->pts = f * 24;
            avcodec_send_frame(codec, frame);
            drain();
        }
        // A null frame flushes the encoder; the packets it held back must be drained before the
        // trailer is written.
        avcodec_send_frame(codec, nullptr);
        drain();
        av_write_trailer(format);
        avio_closep(&format->pb);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_free_context(format);
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MovWrite1080pQtrleLibav)->Unit(benchmark::kMillisecond);

void BM_MovReadSequential1080p(benchmark::State& state)
{
    av_log_set_level(AV_LOG_QUIET);
    SetMovieCompression(cMovieCompression());
    RGBABlock block(kW, kH, true);
    std::string const path = TempPath("-read.mov");
    WriteOurs(path, block);
    for (auto _ : state) {
        void* movie = QTOpenMovie(path.c_str(), 25.0);
        for (int f = 0; f < kFrames; ++f)
            if (!QTMovieGetFrame(movie, f, &block, NoPreMultiply))
                std::abort();
        QTCloseMovie(movie);
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MovReadSequential1080p)->Unit(benchmark::kMillisecond);

void BM_MovReadSequential1080pLibav(benchmark::State& state)
{
    av_log_set_level(AV_LOG_QUIET);
    SetMovieCompression(cMovieCompression());
    RGBABlock block(kW, kH, true);
    std::string const path = TempPath("-readtwin.mov");
    WriteOurs(path, block);
    for (auto _ : state) {
        AVFormatContext* format = nullptr;
        avformat_open_input(&format, path.c_str(), nullptr, nullptr);
        avformat_find_stream_info(format, nullptr);
        AVCodec const* decoder = avcodec_find_decoder(format->streams[0]->codecpar->codec_id);
        AVCodecContext* codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(codec, format->streams[0]->codecpar);
        avcodec_open2(codec, decoder, nullptr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        SwsContext* sws = nullptr;
        int got = 0;
        auto take = [&]() {
            while (avcodec_receive_frame(codec, frame) == 0) {
                // Made on the first frame and reused while size and format stay the same, so its
                // setup is paid once per iteration.
                sws = sws_getCachedContext(sws, kW, kH, AVPixelFormat(frame->format), kW, kH, AV_PIX_FMT_ARGB,
                                           SWS_BICUBIC, nullptr, nullptr, nullptr);
                std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(block.pixels), nullptr, nullptr, nullptr};
                int const stride[4] = {kW * 4, 0, 0, 0};
                sws_scale(sws, frame->data, frame->linesize, 0, kH, dst, stride);
                ++got;
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            take();
        }
        avcodec_send_packet(codec, nullptr);
        take();
        // Checked only after the null packet has flushed the decoder, since frames it held back
        // count too.
        if (got != kFrames)
            std::abort();
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MovReadSequential1080pLibav)->Unit(benchmark::kMillisecond);

} // namespace
