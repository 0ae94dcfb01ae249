#include "custompanels/commandtype.h"

#include "core/mbstring.h"

#include <cwctype>
#include <cwchar>

bool IsCmdType(cWString const& cmd, wchar_t const* prefix)
{
    int const n = int(std::wcslen(prefix));
    return cmd.Length() >= n && ICompare(cmd, prefix, n) == 0;
}

cWString CmdArgument(cWString const& cmd, wchar_t const* prefix)
{
    int const n = int(std::wcslen(prefix));
    return cmd.Length() > n ? cWString(cmd.Chars() + n) : cWString();
}

cAuid CmdIdentifier(cWString const& argument)
{
    if (argument.Length() != 36)
        return cAuid();
    cMBString const text(argument);
    return cAuid::IsValid(text.Chars()) ? cAuid(text.Chars(), nullptr) : cAuid();
}

namespace {

int SkipSpaces(cWString const& text, int i)
{
    while (i < text.Length() && std::iswspace(wint_t(text[i])))
        ++i;
    return i;
}

} // namespace

cArray<cWString> ParseCMD(cWString text)
{
    cArray<cWString> parts;
    int i = SkipSpaces(text, 0);
    int const n = text.Length();
    if (i >= n)
        return parts;
    int restAt = n;
    if (text[i] == L'"') {
        int const start = i + 1;
        int end = start;
        while (end < n && text[end] != L'"')
            ++end;
        parts.Append(cWString(text.Chars() + start, end - start));
        restAt = end < n ? end + 1 : n;
    } else {
        int end = i;
        while (end < n && !std::iswspace(wint_t(text[end])))
            ++end;
        parts.Append(cWString(text.Chars() + i, end - i));
        restAt = end < n ? end + 1 : n;
    }
    restAt = SkipSpaces(text, restAt);
    parts.Append(cWString(text.Chars() + restAt, n - restAt));
    return parts;
}
