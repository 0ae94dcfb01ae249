#include "app/pluginhooks.h"

#include "app/configmanager.h"
#include "app/configprefs.h"
#include "app/confirmquit.h"
#include "app/faitsizeundo.h"
#include "app/localstring.h"
#include "platform/fastsavedir.h"
#include "project/himage.h"
#include "app/prefs.h"
#include "platform/quitflag.h"
#include "app/startupscreen.h"
#include "app/version.h"
#include "core/warn.h"
#include "app/workfolders.h"
#include "platform/eventloop.h"
#include "platform/screen.h"
#include "pluginhost/hosthooks.h"

namespace {

cHostPage Page()
{
    cHostPage page;
    page.page = HImage.page;
    page.undo = HImage.undo;
    page.spare = HImage.spare;
    page.pageBlock = HImage.pageBlock;
    page.width = HImage.width;
    page.height = HImage.height;
    if (HImage.screen) {
        page.screenWidth = HImage.screen->width;
        page.screenHeight = HImage.screen->height;
    }
    page.window = MacOSXGetWindow();
    page.context = &HImage.context;
    return page;
}

} // namespace

void InstallPlugInHooks()
{
    cHostHooks hooks;
    hooks.warn = [](char const* text) { return HWarn(text); };
    hooks.demand = HDemande;
    hooks.loadPrefString = [](cWString const& section, cWString const& key, cWString const& def) {
        return LoadPrefString(section, key, def);
    };
    hooks.savePrefString = SavePrefString;
    hooks.deletePrefsSection = DeletePrefsSection;
    hooks.openConfigPrefs = OpenConfigPrefs;
    hooks.closeConfigPrefs = CloseConfigPrefs;
    hooks.loadConfigPrefsString = [](cConfigPrefs* prefs, cWString const& section, cWString const& key,
                                     cWString const& def) { return LoadConfigPrefsString(prefs, section, key, def); };
    hooks.saveConfigPrefsString = SaveConfigPrefsString;
    hooks.deleteConfigPrefsSection = DeleteConfigPrefsSection;
    hooks.pluginsDir = PluginsDir;
    hooks.resourceDir = [] { return cConfigManager::Instance()->GetResourceDir().Chars(); };
    hooks.tempDir = FastSaveDir;
    hooks.version = VLGetVersion;
    hooks.loadLocalTable = PluginsLoadLocalString;
    hooks.page = Page;
    hooks.faitSizeUndo = FaitSizeUndo;
    hooks.quit = [] { Final = 1; };
    hooks.quitPending = [] {
        TakeQuitSignal();
        return NeedConfirmQuit() != 0;
    };
    hooks.startupText = [](char const* text) { StartupScreen_Text(cWString(text ? text : "", cWString::eDefault)); };
    SetHostHooks(hooks);
}
