#include "platform/moviereader.h"

#include "core/limits.h"
#include "core/pixel.h"
#include "core/savebreak.h"
#include "platform/mediaopen.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"

#include "core/cpuinfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// A jump forward of more than this many seconds seeks instead of decoding on.
constexpr double kSeekAhead = 5.0;
constexpr std::size_t kScalerSlack = 256;

bool UsableSize(int w, int h)
{
    return w > 0 && h > 0 && w <= nLimits::kMovieSide && h <= nLimits::kMovieSide &&
           (long long)w * h <= nLimits::kMoviePixels && BlockSizeAllowed(w, h);
}

double StreamDuration(AVFormatContext const* format, AVStream const* stream)
{
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return double(stream->duration) * av_q2d(stream->time_base);
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        return double(format->duration) / AV_TIME_BASE;
    return 0.0;
}

// Demuxers whose index lists every packet of a stream with its place in the
// file (AVI's index, QuickTime's sample tables).
bool IndexesEveryPacket(AVFormatContext const* format)
{
    char const* const name = format->iformat ? format->iformat->name : nullptr;
    return name && (std::strcmp(name, "avi") == 0 || std::strncmp(name, "mov,", 4) == 0);
}

bool IsAvi(AVFormatContext const* format)
{
    return format->iformat && format->iformat->name && std::strcmp(format->iformat->name, "avi") == 0;
}

// The packets of the stream that the index places within the file's bytes.
long long IndexedPackets(AVFormatContext* format, AVStream* stream)
{
    std::int64_t const length = avio_size(format->pb);
    int const entries = avformat_index_get_entries_count(stream);
    long long held = 0;
    for (int i = 0; i < entries; ++i) {
        AVIndexEntry const* e = avformat_index_get_entry(stream, i);
        if (e && e->pos >= 0 && e->size >= 0 && (length < 0 || e->pos + e->size <= length))
            ++held;
    }
    return held;
}

// The packets of the stream read from where the demuxer stands to the file's
// end, at most `most`; a pending quit ends the walk.
long long ReadPackets(AVFormatContext* format, int stream, long long most)
{
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return 0;
    long long read = 0;
    while (read < most && !LoadBreakPending() && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream)
            ++read;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return read;
}

// The pictures of a video stream that the file holds, at most the count its
// headers declare: the packets its index places within the file; an AVI
// whose index falls short (cut, or written without one) is walked packet by
// packet. Other demuxers index no more than key frames: their count stays.
long long PicturesHeld(AVFormatContext* format, int stream, long long declared)
{
    if (!IndexesEveryPacket(format))
        return declared;
    long long held = IndexedPackets(format, format->streams[stream]);
    if (held < declared && IsAvi(format))
        held = std::max(held, ReadPackets(format, stream, declared));
    return std::min(held, declared);
}

std::int64_t FrameLength(AVFrame const* frame)
{
#if LIBAVUTIL_VERSION_MAJOR >= 58
    return frame->duration;
#else
    return frame->pkt_duration;
#endif
}

} // namespace

struct cMovieReader::cState {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* current = nullptr;  // the picture at or before the last time asked
    AVFrame* next = nullptr;     // decoded past it, kept for the next time
    SwsContext* scaler = nullptr;
    int stream = -1;
    int width = 0, height = 0;
    double tick = 0.0;           // seconds per stream time unit
    std::int64_t start = 0;      // the stream's first time
    std::int64_t frameTicks = 1; // a picture's length when the file gives no time
    std::int64_t currentPts = 0, nextPts = 0, lastPts = 0;
    std::int64_t currentLength = 0; // the current picture's length as the file gives it, or 0
    bool haveCurrent = false, haveNext = false, drained = false, ended = false;
    std::int64_t convertedPts = 0;
    bool converted = false;
    cBlockBuffer pixels; // the converted picture, a frame's block of the block budget

    ~cState()
    {
        sws_freeContext(scaler);
        av_frame_free(&current);
        av_frame_free(&next);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        CloseLocalMedia(format);
    }

