// Photoshop documents: the test, the merged image and the layers.
#include "formats/psd.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

// Takes one file through the tester, the merged image reader, whose block has the tester's size,
// and the layer reader, whose callback returns true for each layer.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, depth = 0;
    TestPhotoshop(path, &w, &h, &depth);
    tFuzzBlock block = FuzzBlock(w, h);
    (void)ReadPhotoshop(path, block.get());
    (void)ReadPhotoshopLayers(path, nullptr, [](cPsdLayer&) { return true; });
    return 0;
}
