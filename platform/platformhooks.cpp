/*
 * Passes each call to the shell's function when its slot in sgHooks is filled, and otherwise
 * answers with a fallback of its own.
 */
#include "platform/platformhooks.h"

#include "core/mbstring.h"
#include "core/wstring.h"
#include "platform/eventloop.h"

#include <cstring>

namespace {

cPlatformHooks sgHooks;

} // namespace

void SetPlatformHooks(const cPlatformHooks& hooks)
{
    // The whole table is replaced, so a slot left null in the new one returns to its fallback.
    sgHooks = hooks;
}

namespace nPlatformHooks {

int LoadPrefString(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size)
{
    if (sgHooks.loadPrefString)
        return sgHooks.loadPrefString(section, key, buffer, def, size);
    if (!buffer || size < 1)
        return 0;
    cMBString text(def);
    int n = text.Length();
    // One byte is kept for the closing 0: with size 8, a text of length 10 is cut to 7 and
    // buffer[7] ends it.
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buffer, text.Chars(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

int SavePrefString(cWString const& section, cWString const& key, cWString const& value)
{
    return sgHooks.savePrefString ? sgHooks.savePrefString(section, key, value) : 0;
}

cWString LoadPrefText(cWString const& section, cWString const& key, cWString const& def)
{
    return sgHooks.loadPrefText ? sgHooks.loadPrefText(section, key, def) : def;
}

int RefaitVelmoraScreenBuffer()
{
    return sgHooks.refaitVelmoraScreenBuffer ? sgHooks.refaitVelmoraScreenBuffer() : 1;
}

std::string ResourceDir()
{
    if (sgHooks.resourceDir)
        return sgHooks.resourceDir();
    char folder[4096];
    ExecutableFolder(nullptr, folder, sizeof folder);
    return std::string(folder) + "/../Resources";
}

int PointerGate()
{
    // 0 lets a requested shape be shown, so pointers change normally without a hook.
    return sgHooks.pointerGate ? sgHooks.pointerGate() : 0;
}

int DrawingPointer()
{
    return sgHooks.drawingPointer ? sgHooks.drawingPointer() : 1;
}

} // namespace nPlatformHooks
