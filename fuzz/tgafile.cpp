// TGA files: the tester and the reader.
#include "formats/tga.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

// Feeds the input as a file to the tester, whose size makes the block handed to the reader.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Static, so one file object serves all calls in the process.
    static cFuzzNamedFile file("tga");
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, d = 0;
    TestTGA(path, &w, &h, &d);
    (void)d;
    tFuzzBlock block = FuzzBlock(w, h);
    (void)ReadTga(path, block.get());
    return 0;
}
