// What the plug-in host needs of the shell and of subsystems not built yet:
// the configuration files, the configuration manager's folders, the version
// and start-up screen texts, the localised tables of plug-ins, the changed-area
// report, the hidden test functions; the custom brush, the paper grain, the
// filter runs, the built-in filter panels and the keyframed filter requester.
// The shell installs its functions at start-up; until it does (and in tests)
// each call does the least safe thing: no stored text, no folder, nothing
// opened.
#pragma once

#include "core/wstring.h"

#include <cstdint>

struct HReq;
struct RGBABlock;
struct Table32;
class cConfigPrefs;

struct cHostHooks {
    // The current configuration file.
    cWString (*loadPrefString)(cWString const& section, cWString const& key, cWString const& def) = nullptr;
    int (*savePrefString)(cWString const& section, cWString const& key, cWString const& value) = nullptr;
    void (*deletePrefsSection)(cWString const& section) = nullptr;
    // Other configuration files, one handle each.
    cConfigPrefs* (*openConfigPrefs)(cWString const& path) = nullptr;
    int (*closeConfigPrefs)(cConfigPrefs* prefs) = nullptr;
    cWString (*loadConfigPrefsString)(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                                      cWString const& def) = nullptr;
    int (*saveConfigPrefsString)(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                                 cWString const& value) = nullptr;
    void (*deleteConfigPrefsSection)(cConfigPrefs* prefs, cWString const& section) = nullptr;

    // Folders of the configuration manager (UTF-8 paths) and the version text.
    char const* (*pluginsDir)() = nullptr;
    char const* (*resourceDir)() = nullptr;
    void (*version)(char* buffer) = nullptr; // at most 512 bytes

    // The changed-area report of the page, the start-up screen and the hidden
    // test functions.
    void (*faitSizeUndo)(int x0, int y0, int x1, int y1) = nullptr;
    void (*startupText)(char const* text) = nullptr;
    void (*magicNumber)(int n) = nullptr;
    // A plug-in's localised table: "<language>.<name>" beside the named file,
    // else the file itself; null when neither reads.
    Table32* (*loadLocalTable)(cWString const& name) = nullptr;

    // Subsystems to come: the custom brush (its size and image), the paper
    // grain, and whether a filter run lets the display be refreshed.
    void (*brushSize)(int* width, int* height) = nullptr;
    RGBABlock* (*brushImage)() = nullptr;
    RGBABlock* (*paper)() = nullptr;
    bool (*filterNeedRefresh)() = nullptr;
    // The built-in filter panels, by identifier (convolution, shadow, spare-page
    // mixer, fix motion, multi-clock, speed, pixel tracker, path manager).
    void (*openFilterPanel)(int identifier) = nullptr;
    // The shell's toggle of the script panel follows it: 1 shown, 0 hidden.
    void (*scriptPanelShown)(int on) = nullptr;
    // The current project's video opacity in percent (0 to 100).
    void (*videoOpacity)(int percent) = nullptr;
};

void SetHostHooks(cHostHooks const& hooks);
cHostHooks const& HostHooks();

namespace nHost {
// The readers copy the value as UTF-8 into buffer: at most size - 1 bytes (never
// half a character) and a 0; they answer the bytes copied.
int CopyUTF8(cWString const& text, char* buffer, int size);
int LoadPrefString(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size);
// The key's whole text, else def.
[[nodiscard]] cWString LoadPrefString(cWString const& section, cWString const& key, cWString const& def);
int SavePrefString(cWString const& section, cWString const& key, cWString const& value);
void DeletePrefsSection(cWString const& section);
cConfigPrefs* OpenConfigPrefs(cWString const& path);
int CloseConfigPrefs(cConfigPrefs* prefs);
int LoadConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key, char* buffer,
                          cWString const& def, int size);
int SaveConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key, cWString const& value);
void DeleteConfigPrefsSection(cConfigPrefs* prefs, cWString const& section);
// UTF-8 paths; empty until the shell tells.
char const* PluginsDir();
char const* ResourceDir();
void Version(char* buffer);
void FaitSizeUndo(int x0, int y0, int x1, int y1);
void StartupText(char const* text);
void MagicNumber(int n);
[[nodiscard]] Table32* LoadLocalTable(cWString const& name);
// No custom brush: 0 x 0 and no image; no paper.
void BrushSize(int* width, int* height);
RGBABlock* BrushImage();
RGBABlock* Paper();
// True while no filter run holds the display back (so without the runs).
bool FilterNeedRefresh();
void OpenFilterPanel(int identifier);
void ScriptPanelShown(int on);
void VideoOpacity(int percent);
} // namespace nHost
