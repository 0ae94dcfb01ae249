/*
 * Hosts the file-format modules of a fixed table and passes checks, loads, saves and option
 * requests on to them. Callers know a module by its mode, which is its table index plus 15. A
 * module is started when first needed and stays started until PIFile_Exit. Images travel as an
 * EMPILayer that borrows the pixels of the caller's block.
 */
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
#include "playback/moduleprocs.h"
#include "raster/rgbablock.h"
#include "requester/busypointer.h"
#include "requester/workgauge.h"

namespace {

constexpr int kFirstModuleMode = 15;

// The program's modules, each with its load as a value (its refusal, saying nothing).
struct cModule {
    EMPIFile* record;
    cLoadRefusal (*load)(EMPIFile* module, char const* path, EMPILayer* layer);
};
// The position in this table gives the mode, so a module put in front of others would shift their
// modes.
cModule const kModules[] = {{&PIFile_tiff, TiffLoad}};
constexpr int kModuleCount = int(sizeof kModules / sizeof kModules[0]);
bool sgStarted[kModuleCount];

EMPIFile* Module(int index)
{
    // Modes that belong to no module end here as well: the -1 of a failed PIFile_Check becomes
    // index -16 and gives null, which PIFile_Load relies on.
    if (index < 0 || index >= kModuleCount)
        return nullptr;
    EMPIFile* m = kModules[index].record;
    if (!sgStarted[index]) {
        // The procs are set before Open so that the module has them from its first call. The
        // started mark is set only after Open has returned 0, so a failed start is tried again at
        // the next use.
        m->layerProcs = PILayerProcs();
        m->callbackProcs = PICallbackProcs();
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

// The icon a module gets with a save: the longer side at most 64 pixels, the
// other in proportion (at least 1), picked by nearest pixel; null when it cannot
// be made.
EMPILayer* MakeIcon(RGBABlock const* block)
{
    int const w = block->width;
    int const h = block->height;
    int iw, ih;
    // A 1920 by 1080 block gives 64 by 36. For 1000 by 5 the height comes out as 0 and is raised
    // to 1 below. The products are made in 64 bits so that large sides do not overflow.
    if (w >= h) {
        iw = std::min(w, 64);
        ih = int(std::int64_t(h) * iw / w);
    } else {
        ih = std::min(h, 64);
        iw = int(std::int64_t(w) * ih / h);
    }
    EMPILayer* icon = PILayer_New(std::max(iw, 1), std::max(ih, 1));
    if (!icon)
        return nullptr;
    for (int y = 0; y < icon->height; ++y) {
        // As y stays below the icon's height, the source row stays below h: from 1080 rows to 36,
        // icon row 1 takes row 30.
        Pixel const* src = block->pixels + std::size_t(std::int64_t(y) * h / icon->height) * std::size_t(w);
        std::uint32_t* dst = icon->pixels + std::size_t(y) * std::size_t(icon->width);
        for (int x = 0; x < icon->width; ++x)
            dst[x] = src[std::int64_t(x) * w / icon->width];
    }
    return icon;
}

bool sgInitialized = false;

} // namespace

void PIFile_Initialize(cModeLine* lines, int* count, int capacity)
{
    if (!lines || !count || sgInitialized)
        return;
    sgInitialized = true;
    for (int i = 0; i < kModuleCount && *count < capacity; ++i)
        lines[(*count)++] = cModeLine{kModules[i].record->title, nPixel::Make(255, 0, 0, 0), kFirstModuleMode + i, 0};
}

int PIFile_Check(char const* path, EMPIFile_Info_t* info)
{
    EMPIFile_Info_t local;
    for (int i = 0; i < kModuleCount; ++i) {
        // A module that cannot be started is passed over. Check always gets a place to write, the
        // local one when the caller wants no information.
        EMPIFile* m = Module(i);
        if (m && m->Check(m, path, info ? info : &local) == 0)
            return kFirstModuleMode + i;
    }
    return -1;
}

cLoadRefusal PIFile_Load(char const* path, RGBABlock* block)
{
    if (!block || !block->pixels)
        return RefuseDamaged();
    EMPIFile_Info_t info;
    int const mode = PIFile_Check(path, &info);
    EMPIFile* m = ModuleOfMode(mode);
    if (!m)
        return RefuseUnknownKind();
    EMPILayer layer;
    layer.width = block->width;
    layer.height = block->height;
    layer.pixels = block->pixels;
    // The index is in range because ModuleOfMode has just accepted the mode. The layer points at
    // the block's pixels, so the module writes straight into the block.
    cLoadRefusal refusal = kModules[mode - kFirstModuleMode].load(m, path, &layer);
    WorkOff();
    return refusal;
}

int PIFile_FastSaveBlock(int mode, RGBABlock const* block, char const* path)
{
    EMPIFile* m = ModuleOfMode(mode);
    if (!m)
        return -2;
    if (!block || !block->pixels || block->width < 1 || block->height < 1 || !path)
        return -1;
    cBusyPointer busy;
    // The 64 spare bytes leave room for the extension and the closing zero.
    std::vector<char> name(std::strlen(path) + 64);
    std::strcpy(name.data(), path);
    if (!FileNameAddExt(name.data(), name.size(), m->ext))
        return -1;
    EMPILayer image;
    image.width = block->width;
    image.height = block->height;
    image.pixels = block->pixels;
    // A null icon means that the module wants none or that it could not be made; the save goes
    // ahead either way.
    EMPILayer* icon = m->wantsIcon ? MakeIcon(block) : nullptr;
    int const result = m->Save(m, name.data(), &image, icon);
    PILayer_Delete(icon);
    WorkOff();
    return result;
}

char const* PIFile_GetExt(int mode)
{
    int const index = mode - kFirstModuleMode;
    return index >= 0 && index < kModuleCount ? kModules[index].record->ext : nullptr;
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
        if (strncasecmp(text, kModules[i].record->name, std::strlen(kModules[i].record->name)) == 0) {
            *mode = kFirstModuleMode + i;
            return;
        }
}

void PIFile_Exit()
{
    for (int i = 0; i < kModuleCount; ++i)
        if (sgStarted[i]) {
            kModules[i].record->Close(kModules[i].record);
            // Cleared so that a later use starts the module again and a second exit does not close
            // it twice.
            sgStarted[i] = false;
        }
}
