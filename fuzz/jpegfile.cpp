// JPEG files, bare or inside an "FSPA" header: the tester and the reader.
#include "formats/jpegfile.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0;
    // A progressive image is decoded whole, whatever the block: larger ones cost seconds.
    if (TestJPeg(path, &w, &h) != 0 || static_cast<long long>(w) * h > 1 << 24)
        return 0;
    RGBABlock block(FuzzSide(w), FuzzSide(h), true);
    JPegdMain(path, &block, 0);
    return 0;
}
