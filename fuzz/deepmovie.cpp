// DEEP movies: frames 0 to 3, then 1 again (back to a key frame).
#include "formats/deepmovie.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, frames = 0;
    if (!DeepIsMovieSequence(path, &w, &h, &frames, nullptr, nullptr, nullptr) || static_cast<long long>(w) * h > 1 << 20)
        return 0;
    deepMovie* movie = DeepOpenMovie(path);
    if (!movie)
        return 0;
    // The movie's frames take the size of its first location, which a file with several
    // can set apart from what the sniffer reported: the frame cache is held to it too.
    int fw = 0, fh = 0;
    DeepMovieInfo(movie, &fw, &fh, nullptr);
    if (static_cast<long long>(fw) * fh > 1 << 20) {
        DeepCloseMovie(movie);
        return 0;
    }
    RGBABlock block(FuzzSide(w), FuzzSide(h), true);
    for (int n : {0, 1, 2, 3, 1})
        DeepMovieGetFrame(movie, n, &block);
    DeepCloseMovie(movie);
    return 0;
}
