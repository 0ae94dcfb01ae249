// Footage opened by name: the first byte picks the name (.flc, .gif or .dip),
// the rest is the file; frames 0 to 2, then 1 again.
#include "fuzzblock.h"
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
    MovieSequence* movie = OpenMovieFileSequenceEx(path, 0);
    if (!movie)
        return 0;
    // Every consumer makes its frame block at the sequence's size: the opener held it to the rule.
    tFuzzBlock block(AllocOutsideBlock(movie->mWidth, movie->mHeight));
    if (!block)
        __builtin_trap();
    for (int n : {0, 1, 2, 1})
        (void)ReadFrameOf(movie, n, block.get());
    movie->mClose(movie);
    return 0;
}