    bool OpenDecoder()
    {
        AVCodecParameters const* par = format->streams[stream]->codecpar;
        AVCodec const* decoder = avcodec_find_decoder(par->codec_id);
        if (!decoder)
            return false;
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, par) < 0)
            return false;
        // Pictures the rule for outside sizes would refuse are not decoded either.
        codec->max_pixels =
            std::min<std::int64_t>(nLimits::kMoviePixels, std::int64_t(OutsideMemoryLimit() / sizeof(Pixel)));
        // Large pictures decode on the processors the program may use.
        codec->thread_count = (long long)width * height >= 1280LL * 720 ? nOS::nCPUInfo::ProcessorCount() : 1;
        if (avcodec_open2(codec, decoder, nullptr) < 0)
            return false;
        packet = av_packet_alloc();
        current = av_frame_alloc();
        next = av_frame_alloc();
        return packet && current && next;
    }

    // The next picture in decoding order into frame, with its time.
    bool Decode(AVFrame* frame, std::int64_t& pts)
    {
        for (;;) {
            int const r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                if (frame->width < 1 || frame->height < 1 || frame->format < 0) {
                    av_frame_unref(frame);
                    continue;
                }
                std::int64_t t = frame->best_effort_timestamp;
                if (t == AV_NOPTS_VALUE)
                    t = lastPts + frameTicks;
                lastPts = pts = t;
                return true;
            }
            if (r != AVERROR(EAGAIN) || drained)
                return false;
            int const got = av_read_frame(format, packet);
            if (got < 0) {
                drained = true;
                if (avcodec_send_packet(codec, nullptr) < 0)
                    return false;
                continue;
            }
            if (packet->stream_index == stream)
                avcodec_send_packet(codec, packet); // a damaged packet is skipped
            av_packet_unref(packet);
        }
    }

    void Seek(std::int64_t target)
    {
        av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(codec);
        haveCurrent = haveNext = drained = ended = converted = false;
        lastPts = start - frameTicks;
    }

    // Decodes up to the picture shown at a time; false when there is none.
    bool Advance(double seconds);
    // Decodes on to the picture at target (stream time); release lets go of
    // pictures that end before it. False when there is none, or when a
    // released one would have been the answer.
    bool Walk(std::int64_t target, bool release);

    bool Convert()
    {
        // The scaler's vector code may write a little past the end of the last row.
        if (pixels.Empty())
            pixels = cBlockBuffer(std::size_t(width) * std::size_t(height) * 4 + kScalerSlack);
        if (pixels.Empty())
            return false;
        if (converted && convertedPts == currentPts)
            return true;
        scaler = sws_getCachedContext(scaler, current->width, current->height, AVPixelFormat(current->format), width,
                                      height, AV_PIX_FMT_ARGB, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!scaler)
            return false;
        std::uint8_t* dst[4] = {pixels.Data(), nullptr, nullptr, nullptr};
        int const dstStride[4] = {width * 4, 0, 0, 0};
        if (sws_scale(scaler, current->data, current->linesize, 0, current->height, dst, dstStride) != height)
            return false;
        converted = true;
        convertedPts = currentPts;
        return true;
    }
};

cMovieReader::cMovieReader() : mState(new cState) {}
cMovieReader::~cMovieReader() = default;

std::unique_ptr<cMovieReader> cMovieReader::Open(char const* path, bool moviesOnly, cMediaFailure* failure)
{
    std::unique_ptr<cMovieReader> reader(new cMovieReader);
    cState& s = *reader->mState;
    s.format = OpenLocalMedia(path, moviesOnly, failure);
    if (!s.format)
        return nullptr;
    if (int const found = avformat_find_stream_info(s.format, nullptr); found < 0) {
        if (failure)
            *failure = {MediaKindName(s.format), MediaErrorText(found)};
        return nullptr;
    }
    for (unsigned i = 0; i < s.format->nb_streams; ++i) {
        AVStream const* st = s.format->streams[i];
        AVCodecParameters const* par = st->codecpar;
        cMovieTrack track;
        track.duration = StreamDuration(s.format, st);
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            if (!UsableSize(par->width, par->height)) {
                reader->mPicturesTooLarge = reader->mPicturesTooLarge || (par->width > 0 && par->height > 0);
                continue;
            }
            track.video = true;
            track.width = par->width;
            track.height = par->height;
            double const average = st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0
                                       ? av_q2d(st->avg_frame_rate)
                                       : 0.0;
            track.frames = st->nb_frames > 0 ? st->nb_frames : std::llround(track.duration * average);
            if (track.frames < 1)
                track.frames = 1;
            track.rate = track.duration > 0 ? double(track.frames) / track.duration
                                            : (average > 0 ? average : 25.0);
            // A header's count holds only as far as the file holds the pictures;
            // the rate stays the header's, the duration is that of the pictures held.
            if (s.stream < 0) {
                long long const held = PicturesHeld(s.format, int(i), track.frames);
                if (held < track.frames) {
                    track.frames = held;
                    track.duration = double(held) / track.rate;
                }
            }
            AVPixFmtDescriptor const* desc = av_pix_fmt_desc_get(AVPixelFormat(par->format));
            track.alpha = desc && (desc->flags & AV_PIX_FMT_FLAG_ALPHA);
            if (s.stream < 0)
                s.stream = int(i);
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            track.channels = par->ch_layout.nb_channels;
            track.sampleRate = par->sample_rate;
            track.bits = par->bits_per_coded_sample > 0
                             ? par->bits_per_coded_sample
                             : 8 * av_get_bytes_per_sample(AVSampleFormat(par->format));
        } else {
            continue;
        }
        reader->mTracks.push_back(track);
    }
    if (s.stream >= 0) {
        cMovieTrack const& video = *reader->Video();
        AVStream const* st = s.format->streams[s.stream];
        s.width = video.width;
        s.height = video.height;
        s.tick = av_q2d(st->time_base);
        if (!(s.tick > 0))
            s.stream = -1;
        else {
            s.start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
            s.frameTicks = std::max<std::int64_t>(1, std::llround(1.0 / (video.rate * s.tick)));
            s.lastPts = s.start - s.frameTicks;
            if (!s.OpenDecoder())
                s.stream = -1;
        }
    }
    return reader;
}

