#include "pluginhost/rexxargs.h"

#include "core/filltext.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/truncint.h"
#include "core/warn.h"
#include "pluginhost/rexxmsg.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// A word as given, from p to end (or to the next blank, end null), cut to
// kRexxNumberWordBytes at a character's start with "…" after.
std::string WordAsGiven(char const* p, char const* end)
{
    std::size_t n = 0;
    while (p + n != end && p[n] && !(end == nullptr && RexxIsBlank(p[n])))
        ++n;
    if (n <= kRexxNumberWordBytes)
        return std::string(p, n);
    n = kRexxNumberWordBytes;
    while (n > 0 && (static_cast<unsigned char>(p[n]) & 0xc0) == 0x80)
        --n;
    return std::string(p, n) + "\u2026";
}

// The words of the slots the last number list read.
char sgWords[32][kRexxNumberWordBytes + 4];

void KeepWord(int i, char const* p, char const* end)
{
    std::string const word = WordAsGiven(p, end);
    std::memcpy(sgWords[i], word.c_str(), word.size() + 1);
}

// "“%s” is no number: a side of a page is a number of pixels."
constexpr int kSideNoNumberText = 70206;
// "%s pixels: a side is beyond %d pixels, the largest the program allows."
constexpr int kSideBeyondText = 70207;
// "%s pixels: a page needs at least one pixel each way."
constexpr int kSideBelowText = 70208;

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
        sgWords[i][0] = 0;
        if (stopped)
            continue;
        p = RexxSkipBlanks(p);
        if (!*p)
            continue;
        // Infinity reaches the command as itself, for it to refuse.
        char const* end = p;
        double const v = TextReal(p, &end, -HUGE_VAL, HUGE_VAL);
        if (end == p) {
            KeepWord(i, p, nullptr);
            argf[i] = std::numeric_limits<double>::quiet_NaN();
            stopped = true;
            continue;
        }
        KeepWord(i, p, end);
        argf[i] = v;
        args[i] = TruncInt(v);
        p += end - p;
    }
    return p;
}

char const* RexxNumberWord(int i)
{
    return i >= 0 && i < 32 ? sgWords[i] : "";
}

bool RexxPageSides(std::initializer_list<char const*> words)
{
    for (char const* word : words) {
        char const* p = word ? RexxSkipBlanks(const_cast<char*>(word)) : "";
        if (!*p)
            continue;
        char const* end = p;
        double const v = TextReal(p, &end, -HUGE_VAL, HUGE_VAL);
        bool const number = end != p && (!*end || RexxIsBlank(*end));
        int text = 0;
        if (!number)
            text = kSideNoNumberText;
        else if ((v < 1 || v > nLimits::kPageSide) && v != double(TruncInt(v)))
            text = v > 0 ? kSideBeyondText : kSideBelowText;
        if (!text)
            continue;
        HWarn(FillText(GetLocalString(text), {nLimits::kPageSide}, {WordAsGiven(p, nullptr)}).c_str());
        return false;
    }
    return true;
}

bool RexxFiniteNumbers(int count)
{
    for (int i = 0; i < count && i < 32; ++i)
        if (!std::isfinite(argf[i]))
            return false;
    return true;
}
