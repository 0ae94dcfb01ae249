/*
 * Keeps one table of callbacks and two fallback pens, and routes each picker request to the
 * installed callback or to a built-in answer. Slots are tested at call time, so a new table takes
 * effect with the next call. The reading and storing slots of a pen belong together, because the
 * fallback pens are not kept in step with hooked ones.
 */
#include "colour/pickerhooks.h"

#include <cstdio>

namespace {

cPickerHooks sgHooks;
Pixel sgAPen = nPixel::Make(255, 0, 0, 0);
Pixel sgBPen = nPixel::Make(255, 255, 255, 255);

Pixel Opaque(Pixel colour)
{
    return nPixel::Make(255, nPixel::Red(colour), nPixel::Green(colour), nPixel::Blue(colour));
}

} // namespace

void SetPickerHooks(cPickerHooks const& hooks)
{
    sgHooks = hooks;
}

namespace nPickerHooks {

Pixel APen() { return sgHooks.getAPen ? sgHooks.getAPen() : sgAPen; }
Pixel BPen() { return sgHooks.getBPen ? sgHooks.getBPen() : sgBPen; }

void StoreAPen(Pixel colour)
{
    if (sgHooks.storeAPen)
        sgHooks.storeAPen(colour);
    else
        sgAPen = colour;
}

void StoreBPen(Pixel colour)
{
    if (sgHooks.storeBPen)
        sgHooks.storeBPen(colour);
    else
        sgBPen = colour;
}

// An installed setAPen replaces the whole sequence, both notices and the forced alpha included.
// Otherwise the colour goes through StoreAPen and so still reaches a storeAPen callback.
void SetAPen(Pixel colour)
{
    if (sgHooks.setAPen) {
        sgHooks.setAPen(colour);
        return;
    }
    ToolDry(65537);
    StoreAPen(Opaque(colour));
    ToolDry(1);
}

void SetBPen(Pixel colour)
{
    if (sgHooks.setBPen) {
        sgHooks.setBPen(colour);
        return;
    }
    ToolDry(65538);
    StoreBPen(Opaque(colour));
    ToolDry(2);
}

void ToolDry(int code)
{
    if (sgHooks.toolDry)
        sgHooks.toolDry(code);
}

int ChoosePaletteFile(char* path, char const* title, int save)
{
    return sgHooks.choosePaletteFile ? sgHooks.choosePaletteFile(path, title, save) : 0;
}

void LoadPrefString(char const* section, char const* key, char* buffer, char const* def, int size)
{
    // A negative size would become a huge bound in the size_t conversion below.
    if (size < 1)
        return;
    if (sgHooks.loadPrefString) {
        sgHooks.loadPrefString(section, key, buffer, def, size);
        return;
    }
    std::snprintf(buffer, std::size_t(size), "%s", def ? def : "");
}

void SavePrefString(char const* section, char const* key, char const* value)
{
    if (sgHooks.savePrefString)
        sgHooks.savePrefString(section, key, value);
}

cFileConfig* ConfigFile()
{
    return sgHooks.configFile ? sgHooks.configFile() : nullptr;
}

} // namespace nPickerHooks
