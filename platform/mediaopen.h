// Opening a movie or sound file from outside for demuxing: the name is opened
// once, without waiting, and only a regular file is taken; FFmpeg reads that
// descriptor and never the name again. Whatever a demuxer would open by itself
// goes through the file protocol only, and no demuxer that reads other files
// (playlists, concatenation lists, manifests, image sequences) is used.
#pragma once

struct AVFormatContext;

// The file's demuxer context, its streams not yet probed; null when the file
// cannot be opened or its format is refused. With moviesOnly, single-picture
// formats (PNG, JPEG ... read as one-frame streams) are refused too. Close it
// with CloseLocalMedia.
AVFormatContext* OpenLocalMedia(char const* path, bool moviesOnly = false);
void CloseLocalMedia(AVFormatContext*& context);
