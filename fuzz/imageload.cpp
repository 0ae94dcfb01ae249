// Format detection and the loading front end, under each extension in turn.
#include "formats/declaredpicture.h"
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
    ImageFileInfo(path, &info, false);
    IsExtentionImageFile(path);
    // The size a caller sees: what the declared-picture check lets through (a
    // refused file is still read into a small page, to try the refusal's path).
    cDeclaredPicture const declared = DeclarePicture(path);
    tFuzzBlock block = FuzzBlock(declared.info.width, declared.info.height);
    // What the load answers is no matter here: only that it ends sound.
    (void)GereLoad2(path, block.get(), -1);
    return 0;
}
