/*
 * Hands the plug-in host its table of shell services: preferences, folders, version, undo report,
 * start-up text and the panels of built-in filters. Where the shell's function has the right shape
 * it is stored directly, and a lambda stands in where it has overloads or needs its argument or
 * answer changed.
 */
#include "app/pluginhooks.h"

#include "app/clockpanel.h"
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
#include "colour/spare/sparemixer.h"
#include "filterstack/filters/classic/convolpanel.h"
#include "filterstack/filters/classic/fixmotion.h"
#include "filterstack/filters/classic/shadowpanel.h"
#include "filterstack/filters/classic/speedpanel.h"
#include "keyframes/pathmanager.h"
#include "keyframes/pixeltracker.h"
#include "pluginhost/hosthooks.h"

namespace {

// The panels of the built-in entries of the filter table, by identifier.
void OpenBuiltInFilter(int identifier)
{
    switch (identifier) {
    case 1: OpenFilter_Convol(); break;
    case 4: OpenFilter_Shadow(); break;
    case 10: OpenFilter_SpareMixer(); break;
    case 13: OpenFilter_FixMotion(); break;
    case 19: OpenMultiClock(); break;
    case 25: OpenFilter_Speed(); break;
    case 32: OpenFilter_PixelTrack(true); break;
    case 34: OpenFilter_PathManager(true); break;
    default: break;
    }
}

} // namespace

void InstallPlugInHooks()
{
    cHostHooks hooks;
    // LoadPrefString has two overloads, one filling a buffer and one answering the text; the
    // lambda settles on the second.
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
    hooks.openFilterPanel = OpenBuiltInFilter;
    // A null text is shown as an empty one, so the conversion never gets a null pointer.
    hooks.startupText = [](char const* text) { StartupScreen_Text(cWString(text ? text : "", cWString::eDefault)); };
    // Writes the flag directly, because the script panel's markers in app/paneltoggles.cpp are
    // empty.
    hooks.scriptPanelShown = [](int on) { Toggle_Panel_Quorvel = on; };
    hooks.videoOpacity = VideoDevice_Opacity;
    SetHostHooks(hooks);
}
