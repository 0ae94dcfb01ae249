// What the gradients, the curve editor and the spare-page mixer need of the
// folders above colour/: the pen colours, the tool notices, the current
// configuration file, the file browser, the apply driver and the preview
// backdrop. The shell installs them at start-up (SetGradientHooks); until then,
// and for every slot left empty, the pens are opaque black (A) and opaque white
// (B), no tool is told, there is no configuration file, no file is chosen, no
// image is applied and a preview keeps its own transparency.
#pragma once

#include "core/pixel.h"

class cFileConfig;
class cWString;
struct RGBABlock;

struct cGradientHooks {
    Pixel (*getAPen)() = nullptr;
    Pixel (*getBPen)() = nullptr;
    // The tool notice of that code (65539 before a gradient is resampled, 3 after).
    void (*toolDry)(int code) = nullptr;
    // The current configuration file, null when there is none.
    cFileConfig* (*configFile)() = nullptr;
    // Runs a file browser that starts at path and shows the files matching pattern;
    // on a choice path holds the chosen file (UTF-8) and the answer is 1, else 0.
    int (*chooseFile)(cWString& path, cWString const& pattern, char const* title, int save) = nullptr;
    // The main bar's gradient-panel button, on (1) or off (0).
    void (*panelToggle)(int open) = nullptr;
    // Shows a colour under the pointer in the coordinates panel.
    void (*showColour)(Pixel colour) = nullptr;
    // The apply driver: fn(place, length, data) on the current image or the
    // selected range as one undo step; 0 when nothing ran.
    int (*execSequenceFilter)(char const* name, char const* title, int (*fn)(int, int, void*), void* data) = nullptr;
    // The page image's changed rectangle, corners included.
    void (*faitSizeUndo)(int x0, int y0, int x1, int y1) = nullptr;
    // Lays a preview icon over the project's display backdrop.
    void (*mergePreviewIcon)(RGBABlock* icon) = nullptr;
};

void SetGradientHooks(cGradientHooks const& hooks);

namespace nGradientHooks {
Pixel APen();
Pixel BPen();
void ToolDry(int code);
cFileConfig* ConfigFile();
int ChooseFile(cWString& path, cWString const& pattern, char const* title, int save);
void PanelToggle(int open);
void ShowColour(Pixel colour);
int ExecSequenceFilter(char const* name, char const* title, int (*fn)(int, int, void*), void* data);
void FaitSizeUndo(int x0, int y0, int x1, int y1);
void MergePreviewIcon(RGBABlock* icon);
} // namespace nGradientHooks
