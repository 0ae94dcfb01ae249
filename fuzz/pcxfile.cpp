// PCX files: the tester, the reader and the palette.
// The readers' answers are let go: the harness looks for faults, not results.
#include "formats/pcx.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzNamedFile file("pcx");
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, d = 0;
    testPCX(path, &w, &h, &d);
    (void)d;
    tFuzzBlock block = FuzzBlock(w, h);
    (void)ReadPCX(path, block.get());
    Pixel palette[256];
    (void)LoadPalettePCX(path, palette);
    return 0;
}
