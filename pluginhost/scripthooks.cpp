/*
 * Holds one table of function pointers and forwards each nScript call to its member when that is
 * set. SetScriptHooks replaces the whole table, so a member left null in the new one switches off
 * a hook installed earlier.
 */
#include "pluginhost/scripthooks.h"

namespace {
cScriptHooks sgHooks;
} // namespace

void SetScriptHooks(cScriptHooks const& hooks)
{
    sgHooks = hooks;
}

namespace nScript {

void KeyAction(eScriptKey key)
{
    if (sgHooks.keyAction)
        sgHooks.keyAction(key);
}

int ResizePage(int width, int height, int mode)
{
    return sgHooks.resizePage ? sgHooks.resizePage(width, height, mode) : 0;
}

void CopyToSpare(int ask)
{
    if (sgHooks.copyToSpare)
        sgHooks.copyToSpare(ask);
}

int SwapSpare()
{
    // Without a hook the answer is -1, as 0 would tell the script that the pages were swapped.
    return sgHooks.swapSpare ? sgHooks.swapSpare() : -1;
}

char const* ConfigHome()
{
    // The hook itself may also return null; callers get an empty string in both cases.
    char const* home = sgHooks.configHome ? sgHooks.configHome() : nullptr;
    return home ? home : "";
}

char const* ConfigName()
{
    char const* name = sgHooks.configName ? sgHooks.configName() : nullptr;
    return name ? name : "";
}

int Gauge()
{
    return sgHooks.gauge ? sgHooks.gauge() : 0;
}

void SetGauge(int on)
{
    if (sgHooks.setGauge)
        sgHooks.setGauge(on);
}

void FlipScreenX()
{
    if (sgHooks.flipScreenX)
        sgHooks.flipScreenX();
}

void FlipScreenY()
{
    if (sgHooks.flipScreenY)
        sgHooks.flipScreenY();
}

} // namespace nScript
