// The functions of libavformat and libavcodec the program calls, each opening its
// library on first use and calling through. Linked, the two load some ninety further
// libraries at every start of the program (and of every test), most of which never
// touch a movie.
#include "platform/avlibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
}

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

void* Load(char const* stem, int major)
{
    void* library = OpenAvLibrary(stem, major);
    if (!library) {
        std::fprintf(stderr, "velmora: cannot load %s: %s\n", stem, dlerror());
        std::abort();
    }
    return library;
}

void* Format()
{
    static void* const library = Load("libavformat", LIBAVFORMAT_VERSION_MAJOR);
    return library;
}

void* Codec()
{
    static void* const library = Load("libavcodec", LIBAVCODEC_VERSION_MAJOR);
    return library;
}

template <typename F>
F Find(void* library, char const* name)
{
    void* const symbol = dlsym(library, name);
    if (!symbol) {
        std::fprintf(stderr, "velmora: %s lacks %s\n", name, dlerror());
        std::abort();
    }
    return reinterpret_cast<F>(symbol);
}

} // namespace

// The library's function of the same name as the one being defined, looked up once.
#define VM_AV_CALL(library, name)                                                   \
    static auto const call = Find<decltype(&::name)>(library(), #name);            \
    return call

extern "C" {

// libavformat
int av_find_best_stream(AVFormatContext* ic, enum AVMediaType type, int wanted_stream_nb, int related_stream,
    const AVCodec** decoder_ret, int flags)
{
    VM_AV_CALL(Format, av_find_best_stream)(ic, type, wanted_stream_nb, related_stream, decoder_ret, flags);
}
const AVInputFormat* av_find_input_format(const char* short_name)
{
    VM_AV_CALL(Format, av_find_input_format)(short_name);
}
const AVOutputFormat* av_guess_format(const char* short_name, const char* filename, const char* mime_type)
{
    VM_AV_CALL(Format, av_guess_format)(short_name, filename, mime_type);
}
int av_interleaved_write_frame(AVFormatContext* s, AVPacket* pkt)
{
    VM_AV_CALL(Format, av_interleaved_write_frame)(s, pkt);
}
int av_probe_input_buffer2(AVIOContext* pb, const AVInputFormat** fmt, const char* url, void* logctx,
    unsigned int offset, unsigned int max_probe_size)
{
    VM_AV_CALL(Format, av_probe_input_buffer2)(pb, fmt, url, logctx, offset, max_probe_size);
}
int av_read_frame(AVFormatContext* s, AVPacket* pkt)
{
    VM_AV_CALL(Format, av_read_frame)(s, pkt);
}
int av_seek_frame(AVFormatContext* s, int stream_index, int64_t timestamp, int flags)
{
    VM_AV_CALL(Format, av_seek_frame)(s, stream_index, timestamp, flags);
}
int av_write_frame(AVFormatContext* s, AVPacket* pkt)
{
    VM_AV_CALL(Format, av_write_frame)(s, pkt);
}
int av_write_trailer(AVFormatContext* s)
{
    VM_AV_CALL(Format, av_write_trailer)(s);
}
int avformat_alloc_output_context2(
    AVFormatContext** ctx, const AVOutputFormat* oformat, const char* format_name, const char* filename)
{
    VM_AV_CALL(Format, avformat_alloc_output_context2)(ctx, oformat, format_name, filename);
}
void avformat_close_input(AVFormatContext** s)
{
    VM_AV_CALL(Format, avformat_close_input)(s);
}
int avformat_find_stream_info(AVFormatContext* ic, AVDictionary** options)
{
    VM_AV_CALL(Format, avformat_find_stream_info)(ic, options);
}
void avformat_free_context(AVFormatContext* s)
{
    VM_AV_CALL(Format, avformat_free_context)(s);
}
AVStream* avformat_new_stream(AVFormatContext* s, const AVCodec* c)
{
    VM_AV_CALL(Format, avformat_new_stream)(s, c);
}
int avformat_open_input(AVFormatContext** ps, const char* url, const AVInputFormat* fmt, AVDictionary** options)
{
    VM_AV_CALL(Format, avformat_open_input)(ps, url, fmt, options);
}
int avformat_write_header(AVFormatContext* s, AVDictionary** options)
{
    VM_AV_CALL(Format, avformat_write_header)(s, options);
}
int avio_closep(AVIOContext** s)
{
    VM_AV_CALL(Format, avio_closep)(s);
}
int avio_open2(AVIOContext** s, const char* url, int flags, const AVIOInterruptCB* int_cb, AVDictionary** options)
{
    VM_AV_CALL(Format, avio_open2)(s, url, flags, int_cb, options);
}

// libavcodec
int av_new_packet(AVPacket* pkt, int size)
{
    VM_AV_CALL(Codec, av_new_packet)(pkt, size);
}
AVPacket* av_packet_alloc(void)
{
    VM_AV_CALL(Codec, av_packet_alloc)();
}
void av_packet_free(AVPacket** pkt)
{
    VM_AV_CALL(Codec, av_packet_free)(pkt);
}
void av_packet_rescale_ts(AVPacket* pkt, AVRational tb_src, AVRational tb_dst)
{
    VM_AV_CALL(Codec, av_packet_rescale_ts)(pkt, tb_src, tb_dst);
}
void av_packet_unref(AVPacket* pkt)
{
    VM_AV_CALL(Codec, av_packet_unref)(pkt);
}
AVCodecContext* avcodec_alloc_context3(const AVCodec* codec)
{
    VM_AV_CALL(Codec, avcodec_alloc_context3)(codec);
}
const AVCodec* avcodec_find_decoder(enum AVCodecID id)
{
    VM_AV_CALL(Codec, avcodec_find_decoder)(id);
}
const AVCodec* avcodec_find_encoder(enum AVCodecID id)
{
    VM_AV_CALL(Codec, avcodec_find_encoder)(id);
}
const AVCodec* avcodec_find_encoder_by_name(const char* name)
{
    VM_AV_CALL(Codec, avcodec_find_encoder_by_name)(name);
}
void avcodec_flush_buffers(AVCodecContext* avctx)
{
    VM_AV_CALL(Codec, avcodec_flush_buffers)(avctx);
}
void avcodec_free_context(AVCodecContext** avctx)
{
    VM_AV_CALL(Codec, avcodec_free_context)(avctx);
}
int avcodec_open2(AVCodecContext* avctx, const AVCodec* codec, AVDictionary** options)
{
    VM_AV_CALL(Codec, avcodec_open2)(avctx, codec, options);
}
int avcodec_parameters_from_context(AVCodecParameters* par, const AVCodecContext* codec)
{
    VM_AV_CALL(Codec, avcodec_parameters_from_context)(par, codec);
}
int avcodec_parameters_to_context(AVCodecContext* codec, const AVCodecParameters* par)
{
    VM_AV_CALL(Codec, avcodec_parameters_to_context)(codec, par);
}
int avcodec_receive_frame(AVCodecContext* avctx, AVFrame* frame)
{
    VM_AV_CALL(Codec, avcodec_receive_frame)(avctx, frame);
}
int avcodec_receive_packet(AVCodecContext* avctx, AVPacket* avpkt)
{
    VM_AV_CALL(Codec, avcodec_receive_packet)(avctx, avpkt);
}
int avcodec_send_frame(AVCodecContext* avctx, const AVFrame* frame)
{
    VM_AV_CALL(Codec, avcodec_send_frame)(avctx, frame);
}
int avcodec_send_packet(AVCodecContext* avctx, const AVPacket* avpkt)
{
    VM_AV_CALL(Codec, avcodec_send_packet)(avctx, avpkt);
}

} // extern "C"
