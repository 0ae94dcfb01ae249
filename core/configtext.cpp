#include "core/configtext.h"

#include "core/utf8.h"

namespace {

// U+DC80..U+DCFF: the bytes of a system text (a file name) that are no UTF-8.
bool IsByteEscape(char32_t c)
{
    return c >= 0xDC80 && c <= 0xDCFF;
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
    if (wc <= 0 || wc == L'\n' || wc == L'\r' || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        out += ' ';
        return;
    }
    unsigned char bytes[4];
    out.append(reinterpret_cast<char const*>(bytes), std::size_t(EncodeUTF8(wc, bytes)));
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
        if (b == 0xED && n - i >= 3 && (s[i + 1] & 0xFE) == 0xB2 && (s[i + 2] & 0xC0) == 0x80) {
            out[made++] = static_cast<wchar_t>(0xD000 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F));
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
