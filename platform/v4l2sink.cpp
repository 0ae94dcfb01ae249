// Pictures to a V4L2 output device through libavdevice's v4l2 muxer: the
// program's pixels (alpha, red, green, blue, premultiplied, so already flat on
// black) converted to YUV 4:2:0 by libswscale.
#include "platform/videoout.h"
#include "platform/avdevices.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}


namespace {

// Open builds the muxer, the scaler and one frame buffer; Put converts each picture into that
// buffer and writes it; Close releases everything and may be called in any state. mHeader is true
// only after a complete Open, and without it Put does nothing.
class cV4L2Sink : public cVideoOutSink {
public:
    explicit cV4L2Sink(std::string path) : mPath(std::move(path)) {}
    ~cV4L2Sink() override { Close(); }

    bool Open(int width, int height, double rate) override
    {
        Close();
        if (!RegisterAvDevices())
            return false;
        AVOutputFormat const* format = av_guess_format("v4l2", nullptr, nullptr);
        if (!format || avformat_alloc_output_context2(&mContext, format, nullptr, mPath.c_str()) < 0)
            return false;
        AVStream* stream = avformat_new_stream(mContext, nullptr);
        mPacket = av_packet_alloc();
        // Alignment 1 means rows without padding: 720 x 576 takes 720 * 576 * 3 / 2 = 622080
        // bytes. Impossible dimensions give a negative size, caught below.
        int const size = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, width, height, 1);
        mScale = sws_getContext(width, height, AV_PIX_FMT_ARGB, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                nullptr, nullptr, nullptr);
        if (!stream || !mPacket || size <= 0 || !mScale) {
            Close();
            return false;
        }
        stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
        stream->codecpar->codec_id = AV_CODEC_ID_RAWVIDEO;
        stream->codecpar->format = AV_PIX_FMT_YUV420P;
        stream->codecpar->width = width;
        stream->codecpar->height = height;
        // One tick per picture, 1/25 s at 25 pictures a second; a rate of 0 or less counts as 25.
        stream->time_base = av_d2q(1.0 / (rate > 0 ? rate : 25.0), 1 << 20);
        if (avformat_write_header(mContext, nullptr) < 0) {
            Close();
            return false;
        }
        mHeader = true;
        mFrame.resize(std::size_t(size));
        // Must follow the resize, which may move the storage the plane pointers point into. At 720
        // x 576 the planes start at bytes 0, 414720 and 518400.
        av_image_fill_arrays(mPlanes, mStrides, mFrame.data(), AV_PIX_FMT_YUV420P, width, height, 1);
        mWidth = width;
        mHeight = height;
        return true;
    }

    void Put(Pixel const* pixels) override
    {
        if (!mHeader)
            return;
        // The source is a packed format, so one plane is enough; its rows follow each other
        // without gaps, 4 bytes a pixel.
        uint8_t const* src[1] = {reinterpret_cast<uint8_t const*>(pixels)};
        int const stride[1] = {mWidth * 4};
        sws_scale(mScale, src, stride, 0, mHeight, mPlanes, mStrides);
        mPacket->data = mFrame.data();
        mPacket->size = int(mFrame.size());
        mPacket->stream_index = 0;
        // Counted in pictures, matching the time base: at 25 a second, number 50 stands at 2
        // seconds.
        mPacket->pts = mPacket->dts = mCount++;
        av_write_frame(mContext, mPacket);
    }

    void Close() override
    {
        // The trailer may be written only after a successful header, and needs the context that is
        // freed further down.
        if (mHeader)
            av_write_trailer(mContext);
        mHeader = false;
        // The packet merely borrows the bytes of mFrame, which the vector owns, so it lets go of
        // them before it is freed.
        if (mPacket) {
            mPacket->data = nullptr;
            mPacket->size = 0;
            av_packet_free(&mPacket);
        }
        if (mContext) {
            avformat_free_context(mContext);
            mContext = nullptr;
        }
        if (mScale) {
            sws_freeContext(mScale);
            mScale = nullptr;
        }
    }

private:
    std::string mPath;
    AVFormatContext* mContext = nullptr;
    AVPacket* mPacket = nullptr;
    SwsContext* mScale = nullptr;
    std::vector<uint8_t> mFrame;
    uint8_t* mPlanes[4] = {};
    int mStrides[4] = {};
    int mWidth = 0, mHeight = 0;
    int64_t mCount = 0;
    bool mHeader = false;
};

} // namespace

std::unique_ptr<cVideoOutSink> NewV4L2Sink(std::string const& path)
{
    return std::make_unique<cV4L2Sink>(path);
}
