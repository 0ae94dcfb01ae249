// The functions of libavformat, libavcodec, libavutil, libswscale and libswresample the
// program calls, each opening its library on first use and calling through. Linked,
// they load some ninety further libraries at every start of the program (and of every
// test), most of which never touch a movie.
#include "platform/avlibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The major version comes from the headers compiled in, because struct layouts and enum values can
// differ between majors. A failure aborts: the wrappers have the libraries' own signatures and
// could not report it, so callers may rely on a handle that is not null.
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
    // A local static is initialised once even when several threads arrive together. The handle is
    // never closed here, which keeps the function pointers taken from it valid.
    static void* const library = Load("libavformat", LIBAVFORMAT_VERSION_MAJOR);
    return library;
}

void* Codec()
{
    static void* const library = Load("libavcodec", LIBAVCODEC_VERSION_MAJOR);
    return library;
}

// Declared ahead because Util needs it before its definition.
template <typename F>
F Find(void* library, char const* name);

void* Util()
{
    // The libraries log nothing: an encoder's notes (x264 writes a dozen lines for
    // every movie) and a demuxer's or decoder's words on a file it cannot read
    // ("[bmp @ 0x…] not enough data") are not the user's business; what fails is
    // said by the program, once, in its own words.
    static void* const library = [] {
        void* const util = Load("libavutil", LIBAVUTIL_VERSION_MAJOR);
        // Looked up directly: the wrapper av_log_set_level below would enter Util again while this
        // static is still being initialised, which is undefined.
        Find<void (*)(int)>(util, "av_log_set_level")(AV_LOG_QUIET);
        return util;
    }();
    return library;
}

void* Scale()
{
    static void* const library = Load("libswscale", LIBSWSCALE_VERSION_MAJOR);
    return library;
}

void* Resample()
{
    static void* const library = Load("libswresample", LIBSWRESAMPLE_VERSION_MAJOR);
    return library;
}

template <typename F>
F Find(void* library, char const* name)
{
    // The search starts at the library's handle. A search of the whole program could find the
    // wrapper of the same name, which would then call itself without end.
    void* const symbol = dlsym(library, name);
    if (!symbol) {
        std::fprintf(stderr, "velmora: %s lacks %s\n", name, dlerror());
        std::abort();
    }
    // F is the pointer type of the header's declaration, so the compiler checks the arguments of
    // each call although the symbol itself carries no type.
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
    // The macro ends in "return call", and the argument list written after it completes the
    // statement. The lookup runs on the first pass only, so a function the library lacks is
    // noticed at its first call, not at the program's start.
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
    // Takes over the packet's reference, even on failure, and leaves the packet blank;
    // av_write_frame below leaves it with the caller, who must unreference it.
    VM_AV_CALL(Format, av_interleaved_write_frame)(s, pkt);
}
int av_probe_input_buffer2(AVIOContext* pb, const AVInputFormat** fmt, const char* url, void* logctx,
    unsigned int offset, unsigned int max_probe_size)
{
    VM_AV_CALL(Format, av_probe_input_buffer2)(pb, fmt, url, logctx, offset, max_probe_size);
}
int av_read_frame(AVFormatContext* s, AVPacket* pkt)
{
    // Each packet read must be released with av_packet_unref before the next one; a negative
    // answer means the end or an error.
    VM_AV_CALL(Format, av_read_frame)(s, pkt);
}
int av_seek_frame(AVFormatContext* s, int stream_index, int64_t timestamp, int flags)
{
    // The timestamp is in the stream's time base, or in AV_TIME_BASE units for stream index -1. A
    // decoder in use needs avcodec_flush_buffers afterwards, or it goes on with frames from the
    // old position.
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
    // Returning a void call is valid in C++, so the one macro serves functions without a result
    // too.
    VM_AV_CALL(Format, avformat_close_input)(s);
}
AVFormatContext* avformat_alloc_context(void)
{
    VM_AV_CALL(Format, avformat_alloc_context)();
}
int avformat_find_stream_info(AVFormatContext* ic, AVDictionary** options)
{
    VM_AV_CALL(Format, avformat_find_stream_info)(ic, options);
}
void avformat_free_context(AVFormatContext* s)
{
    // For contexts made for output or never opened; an opened input goes through
    // avformat_close_input, which also sets the caller's pointer to null.
    VM_AV_CALL(Format, avformat_free_context)(s);
}
const AVIndexEntry* avformat_index_get_entry(AVStream* st, int idx)
{
    VM_AV_CALL(Format, avformat_index_get_entry)(st, idx);
}
int avformat_index_get_entries_count(const AVStream* st)
{
    VM_AV_CALL(Format, avformat_index_get_entries_count)(st);
}
AVStream* avformat_new_stream(AVFormatContext* s, const AVCodec* c)
{
    // The stream belongs to the context and goes with it; callers do not free it.
    VM_AV_CALL(Format, avformat_new_stream)(s, c);
}
int avformat_open_input(AVFormatContext** ps, const char* url, const AVInputFormat* fmt, AVDictionary** options)
{
    // On failure a context passed in is freed and the pointer set to null, so it must not be used
    // or freed again.
    VM_AV_CALL(Format, avformat_open_input)(ps, url, fmt, options);
}
int avformat_write_header(AVFormatContext* s, AVDictionary** options)
{
    // The muxer may change a stream's time base here, so the base for av_packet_rescale_ts has to
    // be read after this call.
    VM_AV_CALL(Format, avformat_write_header)(s, options);
}
AVIOContext* avio_alloc_context(unsigned char* buffer, int buffer_size, int write_flag, void* opaque,
    int (*read_packet)(void* opaque, uint8_t* buf, int buf_size),
    int (*write_packet)(void* opaque, uint8_t* buf, int buf_size),
    int64_t (*seek)(void* opaque, int64_t offset, int whence))
{
    // The buffer must come from av_malloc, and the library may replace it. Free the context's
    // current buffer, not the first pointer, and do so separately, as avio_context_free leaves it.
    VM_AV_CALL(Format, avio_alloc_context)(buffer, buffer_size, write_flag, opaque, read_packet, write_packet, seek);
}
int avio_closep(AVIOContext** s)
{
    VM_AV_CALL(Format, avio_closep)(s);
}
void avio_flush(AVIOContext* s)
{
    VM_AV_CALL(Format, avio_flush)(s);
}
void avio_context_free(AVIOContext** s)
{
    VM_AV_CALL(Format, avio_context_free)(s);
}
int64_t avio_size(AVIOContext* s)
{
    VM_AV_CALL(Format, avio_size)(s);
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
    // Time 3 in units of 1/25 becomes 10800 in units of 1/90000, since 3 / 25 * 90000 = 10800.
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
    // The destination comes first: this one goes from codec context to stream parameters, the next
    // one the other way.
    VM_AV_CALL(Codec, avcodec_parameters_from_context)(par, codec);
}
int avcodec_parameters_to_context(AVCodecContext* codec, const AVCodecParameters* par)
{
    VM_AV_CALL(Codec, avcodec_parameters_to_context)(codec, par);
}
int avcodec_receive_frame(AVCodecContext* avctx, AVFrame* frame)
{
    // AVERROR(EAGAIN) asks for more input and AVERROR_EOF says the decoder is drained; neither is
    // a failure, so callers must tell them from other negative values.
    VM_AV_CALL(Codec, avcodec_receive_frame)(avctx, frame);
}
int avcodec_receive_packet(AVCodecContext* avctx, AVPacket* avpkt)
{
    VM_AV_CALL(Codec, avcodec_receive_packet)(avctx, avpkt);
}
int avcodec_send_frame(AVCodecContext* avctx, const AVFrame* frame)
{
    // A null frame starts the draining that brings out the delayed packets; a null packet does the
    // same for a decoder in avcodec_send_packet.
    VM_AV_CALL(Codec, avcodec_send_frame)(avctx, frame);
}
int avcodec_send_packet(AVCodecContext* avctx, const AVPacket* avpkt)
{
    VM_AV_CALL(Codec, avcodec_send_packet)(avctx, avpkt);
}

