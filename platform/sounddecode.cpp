/*
 * Turns the first audio stream of a media file into one malloc'ed block of interleaved PCM.
 * cDecoder::Run feeds packets to the codec, Drain collects the finished frames, Take fixes the
 * output shape from the first usable one, and Convert passes frames through the resampler into
 * cPcmSink, which owns the growing block. At the end of the file the codec is flushed before the
 * resampler, since the codec's last frames still have to pass through it. On success the block
 * moves to the caller; on failure the sink's destructor frees it.
 */
#include "platform/sounddecode.h"

#include "platform/mediaopen.h"

#include <climits>
#include <cstdlib>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {

// The decoded bytes of one file, grown as frames arrive.
class cPcmSink {
public:
    ~cPcmSink() { std::free(mData); }

    // Room for n more bytes at End(); false when memory or the size limit runs out.
    bool Reserve(long long n)
    {
        long long need = mSize + n;
        if (need > INT_MAX)
            return false;
        if (need <= mCapacity)
            return true;
        // Doubling keeps the number of reallocations small as frames arrive: a need of 100000
        // bytes gives a capacity of 131072.
        long long cap = mCapacity ? mCapacity : 65536;
        while (cap < need)
            cap *= 2;
        // The cut still leaves enough room, because need was checked against the same limit above.
        if (cap > INT_MAX)
            cap = INT_MAX;
        // A failed realloc leaves the old block valid, so mData keeps it and the destructor frees
        // it.
        void* grown = std::realloc(mData, std::size_t(cap));
        if (!grown)
            return false;
        mData = static_cast<std::uint8_t*>(grown);
        mCapacity = cap;
        return true;
    }
    std::uint8_t* End() { return mData + mSize; }
    // Counts bytes already written at End(); the caller must have reserved at least n beforehand.
    void Grow(long long n) { mSize += n; }
    long long Size() const { return mSize; }
    // Passes ownership to the caller; the sink is empty afterwards, so its destructor has nothing
    // to free.
    std::uint8_t* Release()
    {
        std::uint8_t* d = mData;
        mData = nullptr;
        mSize = mCapacity = 0;
        return d;
    }

private:
    std::uint8_t* mData = nullptr;
    long long mSize = 0;
    long long mCapacity = 0;
};

// Serves one Run. The FFmpeg objects are members so that Run can return early from any step and
// leave the cleanup to the destructor; the FFmpeg free functions accept the pointers that are
// still null.
class cDecoder {
public:
    ~cDecoder()
    {
        swr_free(&mResampler);
        av_frame_free(&mFrame);
        av_packet_free(&mPacket);
        avcodec_free_context(&mCodec);
        CloseLocalMedia(mFormat);
        av_channel_layout_uninit(&mLayout);
    }

    bool Run(char const* path, cDecodedSound& out)
    {
        // The file itself only: no network, no format that opens further files.
        mFormat = OpenLocalMedia(path);
        if (!mFormat)
            return false;
        if (avformat_find_stream_info(mFormat, nullptr) < 0)
            return false;
        mStream = -1;
        for (unsigned i = 0; i < mFormat->nb_streams; ++i)
            if (mFormat->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
                mStream = int(i);
                break;
            }
        if (mStream < 0)
            return false;
        AVCodecParameters const* par = mFormat->streams[mStream]->codecpar;
        AVCodec const* codec = avcodec_find_decoder(par->codec_id);
        if (!codec)
            return false;
        mCodec = avcodec_alloc_context3(codec);
        if (!mCodec || avcodec_parameters_to_context(mCodec, par) < 0 || avcodec_open2(mCodec, codec, nullptr) < 0)
            return false;
        mPacket = av_packet_alloc();
        mFrame = av_frame_alloc();
        if (!mPacket || !mFrame)
            return false;

        bool failed = false;
        while (!failed && av_read_frame(mFormat, mPacket) >= 0) {
            // Packets of other streams are passed over, and so is one the codec refuses: decoding
            // goes on with the next. Just a failure in Drain ends the loop early.
            if (mPacket->stream_index == mStream && avcodec_send_packet(mCodec, mPacket) >= 0)
                failed = !Drain();
            av_packet_unref(mPacket);
        }
        // A null packet tells the codec that the input has ended, so it gives out the frames it
        // was holding back.
        if (!failed && avcodec_send_packet(mCodec, nullptr) >= 0)
            failed = !Drain();
        if (!failed && mResampler)
            failed = !Convert(nullptr, 0);
        // No resampler means that no usable frame came, so there is no rate or channel count to
        // report.
        if (failed || !mResampler || mSink.Size() == 0)
            return false;

        out.channels = mChannels;
        out.rate = mRate;
        out.bits = mOutFormat == AV_SAMPLE_FMT_U8 ? 8 : 16;
        out.bytes = mSink.Size();
        out.data = mSink.Release();
        return true;
    }

private:
    // Takes every frame the decoder has ready; false on a memory failure.
    bool Drain()
    {
        // A negative result means that the codec wants more input, has ended or met an error; each
        // of these ends the loop without counting as a failure.
        while (avcodec_receive_frame(mCodec, mFrame) >= 0) {
            bool ok = Take(mFrame);
            av_frame_unref(mFrame);
            if (!ok)
                return false;
        }
        return true;
    }

