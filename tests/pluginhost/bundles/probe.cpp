// A plug-in for the host's tests: it reports every entry-point call through
// the host's warning service. Variants: PROBE_REFUSE (PI_Open answers 0),
// PROBE_NO_CLOSE (no PI_Close).
#include "pluginhost/piinterface.h"

#include <cstdio>

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void Tell(PIFilter* filter, char const* text)
{
    intptr_t block[8] = {reinterpret_cast<intptr_t>(text)};
    filter->dispatcher(filter, kPIWarning, block);
}

} // namespace

PROBE_EXPORT int PI_Open(PIFilter* filter)
{
#ifdef PROBE_REFUSE
    Tell(filter, "open refused");
    return 0;
#else
    char text[300];
    std::snprintf(text, sizeof text, "open %s", filter->name);
    Tell(filter, text);
    return 1;
#endif
}

#ifndef PROBE_NO_CLOSE
PROBE_EXPORT void PI_Close(PIFilter* filter)
{
    Tell(filter, "close");
}
#endif

PROBE_EXPORT void PI_About(PIFilter* filter)
{
    Tell(filter, "about");
}

PROBE_EXPORT int PI_Parameters(PIFilter* filter, char* line)
{
    char text[4300];
    std::snprintf(text, sizeof text, "params [%s] %ld %ld %ld %ld", line ? line : "(null)", long(filter->x0),
                  long(filter->y0), long(filter->x1), long(filter->y1));
    Tell(filter, text);
    return 7;
}
