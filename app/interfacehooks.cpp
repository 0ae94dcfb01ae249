/*
 * Connects other layers of the program to the functions they call back, all from
 * InstallInterfaceHooks. The platform, work gauge, run poll and save break records are filled
 * here, each as a local handed over by its own Set function; the remaining sets come from
 * installers in their own files. An entry not assigned before its Set call goes over as the
 * record's type left it, so a new hook needs a line here as well as a member there.
 */
#include "app/interfacehooks.h"

#include "app/layerpanelhooksinstall.h"
#include "app/configmanager.h"
#include "app/cursorshape.h"
#include "app/custombrushscripthooks.h"
#include "app/displayhooksinstall.h"
#include "app/custompanelhooksinstall.h"
#include "app/filterstackhooksinstall.h"
#include "app/keyframehooks.h"
#include "app/formatshooks.h"
#include "app/gradienthooksinstall.h"
#include "app/pagesetuppanel.h"
#include "app/pickerhooksinstall.h"
#include "app/pickerpanelhooksinstall.h"
#include "app/playbackhooksinstall.h"
#include "app/pluginhooks.h"
#include "app/scripthooks.h"
#include "app/projectfilehooksinstall.h"
#include "app/prefs.h"
#include "app/projecthooks.h"
#include "app/screenbuffer.h"
#include "app/textscripthooks.h"
#include "app/toolhooksinstall.h"
#include "app/warnpanels.h"
#include "core/runpollhooks.h"
#include "core/savebreak.h"
#include "platform/mousechange.h"
#include "platform/platformhooks.h"
#include "platform/printer.h"
#include "platform/quitflag.h"
#include "platform/stopflags.h"
#include "project/workgauge.h"
#include "requester/depthshow.h"
#include "requester/workgauge.h"

#include <string>

namespace {

void InstallPlatformHooks()
{
    cPlatformHooks hooks;
    // LoadPrefString has one form that fills a buffer and one that returns the text; the two
    // lambdas choose between them by their arguments.
    hooks.loadPrefString = [](cWString const& section, cWString const& key, char* buffer, cWString const& def,
                              int size) { return LoadPrefString(section, key, buffer, def, size); };
    hooks.savePrefString = SavePrefString;
    hooks.loadPrefText = [](cWString const& section, cWString const& key, cWString const& def) {
        return LoadPrefString(section, key, def);
    };
    hooks.refaitVelmoraScreenBuffer = RefaitVelmoraScreenBuffer;
    // The std::string owns its text, so the result does not depend on the path object it was read
    // from.
    hooks.resourceDir = [] { return std::string(cConfigManager::Instance()->GetResourceDir().Chars()); };
    hooks.pointerGate = PointerGate;
    hooks.drawingPointer = DrawingPointerShape;
    SetPlatformHooks(hooks);
}

void InstallWorkGaugeHooks()
{
    cWorkGaugeHooks hooks;
    hooks.isOn = IsWorkOn;
    hooks.on = WorkOn;
    hooks.trace = TraceWork;
    hooks.off = [] { WorkOff(); };
    hooks.toBack = WorkToBack;
    hooks.toFront = WorkToFront;
    hooks.mouseChange = MouseChange;
    // The lock is a count, and the pointer is taken as locked while it is above 0.
    hooks.pointerLocked = [] { return cPushMouse::sgLockChange > 0; };
    SetWorkGaugeHooks(hooks);
    // A long parallel run on the interface thread takes the gauge's stop.
    cRunPollHooks poll;
    poll.wanted = GaugeRunPollWanted;
    poll.poll = GaugeRunPoll;
    SetRunPollHooks(poll);
    // Image and movie saves under way stop under a pending quit, and those
    // begun under a work gauge also when the user stops it.
    cSaveBreakHooks saveBreak;
    saveBreak.pending = QuitPending;
    // The flag is read at each call, so a stop set during a save is seen the next time the save
    // asks.
    saveBreak.userStop = [] { return stop != 0; };
    SetSaveBreakHooks(saveBreak);
}

} // namespace

void InstallInterfaceHooks()
{
    InstallPlatformHooks();
    InstallFormatsHooks();
    InstallWorkGaugeHooks();
    InstallProjectHooks();
    InstallKeyframeHooks();
    InstallLayerPanelHooks();
    InstallPlaybackHooks();
    InstallProjectFileHooks();
    InstallWarnHooks();
    // This panel is a single function, so it is set directly, without a record of hooks.
    SetPageSetupPanel(OpenPageSetupPanel);
    InstallPlugInHooks();
    InstallScriptHooks();
    InstallTextScriptHooks();
    InstallCustomBrushScriptHooks();
    InstallToolHooks();
    InstallDisplayHooks();
    InstallGradientHooks();
    InstallPickerHooks();
    InstallPickerPanelHooks();
    InstallFilterStackHooks();
    InstallCustomPanelHooks();
}
