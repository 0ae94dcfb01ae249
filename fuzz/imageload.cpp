// Format detection and the loading front end, under each extension in turn.
#include "formats/imageinfo.h"
#include "formats/loadimage.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static char const* const kExt[] = {"tga", "bmp", "pcx", "ppm", "png", "6rn", "ras", "iff"};
    static std::unique_ptr<cFuzzNamedFile> files[8];
    if (size < 1)
        return 0;
    unsigned const which = data[0] % 8;
    if (!files[which])
        files[which] = std::make_unique<cFuzzNamedFile>(kExt[which]);
    char const* path = files[which]->Write(data + 1, size - 1).c_str();
    ImageInfo info;
    int const kind = ImageFileInfo(path, &info, false);
    IsExtentionImageFile(path);
    if (kind < 0)
        return 0;
    tFuzzBlock block = FuzzBlock(info.width, info.height);
    GereLoad2(path, block.get(), -1);
    return 0;
}
