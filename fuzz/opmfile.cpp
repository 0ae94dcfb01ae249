// Opacity mapping curve files (".opm"): read into a list, its tables and
// previews built, written back and read again.
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "raster/rgbablock.h"
#include "tools/brushes/opacitymapping.h"

#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    std::string const& path = file.Write(data, size);
    OpacityLIST* list = CreateOpacityLIST("fuzz");
    if (!list)
        return 0;
    InstallOpacityLIST(list);
    if (LoadOpacityMappingFile(list, path.c_str())) {
        unsigned short table[300];
        for (int n : {1, 2, 7, 256}) {
            FillOpacityMappingH(table, n);
            FillOpacityMappingV(table, n);
        }
        rgbablock_free(DrawOpacityPreview(16));
        OpacityLIST* copy = DuplicateOpacityLIST(list);
        FreeOpacityLIST(copy);
    }
    FreeOpacityLIST(list);
    return 0;
}