cLoadRefusal cMovieReader::Refusal(char const* path)
{
    cMediaFailure failure;
    std::unique_ptr<cMovieReader> const reader = Open(path, true, &failure);
    if (reader)
        return reader->mPicturesTooLarge && !reader->Video() ? RefuseSide(0, 0) : cLoadRefusal();
    return failure.kind.empty() || failure.reason.empty() ? cLoadRefusal() : RefuseMovie(failure.kind, failure.reason);
}

cMovieTrack const* cMovieReader::Video() const
{
    for (cMovieTrack const& t : mTracks)
        if (t.video)
            return &t;
    return nullptr;
}

cMovieTrack const* cMovieReader::Sound() const
{
    for (cMovieTrack const& t : mTracks)
        if (!t.video)
            return &t;
    return nullptr;
}

bool cMovieReader::cState::Advance(double seconds)
{
    if (stream < 0 || !std::isfinite(seconds))
        return false;
    double const ticks = seconds / tick;
    if (!(ticks < 9e15 && ticks > -9e15))
        return false;
    std::int64_t const target = start + std::int64_t(std::floor(ticks));
    if (!haveCurrent || target < currentPts || (target - currentPts) * tick > kSeekAhead)
        Seek(target);
    if (Walk(target, true))
        return true;
    // The picture let go was the one after all (the movie ended, or the next
    // one starts later than its length said): decoded again from the key frame.
    Seek(target);
    return Walk(target, false);
}

bool cMovieReader::cState::Walk(std::int64_t target, bool release)
{
    bool released = false;
    while (!ended) {
        // A picture that lasts past the target is the one, known without
        // decoding the next.
        if (haveCurrent && !haveNext && currentLength > 0 && target - currentPts < currentLength)
            break;
        if (!haveNext) {
            // One that ends before the target is let go first, so that the
            // decoder may build the next in its buffer instead of a copy.
            if (release && haveCurrent && currentLength > 0) {
                av_frame_unref(current);
                haveCurrent = false;
                released = true;
            }
            if (!Decode(next, nextPts)) {
                ended = true;
                break;
            }
            haveNext = true;
        }
        if (haveCurrent && nextPts > target)
            break;
        if (released && !haveCurrent && nextPts > target)
            return false;
        std::swap(current, next);
        av_frame_unref(next);
        currentPts = nextPts;
        currentLength = std::max<std::int64_t>(0, FrameLength(current));
        haveCurrent = true;
        haveNext = false;
    }
    return haveCurrent;
}

std::uint8_t const* cMovieReader::PictureAt(double seconds)
{
    cState& s = *mState;
    if (!s.Advance(seconds) || !s.Convert())
        return nullptr;
    return s.pixels.Data();
}

std::uint8_t const* cMovieReader::PictureRowsAt(double seconds, std::ptrdiff_t& stride)
{
    cState& s = *mState;
    if (!s.Advance(seconds))
        return nullptr;
    // Decoded pixels already in our layout are read where they are.
    AVFrame const* f = s.current;
    if (f->format == AV_PIX_FMT_ARGB && f->width == s.width && f->height == s.height && f->linesize[0] >= s.width * 4
        && f->linesize[0] % 4 == 0 && f->data[0]) {
        stride = f->linesize[0];
        return f->data[0];
    }
    if (!s.Convert())
        return nullptr;
    stride = std::ptrdiff_t(s.width) * 4;
    return s.pixels.Data();
}
