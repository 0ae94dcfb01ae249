// What the writers ask of the folders above, as the program gives it: the
// palettes and mappings of the 8-bit writers, and movies made with the codec
// chosen, without asking and without the library's words on standard error.
#pragma once

#include "colour/quantize.h"
#include "formats/formatshooks.h"
#include "playback/colourcube.h"
#include "playback/moviecompression.h"

extern "C" {
#include <libavutil/log.h>
}

inline void InstallWriterHooks()
{
    cFormatsHooks formats;
    formats.getQuantize = GetQuantize;
    formats.getQuantizePalette = GetQuantizePalette;
    formats.fastFloyd = FastFloyd;
    formats.faitFastNumColor = FaitFastNumColor;
    formats.faitFastDitherNumColor = FaitFastDitherNumColor;
    formats.faitFastNumColorPalette = FaitFastNumColorPalette;
    SetFormatsHooks(formats);
    av_log_set_level(AV_LOG_QUIET);
    SetMovieCompression(cMovieCompression());
}