// libavutil
int av_channel_layout_copy(AVChannelLayout* dst, const AVChannelLayout* src)
{
    VM_AV_CALL(Util, av_channel_layout_copy)(dst, src);
}
void av_channel_layout_default(AVChannelLayout* ch_layout, int nb_channels)
{
    VM_AV_CALL(Util, av_channel_layout_default)(ch_layout, nb_channels);
}
void av_channel_layout_uninit(AVChannelLayout* channel_layout)
{
    VM_AV_CALL(Util, av_channel_layout_uninit)(channel_layout);
}
AVRational av_d2q(double d, int max)
{
    VM_AV_CALL(Util, av_d2q)(d, max);
}
void av_free(void* ptr)
{
    VM_AV_CALL(Util, av_free)(ptr);
}
void av_freep(void* ptr)
{
    // Takes the address of the pointer, although the type void* accepts the pointer itself without
    // a warning; av_free above takes the pointer.
    VM_AV_CALL(Util, av_freep)(ptr);
}
void* av_malloc(size_t size)
{
    // Memory from here goes back through av_free or av_freep, not the C library's free.
    VM_AV_CALL(Util, av_malloc)(size);
}
int av_strerror(int errnum, char* errbuf, size_t errbuf_size)
{
    VM_AV_CALL(Util, av_strerror)(errnum, errbuf, errbuf_size);
}
void av_dict_free(AVDictionary** m)
{
    VM_AV_CALL(Util, av_dict_free)(m);
}
int av_dict_set(AVDictionary** pm, const char* key, const char* value, int flags)
{
    // The dictionary pointer may change, as the first entry allocates it; a null value removes the
    // key.
    VM_AV_CALL(Util, av_dict_set)(pm, key, value, flags);
}
int av_dict_set_int(AVDictionary** pm, const char* key, int64_t value, int flags)
{
    VM_AV_CALL(Util, av_dict_set_int)(pm, key, value, flags);
}
AVFrame* av_frame_alloc(void)
{
    VM_AV_CALL(Util, av_frame_alloc)();
}
void av_frame_free(AVFrame** frame)
{
    VM_AV_CALL(Util, av_frame_free)(frame);
}
int av_frame_get_buffer(AVFrame* frame, int align)
{
    // Format and size, or sample count and channel layout, must be set in the frame first, since
    // av_frame_alloc gives a frame without data.
    VM_AV_CALL(Util, av_frame_get_buffer)(frame, align);
}
int av_frame_is_writable(AVFrame* frame)
{
    // An encoder may still hold a reference to a frame sent to it, so ask before writing into the
    // same frame again.
    VM_AV_CALL(Util, av_frame_is_writable)(frame);
}
void av_frame_unref(AVFrame* frame)
{
    VM_AV_CALL(Util, av_frame_unref)(frame);
}
void av_log_set_level(int level)
{
    // Looking this up passes through Util, which silences the log first, so the level given here
    // is the one that stands.
    VM_AV_CALL(Util, av_log_set_level)(level);
}
int av_get_bytes_per_sample(enum AVSampleFormat sample_fmt)
{
    VM_AV_CALL(Util, av_get_bytes_per_sample)(sample_fmt);
}
int av_image_fill_arrays(uint8_t* dst_data[4], int dst_linesize[4], const uint8_t* src, enum AVPixelFormat pix_fmt,
    int width, int height, int align)
{
    // Only sets pointers into src and copies nothing, so src must outlive their use. The alignment
    // must match the one given to av_image_get_buffer_size: a 3-pixel RGB24 line takes 9 bytes at
    // 1 but 12 at 4.
    VM_AV_CALL(Util, av_image_fill_arrays)(dst_data, dst_linesize, src, pix_fmt, width, height, align);
}
int av_image_get_buffer_size(enum AVPixelFormat pix_fmt, int width, int height, int align)
{
    VM_AV_CALL(Util, av_image_get_buffer_size)(pix_fmt, width, height, align);
}
int av_opt_set(void* obj, const char* name, const char* val, int search_flags)
{
    VM_AV_CALL(Util, av_opt_set)(obj, name, val, search_flags);
}
int av_opt_set_double(void* obj, const char* name, double val, int search_flags)
{
    VM_AV_CALL(Util, av_opt_set_double)(obj, name, val, search_flags);
}
const AVPixFmtDescriptor* av_pix_fmt_desc_get(enum AVPixelFormat pix_fmt)
{
    VM_AV_CALL(Util, av_pix_fmt_desc_get)(pix_fmt);
}

