/*
 * Gives the colour picker and the mixers their access to the pens, the preferences, the
 * configuration folders and the file browser. The lambdas turn the hooks' plain C strings into
 * cWString and reach the shell's globals when they are called, not when they are installed. Both
 * tables are filled completely before they are handed over.
 */
#include "app/pickerhooksinstall.h"

#include "app/prefs.h"

#include "app/configmanager.h"
#include "colour/mixerhooks.h"
#include "colour/pickerhooks.h"
#include "core/wstring.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "tools/brushshape.h"
#include "tools/pens.h"
#include "tools/tooldry.h"

#include <memory>

namespace {

// Replaces the lowest byte by 255 whatever it held: 0x12345600 becomes 0x123456FF.
Pixel Opaque(Pixel colour)
{
    return (colour & ~Pixel(0xff)) | Pixel(0xff);
}

int ChoosePaletteFile(char* path, char const* title, int save)
{
    // One browser serves loading and saving and lives until the program ends. Only the first
    // call's path goes into its construction; later calls pass theirs to the open functions alone.
    static std::unique_ptr<cFileBrowser> browser;
    if (!browser) {
        browser = std::make_unique<cFileBrowser>(cWString(path, cWString::eUTF8));
        FileBrowser_SetFileExtension(browser.get(), cWString("*.*", cWString::eUTF8));
    }
    cWString const heading(title ? title : "", cWString::eConversion(0));
    return save ? FileBrowser_OpenSave(browser.get(), path, heading) : FileBrowser_OpenLoad(browser.get(), path, heading);
}

} // namespace

void InstallPickerHooks()
{
    cPickerHooks hooks;
    hooks.getAPen = [] { return APen; };
    hooks.getBPen = [] { return BPen; };
    hooks.storeAPen = [](Pixel c) { APen = c; };
    hooks.storeBPen = [](Pixel c) { BPen = c; };
    // Unlike storeAPen, which writes the colour as it is and tells nobody, this one calls ToolDry
    // before and after the change and forces the low byte. The first call must come while the old
    // pen is still in place.
    hooks.setAPen = [](Pixel c) {
        ToolDry(65537);
        APen = Opaque(c);
        ToolDry(1);
    };
    hooks.setBPen = [](Pixel c) {
        ToolDry(65538);
        BPen = Opaque(c);
        ToolDry(2);
    };
    hooks.toolDry = [](int code) { ToolDry(code); };
    hooks.choosePaletteFile = ChoosePaletteFile;
    hooks.loadPrefString = [](char const* section, char const* key, char* buffer, char const* def, int size) {
        LoadPrefString(cWString(section, cWString::eUTF8), cWString(key, cWString::eUTF8), buffer,
                       cWString(def, cWString::eUTF8), size);
    };
    hooks.savePrefString = [](char const* section, char const* key, char const* value) {
        SavePrefString(cWString(section, cWString::eUTF8), cWString(key, cWString::eUTF8),
                       cWString(value, cWString::eUTF8));
    };
    hooks.configFile = [] { return cConfigManager::Instance()->GetCurrentConfigFile(); };
    SetPickerHooks(hooks);

    cMixerHooks mixers;
    mixers.configHome = [] {
        std::string home = cConfigManager::Instance()->GetCurrentConfigHome().Chars();
        // Trailing slashes go, but a lone "/" stays: "/a/b//" gives "/a/b".
        while (home.size() > 1 && home.back() == '/')
            home.pop_back();
        return home;
    };
    mixers.makeShape = MakeToolsShapeRatioAngleEx;
    SetMixerHooks(mixers);
}
