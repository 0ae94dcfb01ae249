#include "platform/textdrawing.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct cFree {
    void operator()(char* p) const { std::free(p); }
};

// Every name set stays valid: callers may hold the pointer they were given.
std::vector<std::unique_ptr<char, cFree>> sgFontNames;
double sgFontSize = 0.0;

} // namespace

char const* TextDrawingConfig(char const* name, double size)
{
    char* copy = ::strdup(name ? name : "");
    if (copy)
        sgFontNames.emplace_back(copy);
    sgFontSize = size;
    return copy;
}

char const* TextDrawingFontName()
{
    return sgFontNames.empty() ? nullptr : sgFontNames.back().get();
}

double TextDrawingFontSize()
{
    return sgFontSize;
}
