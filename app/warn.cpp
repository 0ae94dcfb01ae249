#include "app/warn.h"

#include "core/mbstring.h"

#include <cstdarg>
#include <cstdio>

int HWarn(char const* text)
{
    std::fprintf(stderr, "%s\n", text ? text : "");
    std::fflush(stderr);
    return -1;
}

void HWarn(cWString const& text)
{
    cMBString bytes(text, cWString::eUTF8);
    HWarn(bytes.Chars());
}

int HWarnEx(char const* format, ...)
{
    char buffer[8192];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
    va_end(args);
    return HWarn(buffer);
}

bool HDemande(char const* text, char const* first, char const* second)
{
    std::fprintf(stderr, "%s\n[%s] [%s] -> %s\n", text ? text : "", first ? first : "Yes",
                 second ? second : "No", second ? second : "No");
    std::fflush(stderr);
    return false;
}
