// DEEP stills and Fibonacci-delta bodies: the header test and the reader.
#include "formats/deep.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, bits = 0, frames = 0;
    double rate = 0, aspect = 0;
    testDEEP3(path, &w, &h, &bits, &frames, &rate, &aspect);
    tFuzzBlock block = FuzzBlock(w, h);
    (void)LiDeep(path, block.get());
    return 0;
}
