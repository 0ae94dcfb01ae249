#include "core/configtext.h"

namespace {

// The length of the well-formed UTF-8 sequence of two to four bytes at s (n
// bytes there) and its code point, or 0 when none starts there.
int Sequence(unsigned char const* s, std::size_t n, char32_t& code)
{
    unsigned const lead = s[0];
    int length;
    char32_t least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (n < std::size_t(length))
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((s[k] & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (s[k] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void AppendWide(std::string& out, wchar_t wc)
{
    auto const c = static_cast<char32_t>(wc);
    if (wc <= 0 || wc == L'\n' || wc == L'\r' || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        out += ' ';
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

void AppendConfigText(std::string& out, cWString const& text)
{
    wchar_t const* p = text.Chars();
    int const n = text.Length();
    // Plain ASCII, the usual case, one byte each in one block.
    std::size_t const at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    char* o = out.data() + at;
    int i = 0;
    for (; i < n; ++i) {
        wchar_t const c = p[i];
        if (c <= 0 || c >= 0x80)
            break;
        o[i] = c == L'\n' || c == L'\r' ? ' ' : static_cast<char>(c);
    }
    if (i == n)
        return;
    out.resize(at + static_cast<std::size_t>(i));
    for (; i < n; ++i)
        AppendWide(out, p[i]);
}

std::size_t DecodeConfigText(char const* bytes, std::size_t n, wchar_t* out)
{
    auto const* s = reinterpret_cast<unsigned char const*>(bytes);
    std::size_t made = 0;
    for (std::size_t i = 0; i < n;) {
        unsigned char const b = s[i];
        char32_t code;
        int length;
        if (b < 0x80 || (length = Sequence(s + i, n - i, code)) == 0) {
            out[made++] = static_cast<wchar_t>(b);
            ++i;
        } else {
            out[made++] = static_cast<wchar_t>(code);
            i += std::size_t(length);
        }
    }
    return made;
}
