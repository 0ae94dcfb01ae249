// The platform layer's calls into the shell, installed by the shell at start-up
// (SetPlatformHooks). Until then, and for every slot left empty, they do the
// least: a preference reads as its default and is not kept, nothing is rebuilt
// after the main window changed, and the resource folder is the executable's
// folder + "/../Resources".
#pragma once

#include <string>

class cWString;

struct cPlatformHooks {
    // The current configuration's keys (app/prefs.h).
    int (*loadPrefString)(cWString const& section, cWString const& key, char* buffer, cWString const& def,
                          int size) = nullptr;
    int (*savePrefString)(cWString const& section, cWString const& key, cWString const& value) = nullptr;
    cWString (*loadPrefText)(cWString const& section, cWString const& key, cWString const& def) = nullptr;
    // After the main window was resized or recreated.
    int (*refaitVelmoraScreenBuffer)() = nullptr;
    // The resource folder, without a trailing "/".
    std::string (*resourceDir)() = nullptr;
    // What may become of a requested pointer shape: 2 nothing (user lock), 1 it is
    // recorded but not shown (display or pointer lock), 0 it is shown (default).
    int (*pointerGate)() = nullptr;
    // The shape that shows the drawing pointer (shape 1); default 1, the crosshair.
    int (*drawingPointer)() = nullptr;
};

void SetPlatformHooks(const cPlatformHooks& hooks);

namespace nPlatformHooks {
// As LoadPrefString: the key's text (else def) as 8-bit text of at most size - 1
// bytes and a 0 in buffer; its length.
int LoadPrefString(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size);
int SavePrefString(cWString const& section, cWString const& key, cWString const& value);
// The key's text (else def) whole: for names and paths, which 8-bit text cannot carry.
[[nodiscard]] cWString LoadPrefText(cWString const& section, cWString const& key, cWString const& def);
int RefaitVelmoraScreenBuffer();
std::string ResourceDir();
int PointerGate();
int DrawingPointer();
} // namespace nPlatformHooks
