#include "platform/textfit.h"

#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"

#include <charconv>
#include <string>

cWString FitText(cWString const& text, int width)
{
    int const length = text.Length();
    if (length <= 3 || StringLength(text) <= width)
        return text;
    // Characters stand side by side, each on its own advance: a beginning
    // measures the sum of its characters.
    int const room = width - StringLength(L"...");
    int keep = 0;
    for (int used = 0; keep < length - 4; ++keep) {
        used += TextLength(text.Chars() + keep, 1);
        if (used > room)
            break;
    }
    cWString fitted(text.Chars(), keep);
    fitted += L"...";
    return fitted;
}

namespace {

// The count of decimals of a number written as [sign]digits[.digits]: 0
// without a point, -1 for any other text.
int Decimals(std::string const& text)
{
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    std::size_t const digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digits)
        return -1;
    if (i == text.size())
        return 0;
    if (text[i] != '.')
        return -1;
    std::size_t const point = i++;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i == text.size() && i > point + 1 ? int(i - point - 1) : -1;
}

// The value written as to_chars writes it in the format, its exponent
// without a plus sign and leading zeros ("1e9", "4e-4"); or empty.
std::string Written(double value, std::chars_format format, int precision)
{
    char shown[400];
    auto const r = std::to_chars(shown, shown + sizeof shown - 1, value, format, precision);
    if (r.ec != std::errc())
        return std::string();
    std::string text(shown, r.ptr);
    std::size_t const e = text.find('e');
    if (e == std::string::npos)
        return text;
    std::size_t digits = e + 1;
    std::string exponent = "e";
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-'))
        if (text[digits++] == '-')
            exponent += '-';
    while (digits + 1 < text.size() && text[digits] == '0')
        ++digits;
    return text.substr(0, e) + exponent + text.substr(digits);
}

} // namespace

cWString FitNumberText(cWString const& text, int width)
{
    if (StringLength(text) <= width || text.Length() > 64)
        return FitText(text, width);
    std::string narrow;
    for (int i = 0; i < text.Length(); ++i) {
        if (text[i] > 127)
            return FitText(text, width);
        narrow += char(text[i]);
    }
    int const decimals = narrow.empty() ? -1 : Decimals(narrow);
    if (decimals < 0)
        return FitText(text, width);
    double const value = TextReal(narrow.c_str());
    auto fits = [&](std::string const& shown, cWString* out) {
        if (shown.empty() || (value != 0 && TextReal(shown.c_str()) == 0))
            return false;
        *out = cWString(shown.c_str(), cWString::eDefault);
        return StringLength(*out) <= width;
    };
    cWString fitted;
    // Fewer decimals first, then fewer significant digits (as "%g" writes
    // them, then with an exponent whatever the number's size).
    for (int keep = decimals - 1; keep >= 0; --keep)
        if (fits(Written(value, std::chars_format::fixed, keep), &fitted))
            return fitted;
    for (int digits = 6; digits >= 1; --digits)
        if (fits(Written(value, std::chars_format::general, digits), &fitted))
            return fitted;
    for (int digits = 5; digits >= 0; --digits)
        if (fits(Written(value, std::chars_format::scientific, digits), &fitted))
            return fitted;
    return FitText(text, width);
}
