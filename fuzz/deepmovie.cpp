// DEEP movies: frames 0 to 3, then 1 again (back to a key frame).
#include "formats/deepmovie.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, frames = 0;
    if (!DeepIsMovieSequence(path, &w, &h, &frames, nullptr, nullptr, nullptr))
        return 0;
    cLoadRefusal refusal;
    deepMovie* movie = DeepOpenMovie(path, &refusal);
    if (!movie)
        return 0;
    // The movie's frames take the size of its first location, which a file with several
    // can set apart from what the sniffer reported.
    int fw = 0, fh = 0;
    DeepMovieInfo(movie, &fw, &fh, nullptr);
    tFuzzBlock block = FuzzBlock(fw, fh);
    for (int n : {0, 1, 2, 3, 1})
        (void)DeepReadFrame(movie, n, block.get());
    DeepCloseMovie(movie);
    return 0;
}
