#include "platform/mediaopen.h"

#include "core/openregular.h"
#include "platform/movietables.h"

#include <cstring>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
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

} // namespace

AVFormatContext* OpenLocalMedia(char const* path, bool moviesOnly)
{
    // Only a regular file: FFmpeg would wait on a FIFO or read a device without end.
    if (!IsRegularFile(path))
        return nullptr;
    std::string const url = std::string("file:") + path;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVIOContext* io = nullptr;
    AVInputFormat const* format = nullptr;
    bool const usable = avio_open2(&io, url.c_str(), AVIO_FLAG_READ, nullptr, &options) >= 0
                        && av_probe_input_buffer2(io, &format, url.c_str(), nullptr, 0, 0) >= 0 && format
                        && !OpensOtherFiles(format) && !(moviesOnly && StillPicture(format));
    avio_closep(&io);
    av_dict_free(&options);
    if (!usable || (QuickTimeFamily(format) && !MovieTablesFitFile(path)))
        return nullptr;
    AVFormatContext* context = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // Movie references to other files stay off.
    av_dict_set(&options, "enable_drefs", "0", 0);
    if (avformat_open_input(&context, url.c_str(), format, &options) < 0)
        context = nullptr;
    av_dict_free(&options);
    return context;
}

void CloseLocalMedia(AVFormatContext*& context)
{
    avformat_close_input(&context);
}
