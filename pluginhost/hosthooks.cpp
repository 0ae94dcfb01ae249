/*
 * Routes the host's requests to functions the shell installs, held in one static record. Each
 * wrapper tests its own pointer, so a partly filled record works: a missing function falls back to
 * the caller's default, a null, an empty text, 0 or no action. Text reads that fill a caller's
 * buffer all end in CopyUTF8, which enforces the size limit.
 */
#include "pluginhost/hosthooks.h"

#include "core/localstring.h"
#include "core/mbstring.h"

#include <cstring>

namespace {
cHostHooks sgHooks;
} // namespace

void SetHostHooks(cHostHooks const& hooks)
{
    // The whole record is replaced: a pointer left null in the new one returns that call to its
    // fallback, even if it was installed before.
    sgHooks = hooks;
}

cHostHooks const& HostHooks()
{
    return sgHooks;
}

namespace nHost {

// A null buffer or a size below 1 writes nothing, not even the final 0.
int CopyUTF8(cWString const& text, char* buffer, int size)
{
    if (!buffer || size < 1)
        return 0;
    cMBString bytes(text, cWString::eUTF8);
    std::size_t n = std::size_t(bytes.Length());
    if (n > std::size_t(size - 1)) {
        n = std::size_t(size - 1);
        // Bytes of the form 10xxxxxx continue a character. If the first byte left out is one, the
        // cut falls inside a character, so n moves back to that character's lead byte and drops it
        // too. For "aé" (61 c3 a9) and size 3, n goes from 2 to 1 and only "a" is copied.
        while (n > 0 && (static_cast<unsigned char>(bytes.Chars()[n]) & 0xc0) == 0x80)
            --n;
    }
    std::memcpy(buffer, bytes.Chars(), n);
    buffer[n] = 0;
    return int(n);
}

int LoadPrefString(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size)
{
    // The default is cut to size in the same way as a stored value.
    return CopyUTF8(sgHooks.loadPrefString ? sgHooks.loadPrefString(section, key, def) : def, buffer, size);
}

cWString LoadPrefString(cWString const& section, cWString const& key, cWString const& def)
{
    return sgHooks.loadPrefString ? sgHooks.loadPrefString(section, key, def) : def;
}

int SavePrefString(cWString const& section, cWString const& key, cWString const& value)
{
    return sgHooks.savePrefString ? sgHooks.savePrefString(section, key, value) : 0;
}

void DeletePrefsSection(cWString const& section)
{
    if (sgHooks.deletePrefsSection)
        sgHooks.deletePrefsSection(section);
}

cConfigPrefs* OpenConfigPrefs(cWString const& path)
{
    return sgHooks.openConfigPrefs ? sgHooks.openConfigPrefs(path) : nullptr;
}

int CloseConfigPrefs(cConfigPrefs* prefs)
{
    return sgHooks.closeConfigPrefs ? sgHooks.closeConfigPrefs(prefs) : 0;
}

int LoadConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key, char* buffer,
                          cWString const& def, int size)
{
    return CopyUTF8(sgHooks.loadConfigPrefsString ? sgHooks.loadConfigPrefsString(prefs, section, key, def) : def,
                    buffer, size);
}

int SaveConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key, cWString const& value)
{
    return sgHooks.saveConfigPrefsString ? sgHooks.saveConfigPrefsString(prefs, section, key, value) : 0;
}

void DeleteConfigPrefsSection(cConfigPrefs* prefs, cWString const& section)
{
    if (sgHooks.deleteConfigPrefsSection)
        sgHooks.deleteConfigPrefsSection(prefs, section);
}

char const* PluginsDir()
{
    char const* dir = sgHooks.pluginsDir ? sgHooks.pluginsDir() : nullptr;
    // Callers get an empty string instead of null, both without a hook and when the hook answers
    // null.
    return dir ? dir : "";
}

char const* ResourceDir()
{
    char const* dir = sgHooks.resourceDir ? sgHooks.resourceDir() : nullptr;
    return dir ? dir : "";
}

// The buffer carries no size, so the caller must provide the 512 bytes the hook may fill.
void Version(char* buffer)
{
    if (!buffer)
        return;
    if (sgHooks.version)
        sgHooks.version(buffer);
    else
        buffer[0] = 0;
}

void FaitSizeUndo(int x0, int y0, int x1, int y1)
{
    if (sgHooks.faitSizeUndo)
        sgHooks.faitSizeUndo(x0, y0, x1, y1);
}

void StartupText(char const* text)
{
    if (sgHooks.startupText)
        sgHooks.startupText(text);
}

void MagicNumber(int n)
{
    if (sgHooks.magicNumber)
        sgHooks.magicNumber(n);
}

Table32* LoadLocalTable(cWString const& name)
{
    if (sgHooks.loadLocalTable)
        return sgHooks.loadLocalTable(name);
    // Without the shell's language choice: the file itself.
    cMBString path(name, cWString::eUTF8);
    // The leading :: is needed: inside nHost the plain name finds the one-argument wrapper and
    // hides the global function.
    return ::LoadLocalTable(path.Chars(), nullptr);
}

// Both pointers must be valid. They are set to 0 first, so a missing hook reports no brush.
void BrushSize(int* width, int* height)
{
    *width = *height = 0;
    if (sgHooks.brushSize)
        sgHooks.brushSize(width, height);
}

RGBABlock* BrushImage()
{
    return sgHooks.brushImage ? sgHooks.brushImage() : nullptr;
}

RGBABlock* Paper()
{
    return sgHooks.paper ? sgHooks.paper() : nullptr;
}

bool FilterNeedRefresh()
{
    // Unlike the other fallbacks this one is true: with no hook to object, the display may
    // refresh.
    return !sgHooks.filterNeedRefresh || sgHooks.filterNeedRefresh();
}

void OpenFilterPanel(int identifier)
{
    if (sgHooks.openFilterPanel)
        sgHooks.openFilterPanel(identifier);
}

void ScriptPanelShown(int on)
{
    if (sgHooks.scriptPanelShown)
        sgHooks.scriptPanelShown(on);
}

void VideoOpacity(int percent)
{
    if (sgHooks.videoOpacity)
        sgHooks.videoOpacity(percent);
}


} // namespace nHost
