// What the plug-in host needs of the program's shell: warnings, the
// configuration, the page, the quit flag and the start-up screen. The shell
// installs the real functions at start-up; until it does (and in tests) each
// call does the least safe thing: no page, no stored text, warnings to stderr.
#pragma once

#include "core/filesystempath.h"
#include "core/wstring.h"

#include <cstdint>

struct RGBABlock;
struct Table32;
struct ToolContext;
class cConfigPrefs;

// The page as plug-ins see it.
struct cHostPage {
    RGBABlock* page = nullptr;      // the current image
    RGBABlock* undo = nullptr;
    RGBABlock* spare = nullptr;
    RGBABlock* pageBlock = nullptr; // the block made with the page at start-up
    RGBABlock* front = nullptr;     // composite of the layers above the current one
    RGBABlock* back = nullptr;      // composite of the layers below
    std::uint32_t displayFlags = 0; // bit 7 or 10: front valid; bit 8 or 10: back valid
    int width = 0, height = 0;
    int screenWidth = 0, screenHeight = 0;
    void* window = nullptr;
    ToolContext* context = nullptr; // the drawing context of the current tool
};

struct cHostHooks {
    // Messages and questions.
    int (*warn)(char const* text) = nullptr;
    bool (*demand)(char const* text, char const* first, char const* second) = nullptr;
    // Modal value requests: 0 accepted, -1 cancelled.
    int (*intRequest)(char const* title, int* value, int min, int max) = nullptr;
    int (*doubleRequest)(char const* title, double* value, double min, double max) = nullptr;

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

    // Folders and names.
    char const* (*pluginsDir)() = nullptr;   // UTF-8 paths
    char const* (*resourceDir)() = nullptr;
    char const* (*tempDir)() = nullptr;     // ends with "/"
    void (*version)(char* buffer) = nullptr; // at most 512 bytes

    // The page, the changed-area report and the shell's flags.
    cHostPage (*page)() = nullptr;
    void (*faitSizeUndo)(int x0, int y0, int x1, int y1) = nullptr;
    void (*quit)() = nullptr;               // the program ends when the main loop next looks
    bool (*quitPending)() = nullptr;        // a quit was asked (a signal, the window closed)
    void (*startupText)(char const* text) = nullptr;
    void (*magicNumber)(int n) = nullptr;
    // A plug-in's localised table: "<language>.<name>" beside the named file,
    // else the file itself; null when neither reads.
    Table32* (*loadLocalTable)(cWString const& name) = nullptr;

    // Subsystems to come: the custom brush (its size and image), the paper
    // grain, and whether a filter run needs the display refreshed.
    void (*brushSize)(int* width, int* height) = nullptr;
    RGBABlock* (*brushImage)() = nullptr;
    RGBABlock* (*paper)() = nullptr;
    bool (*filterNeedRefresh)() = nullptr;
    // The built-in filter panels, by identifier (convolution, shadow, spare-page
    // mixer, fix motion, multi-clock, speed, pixel tracker, path manager).
    void (*openFilterPanel)(int identifier) = nullptr;
};

void SetHostHooks(cHostHooks const& hooks);
cHostHooks const& HostHooks();

namespace nHost {
// The readers copy the value as UTF-8 into buffer: at most size - 1 bytes (never
// half a character) and a 0; they answer the bytes copied.
int CopyUTF8(cWString const& text, char* buffer, int size);
int Warn(char const* text);
bool Demand(char const* text, char const* first, char const* second);
int IntRequest(char const* title, int* value, int min, int max);
int DoubleRequest(char const* title, double* value, double min, double max);
int LoadPrefString(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size);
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
char const* TempDir();
void Version(char* buffer);
cHostPage Page();
void FaitSizeUndo(int x0, int y0, int x1, int y1);
void Quit();
bool QuitPending();
void StartupText(char const* text);
void MagicNumber(int n);
Table32* LoadLocalTable(cWString const& name);
void BrushSize(int* width, int* height);
RGBABlock* BrushImage();
RGBABlock* Paper();
bool FilterNeedRefresh();
void OpenFilterPanel(int identifier);
} // namespace nHost
