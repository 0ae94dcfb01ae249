// PNG files: the tester and the reader under each alpha load mode (the last
// byte chooses it).
#include "formats/pngfile.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, d = 0;
    if (!check_png(path, &w, &h, &d))
        return 0;
    tFuzzBlock block = FuzzBlock(w, h);
    eAlphaMode const mode = eAlphaMode(size ? data[size - 1] % 6 : 0);
    (void)ReadPng(path, block.get(), mode);
    return 0;
}
