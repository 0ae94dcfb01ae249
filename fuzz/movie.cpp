// Movies read through FFmpeg: the test, the opening and a few frames, forwards
// and back, of a file of the input's bytes.
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "playback/quicktime.h"
#include "raster/rgbablock.h"

extern "C" {
#include <libavutil/log.h>
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    static bool const quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, count = 0;
    double rate = 25.0;
    if (!QTIsMovieSequence(path, &w, &h, &count, nullptr, &rate, nullptr))
        return 0;
    if (w < 1 || h < 1 || count < 1 || !(rate > 0))
        __builtin_trap();
    void* movie = QTOpenMovie(path, 25.0);
    if (!movie)
        return 0;
    tFuzzBlock block = FuzzBlock(w, h);
    for (int n : {0, 1, count - 1, 0})
        QTMovieGetFrame(movie, n, block.get(), NoPreMultiply);
    QTCloseMovie(movie);
    return 0;
}
