#include "app/startmenu.h"

#include "app/prefs.h"
#include "app/resizepage.h"
#include "core/wstring.h"

#include <cstdlib>

namespace {

// A page side from [Config]: a whole number from 1 to 32767, else the default.
int PageSide(wchar_t const* key, int def)
{
    char text[32];
    LoadPrefString(L"Config", key, text, L"", sizeof text);
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || value < 1 || value > 32767)
        return def;
    return int(value);
}

} // namespace

int OpenStartMenu()
{
    return ResizePage(PageSide(L"PageWidth", 640), PageSide(L"PageHeight", 480), 0);
}
