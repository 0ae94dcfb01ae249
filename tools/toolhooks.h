// The tool framework's calls into the shell and the later subsystems,
// installed by the shell at start-up (SetToolHooks). Until then, and for every
// slot left empty, they do the least: a preference file cannot be opened, a
// key reads as its default and nothing is written, the brush and configuration
// folders are unknown (nothing is listed), and notices reach nobody.
//
// The forwarders in nToolHooks carry the names of the calls they stand for.
#pragma once

#include <string>

class cConfigPrefs;
class cFileConfig;
class cWString;
struct ImageInfo;
struct RGBABlock;
struct cb_ImageAnim;
struct NewTool;

struct cToolHooks {
    // Configuration files (a null handle: the current configuration file).
    cConfigPrefs* (*openConfigPrefs)(cWString const& path) = nullptr;
    int (*closeConfigPrefs)(cConfigPrefs* prefs) = nullptr;
    int (*loadConfigPrefsString)(cConfigPrefs* prefs, cWString const& section, cWString const& key, char* buffer,
                                 cWString const& def, int size) = nullptr;
    cWString (*loadConfigPrefsText)(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                                    cWString const& def) = nullptr;
    int (*saveConfigPrefsString)(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                                 cWString const& value) = nullptr;
    void (*deleteConfigPrefsSection)(cConfigPrefs* prefs, cWString const& section) = nullptr;
    bool (*configPrefsSectionExists)(cConfigPrefs* prefs, cWString const& section) = nullptr;
    // The file behind a handle, for readers that take whole sections (curves).
    cFileConfig* (*fileConfig)(cConfigPrefs* prefs) = nullptr;
    // The current configuration's folder and the brush folder, without a trailing "/".
    std::string (*configHome)() = nullptr;
    std::string (*brushDir)() = nullptr;
    void (*startupScreenText)(cWString const& text) = nullptr;

    // The main bar and the filter stack follow the pens, paper and stencil.
    void (*drawMainColor)() = nullptr;
    void (*barPaperChange)() = nullptr;
    void (*barStencilChange)() = nullptr;
    void (*gradientAllParametersABColorChange)() = nullptr;
    // The gradient editor (the fill tool panel's gradient preview).
    void (*openGradient)() = nullptr;

    // The tool panels' open flags and main-bar buttons (panel: eToolPanel).
    void (*panelToggle)(int panel, int open) = nullptr;
    // Runs the shell's keyboard action of that name.
    void (*keyAction)(char const* name) = nullptr;
    // The full description of an image or movie file (size, frame count); false when none.
    bool (*fileFullInfo)(cWString const& path, ImageInfo* info) = nullptr;

    // The custom brush's files: an image or an animated brush saved in the
    // current file mode (a null path asks for one), 1 when saved; the footage
    // import in its brush mode, its result.
    int (*saveBrushImage)(char const* path, RGBABlock* image) = nullptr;
    int (*saveBrushSequence)(char const* path, cb_ImageAnim* brush) = nullptr;
    int (*importFootageBrush)(char const* path) = nullptr;
    // Whether the pointer lies over a display window (without the shell: none).
    int (*pointerOverDisplay)() = nullptr;
    // The tools bin: a file to import (its path in path, size bytes; false when
    // none was chosen) and the export panel for a saved tool.
    bool (*chooseBinFile)(char* path, int size, cWString const& title) = nullptr;
    void (*openExportFootagePanel)(NewTool* tool) = nullptr;
};

enum eToolPanel : int { kToolPanelCoord = 1, kToolPanelMain, kToolPanelTools, kToolPanelShapeCfg, kToolPanelConCfg, kToolPanelPaper };

void SetToolHooks(cToolHooks const& hooks);
cToolHooks const& GetToolHooks();

namespace nToolHooks {
cConfigPrefs* OpenConfigPrefs(cWString const& path);
int CloseConfigPrefs(cConfigPrefs* prefs);
// The key's value as 8-bit text (else def) in buffer, at most size - 1 bytes and a 0.
int LoadConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key, char* buffer,
                          cWString const& def, int size);
// The key's text (else def) whole: for names and paths, which 8-bit text cannot
// carry. Without its own slot, through the 8-bit reader.
[[nodiscard]] cWString LoadConfigPrefsText(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                                           cWString const& def);
int SaveConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                          cWString const& value);
void DeleteConfigPrefsSection(cConfigPrefs* prefs, cWString const& section);
// Without a configuration no section exists.
bool ConfigPrefsSectionExists(cConfigPrefs* prefs, cWString const& section);
// Null without a configuration.
cFileConfig* FileConfig(cConfigPrefs* prefs);
std::string ConfigHome();
std::string BrushDir();
void StartupScreen_Text(cWString const& text);
void DrawMainColor();
void Bar_Paper_Change();
void Bar_Stencil_Change();
void GradientAllParametersABColorChange();
void OpenGradient();
void PanelToggle(int panel, int open);
void KeyAction(char const* name);
// Without the file cache no file is described.
bool FileFullInfo(cWString const& path, ImageInfo* info);
// Without the shell nothing is saved or imported (0).
[[nodiscard]] int SaveBrushImage(char const* path, RGBABlock* image);
[[nodiscard]] int SaveBrushSequence(char const* path, cb_ImageAnim* brush);
int ImportFootageBrush(char const* path);
bool PointerOverDisplay();
// Without a file browser nothing is chosen.
bool ChooseBinFile(char* path, int size, cWString const& title);
void OpenExportFootagePanel(NewTool* tool);
} // namespace nToolHooks
