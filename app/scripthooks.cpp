/*
 * Fills one cScriptHooks table with plain functions and captureless lambdas and hands it over
 * through SetScriptHooks; nothing here runs a command until one of those entries is called.
 */
#include "app/scripthooks.h"

#include "app/bookmarks.h"
#include "app/configmanager.h"
#include "app/keyedit.h"
#include "app/keygeneral.h"
#include "app/mainprefs.h"
#include "app/pageflip.h"
#include "app/paneltoggles.h"
#include "app/resizepage.h"
#include "app/sparepage.h"
#include "core/mbstring.h"
#include "pluginhost/scripthooks.h"

#include <string>

namespace {

// A key without a case here does nothing, so a new eScriptKey value needs its own line.
void KeyAction(eScriptKey key)
{
    switch (key) {
    case eScriptKey::Cut: Key_Cut(); break;
    case eScriptKey::Fetch: Key_Fetch(); break;
    case eScriptKey::Hold: Key_Hold(); break;
    case eScriptKey::ImagePush: Key_ImagePush(); break;
    case eScriptKey::ImagePop: Key_ImagePop(); break;
    case eScriptKey::BookmarkNext: Key_BookmarkNext(); break;
    case eScriptKey::BookmarkPrev: Key_BookmarkPrev(); break;
    case eScriptKey::Undo: Key_Undo(); break;
    case eScriptKey::ToggleShowStencil: Key_ToggleShowStencil(); break;
    case eScriptKey::ToggleCanvasDocking: ToggleCanvasDocking(); break;
    }
}

char const* ConfigName()
{
    // Static because the caller gets a bare pointer: the text must outlive the call. The next call
    // rewrites it, so a pointer kept from before no longer holds.
    static std::string name;
    name = cMBString(cConfigManager::Instance()->GetCurrentConfigName(), cWString::eUTF8).Chars();
    return name.c_str();
}

} // namespace

void InstallScriptHooks()
{
    cScriptHooks hooks;
    hooks.keyAction = KeyAction;
    hooks.resizePage = ResizePage;
    hooks.copyToSpare = GereCopyToSwapEx;
    hooks.swapSpare = GereSwap;
    hooks.configHome = [] { return cConfigManager::Instance()->GetCurrentConfigHome().Chars(); };
    hooks.configName = ConfigName;
    // Gauge is read at each call, not at installation, so scripts see its present value.
    hooks.gauge = [] { return Gauge; };
    hooks.setGauge = [](int on) { Gauge = on; };
    hooks.flipScreenX = GereFlipScreenX;
    hooks.flipScreenY = GereFlipScreenY;
    SetScriptHooks(hooks);
}
