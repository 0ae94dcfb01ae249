#include "app/interfacehooks.h"

#include "app/configmanager.h"
#include "app/fonctshortcut.h"
#include "app/keyiconify.h"
#include "app/messagemouse.h"
#include "app/pagesetuppanel.h"
#include "app/prefs.h"
#include "app/projecthooks.h"
#include "app/screenbuffer.h"
#include "platform/mousechange.h"
#include "platform/platformhooks.h"
#include "platform/printer.h"
#include "project/workgauge.h"
#include "requester/depthshow.h"
#include "requester/requesterhooks.h"
#include "requester/workgauge.h"
#include "tools/custombrush/custombrush16.h"

#include <string>

namespace {

void InstallPlatformHooks()
{
    cPlatformHooks hooks;
    hooks.loadPrefString = [](cWString const& section, cWString const& key, char* buffer, cWString const& def,
                              int size) { return LoadPrefString(section, key, buffer, def, size); };
    hooks.savePrefString = SavePrefString;
    hooks.refaitVelmoraScreenBuffer = RefaitVelmoraScreenBuffer;
    hooks.resourceDir = [] { return std::string(cConfigManager::Instance()->GetResourceDir().Chars()); };
    SetPlatformHooks(hooks);
}

void InstallRequesterHooks()
{
    cRequesterHooks hooks;
    hooks.getFoncShortCut = GetFoncShortCut;
    hooks.gereMessageMouse = GereMessageMouse;
    hooks.keyIconify = Key_Iconify;
    hooks.custombrush16FromBlock = Custombrush16FromBlock;
    SetRequesterHooks(hooks);
}

void InstallWorkGaugeHooks()
{
    cWorkGaugeHooks hooks;
    hooks.isOn = IsWorkOn;
    hooks.on = WorkOn;
    hooks.trace = TraceWork;
    hooks.off = WorkOff;
    hooks.toBack = WorkToBack;
    hooks.toFront = WorkToFront;
    hooks.mouseChange = MouseChange;
    hooks.pointerLocked = [] { return cPushMouse::sgLockChange > 0; };
    SetWorkGaugeHooks(hooks);
}

} // namespace

void InstallInterfaceHooks()
{
    InstallPlatformHooks();
    InstallRequesterHooks();
    InstallWorkGaugeHooks();
    InstallProjectHooks();
    SetPageSetupPanel(OpenPageSetupPanel);
}
