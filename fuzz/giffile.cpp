// GIF files: the test, the palette and the movie reader (frames 0 to 3, then 1).
// The readers' answers are let go: the harness looks for faults, not results.
#include "formats/gif.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, depth = 0, frames = 0;
    double fps = 0;
    TestGIFEx(path, &w, &h, &depth, &fps, &frames, 0);
    Pixel palette[256];
    (void)LoadPaletteGIF(path, palette);
    if (TestGIFEx(path, &w, &h, nullptr, nullptr, nullptr, 1) < 0)
        return 0;
    cLoadRefusal refusal;
    void* movie = GifOpenMovie(path, &refusal);
    if (!movie)
        return 0;
    tFuzzBlock block = FuzzBlock(w, h);
    for (int n : {0, 1, 2, 3, 1})
        (void)GifReadFrame(movie, n, block.get());
    GifCloseMovie(movie);
    return 0;
}
