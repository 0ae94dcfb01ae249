// Palettes: ILBM colour maps, PCX tails, palette text files and images.
#include "formats/loadimage.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static char const* const kExt[] = {"pal", "pcx", "iff", "bmp"};
    static std::unique_ptr<cFuzzNamedFile> files[4];
    if (size < 1)
        return 0;
    unsigned const which = data[0] % 4;
    if (!files[which])
        files[which] = std::make_unique<cFuzzNamedFile>(kExt[which]);
    char const* path = files[which]->Write(data + 1, size - 1).c_str();
    // A small block: every loader must stay within it.
    RGBABlock palette(3, 5, true);
    if (LoadPalette16(path, &palette) > 15)
        __builtin_trap();
    return 0;
}
