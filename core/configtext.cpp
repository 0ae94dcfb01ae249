#include "core/configtext.h"

#include "core/utf8.h"

namespace {

enum class ePlace { kName, kKey, kValue };

// U+DC80..U+DCFF: the bytes of a system text (a file name) that are no UTF-8.
bool IsByteEscape(char32_t c)
{
    return c >= 0xDC80 && c <= 0xDCFF;
}

// The blanks a line's start loses when read.
bool IsLeadingSpace(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// The characters written in their pattern where they would not read back.
bool IsEscapable(wchar_t c)
{
    return c == 0 || IsLeadingSpace(c) || c == L'=' || c == L'[';
}

void AppendEscape(std::string& out, wchar_t c)
{
    // The surrogate pattern of U+D800 + c: ED A0 80 .. ED A1 BF.
    auto const code = static_cast<unsigned>(c);
    out += static_cast<char>(0xED);
    out += static_cast<char>(0xA0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
}

// The character as it is written in that place; true when it needs its pattern.
bool Escaped(wchar_t& c, ePlace place, bool first)
{
    auto const code = static_cast<char32_t>(c);
    if (c == 0)
        return true;
    if (c == L'\n' || c == L'\r') {
        if (place != ePlace::kValue)
            return true;
        // A value's line feed is a blank, which a value's start would lose.
        c = L' ';
        return first;
    }
    if (c < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF && !IsByteEscape(code))) {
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

void AppendWide(std::string& out, wchar_t wc)
{
    auto const c = static_cast<char32_t>(wc);
    if (IsByteEscape(c)) {
        // Three bytes in the UTF-8 pattern of surrogates, ED B2 80 to ED B3 BF,
        // which valid UTF-8 never holds and Latin-1 text hardly ever: they read
        // back as the same characters.
        out += static_cast<char>(0xED);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
        return;
    }
    unsigned char bytes[4];
    out.append(reinterpret_cast<char const*>(bytes), std::size_t(EncodeUTF8(wc, bytes)));
}

void Append(std::string& out, cWString const& text, ePlace place)
{
    wchar_t const* p = text.Chars();
    int const n = text.Length();
    for (int i = 0; i < n; ++i) {
        wchar_t c = p[i];
        if (Escaped(c, place, i == 0))
            AppendEscape(out, c);
        else if (c > 0 && c < 0x80)
            out += static_cast<char>(c);
        else
            AppendWide(out, c);
    }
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
        if (b == 0xED && n - i >= 3 && (s[i + 2] & 0xC0) == 0x80 && (s[i + 1] & 0xFE) == 0xB2) {
            out[made++] = static_cast<wchar_t>(0xD000 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F));
            i += 3;
        } else if (b == 0xED && n - i >= 3 && (s[i + 2] & 0xC0) == 0x80 && (s[i + 1] & 0xFE) == 0xA0 &&
                   IsEscapable(static_cast<wchar_t>((s[i + 1] & 1) << 6 | (s[i + 2] & 0x3F)))) {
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
