/*
 * Prints a warning to standard error and flushes it; null gives an empty line.
 */
#include "platform/fastwarn.h"

#include <cstdio>

void FastWarn(char const* message)
{
    std::fprintf(stderr, "%s\n", message ? message : "");
    std::fflush(stderr);
}
