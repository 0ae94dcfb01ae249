// Requesters of plug-ins.
#include "pluginhost/dispatcher.h"

intptr_t GereCB_Requesters(PIFilter*, uintptr_t, intptr_t*)
{
    return 0;
}
