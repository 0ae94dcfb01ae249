// JPEG files, bare or inside an "FSPA" header: the tester and the reader.
#include "formats/jpegfile.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0;
    if (TestJPeg(path, &w, &h) != 0)
        return 0;
    tFuzzBlock block = FuzzBlock(w, h);
    (void)ReadJpeg(path, block.get());
    return 0;
}
