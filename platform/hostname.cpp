/*
 * Both functions return constant text that callers must not free.
 */
#include "platform/hostname.h"

char const* GetHostFastName()
{
    return "Velmora Animation";
}

char const* GetHostSmallName()
{
    return "Velmora Animation";
}
