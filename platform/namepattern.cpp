#include "platform/namepattern.h"

#include "core/mbstring.h"
#include "core/wstring.h"

#include <re2/re2.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Each part between semicolons is one alternative, anchored at both ends: the
// expression of "*.dip;*.deep" is "^.*[.]dip$|^.*[.]deep$". Empty parts add nothing.
std::string Expression(char const* pattern)
{
    std::string expression;
    char const* p = pattern;
    for (;;) {
        char const* const end = std::strchr(p, ';');
        char const* const stop = end ? end : p + std::strlen(p);
        if (stop > p || (!end && expression.empty())) {
            if (!expression.empty())
                expression += '|';
            expression += '^';
            for (; p < stop; ++p) {
                switch (*p) {
                case '.': expression += "[.]"; break;
                case '$': expression += "\\$"; break;
                case '*': expression += ".*"; break;
                case '?': expression += "."; break;
                case '^': expression += "\\^"; break;
                default: expression += *p; break;
                }
            }
            expression += '$';
        }
        if (!end)
            break;
        p = end + 1;
    }
    return expression;
}

// UTF-8 of the text, with the bytes that did not decode (kept as U+DC80 + byte)
// given as U+FFFD, so that a name in another encoding still matches "*".
std::string Utf8(cWString const& text)
{
    std::wstring chars(text.Chars(), static_cast<size_t>(text.Length()));
    for (wchar_t& c : chars)
        if (c >= 0xDC80 && c <= 0xDCFF)
            c = 0xFFFD;
    return cMBString(chars.c_str(), cWString::eUTF8).Chars();
}

// The compiled expression of a pattern, the last one kept per thread. The
// engine (RE2) runs in time linear in the name and in bounded memory, whatever
// the pattern; its POSIX syntax is the extended regular expressions'.
RE2 const& Compiled(std::string const& expression)
{
    thread_local std::unique_ptr<RE2> last;
    if (!last || last->pattern() != expression) {
        RE2::Options options;
        options.set_posix_syntax(true);
        options.set_case_sensitive(false);
        options.set_one_line(true); // "^" and "$" only at the ends of the name
        options.set_dot_nl(true);
        options.set_never_capture(true);
        options.set_log_errors(false);
        options.set_max_mem(4 << 20);
        last = std::make_unique<RE2>(expression, options);
    }
    return *last;
}

} // namespace

bool Match(cWString const& name, cWString const& pattern)
{
    if (pattern.IsEmpty())
        return true;
    RE2 const& compiled = Compiled(Expression(Utf8(pattern).c_str()));
    // A match anywhere: the anchors are the expression's own, so a top-level "|"
    // leaves the first alternative anchored at the start only, the last at the end only.
    return compiled.ok() && RE2::PartialMatch(Utf8(name), compiled);
}
