/*
 * Holds the start-up list as one string: AddStartFile appends quoted paths to it, and
 * SplitStartFiles cuts text of that form back into names.
 */
#include "app/startfiles.h"

#include <cstring>

cWString sgImageStart;
cWString sgImageStartSwap;
unsigned char sgUsePutImageStart = 1;

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::vector<std::string> SplitStartFiles(char const* list)
{
    std::vector<std::string> names;
    if (!list)
        return names;
    char const* p = list;
    for (;;) {
        while (IsBlank(*p))
            ++p;
        if (!*p)
            break;
        char const* begin;
        char const* end;
        // A quote counts only where a name begins, and no blank is needed after the closing one: a
        // "b c"d gives a, b c and d. A pair of quotes with nothing between gives an empty name.
        if (*p == '"') {
            begin = ++p;
            while (*p && *p != '"')
                ++p;
            end = p;
            if (*p)
                ++p;
        } else {
            begin = p;
            while (*p && !IsBlank(*p))
                ++p;
            end = p;
        }
        names.emplace_back(begin, end);
    }
    return names;
}

bool AddStartFile(char const* path)
{
    if (!path || !*path || std::strchr(path, '"'))
        return false;
    cWString entry(path, cWString::eUTF8);
    if (!sgImageStart.IsEmpty())
        sgImageStart += L" ";
    sgImageStart += L"\"";
    sgImageStart += entry;
    sgImageStart += L"\"";
    return true;
}
