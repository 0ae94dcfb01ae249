#include "platform/namepattern.h"

#include "core/mbstring.h"
#include "core/wstring.h"

#include <locale.h>
#include <regex.h>

#include <string>

namespace {

// Regular expressions read UTF-8 whatever the user's locale is.
locale_t Utf8Locale()
{
    static locale_t const utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return utf8;
}

std::string Expression(char const* pattern)
{
    std::string expression = "^";
    for (char const* p = pattern; *p; ++p) {
        switch (*p) {
        case '.': expression += "[.]"; break;
        case '$': expression += "\\$"; break;
        case '*': expression += ".*"; break;
        case '?': expression += "."; break;
        case '^': expression += "\\^"; break;
        default: expression += *p; break;
        }
    }
    expression += "$";
    return expression;
}

} // namespace

bool Match(cWString const& name, cWString const& pattern)
{
    if (pattern.IsEmpty())
        return true;
    std::string const expression = Expression(cMBString(pattern, cWString::eUTF8).Chars());
    locale_t const utf8 = Utf8Locale();
    locale_t const old = utf8 ? ::uselocale(utf8) : nullptr;
    bool matched = false;
    regex_t compiled;
    if (::regcomp(&compiled, expression.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) == 0) {
        matched = ::regexec(&compiled, cMBString(name, cWString::eUTF8).Chars(), 0, nullptr, 0) == 0;
        ::regfree(&compiled);
    }
    if (old)
        ::uselocale(old);
    return matched;
}
