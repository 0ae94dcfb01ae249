// Opening a movie or sound file from outside for demuxing: the name is opened
// once, without waiting, and only a regular file is taken; FFmpeg reads that
// descriptor and never the name again. Whatever a demuxer would open by itself
// goes through the file protocol only, and no demuxer that reads other files
// (playlists, concatenation lists, manifests, image sequences) is used.
#pragma once

struct AVFormatContext;

#include <string>

// Why a file whose kind a demuxer knows cannot be read: the kind ("QuickTime",
// else the demuxer's long name) and the reason (the library's words, or the
// program's). The kind stays empty for a file no demuxer the program uses takes.
struct cMediaFailure {
    std::string kind;
    std::string reason;
};

// The file's demuxer context, its streams not yet probed; null when the file
// cannot be opened or its format is refused (why, in failure, when one is
// given). With moviesOnly, single-picture formats (PNG, JPEG ... read as
// one-frame streams) are refused too. Close it with CloseLocalMedia.
AVFormatContext* OpenLocalMedia(char const* path, bool moviesOnly = false, cMediaFailure* failure = nullptr);
void CloseLocalMedia(AVFormatContext*& context);

// What a demuxer's file is called in a failure: "QuickTime" for the QuickTime
// family, else the demuxer's long name.
std::string MediaKindName(AVFormatContext const* context);
// The library's words for one of its error codes, as a sentence goes on.
std::string MediaErrorText(int code);
