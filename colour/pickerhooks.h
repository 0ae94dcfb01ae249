// What the colour picker and the palettes need of the folders above colour/: the
// A and B pens and the tool notices. The shell installs them at start-up
// (SetPickerHooks); until then, and for every slot left empty, the pens are
// kept here (A opaque black, B opaque white) no tool is told, no file is
// chosen, there is no configuration file and every preference keeps its default.
#pragma once

#include "core/pixel.h"

class cFileConfig;

struct cPickerHooks {
    Pixel (*getAPen)() = nullptr;
    Pixel (*getBPen)() = nullptr;
    // Stores a pen colour without any notice.
    void (*storeAPen)(Pixel colour) = nullptr;
    void (*storeBPen)(Pixel colour) = nullptr;
    // Sets a pen opaque with the tool notices before and after it.
    void (*setAPen)(Pixel colour) = nullptr;
    void (*setBPen)(Pixel colour) = nullptr;
    // The notice of that code to the current tool and the interface.
    void (*toolDry)(int code) = nullptr;
    // Runs the palette file browser (load, or save when save is set) from the
    // path in the buffer (4096 bytes); 1 with the chosen path in it, 0 when cancelled.
    int (*choosePaletteFile)(char* path, char const* title, int save) = nullptr;
    // The key's value in the section of the current configuration into buffer (at
    // most size - 1 bytes, def when missing or empty); setting one key.
    void (*loadPrefString)(char const* section, char const* key, char* buffer, char const* def, int size) = nullptr;
    void (*savePrefString)(char const* section, char const* key, char const* value) = nullptr;
    // The current configuration file those keys are in (null: none), whose
    // palette keys are walked as they are there.
    cFileConfig* (*configFile)() = nullptr;
};

void SetPickerHooks(cPickerHooks const& hooks);

namespace nPickerHooks {
Pixel APen();
Pixel BPen();
void StoreAPen(Pixel colour);
void StoreBPen(Pixel colour);
void SetAPen(Pixel colour);
void SetBPen(Pixel colour);
void ToolDry(int code);
int ChoosePaletteFile(char* path, char const* title, int save);
void LoadPrefString(char const* section, char const* key, char* buffer, char const* def, int size);
void SavePrefString(char const* section, char const* key, char const* value);
cFileConfig* ConfigFile();
} // namespace nPickerHooks
