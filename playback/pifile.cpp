#include "playback/pifile.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "formats/filemode.h"
#include "formats/imagefilename.h"
#include "formats/pifile.h"
#include "formats/tiffmodule.h"
#include "raster/rgbablock.h"
#include "raster/zoombrush.h"

namespace {

constexpr int kFirstModuleMode = 15;

EMPILayer* NewLayer(int width, int height)
{
    if (width < 1 || height < 1)
        return nullptr;
    auto* layer = new (std::nothrow) EMPILayer;
    if (!layer)
        return nullptr;
    layer->width = width;
    layer->height = height;
    layer->pixels = new (std::nothrow) std::uint32_t[std::size_t(width) * std::size_t(height)]();
    if (!layer->pixels) {
        delete layer;
        return nullptr;
    }
    return layer;
}

void FreeLayer(EMPILayer* layer)
{
    if (layer) {
        delete[] layer->pixels;
        delete layer;
    }
}

EMPILayerProcs const kLayerProcs = {NewLayer, FreeLayer};

EMPIFile* const kModules[] = {&PIFile_tiff};
constexpr int kModuleCount = int(sizeof kModules / sizeof kModules[0]);
bool sgStarted[kModuleCount];

EMPIFile* Module(int index)
{
    if (index < 0 || index >= kModuleCount)
        return nullptr;
    EMPIFile* m = kModules[index];
    if (!sgStarted[index]) {
        m->layerProcs = &kLayerProcs;
        if (m->Open(m) != 0)
            return nullptr;
        sgStarted[index] = true;
    }
    return m;
}

EMPIFile* ModuleOfMode(int mode)
{
    return Module(mode - kFirstModuleMode);
}

} // namespace

void PIFile_Initialize(cModeLine* lines, int* count, int capacity)
{
    if (!lines || !count)
        return;
    for (int i = 0; i < kModuleCount && *count < capacity; ++i)
        lines[(*count)++] = cModeLine{kModules[i]->title, nPixel::Make(255, 0, 0, 0), kFirstModuleMode + i, 0};
}

int PIFile_Check(char const* path, EMPIFile_Info_t* info)
{
    EMPIFile_Info_t local;
    for (int i = 0; i < kModuleCount; ++i) {
        EMPIFile* m = Module(i);
        if (m && m->Check(m, path, info ? info : &local) == 0)
            return kFirstModuleMode + i;
    }
    return -1;
}

int PIFile_Load(char const* path, RGBABlock* block)
{
    if (!block || !block->pixels)
        return -1;
    EMPIFile_Info_t info;
    EMPIFile* m = ModuleOfMode(PIFile_Check(path, &info));
    if (!m)
        return -1;
    EMPILayer layer;
    layer.width = block->width;
    layer.height = block->height;
    layer.pixels = block->pixels;
    return m->Load(m, path, &layer);
}

int PIFile_FastSaveBlock(int mode, RGBABlock const* block, char const* path)
{
    EMPIFile* m = ModuleOfMode(mode);
    if (!m)
        return -2;
    if (!block || !block->pixels || !path)
        return -1;
    std::vector<char> name(std::strlen(path) + 64);
    std::strcpy(name.data(), path);
    if (!FileNameAddExt(name.data(), name.size(), m->ext))
        return -1;
    EMPILayer image;
    image.width = block->width;
    image.height = block->height;
    image.pixels = block->pixels;
    RGBABlock* small = nullptr;
    EMPILayer icon;
    EMPILayer* iconPtr = nullptr;
    if (m->wantsIcon) {
        int const longer = std::max(block->width, block->height);
        if (longer <= 64) {
            iconPtr = &image;
        } else if ((small = AllocBlock(std::max(1, int(std::int64_t(block->width) * 64 / longer)),
                                       std::max(1, int(std::int64_t(block->height) * 64 / longer))))) {
            Zoombrush(block, small);
            icon.width = small->width;
            icon.height = small->height;
            icon.pixels = small->pixels;
            iconPtr = &icon;
        }
    }
    int const result = m->Save(m, name.data(), &image, iconPtr);
    rgbablock_free(small);
    return result;
}

char const* PIFile_GetExt(int mode)
{
    int const index = mode - kFirstModuleMode;
    return index >= 0 && index < kModuleCount ? kModules[index]->ext : nullptr;
}

void PIFile_Select(int mode)
{
    if (EMPIFile* m = ModuleOfMode(mode))
        m->Parameters(m);
}

void PIFile_CheckPIName(char const* text, int* mode)
{
    if (!text || !mode)
        return;
    for (int i = 0; i < kModuleCount; ++i)
        if (strncasecmp(text, kModules[i]->name, std::strlen(kModules[i]->name)) == 0) {
            *mode = kFirstModuleMode + i;
            return;
        }
}

void PIFile_Exit()
{
    for (int i = 0; i < kModuleCount; ++i)
        if (sgStarted[i]) {
            kModules[i]->Close(kModules[i]);
            sgStarted[i] = false;
        }
}
