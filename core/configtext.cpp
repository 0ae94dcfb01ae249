#include "core/configtext.h"

#include "core/filltext.h"
#include "core/intern/utf8.h"

namespace {

enum class ePlace { kName, kKey, kValue };

// "\u{" and at most this many hexadecimal digits, then "}".
constexpr char kEscapeStart[] = "\\u{";
constexpr std::size_t kEscapeStartLength = sizeof(kEscapeStart) - 1;
constexpr std::size_t kMaxEscapeDigits = 6;

// U+DC80..U+DCFF: the bytes of a system text (a file name) that are no UTF-8.
bool IsByteEscape(char32_t c)
{
    return c >= 0xDC80 && c <= 0xDCFF;
}

// What an escape may name: a Unicode scalar value or a file name's byte.
bool IsNameable(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF || IsByteEscape(c));
}

// The blanks a line's start loses when read.
bool IsLeadingSpace(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// The characters an older file wrote in the surrogate pattern of U+D800 + c.
bool WasEscapable(wchar_t c)
{
    return c == 0 || IsLeadingSpace(c) || c == L'=' || c == L'[';
}

void AppendEscape(std::string& out, char32_t c)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char digits[8];
    int n = 0;
    do {
        digits[n++] = kDigits[c & 0xF];
        c >>= 4;
    } while (c != 0);
    out += kEscapeStart;
    while (n > 0)
        out += digits[--n];
    out += '}';
}

// Whether text[i] begins the escape form, so that a backslash there would not
// read back as itself.
bool StartsEscapeForm(wchar_t const* text, int n, int i)
{
    return text[i] == L'\\' && i + 2 < n && text[i + 1] == L'u' && text[i + 2] == L'{';
}

// The character as it is written in that place; true when it is escaped.
bool Escaped(wchar_t& c, ePlace place, bool first)
{
    auto const code = static_cast<char32_t>(c);
    if (c == 0 || c == L'\n' || c == L'\r' || IsByteEscape(code))
        return true;
    if (c < 0 || !IsNameable(code)) {
        c = L' ';
        return first && place != ePlace::kName;
    }
    switch (place) {
    case ePlace::kName:
        return false;
    case ePlace::kKey:
        return c == L'=' || (first && (c == L'[' || IsLeadingSpace(c)));
    case ePlace::kValue:
        return first && IsLeadingSpace(c);
    }
    return false;
}

void Append(std::string& out, cWString const& text, ePlace place)
{
    wchar_t const* p = text.Chars();
    int const n = text.Length();
    for (int i = 0; i < n; ++i) {
        wchar_t c = p[i];
        if (Escaped(c, place, i == 0) || StartsEscapeForm(p, n, i)) {
            AppendEscape(out, static_cast<char32_t>(c));
        } else if (c > 0 && c < 0x80) {
            out += static_cast<char>(c);
        } else {
            unsigned char bytes[4];
            out.append(reinterpret_cast<char const*>(bytes), std::size_t(EncodeUTF8(c, bytes)));
        }
    }
}

int HexDigit(unsigned char b)
{
    if (b >= '0' && b <= '9')
        return b - '0';
    if (b >= 'A' && b <= 'F')
        return b - 'A' + 10;
    if (b >= 'a' && b <= 'f')
        return b - 'a' + 10;
    return -1;
}

// The length of the escape "\u{X}" at s (n bytes readable) and its character;
// 0 when none stands there.
std::size_t ReadEscape(unsigned char const* s, std::size_t n, char32_t& code)
{
    if (n < kEscapeStartLength + 2 || s[0] != '\\' || s[1] != 'u' || s[2] != '{')
        return 0;
    char32_t value = 0;
    std::size_t i = kEscapeStartLength;
    for (; i < n && i - kEscapeStartLength <= kMaxEscapeDigits; ++i) {
        int const digit = HexDigit(s[i]);
        if (digit < 0)
            break;
        value = value << 4 | char32_t(digit);
    }
    std::size_t const digits = i - kEscapeStartLength;
    if (digits == 0 || digits > kMaxEscapeDigits || i >= n || s[i] != '}' || !IsNameable(value))
        return 0;
    code = value;
    return i + 1;
}

} // namespace

void AppendConfigHeader(std::string& out, cWString const& name)
{
    out += '[';
    Append(out, name, ePlace::kName);
    out += "]\n";
}

void AppendConfigEntry(std::string& out, cWString const& key, cWString const& value)
{
    Append(out, key, ePlace::kKey);
    out += '=';
    Append(out, value, ePlace::kValue);
    out += '\n';
}

std::size_t DecodeConfigText(char const* bytes, std::size_t n, wchar_t* out)
{
    auto const* s = reinterpret_cast<unsigned char const*>(bytes);
    std::size_t made = 0;
    for (std::size_t i = 0; i < n;) {
        unsigned char const b = s[i];
        char32_t code;
        int length;
        std::size_t escape;
        if (b == '\\' && (escape = ReadEscape(s + i, n - i, code)) != 0) {
            out[made++] = static_cast<wchar_t>(code);
            i += escape;
        } else if (b == 0xED && n - i >= 3 && (s[i + 2] & 0xC0) == 0x80 && (s[i + 1] & 0xFE) == 0xB2) {
            // An older file's byte of a file name.
            out[made++] = static_cast<wchar_t>(0xD000 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F));
            i += 3;
        } else if (b == 0xED && n - i >= 3 && (s[i + 2] & 0xC0) == 0x80 && (s[i + 1] & 0xFE) == 0xA0 &&
                   WasEscapable(static_cast<wchar_t>((s[i + 1] & 1) << 6 | (s[i + 2] & 0x3F)))) {
            // An older file's escaped character.
            out[made++] = static_cast<wchar_t>((s[i + 1] & 1) << 6 | (s[i + 2] & 0x3F));
            i += 3;
        } else if (b < 0x80 || (length = DecodeUTF8Sequence(s + i, n - i, code)) == 0) {
            out[made++] = static_cast<wchar_t>(b);
            ++i;
        } else {
            out[made++] = static_cast<wchar_t>(code);
            i += std::size_t(length);
        }
    }
    return made;
}

cWString ConfigNumber(long long value)
{
    return cWString(FillText("%d", {value}).c_str(), cWString::eUTF8);
}
