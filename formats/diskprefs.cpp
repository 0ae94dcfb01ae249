/*
 * Moves the format settings between global ints and the host's preference store, as decimal text
 * under the section "IO". One table pairs a key with the address of its int and serves both
 * directions; saving goes through a list of indexes into it, so a row added or moved there means
 * renumbering that list. The file mode sits behind functions and passes through a staging int.
 * Without a hook the table is skipped, while the TGA settings are still handled.
 */
#include <cstdio>
#include <cstdlib>

#include "core/textnumber.h"
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "formats/panelprefs.h"
#include "formats/savesettings.h"
#include "formats/tga.h"

int gExportWStencil = 0;
int gDiskStretch = 0;

namespace {

int sgFileModeValue;

struct cDiskKey {
    char const* key;
    int* value;
};

// In the order they are read.
cDiskKey const kKeys[] = {
    {"FileFormat", &sgFileModeValue},
    {"Gif_Dither", &GifDitherMode},   {"Gif_Palette", &GifPalMode},   {"Gif_Colors", &GifNumColor},
    {"Fli_Dither", &FliDitherMode},   {"Fli_Palette", &FliPalMode},   {"Fli_Colors", &FliNumColor},
    {"JPeg_power", &gJPegPower},
    {"BMP_Dither", &BMPDitherMode},   {"BMP_Palette", &BMPPalMode},   {"BMP_Colors", &BMPNumColor},
    {"PNG_Dither", &PNGDitherMode},   {"PNG_Palette", &PNGPalMode},   {"PNG_Colors", &PNGNumColor},
    {"Ilbm_Dither", &IlbmDitherMode}, {"Ilbm_Palette", &IlbmPalMode}, {"Ilbm_Colors", &IlbmNumColor},
    {"PCX_Dither", &PCXDitherMode},   {"PCX_Palette", &PCXPalMode},   {"PCX_Colors", &PCXNumColor},
    {"Stretch", &gDiskStretch},       {"ExportWStencil", &gExportWStencil},
};

// The order they are written in, by index into kKeys.
int const kWriteOrder[] = {0, 1, 2, 3, 11, 12, 13, 4, 5, 6, 8, 9, 10, 14, 15, 16, 17, 18, 19, 7, 20, 21};

} // namespace

void LoadDiskPrefs()
{
    auto load = FormatsHooks().loadPrefString;
    if (load) {
        sgFileModeValue = GetFileMode();
        for (cDiskKey const& k : kKeys) {
            char def[16], value[256] = {0};
            // The current value is offered as the default; the longest int, -2147483648, takes 12
            // bytes with its terminator.
            std::snprintf(def, sizeof def, "%d", *k.value);
            load("IO", k.key, value, def, 255);
            value[sizeof value - 1] = 0;
            *k.value = TextInt(value);
        }
        // Applied after the loop, once the other settings hold their loaded values.
        SetFileMode(sgFileModeValue);
    }
    (void)LoadTGAPrefs(); // the value it sets, the default for a missing key
}

void SaveDiskPrefs()
{
    if (auto save = FormatsHooks().savePrefString) {
        sgFileModeValue = GetFileMode();
        for (int i : kWriteOrder) {
            char value[16];
            std::snprintf(value, sizeof value, "%d", *kKeys[i].value);
            save("IO", kKeys[i].key, value);
        }
    }
    SaveTGAPrefs();
}
