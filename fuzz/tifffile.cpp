// TIFF files: the module's check, load and icon.
#include "formats/tiffmodule.h"
#include "fuzzblock.h"
#include "fuzzinput.h"

#include <vector>

namespace {

// As the program's own (playback/moduleprocs.cpp): held to the rule.
EMPILayer* NewLayer(int w, int h)
{
    if (!BlockSizeAllowed(w, h))
        return nullptr;
    auto* layer = new EMPILayer;
    layer->width = w;
    layer->height = h;
    layer->pixels = new std::uint32_t[std::size_t(w) * std::size_t(h)]();
    return layer;
}

void FreeLayer(EMPILayer* layer)
{
    delete[] layer->pixels;
    delete layer;
}

EMPILayerProcs const kProcs = {.newLayer = NewLayer, .freeLayer = FreeLayer};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static cFuzzFile file;
    static bool const started = [] {
        PIFile_tiff.layerProcs = &kProcs;
        return Tiff_Open(&PIFile_tiff) == 0;
    }();
    if (!started)
        return 0;
    char const* path = file.Write(data, size).c_str();
    EMPIFile_Info_t info;
    if (Tiff_Check(&PIFile_tiff, path, &info) != 0)
        return 0;
    // The layer of the declared size when the rule allows it, else a small page.
    bool const allowed = BlockSizeAllowed(info.width, info.height);
    int const lw = allowed ? info.width : 64, lh = allowed ? info.height : 64;
    std::vector<std::uint32_t> pixels(std::size_t(lw) * std::size_t(lh));
    EMPILayer layer;
    layer.width = lw;
    layer.height = lh;
    layer.pixels = pixels.data();
    Tiff_Load(&PIFile_tiff, path, &layer);
    EMPILayer* icon = nullptr;
    int w = 0, h = 0;
    if (Tiff_GetIcon(&PIFile_tiff, path, &icon, &w, &h) == 0 && icon)
        FreeLayer(icon);
    return 0;
}