// libswscale
void sws_freeContext(struct SwsContext* swsContext)
{
    VM_AV_CALL(Scale, sws_freeContext)(swsContext);
}
struct SwsContext* sws_getCachedContext(struct SwsContext* context, int srcW, int srcH, enum AVPixelFormat srcFormat,
    int dstW, int dstH, enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter, SwsFilter* dstFilter,
    const double* param)
{
    // Answers the given context when it still fits, else frees it and makes another; callers must
    // keep the result and drop the old pointer.
    VM_AV_CALL(Scale, sws_getCachedContext)(context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter,
        dstFilter, param);
}
struct SwsContext* sws_getContext(int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH,
    enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param)
{
    VM_AV_CALL(Scale, sws_getContext)(srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter,
        param);
}
int sws_scale(struct SwsContext* c, const uint8_t* const srcSlice[], const int srcStride[], int srcSliceY,
    int srcSliceH, uint8_t* const dst[], const int dstStride[])
{
    VM_AV_CALL(Scale, sws_scale)(c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride);
}

// libswresample
int swr_alloc_set_opts2(struct SwrContext** ps, AVChannelLayout* out_ch_layout, enum AVSampleFormat out_sample_fmt,
    int out_sample_rate, AVChannelLayout* in_ch_layout, enum AVSampleFormat in_sample_fmt, int in_sample_rate,
    int log_offset, void* log_ctx)
{
    // Only allocates and sets options; swr_init must follow before swr_convert.
    VM_AV_CALL(Resample, swr_alloc_set_opts2)(ps, out_ch_layout, out_sample_fmt, out_sample_rate, in_ch_layout,
        in_sample_fmt, in_sample_rate, log_offset, log_ctx);
}
int swr_convert(struct SwrContext* s, uint8_t** out, int out_count, const uint8_t** in, int in_count)
{
    // A null input brings out the samples still held back inside the converter.
    VM_AV_CALL(Resample, swr_convert)(s, out, out_count, in, in_count);
}
void swr_free(struct SwrContext** s)
{
    VM_AV_CALL(Resample, swr_free)(s);
}
int swr_get_out_samples(struct SwrContext* s, int in_samples)
{
    // An upper bound, samples held back included, for sizing the output before swr_convert.
    VM_AV_CALL(Resample, swr_get_out_samples)(s, in_samples);
}
int swr_init(struct SwrContext* s)
{
    VM_AV_CALL(Resample, swr_init)(s);
}

} // extern "C"
