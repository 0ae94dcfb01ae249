// Sun raster files: the tester and the reader.
#include "formats/sun.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

// Passes the input through a file to the tester, then to the reader.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzNamedFile file("ras");
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, d = 0;
    TestSun(path, &w, &h, &d);
    (void)d;
    // The reader is given no width or height, so the block has to be made from the tester's
    // numbers first.
    tFuzzBlock block = FuzzBlock(w, h);
    (void)ReadSun(path, block.get());
    return 0;
}
