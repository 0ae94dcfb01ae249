// Frames of a V4L2 capture device through libavdevice's v4l2 demuxer, decoded
// by libavcodec and converted by libswscale to the program's pixels.
#include "platform/videograbber.h"
#include "platform/avdevices.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}


namespace {

// Open finds the video stream and readies a decoder for it; Read delivers one converted picture
// per call. A failed Open leaves the source closed, so it can be tried again, and Read then
// returns false.
class cV4L2Source : public cFrameSource {
public:
    explicit cV4L2Source(std::string path) : mPath(std::move(path)) {}
    ~cV4L2Source() override { Close(); }

    bool Open() override
    {
        Close();
        if (!RegisterAvDevices())
            return false;
        AVInputFormat const* format = av_find_input_format("video4linux2");
        // On failure avformat_open_input leaves mInput null, so nothing has to be released here.
        if (!format || avformat_open_input(&mInput, mPath.c_str(), format, nullptr) < 0)
            return false;
        if (avformat_find_stream_info(mInput, nullptr) < 0)
            return Fail();
        mStream = av_find_best_stream(mInput, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (mStream < 0)
            return Fail();
        AVCodecParameters const* par = mInput->streams[mStream]->codecpar;
        AVCodec const* codec = avcodec_find_decoder(par->codec_id);
        mDecoder = codec ? avcodec_alloc_context3(codec) : nullptr;
        mPacket = av_packet_alloc();
        mFrame = av_frame_alloc();
        if (!mDecoder || !mPacket || !mFrame || avcodec_parameters_to_context(mDecoder, par) < 0 ||
            avcodec_open2(mDecoder, codec, nullptr) < 0)
            return Fail();
        return true;
    }

    bool Read(Pixel* dst, int width, int height) override
    {
        if (!mInput)
            return false;
        // One packet need not give a picture: it may belong to another stream, be refused, or
        // leave the decoder wanting more. After eight such packets the call reports no frame,
        // while a read error ends it at once.
        for (int tries = 0; tries < 8; ++tries) {
            if (av_read_frame(mInput, mPacket) < 0)
                return false;
            bool const ours = mPacket->stream_index == mStream;
            int const sent = ours ? avcodec_send_packet(mDecoder, mPacket) : -1;
            // Released whether it was sent or not; the decoder keeps its own reference to what it
            // needs.
            av_packet_unref(mPacket);
            if (sent < 0 || avcodec_receive_frame(mDecoder, mFrame) < 0)
                continue;
            // Hands back the same scaler while sizes and format stay the same, and replaces it
            // when the device's frames change.
            mScale = sws_getCachedContext(mScale, mFrame->width, mFrame->height, AVPixelFormat(mFrame->format),
                                          width, height, AV_PIX_FMT_ARGB, SWS_BILINEAR, nullptr, nullptr, nullptr);
            bool done = false;
            if (mScale) {
                uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(dst)};
                int const strides[1] = {width * 4};
                // The result is the number of rows written. dst must hold width * height pixels,
                // its rows without gaps.
                done = sws_scale(mScale, mFrame->data, mFrame->linesize, 0, mFrame->height, planes, strides) > 0;
            }
            av_frame_unref(mFrame);
            return done;
        }
        return false;
    }

    // Drops what the decoder has buffered; the device stays open.
    void Reset() override
    {
        if (mDecoder)
            avcodec_flush_buffers(mDecoder);
    }

    // Works on a half-opened source and when repeated, since the libav calls accept null and clear
    // the pointers they are given.
    void Close() override
    {
        avcodec_free_context(&mDecoder);
        av_packet_free(&mPacket);
        av_frame_free(&mFrame);
        if (mInput)
            avformat_close_input(&mInput);
        sws_freeContext(mScale);
        // sws_freeContext cannot clear the pointer itself, and a stale one would be taken for a
        // usable scaler by the next Read.
        mScale = nullptr;
    }

private:
    // Releases whatever Open had obtained so far; returning false lets each failing step end in a
    // single statement.
    bool Fail()
    {
        Close();
        return false;
    }

    std::string mPath;
    AVFormatContext* mInput = nullptr;
    AVCodecContext* mDecoder = nullptr;
    AVPacket* mPacket = nullptr;
    AVFrame* mFrame = nullptr;
    SwsContext* mScale = nullptr;
    int mStream = -1;
};

} // namespace

std::unique_ptr<cFrameSource> NewV4L2Source(std::string const& path)
{
    return std::make_unique<cV4L2Source>(path);
}
