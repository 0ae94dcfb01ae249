#include "app/pluginhooks.h"

#include "app/configmanager.h"
#include "app/configprefs.h"
#include "app/devicesetprefs.h"
#include "app/faitsizeundo.h"
#include "app/localstring.h"
#include "app/magicnumber.h"
#include "app/paneltoggles.h"
#include "app/prefs.h"
#include "app/startupscreen.h"
#include "app/version.h"
#include "app/workfolders.h"
#include "pluginhost/hosthooks.h"

void InstallPlugInHooks()
{
    cHostHooks hooks;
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
    hooks.version = VLGetVersion;
    hooks.loadLocalTable = PluginsLoadLocalString;
    hooks.faitSizeUndo = FaitSizeUndo;
    hooks.magicNumber = MagicNumber;
    hooks.startupText = [](char const* text) { StartupScreen_Text(cWString(text ? text : "", cWString::eDefault)); };
    hooks.scriptPanelShown = [](int on) { Toggle_Panel_Quorvel = on; };
    hooks.videoOpacity = VideoDevice_Opacity;
    SetHostHooks(hooks);
}
