#include "pluginhost/rexxargs.h"

#include "core/textint.h"
#include "core/truncint.h"
#include "pluginhost/rexxmsg.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

locale_t CLocale()
{
    static locale_t const c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

} // namespace

bool RexxIsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

char* RexxSkipBlanks(char* p)
{
    while (RexxIsBlank(*p))
        ++p;
    return p;
}

char* RexxReadWord(char* p, char* out, std::size_t size)
{
    std::size_t n = 0;
    p = RexxSkipBlanks(p);
    if (*p == '"') {
        ++p;
        while (*p && *p != '"' && n + 1 < size)
            out[n++] = *p++;
        if (*p == '"')
            ++p;
    } else {
        while (*p && !RexxIsBlank(*p) && n + 1 < size)
            out[n++] = *p++;
    }
    if (size > 0)
        out[n] = 0;
    return RexxSkipBlanks(p);
}

char* RexxReadRest(char* p, char* out, std::size_t size)
{
    std::size_t n = 0;
    p = RexxSkipBlanks(p);
    if (*p == '"') {
        ++p;
        while (*p && *p != '"' && n + 1 < size)
            out[n++] = *p++;
        if (*p == '"')
            ++p;
    } else {
        while (*p && n + 1 < size)
            out[n++] = *p++;
    }
    if (size > 0)
        out[n] = 0;
    return p;
}

bool RexxKeyword(char const* p, char const* keyword, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!keyword[i])
            return true;
        if (Lower(p[i]) != Lower(keyword[i]))
            return false;
    }
    return true;
}

int RexxTruncate(double v)
{
    return TruncInt(v);
}

char* RexxReadNumbers(char* p, int count)
{
    bool stopped = false;
    for (int i = 0; i < count && i < 32; ++i) {
        args[i] = 0;
        argf[i] = 0;
        if (stopped)
            continue;
        p = RexxSkipBlanks(p);
        if (!*p)
            continue;
        char* end = nullptr;
        double const v = strtod_l(p, &end, CLocale());
        if (end == p) {
            stopped = true;
            continue;
        }
        argf[i] = v;
        args[i] = RexxTruncate(v);
        p = end;
    }
    return p;
}

int RexxAtoi(char const* p)
{
    return TextInt(p);
}
