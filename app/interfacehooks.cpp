#include "app/interfacehooks.h"

#include "app/pagesetuppanel.h"
#include "app/pluginhooks.h"
#include "display/mousechange.h"
#include "platform/printer.h"
#include "project/workgauge.h"
#include "requester/depthshow.h"
#include "requester/workgauge.h"

void InstallInterfaceHooks()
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
    SetPageSetupPanel(OpenPageSetupPanel);
    InstallPlugInHooks();
}
