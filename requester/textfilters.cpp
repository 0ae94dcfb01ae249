/*
 * Strips unwanted characters from a text and shortens a text to a pixel width, both in place.
 */
#include "requester/textfilters.h"

#include "core/wstring.h"
#include "platform/textdrawing.h"

#include <cstring>
#include <cwchar>

namespace {

int Filter(cWString& text, wchar_t const* extra)
{
    int removed = 0;
    // Backwards, so a deletion shifts only characters already checked: in "1a2" removing index 1
    // moves just the 2.
    for (int i = text.Length() - 1; i >= 0; --i) {
        wchar_t const c = text[i];
        // wcschr also finds the terminating zero, so without the test a zero character would be
        // kept.
        if ((c >= L'0' && c <= L'9') || (c != 0 && std::wcschr(extra, c)))
            continue;
        text.Del(i, 1);
        removed = 1;
    }
    return removed;
}

} // namespace

int AITextFilterTC(cWString& text)
{
    return Filter(text, L":");
}

int AITextFilterInteger(cWString& text)
{
    return Filter(text, L"-");
}

int AITextFilterIntegerPositif(cWString& text)
{
    return Filter(text, L"");
}

int AITextFilterReelPositif(cWString& text)
{
    return Filter(text, L".");
}

int AITextFilterReel(cWString& text)
{
    return Filter(text, L"-.");
}

int CutString(char* text, int width)
{
    if (!text)
        return 0;
    std::size_t n = std::strlen(text);
    for (;;) {
        if (StringLength(cWString(text, cWString::eDefault)) <= width)
            return 1;
        if (n < 2)
            return 0;
        // "Hello" becomes "Hel.", then "He.": one full stop replaces the former one.
        text[--n] = 0;
        text[n - 1] = '.';
    }
}
