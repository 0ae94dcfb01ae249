// IFF RGB8 pictures, sized as the block the front end would make.
#include "formats/imageinfo.h"
#include "formats/rgb8.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzNamedFile file("iff");
    char const* path = file.Write(data, size).c_str();
    int w = 0, h = 0, d = 0;
    ImageInfo info;
    ImageFileInfo(path, &info, true);
    w = info.width;
    h = info.height;
    (void)d;
    tFuzzBlock block = FuzzBlock(w, h);
    (void)LiRGB8(path, block.get());
    return 0;
}
