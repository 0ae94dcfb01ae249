#include "core/xassert.h"

#include <cstdarg>
#include <cstdio>

void (*sgXASSERTprintf)(const char*) = SgXASSERTprintf;

void SgXASSERTprintf(const char* text)
{
    std::puts(text);
}

int XASSERTprintf(const char* format, ...)
{
    char buffer[8000];
    va_list args;
    va_start(args, format);
    if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0)
        buffer[0] = 0;
    va_end(args);
    sgXASSERTprintf(buffer);
    return 0;
}
