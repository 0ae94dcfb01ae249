#include "core/textnumber.h"

#include "core/clocale.h"
#include "core/truncint.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <strings.h>

namespace {

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

char const* Digits(char const* p)
{
    while (Digit(*p))
        ++p;
    return p;
}

// The number the text starts with, infinity as infinity; 0 for no number.
double Number(char const* text, char const** end)
{
    if (end)
        *end = text;
    if (!text)
        return 0;
    char const* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool const negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    // Infinity as a script writes it, "inf" (or "infinity"), any case.
    if (strncasecmp(p, "inf", 3) == 0) {
        char const* q = p + 3;
        if (strncasecmp(q, "inity", 5) == 0)
            q += 5;
        if (end)
            *end = q;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    char const* const start = p;
    char const* q = Digits(p);
    bool digits = q != p;
    if (*q == '.') {
        char const* const fraction = Digits(q + 1);
        digits = digits || fraction != q + 1;
        q = fraction;
    }
    if (!digits)
        return 0;
    // An exponent counts only with its digits: "3e" is 3 followed by "e".
    if (*q == 'e' || *q == 'E') {
        char const* e = q + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (Digit(*e))
            q = Digits(e);
    }
    // Past the range of a double the library reads infinity.
    std::string const number(start, q);
    double const value = strtod_l(number.c_str(), nullptr, nOS::CLocale());
    if (end)
        *end = q;
    return negative ? -value : value;
}

} // namespace

double TextReal(char const* text, char const** end, double lowest, double highest)
{
    return std::clamp(Number(text, end), lowest, highest);
}

int TextInt(char const* text, char const** end)
{
    return TruncInt(Number(text, end));
}

long long TextLong(char const* text, char const** end)
{
    // A whole number is read exactly: a double holds only 53 bits of it.
    char const* p = text;
    while (p && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool const negative = p && *p == '-';
    if (p && (*p == '+' || *p == '-'))
        ++p;
    char const* const last = p ? Digits(p) : p;
    if (p && last != p && *last != '.' && *last != 'e' && *last != 'E') {
        unsigned long long magnitude = 0;
        unsigned long long const limit = negative ? 1ull + LLONG_MAX : LLONG_MAX;
        for (char const* d = p; d != last; ++d)
            magnitude = magnitude > (limit - unsigned(*d - '0')) / 10 ? limit : magnitude * 10 + unsigned(*d - '0');
        if (end)
            *end = last;
        return negative ? static_cast<long long>(0ull - magnitude) : static_cast<long long>(magnitude);
    }
    double const v = Number(text, end);
    // LLONG_MAX is no double: 2^63 is the first value past the range.
    if (v >= 9223372036854775808.0)
        return LLONG_MAX;
    if (v <= double(LLONG_MIN))
        return LLONG_MIN;
    return static_cast<long long>(v);
}

namespace {

// value = read(text, &end) when a number starts at text.
template <class T, class Read> bool Taken(char const*& text, T& value, Read read)
{
    char const* end = text;
    T const v = read(text, &end);
    if (end == text)
        return false;
    value = v;
    text = end;
    return true;
}

} // namespace

bool TextNumber(char const*& text, int& value)
{
    return Taken(text, value, TextInt);
}

bool TextNumber(char const*& text, long long& value)
{
    return Taken(text, value, TextLong);
}

bool TextNumber(char const*& text, double& value, double lowest, double highest)
{
    return Taken(text, value, [=](char const* t, char const** end) { return TextReal(t, end, lowest, highest); });
}

int TextInts(char const* text, int* values, int count, char separator)
{
    char const* p = text;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && separator) {
            if (*p != separator)
                return i;
            ++p;
        }
        if (!TextNumber(p, values[i]))
            return i;
    }
    return count;
}
