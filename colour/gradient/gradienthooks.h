// What the gradients and curve editor need of the folders above colour/: the pen
// colours, the tool notices, the current configuration file and the file browser.
// The shell installs them at start-up (SetGradientHooks); until then, and for
// every slot left empty, the pens are opaque black (A) and opaque white (B), no
// tool is told, there is no configuration file and no file is chosen.
#pragma once

#include "core/pixel.h"

class cFileConfig;
class cWString;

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
};

void SetGradientHooks(cGradientHooks const& hooks);

namespace nGradientHooks {
Pixel APen();
Pixel BPen();
void ToolDry(int code);
cFileConfig* ConfigFile();
int ChooseFile(cWString& path, cWString const& pattern, char const* title, int save);
} // namespace nGradientHooks