    // The first frame fixes the output; later frames of another shape are
    // passed over (a damaged or changing stream loses them, nothing more).
    bool Take(AVFrame const* frame)
    {
        if (!mResampler) {
            // A frame without a rate or channels cannot fix the output, so it is skipped and the
            // next one is tried.
            if (frame->sample_rate < 1 || frame->ch_layout.nb_channels < 1)
                return true;
            if (av_channel_layout_copy(&mLayout, &frame->ch_layout) < 0)
                return false;
            // Such a layout knows just its number of channels, so the default layout for that
            // number takes its place, stereo for 2. The count is saved first because the uninit
            // clears it.
            if (mLayout.order == AV_CHANNEL_ORDER_UNSPEC) {
                int n = mLayout.nb_channels;
                av_channel_layout_uninit(&mLayout);
                av_channel_layout_default(&mLayout, n);
            }
            mInFormat = AVSampleFormat(frame->format);
            mOutFormat = (mInFormat == AV_SAMPLE_FMT_U8 || mInFormat == AV_SAMPLE_FMT_U8P) ? AV_SAMPLE_FMT_U8
                                                                                          : AV_SAMPLE_FMT_S16;
            mRate = frame->sample_rate;
            mChannels = mLayout.nb_channels;
            // Layout and rate are the same on both sides, so just the sample format changes;
            // planar input comes out interleaved.
            if (swr_alloc_set_opts2(&mResampler, &mLayout, mOutFormat, mRate, &mLayout, mInFormat, mRate, 0,
                                    nullptr) < 0
                || swr_init(mResampler) < 0) {
                swr_free(&mResampler);
                return false;
            }
        }
        // The resampler was set up for the first frame's format, rate and channel count and would
        // misread a frame that differs.
        if (frame->format != mInFormat || frame->sample_rate != mRate || frame->ch_layout.nb_channels != mChannels)
            return true;
        return Convert(const_cast<uint8_t const**>(frame->extended_data), frame->nb_samples);
    }

    // Converts n input frames (none: flushes the resampler) onto the sink.
    bool Convert(uint8_t const** in, int n)
    {
        // This is an upper bound on the output frames. Room is reserved for all of them, and the
        // sink then grows by the number really written.
        int room = swr_get_out_samples(mResampler, n);
        if (room < 0)
            return false;
        if (room == 0)
            return true;
        // Bytes of one frame over all channels: 4 for 16-bit stereo.
        int frameBytes = mChannels * av_get_bytes_per_sample(mOutFormat);
        if (!mSink.Reserve((long long)room * frameBytes))
            return false;
        uint8_t* dst = mSink.End();
        int got = swr_convert(mResampler, &dst, room, in, n);
        if (got < 0)
            return !in;  // a failed flush keeps what was converted
        mSink.Grow((long long)got * frameBytes);
        return true;
    }

    AVFormatContext* mFormat = nullptr;
    AVCodecContext* mCodec = nullptr;
    AVPacket* mPacket = nullptr;
    AVFrame* mFrame = nullptr;
    SwrContext* mResampler = nullptr;
    AVChannelLayout mLayout{};
    AVSampleFormat mInFormat = AV_SAMPLE_FMT_NONE;
    AVSampleFormat mOutFormat = AV_SAMPLE_FMT_NONE;
    int mStream = -1;
    int mRate = 0;
    int mChannels = 0;
    cPcmSink mSink;
};

} // namespace

bool DecodeSoundFile(char const* path, cDecodedSound& out)
{
    // Resetting first means that a failed call leaves data null. A block that out still held is
    // not freed here, so a caller that reuses the struct must free it before.
    out = cDecodedSound();
    if (!path || !*path)
        return false;
    cDecoder decoder;
    return decoder.Run(path, out);
}
