// What the writers ask of the folders above, as the program gives it: the
// palettes and mappings of the 8-bit writers, and movies made with the codec
// chosen, without asking and without the library's words on standard error.
#pragma once

#include "formats/formatshooks.h"
#include "playback/moviecompression.h"
#include "tests/projectfile/quantizehooks.h"

extern "C" {
#include <libavutil/log.h>
}

inline void InstallWriterHooks()
{
    cFormatsHooks formats;
    SetQuantizerHooks(formats);
    SetFormatsHooks(formats);
    av_log_set_level(AV_LOG_QUIET);
    SetMovieCompression(cMovieCompression());
}
