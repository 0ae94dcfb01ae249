// FLI/FLC movies: frames 0 to 3, then 1 again (a replay from the start), and the
// first palette.
// The readers' answers are let go: the harness looks for faults, not results.
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "playback/fli.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    char const* path = file.Write(data, size).c_str();
    Pixel palette[256];
    (void)LoadPaletteFLI(path, palette);
    FliIsMovieSequence(path, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The reader opens any depth: the size comes from the header itself.
    cFuzzBytes header(data, size);
    for (int skip = 0; skip < 8; ++skip)
        header.Byte();
    int w = header.Byte();
    w |= header.Byte() << 8;
    int h = header.Byte();
    h |= header.Byte() << 8;
    void* movie = FliOpenMovie(path);
    if (!movie)
        return 0;
    tFuzzBlock block = FuzzBlock(w, h);
    for (int n : {0, 1, 2, 3, 1})
        FliMovieGetFrame(movie, n, block.get());
    FliCloseMovie(movie);
    return 0;
}
