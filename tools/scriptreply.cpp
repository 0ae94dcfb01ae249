/*
 * Formats script replies through a fixed stack buffer, with cCLocale held across the vsnprintf
 * call.
 */
#include "tools/scriptreply.h"

#include "core/clocale.h"

#include <cstdarg>
#include <cstdio>

std::string ScriptFormat(char const* format, ...)
{
    char b[512];
    nOS::cCLocale c;
    va_list args;
    va_start(args, format);
    std::vsnprintf(b, sizeof b, format, args);
    va_end(args);
    return b;
}
