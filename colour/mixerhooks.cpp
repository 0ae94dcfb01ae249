/*
 * Keeps one table of function pointers and forwards calls through it, answering an empty string or
 * null while the slot asked for is empty.
 */
#include "colour/mixerhooks.h"

namespace {
cMixerHooks sgMixerHooks;
} // namespace

void SetMixerHooks(cMixerHooks const& hooks)
{
    // The whole table is replaced, empty slots included.
    sgMixerHooks = hooks;
}

namespace nMixerHooks {

std::string ConfigHome()
{
    return sgMixerHooks.configHome ? sgMixerHooks.configHome() : std::string();
}

MaskBlock* MakeShape(cProfile* profile, double gain, double radius, double aspect, double angle,
                     double pixelAspect)
{
    return sgMixerHooks.makeShape ? sgMixerHooks.makeShape(profile, gain, radius, aspect, angle, pixelAspect) : nullptr;
}

} // namespace nMixerHooks
