#include "platform/textdrawing.h"

#include <cstring>

namespace {

char* sgFontName = nullptr;
double sgFontSize = 0.0;

} // namespace

char const* TextDrawingConfig(char const* name, double size)
{
    // Earlier copies stay valid: callers may hold the pointer they were given.
    char* copy = ::strdup(name ? name : "");
    if (copy)
        sgFontName = copy;
    sgFontSize = size;
    return copy;
}

char const* TextDrawingFontName()
{
    return sgFontName;
}

double TextDrawingFontSize()
{
    return sgFontSize;
}
