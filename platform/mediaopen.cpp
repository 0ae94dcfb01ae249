#include "platform/mediaopen.h"

#include "core/localstring.h"
#include "core/openregular.h"
#include "platform/movietables.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/mem.h>
}

namespace {

// Formats that open further files or addresses named inside the file.
bool OpensOtherFiles(AVInputFormat const* format)
{
    static char const* const refused[] = {"hls", "concat", "dash", "image2", "image2pipe", "imf", "sdp", "rtsp",
                                          "webm_dash_manifest", "ffmetadata", "tee"};
    for (char const* n = format->name; n && *n;) {
        std::size_t const len = std::strcspn(n, ",");
        for (char const* name : refused)
            if (std::strlen(name) == len && std::strncmp(n, name, len) == 0)
                return true;
        n += len;
        if (*n == ',')
            ++n;
    }
    return false;
}

// Demuxers of single pictures: their names end in "_pipe".
bool StillPicture(AVInputFormat const* format)
{
    std::size_t const len = format->name ? std::strlen(format->name) : 0;
    return len >= 5 && std::strcmp(format->name + len - 5, "_pipe") == 0;
}

// The QuickTime family's demuxer ("mov,mp4,m4a,3gp,3g2,mj2").
bool QuickTimeFamily(AVInputFormat const* format)
{
    return format->name && std::strncmp(format->name, "mov,", 4) == 0;
}

// The file opened once, read by FFmpeg through the descriptor at an offset of
// its own: the name is never opened again, so the file checked is the file read.
struct cFdSource {
    int fd;
    std::int64_t at = 0;
};

constexpr int kBufferBytes = 64 * 1024;

int ReadPacket(void* opaque, std::uint8_t* buffer, int size)
{
    auto* source = static_cast<cFdSource*>(opaque);
    if (size <= 0)
        return 0;
    ssize_t got;
    do
        got = ::pread(source->fd, buffer, std::size_t(size), off_t(source->at));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return AVERROR(errno);
    if (got == 0)
        return AVERROR_EOF;
    source->at += got;
    return int(got);
}

std::int64_t SeekTo(void* opaque, std::int64_t offset, int whence)
{
    auto* source = static_cast<cFdSource*>(opaque);
    struct stat st;
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE || whence == SEEK_END) {
        if (::fstat(source->fd, &st) != 0)
            return AVERROR(errno);
        if (whence == AVSEEK_SIZE)
            return st.st_size;
    }
    std::int64_t base;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = source->at; break;
    case SEEK_END: base = st.st_size; break;
    default: return AVERROR(EINVAL);
    }
    if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0)
        return AVERROR(EINVAL);
    source->at = base + offset;
    return source->at;
}

// The reading context over the descriptor, which it then owns; null (the
// descriptor closed) when it cannot be made.
AVIOContext* SourceContext(int fd)
{
    auto* source = new (std::nothrow) cFdSource{fd};
    auto* buffer = static_cast<unsigned char*>(source ? av_malloc(kBufferBytes) : nullptr);
    AVIOContext* io = buffer ? avio_alloc_context(buffer, kBufferBytes, 0, source, ReadPacket, nullptr, SeekTo)
                             : nullptr;
    if (!io) {
        av_free(buffer);
        delete source;
        ::close(fd);
    }
    return io;
}

// Frees the context, its buffer (FFmpeg may have replaced the one given) and
// closes its descriptor.
void FreeSourceContext(AVIOContext*& io)
{
    if (!io)
        return;
    auto* source = static_cast<cFdSource*>(io->opaque);
    av_freep(&io->buffer);
    avio_context_free(&io);
    if (source) {
        ::close(source->fd);
        delete source;
    }
}

std::string KindName(AVInputFormat const* format)
{
    if (QuickTimeFamily(format))
        return "QuickTime";
    return format->long_name ? format->long_name : format->name ? format->name : "";
}

// "a table of its samples declares more entries than the file holds"
constexpr int kTablesBeyondFileText = 70108;

} // namespace

std::string MediaKindName(AVFormatContext const* context)
{
    return context && context->iformat ? KindName(context->iformat) : std::string();
}

std::string MediaErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, text, sizeof text) < 0 || !text[0])
        return std::to_string(code);
    // A sentence's word goes on in lower case.
    if (text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z'))
        text[0] = char(text[0] - 'A' + 'a');
    return text;
}

AVFormatContext* OpenLocalMedia(char const* path, bool moviesOnly, cMediaFailure* failure)
{
    // Opened once, without waiting, and only a regular file: FFmpeg would wait on
    // a FIFO or read a device without end.
    int const fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return nullptr;
    AVIOContext* io = SourceContext(fd);
    if (!io)
        return nullptr;
    // The name goes with the bytes for what the demuxers guess from an extension.
    std::string const url = std::string("file:") + path;
    AVInputFormat const* format = nullptr;
    bool const taken = av_probe_input_buffer2(io, &format, url.c_str(), nullptr, 0, 0) >= 0 && format &&
                       !OpensOtherFiles(format) && !(moviesOnly && StillPicture(format));
    bool const usable = taken && (!QuickTimeFamily(format) || MovieTablesFit(fd));
    if (failure && taken) {
        failure->kind = KindName(format);
        if (!usable)
            failure->reason = GetLocalString(kTablesBeyondFileText);
    }
    AVFormatContext* context = usable ? avformat_alloc_context() : nullptr;
    if (!context) {
        FreeSourceContext(io);
        return nullptr;
    }
    // The probe left the bytes it read in the context's buffer: the demuxer reads
    // on from the start of the file.
    context->pb = io;
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVDictionary* options = nullptr;
    // Anything a demuxer opens by itself: the file protocol only.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // Movie references to other files stay off.
    av_dict_set(&options, "enable_drefs", "0", 0);
    // On failure the context is freed, the custom reading context is not.
    if (int const opened = avformat_open_input(&context, url.c_str(), format, &options); opened < 0) {
        context = nullptr;
        FreeSourceContext(io);
        if (failure)
            failure->reason = MediaErrorText(opened);
    }
    av_dict_free(&options);
    return context;
}

void CloseLocalMedia(AVFormatContext*& context)
{
    if (!context)
        return;
    AVIOContext* io = (context->flags & AVFMT_FLAG_CUSTOM_IO) ? context->pb : nullptr;
    avformat_close_input(&context);
    FreeSourceContext(io);
}
