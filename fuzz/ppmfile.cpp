// Raw portable pixmaps: the tester and the reader.
#include "formats/ppm.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

// Feeds the input to the tester, sizes a block by the width and height found there, and has the
// reader fill that block.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzNamedFile file("ppm");
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, d = 0;
    IsPPMFile(path, &w, &h);
    (void)d;
    tFuzzBlock block = FuzzBlock(w, h);
    (void)ReadPpm(path, block.get());
    return 0;
}
