/*
 * Edits, converts and hashes script text, with results that do not depend on the process's locale.
 * Quote-aware edits share one walker, which tracks the quote state and hands every index to a
 * callback. Parsing uses strtod with a cached C locale, and number formatting uses std::to_chars,
 * which ignores locales.
 */
#include "plugins/quorvel/qrvstring.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <locale.h>

namespace {

locale_t CLocale()
{
    static locale_t const c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// Walks text with the quote state: fn(index, outside) for every character.
template <class F> void WithQuotes(std::string_view text, F&& fn)
{
    bool single = false, dbl = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        // A quote of one kind is plain text inside the other. The state flips before fn runs, so
        // an opening quote counts as inside and a closing one as outside; after an unclosed quote
        // the rest is inside.
        if (c == '\'' && !dbl)
            single = !single;
        else if (c == '"' && !single)
            dbl = !dbl;
        fn(i, !single && !dbl);
    }
}

} // namespace

QRVString QRVString::operator()(int i, int j) const
{
    if (i < 0 || j < i || j >= Length())
        return QRVString();
    return QRVString(Std().substr(std::size_t(i), std::size_t(j - i + 1)));
}

void QRVString::ToLowerCase()
{
    // Writing during the walk works because each character is read before fn changes it and the
    // length stays the same.
    WithQuotes(mText, [this](std::size_t i, bool outside) {
        if (outside)
            mText[i] = QRVLower(mText[i]);
    });
}

void QRVString::RemoveSpaces()
{
    bool any = false;
    for (char c : mText)
        any = any || QRVIsSpace(static_cast<unsigned char>(c));
    if (!any)
        return;
    Chars out;
    out.reserve(mText.size());
    WithQuotes(mText, [&](std::size_t i, bool outside) {
        if (!outside || !QRVIsSpace(static_cast<unsigned char>(mText[i])))
            out += mText[i];
    });
    mText.swap(out);
}

double QRVStrtod(char const* text, char** end)
{
    return strtod_l(text, end, CLocale());
}

namespace QRVStringU {

int ToDouble(char const* text, double& value)
{
    if (!text) {
        value = 0;
        return 0;
    }
    char* end = nullptr;
    value = QRVStrtod(text, &end);
    if (end == text)
        value = 0;
    // Blank text converts nothing, yet this loop then reaches the terminator, so it gives 1 with
    // value 0. "12abc" gives 0 but leaves value at 12.
    while (QRVIsSpace(static_cast<unsigned char>(*end)))
        ++end;
    return *end == 0 ? 1 : 0;
}

void FromDouble(double value, QRVString& text)
{
    char buffer[64];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    std::size_t n = std::size_t(r.ptr - buffer);
    if (n > 0 && buffer[n - 1] == '.')
        --n;
    text = QRVString(buffer, n);
}

void FromDoubleExact(double value, QRVString& text)
{
    char buffer[64];
    // Whole values go through long long, so 1e15 prints as 1000000000000000, not 1e+15. The bound
    // is under 2^63, which keeps the cast in range; infinity and NaN take the double form.
    std::to_chars_result const r =
        value == std::trunc(value) && std::fabs(value) < 9.2e18
            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value))
            : std::to_chars(buffer, buffer + sizeof buffer, value);
    text = QRVString(buffer, std::size_t(r.ptr - buffer));
}

QRVString FromDouble(double value)
{
    QRVString text;
    FromDouble(value, text);
    return text;
}

QRVString Time()
{
    std::time_t const now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d %d %d", t.tm_hour, t.tm_min, t.tm_sec);
    return QRVString(buffer);
}

QRVString Date()
{
    std::time_t const now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%d %d %d %d %d %d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return QRVString(buffer);
}

} // namespace QRVStringU

std::int32_t hcode(char const* text)
{
    std::int32_t h = 0;
    if (!text)
        return 0;
    for (; *text; ++text) {
        std::int32_t const c = static_cast<signed char>(*text);
        // The sum wraps modulo 2^32. Once h is negative, the next character discards it and
        // restarts from c - 1. For "ab": 97, then 97 * 2 + 98 = 292.
        if (h >= 0)
            h = std::int32_t(std::uint32_t(h) * 2u + std::uint32_t(c));
        else
            h = c - 1;
    }
    return h;
}

QRVString QRVFixed(double value, int decimals)
{
    // Room for the widest double in fixed notation with nine decimals.
    char buffer[400];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return QRVString();
    return QRVString(buffer, std::size_t(r.ptr - buffer));
}
