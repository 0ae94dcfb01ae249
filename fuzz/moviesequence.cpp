// Footage opened by name: the first byte picks the name (.flc, .gif or .dip),
// the rest is the file; frames 0 to 2, then 1 again.
#include "fuzzinput.h"
#include "playback/moviesequence.h"
#include "project/moviesequence.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzNamedFile flc("flc"), gif("gif"), dip("dip");
    cFuzzBytes bytes(data, size);
    cFuzzNamedFile* files[] = {&flc, &gif, &dip};
    cFuzzNamedFile& file = *files[bytes.Byte() % 3];
    char const* path = file.Write(bytes.Data(), bytes.Size()).c_str();
    // Movies are opened at the size their test reports: large ones are left out.
    int w = 0, h = 0;
    if (IsMovieSequenceEx(path, &w, &h, nullptr, nullptr, nullptr, nullptr) > 0
        && static_cast<long long>(w) * h > 1 << 18)
        return 0;
    MovieSequence* movie = OpenMovieFileSequenceEx(path, 0);
    if (!movie)
        return 0;
    if (static_cast<long long>(movie->mWidth) * movie->mHeight <= 1 << 18) {
        RGBABlock block(FuzzSide(movie->mWidth), FuzzSide(movie->mHeight), true);
        for (int n : {0, 1, 2, 1})
            movie->mReadFrame(movie, n, &block);
    }
    movie->mClose(movie);
    return 0;
}
