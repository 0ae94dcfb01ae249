#include "pluginhost/rexxargs.h"

#include "core/textnumber.h"
#include "core/truncint.h"
#include "pluginhost/rexxmsg.h"

#include <cmath>
#include <limits>

namespace {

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
        // Infinity reaches the command as itself, for it to refuse.
        char const* end = p;
        double const v = TextReal(p, &end, -HUGE_VAL, HUGE_VAL);
        if (end == p) {
            argf[i] = std::numeric_limits<double>::quiet_NaN();
            stopped = true;
            continue;
        }
        argf[i] = v;
        args[i] = TruncInt(v);
        p += end - p;
    }
    return p;
}

bool RexxFiniteNumbers(int count)
{
    for (int i = 0; i < count && i < 32; ++i)
        if (!std::isfinite(argf[i]))
            return false;
    return true;
}
