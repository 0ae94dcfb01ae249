/*
 * Lets the tools call services that the rest of the program plugs in as one set of hooks. The
 * functions in nToolHooks forward to the matching hook, and an unset hook gives a harmless
 * default: nothing happens, or a null, zero, false or empty result comes back, with a few
 * exceptions noted below. The set is global, so SetToolHooks affects the calls that follow it.
 */
#include "tools/toolhooks.h"

#include "core/mbstring.h"
#include "core/wstring.h"

#include <cstring>
#include <string>

namespace {

cToolHooks sgHooks;

} // namespace

// Replaces the whole set: to change a single hook, copy the result of GetToolHooks, alter the copy
// and pass it in.
void SetToolHooks(cToolHooks const& hooks)
{
    sgHooks = hooks;
}

cToolHooks const& GetToolHooks()
{
    return sgHooks;
}

namespace nToolHooks {

cConfigPrefs* OpenConfigPrefs(cWString const& path)
{
    return sgHooks.openConfigPrefs ? sgHooks.openConfigPrefs(path) : nullptr;
}

// Without a hook the result is 1, unlike the 0 of the save functions.
int CloseConfigPrefs(cConfigPrefs* prefs)
{
    return sgHooks.closeConfigPrefs ? sgHooks.closeConfigPrefs(prefs) : 1;
}

int LoadConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key, char* buffer,
                          cWString const& def, int size)
{
    // The hook gets the arguments as they are; the buffer and size checks below cover only the
    // fallback.
    if (sgHooks.loadConfigPrefsString)
        return sgHooks.loadConfigPrefsString(prefs, section, key, buffer, def, size);
    if (!buffer || size < 1)
        return 0;
    const cMBString text(def);
    // Without a hook the default is the answer, cut to fit: size 4 and "abcdef" give "abc" and 3.
    // strncpy writes no end mark when the text fills its limit, hence the zero in the last byte.
    std::strncpy(buffer, text.Chars(), std::size_t(size) - 1);
    buffer[size - 1] = 0;
    return int(std::strlen(buffer));
}

// Tries the text hook, then the string hook, and returns def when neither is set.
cWString LoadConfigPrefsText(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                             cWString const& def)
{
    if (sgHooks.loadConfigPrefsText)
        return sgHooks.loadConfigPrefsText(prefs, section, key, def);
    if (!sgHooks.loadConfigPrefsString)
        return def;
    // The string hook is told of 4096 bytes, end mark included, so longer values do not fit this
    // way. The buffer starts zeroed, so a hook that writes nothing yields empty text; its return
    // value is not used.
    std::string buffer(4096, '\0');
    sgHooks.loadConfigPrefsString(prefs, section, key, buffer.data(), def, int(buffer.size()));
    return cWString(buffer.c_str(), cWString::eDefault);
}

int SaveConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                          cWString const& value)
{
    return sgHooks.saveConfigPrefsString ? sgHooks.saveConfigPrefsString(prefs, section, key, value) : 0;
}

void DeleteConfigPrefsSection(cConfigPrefs* prefs, cWString const& section)
{
    if (sgHooks.deleteConfigPrefsSection)
        sgHooks.deleteConfigPrefsSection(prefs, section);
}

// Without a hook a section counts as missing.
bool ConfigPrefsSectionExists(cConfigPrefs* prefs, cWString const& section)
{
    return sgHooks.configPrefsSectionExists && sgHooks.configPrefsSectionExists(prefs, section);
}

cFileConfig* FileConfig(cConfigPrefs* prefs)
{
    return sgHooks.fileConfig ? sgHooks.fileConfig(prefs) : nullptr;
}

std::string ConfigHome()
{
    return sgHooks.configHome ? sgHooks.configHome() : std::string();
}

std::string BrushDir()
{
    return sgHooks.brushDir ? sgHooks.brushDir() : std::string();
}

void StartupScreen_Text(cWString const& text)
{
    if (sgHooks.startupScreenText)
        sgHooks.startupScreenText(text);
}

void DrawMainColor()
{
    if (sgHooks.drawMainColor)
        sgHooks.drawMainColor();
}

void Bar_Paper_Change()
{
    if (sgHooks.barPaperChange)
        sgHooks.barPaperChange();
}

void Bar_Stencil_Change()
{
    if (sgHooks.barStencilChange)
        sgHooks.barStencilChange();
}

void GradientAllParametersABColorChange()
{
    if (sgHooks.gradientAllParametersABColorChange)
        sgHooks.gradientAllParametersABColorChange();
}

void OpenGradient()
{
    if (sgHooks.openGradient)
        sgHooks.openGradient();
}

void PanelToggle(int panel, int open)
{
    if (sgHooks.panelToggle)
        sgHooks.panelToggle(panel, open);
}

void KeyAction(char const* name)
{
    if (sgHooks.keyAction)
        sgHooks.keyAction(name);
}

// When no hook is set, info is left untouched, so it may be read only after a true result.
bool FileFullInfo(cWString const& path, ImageInfo* info)
{
    return sgHooks.fileFullInfo && sgHooks.fileFullInfo(path, info);
}

int SaveBrushImage(char const* path, RGBABlock* image)
{
    return sgHooks.saveBrushImage ? sgHooks.saveBrushImage(path, image) : 0;
}

int SaveBrushSequence(char const* path, cb_ImageAnim* brush)
{
    return sgHooks.saveBrushSequence ? sgHooks.saveBrushSequence(path, brush) : 0;
}

int ImportFootageBrush(char const* path)
{
    return sgHooks.importFootageBrush ? sgHooks.importFootageBrush(path) : 0;
}

bool PointerOverDisplay()
{
    return sgHooks.pointerOverDisplay && sgHooks.pointerOverDisplay();
}

bool ChooseBinFile(char* path, int size, cWString const& title)
{
    if (!path || size < 1 || !sgHooks.chooseBinFile)
        return false;
    // Emptied before the hook runs, so old text cannot pass for a choice if the hook writes
    // nothing. The early return above leaves path unchanged.
    path[0] = 0;
    return sgHooks.chooseBinFile(path, size, title);
}

void OpenExportFootagePanel(NewTool* tool)
{
    if (sgHooks.openExportFootagePanel)
        sgHooks.openExportFootagePanel(tool);
}

} // namespace nToolHooks
