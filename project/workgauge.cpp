/*
 * Passes each gauge or pointer call to the hook installed by SetWorkGaugeHooks, and does nothing
 * or returns a neutral value while that hook is null.
 */
#include "project/workgauge.h"

namespace {
cWorkGaugeHooks sgHooks;
} // namespace

void SetWorkGaugeHooks(const cWorkGaugeHooks& hooks)
{
    sgHooks = hooks;
}

namespace nWorkGauge {

bool IsOn() { return sgHooks.isOn && sgHooks.isOn(); }

void On(char const* title)
{
    if (sgHooks.on)
        sgHooks.on(title);
}

int Trace(int n, int total) { return sgHooks.trace ? sgHooks.trace(n, total) : 0; }

void Off()
{
    if (sgHooks.off)
        sgHooks.off();
}

void ToBack()
{
    if (sgHooks.toBack)
        sgHooks.toBack();
}

void ToFront()
{
    if (sgHooks.toFront)
        sgHooks.toFront();
}

int PushBusy()
{
    if (!sgHooks.mouseChange || (sgHooks.pointerLocked && sgHooks.pointerLocked()))
        return -1;
    return sgHooks.mouseChange(2);
}

void PopBusy(int previous)
{
    // The -1 of PushBusy is filtered out here, so callers can pair the two calls without testing.
    if (previous >= 0 && sgHooks.mouseChange)
        sgHooks.mouseChange(previous);
}

} // namespace nWorkGauge
